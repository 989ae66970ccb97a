// NpcDress: a boy who is not one of the band, placed by a scene as an extra.
// Same parts, sprites and face animations as the player's boy, but no
// wardrobe record: when the scene starts he dresses himself at random, head
// to shoes, and he always wears every accessory. His iris glance repeats
// every 5.9 s once started; which face animations run is up to the scene.
#pragma once
#include "wardrobe/avatar/avatar_rig.h"

namespace bs {

class NpcDress final : public AvatarRig {
  BS_COMPONENT(NpcDress)
 public:
  void ChangeEye(int temp);
  void ChangeEyebrow(int temp);
  void ChangeLip(int temp);
  void ChangeNose(int temp);
  /// Style `temp` in colour `colorTemp`.
  void ChangeHair(int temp, int colorTemp);
  void ChangeFace(int temp, bool savedata = false);
  void ChangeFacedecor(int temp);
  void ChangeEarrings(int temp);
  void ChangeNecklace(int temp);
  void ChangeTop(int temp);
  void ChangePants(int temp);
  void ChangeShoes(int temp);
  void ChangeHat(int temp);
  void ChangeGlasses(int temp);

  /// A fresh random look, every item drawn from its catalogue range.
  void GenerateRandomBoy();
  /// The iris glance, then again after 5 s, for as long as `seq` lives.
  void MoveEyes() override;

 protected:
  void Start() override;
};

}  // namespace bs
