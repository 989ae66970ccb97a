// Shared pieces of the platform tests: a headless world on fake clocks that
// is the game's world, fresh platform settings (short load delay), and a
// recorder of every event the advertising façade or an adapter raises.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_world.h"
#include "core/singleton.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "platform/ads_interface.h"
#include "platform/adsim/advert_overlay.h"
#include "platform/adsim/sim_network.h"
#include "platform/base_ads.h"
#include "platform/native_bridge.h"
#include "platform/platform_settings.h"
#include "platform/plugin_manager_ad.h"
#include "tests/support/harness.h"

namespace bs::test {

inline constexpr double kLoadDelay = 0.5;

struct PlatformWorld {
  Harness h;

  PlatformWorld() {
    ResetPlatformSettings();
    Settings().adverts.loadDelay = kLoadDelay;
    Settings().adverts.interstitialSeconds = 5;
    Settings().adverts.rewardedSeconds = 10;
    NativeBridge::Get().ResetForTests();
    Singleton<AdsInterfaceAdapter>::ResetForTests();
    Singleton<AdsInterface>::ResetForTests();
    SetGameWorld(&h.world());
  }
  ~PlatformWorld() {
    h.world().Clear();
    SetGameWorld(nullptr);
    ResetPlatformSettings();
  }
  World& world() { return h.world(); }
  adsim::SimNetwork& net() { return world().Service<adsim::SimNetwork>(); }

  /// The façade on its own object; `admob` is set before its creation hook.
  PluginManagerAD* MakeFacade(bool admob = true, BannerPos pos = BannerPos::Bottom) {
    GameObject* go = world().CreateObject("PluginManagerAD");
    go->SetActive(false);
    auto* pm = go->AddComponent<PluginManagerAD>();
    pm->admob = admob;
    pm->bannerPos = pos;
    go->SetActive(true);
    return pm;
  }

  /// Number of loads of one kind the network has seen.
  int Loads(adsim::AdKind kind) {
    int n = 0;
    for (const auto& l : net().loads()) n += l.kind == kind;
    return n;
  }

  GameObject* Overlay(const char* child) {
    GameObject* root = world().FindByPath(adsim::AdvertOverlay::kObjectName);
    return root ? root->Find(child) : nullptr;
  }
  bool OverlayActive(const char* child) {
    GameObject* go = Overlay(child);
    return go && go->activeInHierarchy();
  }
};

/// Every event of the façade, in order: "Rewarded:NAME", "InterstitialClosed", ...
struct FacadeRecorder {
  std::vector<std::string> events;
  explicit FacadeRecorder(PluginManagerAD& pm) {
    pm.OnAdShowFailed.Add([this] { events.push_back("AdShowFailed"); });
    pm.OnRewardClosed.Add([this] { events.push_back("RewardClosed"); });
    pm.OnRewardRewarded.Add([this](const std::string& n) { events.push_back("Rewarded:" + n); });
    pm.OnInterstitialClosed.Add([this] { events.push_back("InterstitialClosed"); });
    pm.OnInterstitialShowed.Add([this] { events.push_back("InterstitialShowed"); });
    pm.OnRewardShowed.Add([this] { events.push_back("RewardShowed"); });
    pm.OnRewardInterstitialClosed.Add([this] { events.push_back("RewardInterstitialClosed"); });
  }
};

/// The six callbacks of an adapter, recorded in order.
inline void RecordCallbacks(BaseAds& ads, std::vector<std::string>& into) {
  ads.OnRewardClosed = [&into] { into.push_back("RewardClosed"); };
  ads.OnRewardRewarded = [&into] { into.push_back("RewardRewarded"); };
  ads.OnInterstitialClosed = [&into] { into.push_back("InterstitialClosed"); };
  ads.OnInterstitialShowed = [&into] { into.push_back("InterstitialShowed"); };
  ads.OnRewardShowed = [&into] { into.push_back("RewardShowed"); };
  ads.OnRewardInterstitialClosed = [&into] { into.push_back("RewardInterstitialClosed"); };
}

using Events = std::vector<std::string>;

}  // namespace bs::test
