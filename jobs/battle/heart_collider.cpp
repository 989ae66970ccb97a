#include "jobs/battle/heart_collider.h"

#include "core/sprite_touch.h"

namespace bs {
namespace {
constexpr const char* kCheckZone = "check";
}

void HeartCollider::SetTouchable(bool on) {
  if (auto* touch = gameObject().GetComponent<SpriteTouch>()) touch->setEnabled(on);
}

void HeartCollider::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name() == kCheckZone && !judged_) SetTouchable(true);
}

void HeartCollider::OnTriggerExit(Collider& other) {
  if (other.gameObject().name() != kCheckZone) return;
  SetTouchable(false);
  // A tapped heart is deactivated before it goes, which also ends its overlap.
  if (isHeart() && !judged_) {
    judged_ = true;
    onMiss();
  }
}

}  // namespace bs
