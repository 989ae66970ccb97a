#include "menus/ui_start.h"

#include "core/audio_player.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/resources_manager.h"
#include "core/resources_searcher.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "menus/game_setting.h"
#include "menus/open_web_page.h"
#include "menus/ui_manager.h"
#include "platform/plugin_manager_ad.h"

namespace bs {
namespace {

// The children's edition unless the manager says otherwise.
bool ChildEdition() {
  GameManager* gm = GameManager::Instance();
  return !gm || gm->isChild;
}

}  // namespace

void UI_Start::Start() {
  UIContainer::Start();
  // The banner stays up in every later scene; the façade keeps it.
  if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->ShowBanner();
  AudioPlayer::Instance().PlayBgMusic("bgm_ui");
  ChangeSign();
  UIManager::Instance().isShowEvalute(&transform());
}

// The gate goes with the screen; only the outcome handlers need dropping.
void UI_Start::OnDestroy() { gate_.Release(false); }

void UI_Start::ChangeSign() {
  // The button labels follow the language by themselves; the logo is a picture.
  const LanguageManager& lm = LanguageManager::instance();
  if (GameObject* go = gameObject().Find("sign")) {
    if (auto* im = go->GetComponent<UiImage>()) {
      // A language without its picture keeps the one shown (and the lookup logs).
      if (SpriteRef s = ResourecesSearcher::Instance().GetSprite(LogoSpriteName(lm.GetLanguageName()))) {
        im->sprite = s;
        im->SetNativeSize();
      }
    }
  } else {
    LogWarning("start screen: no sign");
  }
}

void UI_Start::PlayBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  if (ResourcesManager* rm = ResourcesManager::Instance())
    rm->ChangeScene("choosemodel", true, false, std::nullopt);
  else
    LogError("start screen: no ResourcesManager; cannot open choosemodel");
}

void UI_Start::ParentBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  GameObject* page = UIManager::Instance().ShowGameSetting(&transform());
  GameSetting* setting = page ? page->GetComponent<GameSetting>() : nullptr;
  if (!setting) {
    LogWarning("start screen: the settings page did not open");
    return;
  }
  // Tied to this screen's life: a page outliving it must not call back into it.
  setting->onLanguageChanged.Add([this] { ChangeSign(); }, AliveToken());
}

void UI_Start::EvaluteBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  OpenLink([] { OpenWebPage::instance().OpenEvaluationAppstore(); });
}

void UI_Start::MoreBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  OpenLink([] { OpenWebPage::instance().OpenPage(OpenWebPage::Settings().moreGames); });
}

void UI_Start::OpenLink(std::function<void()> link) {
  if (!ChildEdition()) {
    link();
    return;
  }
  if (gate_.isOpen()) return;
  if (gate_.Open(&transform(), *this, [this] { OnParentArgee(); }, [this] { OnParentNotArgee(); }))
    pendingLink_ = std::move(link);
}

void UI_Start::OnParentArgee() {
  auto link = std::move(pendingLink_);
  pendingLink_ = nullptr;
  gate_.Release(true);
  if (link) link();
}

void UI_Start::OnParentNotArgee() {
  pendingLink_ = nullptr;
  gate_.Release(true);
}

}  // namespace bs
