// The advertising façade as screens see it: which reward name is heard when,
// the interstitial fallback, the banner's retries and refreshes, priorities.
#include <gtest/gtest.h>

#include "platform/google_mobile_ads_script.h"
#include "tests/platform/platform_fixture.h"

namespace bs::test {
namespace {

using adsim::AdKind;

TEST(Facade, CoinPageHearsItsNameOnlyOnceTheVideoHasPaid) {
  PlatformWorld w;
  PluginManagerAD* pm = w.MakeFacade();
  FacadeRecorder rec(*pm);
  w.h.Run(1);
  ASSERT_TRUE(pm->googleads && pm->googleads->IsRewardLoaded());

  // Filters by name as a screen would, since the façade tells every listener about every payment.
  std::vector<std::string> coinPage;
  pm->OnRewardRewarded.Add([&](const std::string& n) {
    if (n == "ADCoin") coinPage.push_back(n);
  });
  pm->ShowRewardAD("ADCoin", true);
  EXPECT_TRUE(w.OverlayActive("Page"));
  // Half a second short of the 10 s video; the next 0.6 s takes it to 10.1 s, just past the
  // payment.
  w.h.Run(9.5);
  EXPECT_TRUE(coinPage.empty()) << "paid before the video ended";
  w.h.Run(0.6);
  EXPECT_EQ(coinPage, std::vector<std::string>{"ADCoin"});
  // The name is cleared on payment, which is what keeps a later advert from paying it again.
  EXPECT_TRUE(pm->currentName.empty());
  EXPECT_TRUE(w.net().AdvertOnScreen()) << "the page stays until the player closes it";
  w.net().PressClose();
  EXPECT_FALSE(w.OverlayActive("Page"));
  EXPECT_EQ(rec.events, (Events{"RewardShowed", "Rewarded:ADCoin", "RewardClosed"}));
}

TEST(Facade, VideoClosedEarlyPaysNothingAndTheNextInterstitialPaysTheOldName) {
  PlatformWorld w;
  PluginManagerAD* pm = w.MakeFacade();
  FacadeRecorder rec(*pm);
  w.h.Run(1);
  pm->ShowRewardAD("ADCoin", true);
  w.h.Run(3);
  ASSERT_TRUE(w.net().CloseShowingAdvert());
  EXPECT_EQ(rec.events, (Events{"RewardShowed", "RewardClosed"}));
  // Closing early pays nothing but keeps the name, so it is still waiting when some later
  // interstitial closes.
  EXPECT_EQ(pm->currentName, "ADCoin");

  // A transition screen's interstitial, closed later, pays the old name first.
  pm->ShowInterstitial();
  w.h.Run(2);
  ASSERT_TRUE(w.net().CloseShowingAdvert());
  EXPECT_EQ(rec.events, (Events{"RewardShowed", "RewardClosed", "InterstitialShowed", "Rewarded:ADCoin",
                                "InterstitialClosed"}));

  // Paid once: the interstitial after that pays nothing.
  w.h.Run(2);
  // The 2 s just run cover the interstitial's one-second reload delay and 0.5 s load, so another
  // is ready to show.
  rec.events.clear();
  pm->ShowInterstitial();
  ASSERT_TRUE(w.net().FinishShowingAdvert());
  EXPECT_EQ(rec.events, (Events{"InterstitialShowed", "InterstitialClosed"}));
}

TEST(Facade, WithoutAVideoTheInterstitialStandsInOrTheShowFails) {
  struct Case {
    const char* what;
    bool video, interstitial, withInterstitial;
    // What the façade has reported while the advert is up, then the full list once it has been
    // closed.
    Events whileShown, afterClose;
  };
  const Case cases[] = {
      {"interstitial pays on close", false, true, true, {"InterstitialShowed"},
       {"InterstitialShowed", "Rewarded:GameReward", "InterstitialClosed"}},
      {"neither loaded", false, false, true, {"AdShowFailed"}, {"AdShowFailed"}},
      {"no fallback asked for", false, true, false, {"AdShowFailed"}, {"AdShowFailed"}},
      {"video preferred", true, true, true, {"RewardShowed"}, {"RewardShowed", "RewardClosed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatformWorld w;
    // Fill is set before the façade is made, so that its very first loads already meet the wanted
    // answers.
    w.net().SetFill(AdKind::Rewarded, c.video);
    w.net().SetFill(AdKind::Interstitial, c.interstitial);
    PluginManagerAD* pm = w.MakeFacade();
    FacadeRecorder rec(*pm);
    w.h.Run(1);
    pm->ShowRewardAD("GameReward", c.withInterstitial);
    EXPECT_EQ(rec.events, c.whileShown);
    // Where the show failed there is nothing to close, and the list must stay as it was. The
    // preferred video is closed before its end, so RewardClosed comes without a payment.
    w.net().CloseShowingAdvert();  // closed early where something is shown
    w.h.Frame();
    EXPECT_EQ(rec.events, c.afterClose);
    EXPECT_FALSE(w.net().AdvertOnScreen());
  }
}

TEST(Facade, ListenerThatAsksForTheNextAdvertWhilePaidKeepsItsNewName) {
  PlatformWorld w;
  PluginManagerAD* pm = w.MakeFacade();
  FacadeRecorder rec(*pm);
  w.h.Run(1);
  // The daily page pays and at once the level-up page asks for its own advert.
  pm->OnRewardRewarded.Add([pm](const std::string& n) {
    // This call comes from inside the payment of "Reward", so the façade stores a new name while
    // it is still announcing the old one.
    if (n == "Reward") pm->ShowRewardAD("LevelUPReward", true);
  });
  pm->ShowRewardAD("Reward", true);
  ASSERT_TRUE(w.net().FinishShowingAdvert());  // pays "Reward"; the used video makes way for the interstitial
  // Clearing the paid name must not wipe the one stored by the listener, or the interstitial would
  // close without paying LevelUPReward.
  EXPECT_EQ(pm->currentName, "LevelUPReward");
  w.h.Frame();
  ASSERT_TRUE(w.net().CloseShowingAdvert());
  // InterstitialShowed stands before RewardClosed because the listener asks for it during the
  // payment, which is reported ahead of the video's close.
  EXPECT_EQ(rec.events, (Events{"RewardShowed", "Rewarded:Reward", "InterstitialShowed", "RewardClosed",
                                "Rewarded:LevelUPReward", "InterstitialClosed"}));
}

TEST(Facade, PriorityListIsWalkedInOrderAndLogsEveryTriedNetwork) {
  struct Case {
    const char* what;
    std::vector<std::pair<AdsType, int>> priorities;
    std::vector<std::string> logged;
    Events events;
  };
  // Giving Vungle place 1 replaces Admob but leaves Vungle's later place alone, so the walk reads
  // Vungle, CSJ, Vungle. With Admob at 5, the empty place 4 is passed over without a log line.
  // When no video is found, the same walk is made again for the interstitial.
  const Case cases[] = {
      {"default list", {}, {"ShowRewardAD======>>>>> Admob"}, {"RewardShowed"}},
      {"admob pushed out",
       {{AdsType::Vungle, 1}},
       {"ShowRewardAD======>>>>> Vungle", "ShowRewardAD======>>>>> CSJ", "ShowRewardAD======>>>>> Vungle",
        "ShowInterstitial======>>>>> Vungle", "ShowInterstitial======>>>>> CSJ", "ShowInterstitial======>>>>> Vungle"},
       {"AdShowFailed"}},
      {"admob behind a gap",
       {{AdsType::Vungle, 1}, {AdsType::Admob, 5}},
       {"ShowRewardAD======>>>>> Vungle", "ShowRewardAD======>>>>> CSJ", "ShowRewardAD======>>>>> Vungle",
        "ShowRewardAD======>>>>> Admob"},
       {"RewardShowed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatformWorld w;
    PluginManagerAD* pm = w.MakeFacade();
    FacadeRecorder rec(*pm);
    w.h.Run(1);
    for (auto [type, p] : c.priorities) pm->SetPriority(type, p);
    std::vector<std::string> shown;
    {
      // Opened just around the show, so that lines from set-up and loading stay out of the
      // comparison.
      LogCapture log;
      pm->ShowRewardAD("ADHeart", true);
      // Keeps the lines that begin with "Show", which covers both the reward walk and the
      // interstitial walk in the order they were logged.
      for (const std::string& l : log.lines())
        if (l.rfind("Show", 0) == 0) shown.push_back(l);
    }
    EXPECT_EQ(shown, c.logged);
    EXPECT_EQ(rec.events, c.events);
  }
}

TEST(Facade, AdmobOffShowsNothingAndKeepsRetryingTheBanner) {
  PlatformWorld w;
  PluginManagerAD* pm = w.MakeFacade(/*admob=*/false);
  FacadeRecorder rec(*pm);
  EXPECT_FALSE(pm->googleads);
  EXPECT_EQ(pm->gameObject().GetComponent<GoogleMobileAdsScript>(), nullptr);
  // The priority list keeps its three entries even though no Admob adapter was created, so a place
  // in the list does not mean there is an adapter behind it.
  EXPECT_EQ(pm->adsPriority.size(), 3u);
  pm->ShowBanner();
  // Thirty rounds of 2 s make a full minute, checked each round so that a failure tells when the
  // retrying stopped.
  for (int i = 0; i < 30; ++i) {
    w.h.Run(2);
    ASSERT_TRUE(pm->BannerCallPending()) << "stopped retrying after " << (i + 1) * 2 << " s";
  }
  EXPECT_TRUE(w.net().loads().empty());
  EXPECT_FALSE(w.OverlayActive("Banner"));
  pm->ShowRewardAD("ADCoin", true);
  EXPECT_EQ(rec.events, (Events{"AdShowFailed"}));
  EXPECT_FALSE(w.net().AdvertOnScreen());
  // Hiding has to cancel the pending try as well, or it would go on for a banner nobody wants.
  pm->HideBanner();
  EXPECT_FALSE(pm->BannerCallPending());
}

TEST(Facade, BannerIsRetriedUntilOneLoadsThenRefreshedEvery30SecondsUntilHidden) {
  PlatformWorld w;
  w.net().SetFill(AdKind::Banner, false);
  PluginManagerAD* pm = w.MakeFacade();
  w.h.Run(1);
  pm->ShowBanner();
  w.h.Run(9);
  EXPECT_EQ(w.net().VisibleBanner(), nullptr);
  w.net().SetFill(AdKind::Banner, true);
  // The adapter asks again within 2 s, the answer takes 0.5 s, and the
  // façade's next try (every 2 s) shows it.
  ASSERT_TRUE(w.h.RunUntil([&] { return w.net().VisibleBanner() != nullptr; }, 4.6));
  w.h.Frame();
  EXPECT_TRUE(w.OverlayActive("Banner"));

  const int before = w.Loads(AdKind::Banner);
  // Fresh banners are asked for at about 2, 32 and 62 s, so 63 s just takes in the third.
  w.h.Run(63);
  // Each show (now, +30 s, +60 s) swaps in a fresh banner 2 s later.
  EXPECT_EQ(w.Loads(AdKind::Banner) - before, 3);
  EXPECT_NE(w.net().VisibleBanner(), nullptr);

  pm->HideBanner();
  w.h.Frame();
  EXPECT_EQ(w.net().VisibleBanner(), nullptr);
  EXPECT_FALSE(w.OverlayActive("Banner"));
  const int hiddenAt = w.Loads(AdKind::Banner);
  w.h.Run(70);
  // One load is allowed, for a swap already under way when the banner was hidden. A refresh still
  // running would pass two 30 s periods in these 70 s and ask more often.
  EXPECT_LE(w.Loads(AdKind::Banner) - hiddenAt, 1) << "refresh went on after HideBanner";
  // A banner that arrives after the hide must stay hidden too.
  EXPECT_EQ(w.net().VisibleBanner(), nullptr);
}

TEST(Facade, NothingIsRequestedOrShownBeforeTheAdapterIsReady) {
  PlatformWorld w;
  PluginManagerAD* pm = w.MakeFacade();
  FacadeRecorder rec(*pm);
  // Same frame as creation: the routine has not yet linked the adapter.
  EXPECT_TRUE(w.net().loads().empty());
  pm->ShowRewardAD("ADCoin", true);
  EXPECT_EQ(rec.events, (Events{"AdShowFailed"}));
  w.h.Frame();  // one frame's wait, then the readiness check on the next
  w.h.Frame();
  std::vector<AdKind> kinds;
  for (const auto& l : w.net().loads()) kinds.push_back(l.kind);
  // The exact list fixes the order of the first requests and shows that no rewarded interstitial
  // is among them.
  EXPECT_EQ(kinds, (std::vector<AdKind>{AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}));
}

}  // namespace
}  // namespace bs::test
