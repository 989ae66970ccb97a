// The rating prompt (common page "Evalute"), offered by the start screen's
// rating rule. "Rate now" opens the store listing (behind the parental gate in
// the children's edition); "Later" closes the prompt.
//
// Template contract: "bg/txt_msg", "bg/bg_yes/txt_yes", "bg/bg_no/txt_no"
// (LocalisedLabels of the template).
#pragma once
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "menus/gate_link.h"

namespace bs {

class ParentalGate;

class UI_EvaluteCon final : public Component {
  BS_COMPONENT(UI_EvaluteCon)
 public:
  /// A gate whose outcome the prompt handles, while it is open.
  Ref<ParentalGate> parentalGate;

  void YesBtnClcik();
  void QuitBtnClcik();
  /// Gate outcomes: agreeing opens the listing, marks the player as having
  /// rated and closes gate and prompt; not agreeing closes the gate only.
  void OnParentAgree();
  void OnParentNotAgree();


 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  GateLink gate_{parentalGate};
};

}  // namespace bs
