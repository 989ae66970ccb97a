#include "platform/platform_setup.h"

#include "core/boot.h"
#include "core/host_scenes.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "platform/adsim/sim_network.h"
#include "platform/google_mobile_ads_script.h"
#include "platform/more/more_info.h"
#include "platform/platform_settings.h"
#include "platform/plugin_manager_ad.h"
#include "platform/vungle_ads_script.h"

namespace bs {
namespace {

BannerPos ReadBannerPos(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>() == "Top" ? BannerPos::Top : BannerPos::Bottom;
  return v.get<int>() == 1 ? BannerPos::Top : BannerPos::Bottom;
}

}  // namespace

void RegisterPlatformComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& reg = ComponentRegistry::Get();
  reg.Register<PluginManagerAD>([](Component& c, const nlohmann::json& j, LoadContext&) {
    auto& pm = static_cast<PluginManagerAD&>(c);
    ReadIf(j, "admob", pm.admob);
    if (auto it = j.find("bannerPos"); it != j.end()) pm.bannerPos = ReadBannerPos(*it);
  });
  reg.Register<GoogleMobileAdsScript>();
  reg.Register<VungleAdsScript>();
  reg.Register<moreInfo>();
}

void InstallPlatform(const std::string& settingsFile) {
  if (!settingsFile.empty()) LoadPlatformSettings(settingsFile);
  static AdsInterstitialGate gate;
  SetInterstitialGate(&gate);
  game::AddBootStep([](World& world) { world.Service<adsim::SimNetwork>().settings = Settings().adverts; });
  SetLoadingSceneAds([](World& world, GameObject& ads) {
    // The switches must be in place before the façade's creation hook runs.
    world.BeginBuild();
    auto* pm = ads.AddComponent<PluginManagerAD>();
    pm->admob = Settings().admob;
    pm->bannerPos = Settings().bannerPos == 1 ? BannerPos::Top : BannerPos::Bottom;
    world.EndBuild();
    world.RunCreate(&ads);
    PluginManagerAD::Instance();
  });
}

}  // namespace bs
