/*
 * Sends the player to the store listing, at once or after a parental gate reports agreement
 * through gate_. The back key runs the quit button's handler, so both ways of leaving destroy the
 * prompt alike.
 */
#include "menus/ui_evaluate_con.h"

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

void UI_EvaluteCon::OnDestroy() { gate_.Release(false); }

void UI_EvaluteCon::YesBtnClcik() {
  AudioPlayer::PlayUIButtonSound();
  // In the children's edition the store is behind the gate, as every other
  // external link is.
  GameManager* gm = GameManager::Instance();
  // A missing GameManager counts as the children's edition, so the gate is shown.
  if (gm && !gm->isChild) {
    OpenWebPage::instance().OpenEvaluationAppstore();
    return;
  }
  // The gate is placed beside the prompt under their common parent, or under the prompt itself
  // when it has no parent.
  Transform* canvas = transform().parent();
  gate_.Open(canvas ? canvas : &transform(), *this, [this] { OnParentAgree(); }, [this] { OnParentNotAgree(); });
}

void UI_EvaluteCon::QuitBtnClcik() {
  AudioPlayer::PlayUIButtonSound();
  world().Destroy(&gameObject());
}

void UI_EvaluteCon::OnParentAgree() {
  OpenWebPage::instance().OpenEvaluationAppstore();
  if (GameManager* gm = GameManager::Instance()) gm->SetisShowEvalute();
  gate_.Release(true);
  world().Destroy(&gameObject());
}

void UI_EvaluteCon::OnParentNotAgree() { gate_.Release(true); }

}  // namespace bs
