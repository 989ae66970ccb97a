// BoyDress: the player's boy drawn from his wardrobe record. Screens call
// ChangeDress / ChangeHead with the current record, then PlayAnimation; the
// dress-up and makeup screens call the single-part changes with `savedata`
// set, which also writes the item into GameData's current record.
// Item 0 of eyes, eyebrow, lip, nose, hair, face, top, pants and shoes keeps
// the look on show; item 0 of the accessories (face decoration, earrings,
// necklace, hat, glasses) means none and empties the part.
#pragma once
#include <string>

#include "core/players_data_manager.h"
#include "wardrobe/avatar/avatar_rig.h"

namespace bs {

class BoyDress final : public AvatarRig {
  BS_COMPONENT(BoyDress)
 public:
  /// Timer of the idle face animation.
  SequenceHandle animSeq;

  void ChangeEye(int temp, bool savedata = false);
  void ChangeEyebrow(int temp, bool savedata = false);
  void ChangeLip(int temp, bool savedata = false);
  void ChangeNose(int temp, bool savedata = false);
  void ChangeHair(int temp, bool savedata = false);
  void ChangeFace(int temp, bool savedata = false);
  void ChangeFacedecor(int temp, bool savedata = false);
  void ChangeEarrings(int temp, bool savedata = false);
  void ChangeNecklace(int temp, bool savedata = false);
  void ChangeTop(int temp, bool savedata = false);
  void ChangePants(int temp, bool savedata = false);
  void ChangeShoes(int temp, bool savedata = false);
  void ChangeHat(int temp, bool savedata = false);
  void ChangeGlasses(int temp, bool savedata = false);
  /// Colour `colorTemp` on the current colour category (0: nothing).
  void ChangeColor(int colorTemp, bool savedata = false);

  /// Shows a whole record; the small full figure also shows pants and shoes.
  void ChangeDress(const DressData& tempdata, bool issmallmodel);
  /// Head, hair and accessories of a record (no top, pants or shoes).
  void ChangeHead(const DressData& tempdata);
  /// Takes one category back to its everyday look and writes 0 into the record.
  void SetNormalDress(const std::string& tempdressType);

  /// Starts the endless idle face animation: a random face every 3 to 4 s.
  void PlayAnimation();

 protected:
  void OnDestroy() override;

 private:
  void ChangeHeadParts(const DressData& d);
};

}  // namespace bs
