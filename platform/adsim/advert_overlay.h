// How the simulated network's adverts look: a canvas above every game canvas
// ("[AdOverlay]", kept across scenes) with
//   Banner     a strip at the top or bottom edge, a house advert for our game
//              in the player's language
//   Page       a full-screen house advert: card, title, countdown, close
//              button ("Page/Close"), and the close-early question ("Page/Confirm")
// Sprites come from the "ui" atlas group when it is loaded ("panel",
// "icon_star", "btn_close"); otherwise the pieces are coloured panels. The
// page swallows every touch, as a phone's advert screen does.
#pragma once
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace bs {
class Text;
class UiImage;
}

namespace bs::adsim {

class AdvertOverlay final : public Component {
  BS_COMPONENT(AdvertOverlay)
 public:
  static constexpr const char* kObjectName = "[AdOverlay]";
  /// Above every canvas of the game.
  static constexpr int kSortOrder = 1000;
  /// Reference height of the banner strip.
  static constexpr float kBannerHeight = 50;

  /// The world's overlay, made when missing.
  static AdvertOverlay* Ensure(World& world);
  /// Shows the network's current state (every frame, and after each change).
  void Refresh();

 protected:
  void OnCreate() override;
  void Update() override;

 private:
  void Build();
  void UseSprites();
  void ShowBannerText();
  Ref<GameObject> banner_, page_, confirm_;
  Ref<Text> bannerText_, countdown_, confirmTitle_, confirmText_, confirmClose_, confirmContinue_;
  Ref<UiImage> card_, star_, close_, bannerStar_;
  Ref<GameObject> closeMark_;
  bool pageWasUp_ = false;
  int bannerEdge_ = -1;
};

}  // namespace bs::adsim
