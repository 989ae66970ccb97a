// BoyDressUI: the boy drawn with canvas images, for lists of the band. Same
// sprite names and order of changes as BoyDress, but it never writes a record,
// has no pants, shoes, closed eyes or animation, and draws by sibling order:
// a hat worn under the fringe goes just before the hair, the hood first of
// all, other hats back to where the template put them. An image that got no
// sprite is switched off, so "none" shows nothing rather than a white box.
// Each image takes its sprite's pivot and native size, so the parts line up
// at the points the art was cut around.
#pragma once
#include <string>
#include <string_view>

#include "core/players_data_manager.h"
#include "engine/core/object.h"

namespace bs {

class UiImage;

class BoyDressUI final : public Component {
  BS_COMPONENT(BoyDressUI)
 public:
  // Image holders, set in the template (default: the root's child of that name).
  Ref<GameObject> eye, eyebrow, lip, nose, hair, face, facedecor, earrings, necklace, top, hat, glasses;
  // Found at creation.
  Ref<GameObject> eye1;   ///< root's "eye1": outline
  Ref<GameObject> eye2;   ///< eye/eye2: the iris
  Ref<GameObject> eye4;   ///< eye/eye4: sparkle
  Ref<GameObject> hair2;  ///< root's "hair2": back hair

  std::string cDressType;
  int hairNum = 18;

  void SetcDressType(const std::string& tempStr) { cDressType = tempStr; }
  // `savedata` is accepted for symmetry with BoyDress and ignored.
  void ChangeEye(int temp, bool savedata = false);
  void ChangeFace(int temp, bool savedata = false);
  void ChangeEyebrow(int temp);
  void ChangeLip(int temp);
  void ChangeNose(int temp);
  void ChangeHair(int temp);
  void ChangeFacedecor(int temp);
  void ChangeEarrings(int temp);
  void ChangeNecklace(int temp);
  void ChangeTop(int temp);
  void ChangeHat(int temp);
  void ChangeGlasses(int temp);
  void ChangeColor(int colorTemp);
  /// Shows a whole record (no pants or shoes).
  void ChangeDress(const DressData& tempdata);
  /// Shows the image only when it has a sprite.
  void CheckShowPart(const Ref<GameObject>& tempTrans);

 protected:
  void OnCreate() override;

 private:
  void Show(const Ref<GameObject>& holder, const std::string& spriteName);
  /// Item `n` of an accessory holder; 0 is nothing worn: no image, nothing looked up.
  void ShowItem(const Ref<GameObject>& holder, std::string_view kind, int n);
  /// Pivot and native size of the image's sprite.
  void Fit(const Ref<GameObject>& holder);
  void Tint(int colour);
  void ShowHair(int style, int colour);
  Ref<GameObject> hatFollower_;  // sibling after the hat in the template (null: it was last)
  bool hatWasLast_ = false;
};

}  // namespace bs
