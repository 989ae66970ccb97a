// The persistent global component of the loading scene: build switches, the
// global interstitial switch, the return from the store rating page, and
// saving the wardrobe when the process ends.
#pragma once
#include <functional>
#include <string>

#include "engine/core/object.h"

namespace bs {

class GameManager : public Component {
  BS_COMPONENT(GameManager)
 public:
  /// The build's switches (CMake: BANDSTARS_IS_CHILD, BANDSTARS_BUNDLE_ID,
  /// BANDSTARS_SHOW_INTERSTITIALS); a template may still override them.
  GameManager();
  /// The one manager (set when it is created), or null.
  static GameManager* Instance();

  /// Children's edition: external links and rating go through the parental gate.
  bool isChild;
  /// The game's store identifier, appended to the store-listing address.
  std::string bundleID;
  /// True while the player is away on the store rating page.
  bool isshowEvalute = false;
  /// Interstitials on scene change.
  bool isshowCSJ;

  /// Records "intervalTime" = now and sets isshowEvalute.
  void SetisShowEvalute();
  bool GetisShwoCSJ() const { return isshowCSJ; }

  /// What a beginning touch shows at its world point (z = 0); the pop-up
  /// layer installs the sparkle. Empty: nothing.
  static void SetTouchSparkle(std::function<void(Vec3)> show);
  /// What Escape (a phone's Back) does, once in the frame it goes down; the
  /// pop-up layer installs closing its topmost page. Empty: nothing.
  static void SetBackKey(std::function<void()> onBack);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
};

}  // namespace bs
