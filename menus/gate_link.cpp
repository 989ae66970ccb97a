/*
 * Ties one parental gate to its opener's two handlers. Open fills the opener's slot and keeps the
 * handler ids, isOpen judges by that slot, and Release uses slot and ids to undo the tie.
 */
#include "menus/gate_link.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "menus/parental_gate.h"
#include "menus/ui_manager.h"

namespace bs {

bool GateLink::Open(Transform* canvas, const Object& owner, std::function<void()> onAgree,
                    std::function<void()> onNotAgree) {
  // A second gate would leave the first without its outcome handlers.
  if (isOpen()) return false;
  ParentalGate* gate = UIManager::Instance().ShowParentalGate(canvas);
  if (!gate) {
    LogWarning("parental gate did not open");
    return false;
  }
  // Stored only after the gate came up, so a failed Open leaves the slot unchanged.
  slot_ = gate;
  agreeId_ = gate->onParentAgree.Add(std::move(onAgree), owner.AliveToken());
  notAgreeId_ = gate->onParentNotAgree.Add(std::move(onNotAgree), owner.AliveToken());
  return true;
}

bool GateLink::isOpen() const {
  ParentalGate* gate = slot_.get();
  return gate && gate->IsAlive();
}

void GateLink::Release(bool destroy) {
  ParentalGate* gate = slot_.get();
  // The slot is emptied first, so isOpen is already false during the clean-up and a second Release
  // does nothing.
  slot_ = nullptr;
  if (!gate) return;
  gate->onParentAgree.Remove(agreeId_);
  gate->onParentNotAgree.Remove(notAgreeId_);
  if (destroy) gate->world().Destroy(&gate->gameObject());
}

}  // namespace bs
