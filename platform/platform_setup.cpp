/*
 * Connects the platform services to the game in two steps: one registers component types for
 * templates, the other loads the settings file and hands over the interstitial gate, a boot step
 * and a loading-scene filler. The last two read Settings() when they run rather than at
 * installation, so changes made in between still count.
 */
#include "platform/platform_setup.h"

#include "core/boot.h"
#include "core/host_scenes.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "platform/adsim/sim_network.h"
#include "platform/google_mobile_ads_script.h"
#include "platform/more/more_info.h"
#include "platform/platform_settings.h"
#include "platform/plugin_manager.h"
#include "platform/shot_fun.h"
#include "platform/plugin_manager_ad.h"
#include "platform/vungle_ads_script.h"

namespace bs {
namespace {

// "Top" / "Bottom", or the stored numbers 1 / 2.
std::string CheckBannerPos(const nlohmann::json& v, const NameLookups&) {
  if (v == "Top" || v == "Bottom" || v == 1 || v == 2) return "";
  return "expected \"Top\", \"Bottom\", 1 or 2, got " + v.dump();
}

void ReadBannerPos(PluginManagerAD& pm, const nlohmann::json& v, LoadContext&) {
  // Relies on CheckBannerPos having refused other values, since whatever is neither "Top" nor 1
  // becomes Bottom.
  pm.bannerPos = v == "Top" || v == 1 ? BannerPos::Top : BannerPos::Bottom;
}

nlohmann::json DumpBannerPos(const PluginManagerAD& pm) {
  return pm.bannerPos == BannerPos::Top ? "Top" : "Bottom";
}

}  // namespace

void RegisterPlatformComponents() {
  auto& reg = ComponentRegistry::Get();
  reg.Register<PluginManagerAD>(Fields<PluginManagerAD>()
                                    .Bool("admob", &PluginManagerAD::admob)
                                    .Custom("bannerPos", ReadBannerPos, CheckBannerPos, DumpBannerPos));
  reg.Register<GoogleMobileAdsScript>();
  reg.Register<VungleAdsScript>();
  reg.Register<moreInfo>();
  RegisterPluginManagerComponents();
  RegisterShotComponents();
}

void InstallPlatform(const std::string& settingsFile) {
  if (!settingsFile.empty()) LoadPlatformSettings(settingsFile);
  // Static because SetInterstitialGate takes its address and the gate has to outlive this call.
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
    // PluginManagerAD::OnCreate reads both switches to decide whether to add the AdMob adapter and
    // which edge to give it.
    world.RunCreate(&ads);
    PluginManagerAD::Instance();
  });
}

}  // namespace bs
