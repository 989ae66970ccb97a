// A game process with the real shared page templates in its common bundle,
// the advertising façade on the simulated network, a canvas to open pages on,
// and a fresh album and permission flow.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/localised_label.h"
#include "core/singleton.h"
#include "engine/core/registry.h"
#include "engine/anim/anim_components.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "menus/page_components.h"
#include "menus/parental_gate.h"
#include "menus/settings_components.h"
#include "menus/ui_manager.h"
#include "menus/ui_tip_page.h"
#include "platform/android_helper.h"
#include "platform/native_bridge.h"
#include "platform/picture_manager.h"
#include "platform/platform_settings.h"
#include "platform/platform_setup.h"
#include "platform/plugin_manager.h"
#include "platform/plugin_manager_ad.h"
#include "tests/core/bundle_fixture.h"

namespace bs::test {

/// The shared templates every page test loads, as the content folder has them.
inline std::vector<std::string> PageTemplateNames() {
  return {"ADPage",  "CoinPage", "RewardPage", "LevelUPPage", "PhotoPage", "TipPage",
          "shotEffect", "LockPage", "counterbar", "txt",      "ParentalGate"};
}

/// A content template composed (instances and presets expanded) as the content build stores it.
inline std::string ReadContentTemplate(const std::string& name) {
  TemplateRef t = Template::Load(std::string(BS_SOURCE_DIR) + "/content/templates/common/" + name + ".json");
  return t ? t->root().dump() : std::string();
}

class PagesFixture : public BundleFixture {
 protected:
  void SetUp() override {
    BundleFixture::SetUp();
    static bool registered = false;
    if (!registered) {
      registered = true;
      RegisterUiComponents();
      RegisterLocalisedLabel();
      RegisterAnimComponents();
      RegisterSettingsComponents();
      RegisterPageComponents();
      RegisterPlatformComponents();
    }
    Singleton<UIManager>::ResetForTests();
    Singleton<PictureManager>::ResetForTests();
    Singleton<AndroidHelper>::ResetForTests();
    NativeBridge::Get().ResetForTests();
    ResetPlatformSettings();
    Settings().adverts.loadDelay = 0.5;
    Settings().adverts.rewardedSeconds = 10;
    Settings().adverts.interstitialSeconds = 5;
    Paths::SetPictures((dir / "Pictures").string());
    Paths::SetResources((dir / "res").string());
    std::filesystem::create_directories(dir / "res" / "Language");
    std::filesystem::copy_file(std::string(BS_SOURCE_DIR) + "/content/text/UI_Language.json",
                               dir / "res" / "Language" / "UI_Language.json");
    LanguageManager::ResetForTests();
    LanguageManager::SetSystemLanguageName("English");

    std::vector<std::pair<std::string, std::string>> templates;
    for (const std::string& n : PageTemplateNames()) templates.emplace_back(n, ReadContentTemplate(n));
    WriteTemplates("Prefabs/commonprefabs.ab", templates);
    WriteCatalogue({{"Common", {"Prefabs/commonprefabs.ab"}}});
    ASSERT_NE(StartManager(), nullptr);

    GameObject* ads = h.world().CreateObject("PluginManagerAD");
    ads->SetActive(false);
    facade = ads->AddComponent<PluginManagerAD>();
    ads->SetActive(true);

    GameObject* c = h.world().CreateObject("Canvas");
    c->AddComponent<RectTransform>();
    c->AddComponent<Canvas>();
    canvas = &c->transform();
  }
  void TearDown() override {
    Singleton<PictureManager>::ResetForTests();
    Singleton<UIManager>::ResetForTests();
    InstallTipPage();  // tests may have replaced it
    ResetPlatformSettings();
    BundleFixture::TearDown();
  }
  /// A finished rewarded advert under `name`, as the façade reports it.
  void Rewarded(const std::string& name) { facade->OnRewardRewarded(name); }
  /// Lines asking the façade for an interstitial.
  static int InterstitialAsks(const LogCapture& log) {
    int n = 0;
    for (const auto& l : log.lines()) n += l.find("ShowInterstitial======>>>>> Admob") != std::string::npos;
    return n;
  }
  UIManager& ui() { return UIManager::Instance(); }
  bool Active(GameObject* root, const char* path) {
    GameObject* go = root ? root->Find(path) : nullptr;
    return go && go->activeInHierarchy();
  }
  std::string TextAt(GameObject* root, const char* path) {
    GameObject* go = root ? root->Find(path) : nullptr;
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
  }

  PluginManagerAD* facade = nullptr;
  Transform* canvas = nullptr;
};

}  // namespace bs::test
