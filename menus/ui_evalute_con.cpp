/*
 * Opens the store listing for a rating, directly or behind a parental gate whose two outcome
 * events the prompt subscribes to itself. WatchGate stores the gate with its handler ids, and
 * ReleaseGate undoes both, so the ids belong to the gate in parentalGate.
 */
#include "menus/ui_evalute_con.h"

#include "core/audio_player.h"
#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "menus/open_web_page.h"
#include "menus/parental_gate.h"
#include "menus/ui_manager.h"

namespace bs {
void UI_EvaluteCon::Start() { UIManager::Instance().AddBackAction(*this, [this] { QuitBtnClcik(); }); }

void UI_EvaluteCon::OnDestroy() { ReleaseGate(false); }

void UI_EvaluteCon::YesBtnClcik() {
  AudioPlayer::PlayUIButtonSound();
  // In the children's edition the store is behind the gate, as every other
  // external link is.
  GameManager* gm = GameManager::Instance();
  if (gm && !gm->isChild) {
    OpenWebPage::instance().OpenEvaluationAppstore();
    return;
  }
  // A second tap while the gate is up does nothing; otherwise WatchGate would drop the first
  // gate's handlers and leave it on screen unanswered.
  if (ParentalGate* open = parentalGate.get(); open && open->IsAlive()) return;
  Transform* canvas = transform().parent();
  WatchGate(UIManager::Instance().ShowParentalGate(canvas ? canvas : &transform()));
}

void UI_EvaluteCon::QuitBtnClcik() {
  AudioPlayer::PlayUIButtonSound();
  world().Destroy(&gameObject());
}

void UI_EvaluteCon::WatchGate(ParentalGate* gate) {
  ReleaseGate(false);
  if (!gate) {
    LogWarning("rating prompt: the parental gate did not open");
    return;
  }
  parentalGate = gate;
  agreeId_ = gate->onParentAgree.Add([this] { OnParentAgree(); }, AliveToken());
  notAgreeId_ = gate->onParentNotAgree.Add([this] { OnParentNotAgree(); }, AliveToken());
}

void UI_EvaluteCon::OnParentAgree() {
  OpenWebPage::instance().OpenEvaluationAppstore();
  if (GameManager* gm = GameManager::Instance()) gm->SetisShowEvalute();
  ReleaseGate(true);
  world().Destroy(&gameObject());
}

void UI_EvaluteCon::OnParentNotAgree() { ReleaseGate(true); }

// The reference is cleared first, so a repeated call finds null and stops. With destroy false only
// the handlers are removed and the gate object stays; a gate already gone needs neither.
void UI_EvaluteCon::ReleaseGate(bool destroy) {
  ParentalGate* gate = parentalGate.get();
  parentalGate = nullptr;
  if (!gate) return;
  gate->onParentAgree.Remove(agreeId_);
  gate->onParentNotAgree.Remove(notAgreeId_);
  if (destroy) world().Destroy(&gate->gameObject());
}

}  // namespace bs
