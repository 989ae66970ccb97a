/*
 * Makes six page controllers and their button handlers known to the registries, once per run of
 * the program, and then installs the tip page.
 */
#include "menus/page_components.h"

#include "engine/core/events.h"
#include "engine/core/registry.h"
#include "menus/pay_pages.h"
#include "menus/photo_page.h"
#include "menus/ui_tip_page.h"

namespace bs {

void RegisterPageComponents() {
  // Set before anything is registered, so a repeated call returns at once and neither registers a
  // type nor installs the tip page a second time.
  static bool done = false;
  if (done) return;
  done = true;
  auto& reg = ComponentRegistry::Get();
  reg.Register<RewardPageUI>();
  reg.Register<LevelupPageUI>();
  reg.Register<ADPageUI>();
  reg.Register<CoinPageUI>();
  reg.Register<PhotoPageUI>();
  reg.Register<UI_TipPage>();

  // Handlers are listed for each concrete page, even where the method is inherited, as ADBtnClick
  // is from PayPage.
  BS_HANDLER(RewardPageUI, ClaimBtnClick);
  BS_HANDLER(RewardPageUI, ADBtnClick);
  BS_HANDLER(RewardPageUI, QuitBtnClick);
  BS_HANDLER(LevelupPageUI, ClaimBtnClick);
  BS_HANDLER(LevelupPageUI, ADBtnClick);
  BS_HANDLER(ADPageUI, ADBtnClick);
  BS_HANDLER(ADPageUI, QuitBtnClick);
  BS_HANDLER(CoinPageUI, ADBtnClick);
  BS_HANDLER(CoinPageUI, QuitBtnClick);
  BS_HANDLER(PhotoPageUI, QuitBtnClick);
  BS_HANDLER(UI_TipPage, ServiceBtnClick);
  BS_HANDLER(UI_TipPage, PrivacyBtnClick);
  BS_HANDLER(UI_TipPage, NextBtnClick);
  InstallTipPage();
}

}  // namespace bs
