// BandMember: one boy of the band as he is saved. On start it dresses the
// avatar on its object (a BoyDressUI) from the wardrobe record in `slot`.
// Until the player has dressed that boy, he wears a showcase look of his
// slot, so a new player sees at once what the game is about; a slot the
// wardrobe does not have hides the avatar. Screens that show the band without
// editing it (the start screen's stage) place one per boy.
#pragma once
#include "PlayersData.pb.h"
#include "engine/core/object.h"

namespace bs {

class BandMember final : public Component {
  BS_COMPONENT(BandMember)
 public:
  /// Wardrobe record shown, from 0.
  int slot = 0;

  /// The look a boy not dressed yet wears in `slot` (slots past the table wrap).
  static DressData ShowcaseLook(int slot);

 protected:
  void Start() override;
};

}  // namespace bs
