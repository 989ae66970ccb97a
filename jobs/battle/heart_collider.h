// A heart on the battle track: its tap is allowed only while it overlaps the
// check zone (the trigger named "check"), and a real heart that leaves the
// zone untapped reports a miss.
// Needs: a 2D collider and a SpriteTouch on the same object (the touch is
// disabled in the template).
#pragma once
#include <string>

#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace bs {

class HeartCollider final : public Component, public TriggerListener {
  BS_COMPONENT(HeartCollider)
 public:
  /// "heart" for a heart; any other text marks a broken heart.
  std::string heartType = "heart";
  /// A heart (not a broken one) left the check zone untapped.
  Event<> onMiss;

  bool isHeart() const { return heartType == "heart"; }
  /// The tap was judged: leaving the zone from now on is no miss.
  void MarkJudged() { judged_ = true; }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void SetTouchable(bool on);
  bool judged_ = false;
};

}  // namespace bs
