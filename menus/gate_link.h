// GateLink: one grown-up link behind the parental gate. Opening it shows the
// gate (one at a time) and ties the gate's two outcomes to the opener's
// handlers; Release drops those handlers and, when asked, the gate. Screens
// with a gate in front of a link (the start screen, the more-games panel)
// keep the gate in a field of their own and hand it here.
#pragma once
#include <functional>

#include "engine/core/events.h"
#include "engine/core/object.h"

namespace bs {

class ParentalGate;
class Transform;

class GateLink {
 public:
  /// `slot` is the opener's field that holds the gate while it is open.
  explicit GateLink(Ref<ParentalGate>& slot) : slot_(slot) {}
  GateLink(const GateLink&) = delete;

  /// Opens the gate under `canvas`; the handlers run only while `owner` lives.
  /// False when a gate of this link is open already or the gate did not open.
  bool Open(Transform* canvas, const Object& owner, std::function<void()> onAgree,
            std::function<void()> onNotAgree);
  /// Whether this link's gate is up.
  bool isOpen() const;
  /// Forgets the gate's outcome handlers; destroys the gate when `destroy`.
  void Release(bool destroy);

 private:
  Ref<ParentalGate>& slot_;
  Event<>::Id agreeId_ = 0, notAgreeId_ = 0;
};

}  // namespace bs
