/*
 * Runs the tip page: two links that may need a parental gate, and a next button that closes the
 * page and hands control to the callback in onAskPermission. InstallTipPage gives PluginManager
 * the opener that creates the page and fills in that callback.
 */
#include "menus/ui_tip_page.h"

#include "core/audio_player.h"
#include "core/game_manager.h"
#include "core/localised_label.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "menus/open_web_page.h"
#include "menus/parental_gate.h"
#include "menus/ui_manager.h"
#include "platform/plugin_manager.h"

namespace bs {

void UI_TipPage::RefreshText() {
  RefreshLabels(gameObject());
}

void UI_TipPage::ServiceBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  OpenLink(OpenWebPage::Settings().serviceTerms);
}

void UI_TipPage::PrivacyBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  OpenLink(OpenWebPage::Settings().privacyPolicy);
}

void UI_TipPage::OpenLink(const std::string& url) {
  GameManager* gm = GameManager::Instance();
  if (gm && !gm->isChild) {
    OpenWebPage::instance().OpenPage(url);
    return;
  }
  if (gate_) return;  // one gate at a time
  ParentalGate* gate = UIManager::Instance().ShowParentalGate(transform().parent() ? transform().parent() : &transform());
  if (!gate) return;
  gate_ = gate;
  // The url is captured by value, since the parameter is a reference and the answer comes after
  // OpenLink has returned.
  agreeId_ = gate->onParentAgree.Add(
      [this, url] {
        OpenWebPage::instance().OpenPage(url);
        ReleaseGate();
      },
      AliveToken());
  notAgreeId_ = gate->onParentNotAgree.Add([this] { ReleaseGate(); }, AliveToken());
}

// Always destroys the gate, also from OnDestroy: it normally sits under the page's parent and
// would not go with the page.
void UI_TipPage::ReleaseGate() {
  ParentalGate* gate = gate_.get();
  gate_ = nullptr;
  if (!gate) return;
  gate->onParentAgree.Remove(agreeId_);
  gate->onParentNotAgree.Remove(notAgreeId_);
  world().Destroy(&gate->gameObject());
}

void UI_TipPage::OnDestroy() { ReleaseGate(); }

void UI_TipPage::NextBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  // The callback is moved to a local and the member cleared, so it runs at most once and no longer
  // depends on the page, which is destroyed first.
  auto ask = std::move(onAskPermission);
  onAskPermission = nullptr;
  world().Destroy(&gameObject());
  if (ask) ask();
}

void InstallTipPage() {
  PluginManager::SetTipPageOpener([](Transform* canvas, std::function<void()> onAsk) {
    UI_TipPage* page = UIManager::Instance().ShowTipPage(canvas);
    // False tells the caller that no page opened; onAsk is then neither stored nor called.
    if (!page) return false;
    page->onAskPermission = std::move(onAsk);
    return true;
  });
}

}  // namespace bs
