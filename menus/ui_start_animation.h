// The intro in the loading scene: a 2-second loading bar whose heart runs
// along it, a little sound track, then the start screen.
//
// The intro is built in code under the loading scene's "Canvas/Intro": the
// loading scene has no bundle of its own, so its pictures are the "ui"
// atlas's, which the common bundles bring in a few frames after the start.
// Needs: ResourcesManager (the scene change), GameData, AudioPlayer,
// PluginManagerAD (the interstitial at the end of the sound track).
#pragma once
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace bs {

class UI_startAnimation final : public Component {
  BS_COMPONENT(UI_startAnimation)
 public:
  /// Seconds the bar takes to fill; the start screen opens when it is full.
  static constexpr float kSeconds = 2;
  /// Anchored x of "progress/heart" when the bar is full.
  static constexpr float kHeartEndX = 350;

  /// The intro's sound track (started with the intro).
  Routine PlayAnimationVoice();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine UseAtlasSprites();
};

/// Builds the intro's objects and its controller under `place`.
void BuildStartIntro(World& world, GameObject& place);

}  // namespace bs
