// TransitionSceneExt: the game's transition screen — a bar at "progress/fill"
// that fills in 4 seconds while the heart at "progress/heart" slides to the
// bar's right end. The bar is timed: the scene may be left before it is full.
//
// Also builds the host scene "TransitionScene": a camera, a canvas and the
// screen from the common template "TransitionScreen", carrying the component.
// Without that template the screen is an empty canvas and the change still
// runs on its timer.
#pragma once
#include "core/transition_scene.h"
#include "engine/core/world.h"

namespace bs {

class TransitionSceneExt final : public TransitionScene {
  BS_COMPONENT(TransitionSceneExt)
 public:
  /// Seconds the bar takes to fill.
  static constexpr float kBarSeconds = 4;
  /// Anchored x the heart ends at.
  static constexpr float kHeartEndX = 350;

 protected:
  void InitScene() override;
};

/// Common template of the transition screen.
inline constexpr const char* kTransitionScreenTemplate = "TransitionScreen";

/// Registers TransitionSceneExt for templates and the host scene
/// "TransitionScene" with `world`. Safe to call more than once.
void RegisterTransitionScene(World& world);

}  // namespace bs
