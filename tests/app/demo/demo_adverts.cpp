/*
 * Wraps the demo game's boot so that the advertising façade is in place before the first scene
 * loads. A scene listener puts a Watch button on the "demo" screen, a tap on it asks the façade
 * for a reward by name, and the façade's reward event comes back to a handler that adds one to a
 * stored count. The count lives in the preferences, where scripts can read it.
 */
#include "tests/app/demo/demo_adverts.h"

#include "app/script_runner.h"
#include "core/game_world.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui.h"
#include "platform/ad_script_commands.h"
#include "platform/adsim/sim_network.h"
#include "platform/platform_settings.h"
#include "platform/platform_setup.h"
#include "platform/plugin_manager_ad.h"
#include "tests/app/demo/demo_game.h"

namespace bs::app {
namespace {

void AddWatchButton(World& world) {
  GameObject* canvas = world.FindByPath("Canvas");
  if (!canvas) return;
  GameObject* go = CreateUiObject(world, "WatchBtn", &canvas->transform());
  auto* rt = go->GetComponent<RectTransform>();
  rt->anchoredPosition = {480, 160};
  rt->sizeDelta = {260, 100};
  go->AddComponent<UiImage>()->color = Color::Bytes(240, 90, 160);
  GameObject* label = CreateUiObject(world, "Label", &go->transform());
  label->GetComponent<RectTransform>()->sizeDelta = rt->sizeDelta;
  auto* text = label->AddComponent<Text>();
  text->text = "Watch";
  text->fontSize = 40;
  text->alignment = TextAnchor::MiddleCenter;
  // The façade is looked up at each tap and not captured, so a tap without one does nothing.
  go->AddComponent<Button>()->onClick.Add([] {
    if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->ShowRewardAD(kDemoRewardName, true);
  });
}

}  // namespace

GameHooks DemoAdvertHooks() {
  GameHooks hooks = DemoGameHooks();
  auto demoBoot = hooks.boot;
  hooks.boot = [demoBoot](World& world, const AppOptions& options) {
    SetGameWorld(&world);
    RegisterPlatformComponents();
    world.Service<adsim::SimNetwork>().settings = Settings().adverts;
    GameObject* go = world.CreateObject("PluginManagerAD");
    // The title scene gives way to the demo scene after boot, and the façade has to survive that
    // change.
    world.KeepAcrossScenes(go);
    auto* ads = go->AddComponent<PluginManagerAD>();
    ads->OnRewardRewarded.Add([](const std::string& name) {
      if (name != kDemoRewardName) return;
      Prefs::Shared().SetInt(kDemoRewardPref, Prefs::Shared().GetInt(kDemoRewardPref) + 1);
    });
    world.onSceneLoaded.Add([&world](const std::string& scene) {
      if (scene == "demo") AddWatchButton(world);
    });
    // Runs last because it loads the title scene; the scene listener and the reward handler must
    // be in place by then.
    demoBoot(world, options);
  };
  hooks.addCommands = [](ScriptRunner& runner) { RegisterAdScriptCommands<CommandEntry, ScriptFailure>(runner); };
  return hooks;
}

}  // namespace bs::app
