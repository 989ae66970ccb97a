// The two network adapters on the simulated network: banner visibility,
// reloads after use and failure, which callbacks each advert raises, the
// request flags and the log lines.
#include <gtest/gtest.h>

#include "platform/google_mobile_ads_script.h"
#include "platform/vungle_ads_script.h"
#include "tests/platform/platform_fixture.h"

namespace bs::test {
namespace {

using adsim::AdKind;

// Puts the adapter on an object of its own, with no façade, so nothing is loaded until a test asks
// and the load counts can be exact.
GoogleMobileAdsScript* MakeAdmob(PlatformWorld& w) {
  return w.world().CreateObject("ads")->AddComponent<GoogleMobileAdsScript>();
}

TEST(AdmobAdapter, BannerThatLoadsWhileHiddenIsHiddenAtOnce) {
  struct Case {
    int pos;
    bool wanted;
    // Read just for the bottom strip that is shown; the top strip is compared with 0 and the
    // hidden cases leave it unused.
    float stripTop;  // screen y of the strip when shown
  };
  for (const Case& c : {Case{1, false, 0}, Case{2, false, 0}, Case{1, true, 0}, Case{2, true, 670}}) {
    SCOPED_TRACE("pos " + std::to_string(c.pos) + (c.wanted ? " shown" : " hidden"));
    PlatformWorld w;
    GoogleMobileAdsScript* ads = MakeAdmob(w);
    ads->SetBannerPos(c.pos);
    ads->RequestBanner();
    // The wish is stated while the load is still under way, so the adapter has to remember it and
    // apply it when the banner arrives during the run below.
    if (c.wanted)
      ads->ShowBanner();
    else
      ads->HideBanner();
    w.h.Run(1);
    EXPECT_TRUE(ads->IsBannerLoaded());
    ASSERT_TRUE(ads->bannerView);
    EXPECT_EQ(ads->bannerView->visible(), c.wanted);
    EXPECT_EQ(w.OverlayActive("Banner"), c.wanted);
    EXPECT_EQ(ads->bannerView->edge(), c.pos == 1 ? adsim::BannerEdge::Top : adsim::BannerEdge::Bottom);
    if (c.wanted) {
      Rect r = w.Overlay("Banner")->GetComponent<RectTransform>()->ScreenRect();
      EXPECT_NEAR(r.y, c.pos == 1 ? 0.f : c.stripTop, 0.5f);
      EXPECT_NEAR(r.width, 1280, 0.5f);
      EXPECT_NEAR(r.height, adsim::AdvertOverlay::kBannerHeight, 0.5f);
    }
  }
}

TEST(AdmobAdapter, ClosingAnInterstitialReportsOnceAndReloadsAfterOneSecond) {
  PlatformWorld w;
  GoogleMobileAdsScript* ads = MakeAdmob(w);
  Events ev;
  RecordCallbacks(*ads, ev);
  {
    LogCapture log;
    // Nothing has been requested yet: the call must log and return without raising an event, which
    // the exact list after the real show confirms.
    ads->ShowInterstitial();
    EXPECT_TRUE(log.Contains("Interstitial is not ready yet"));
  }
  ads->RequestInterstitial();
  w.h.Run(1);
  ASSERT_TRUE(ads->IsInterstitialLoaded());
  ads->ShowInterstitial();
  EXPECT_EQ(ev, (Events{"InterstitialShowed"}));
  EXPECT_FALSE(ads->IsInterstitialLoaded()) << "a shown interstitial cannot be shown again";
  w.h.Run(2);
  ASSERT_TRUE(w.net().CloseShowingAdvert());
  EXPECT_EQ(ev, (Events{"InterstitialShowed", "InterstitialClosed"}));
  // Closing does not ask for a new advert at once; the count still holds just the first request.
  EXPECT_EQ(w.Loads(AdKind::Interstitial), 1);
  w.h.Run(0.9);
  EXPECT_EQ(w.Loads(AdKind::Interstitial), 1);
  // 0.9 s and 0.2 s make 1.1 s since the close, which brackets the one-second delay from both
  // sides.
  w.h.Run(0.2);
  EXPECT_EQ(w.Loads(AdKind::Interstitial), 2);
  // The request went out at 1 s and takes 0.5 s to answer, so at 1.6 s the new interstitial is
  // ready.
  w.h.Run(0.5);
  EXPECT_TRUE(ads->IsInterstitialLoaded());
  // A longer run shows that the reload raises no callback and that the close is not reported a
  // second time.
  w.h.Run(5);
  EXPECT_EQ(ev.size(), 2u);
}

TEST(AdmobAdapter, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  struct Case {
    bool finish;
    Events events;
  };
  for (const Case& c : {Case{true, {"RewardShowed", "RewardRewarded", "RewardClosed"}},
                        Case{false, {"RewardShowed", "RewardClosed"}}}) {
    SCOPED_TRACE(c.finish ? "finished" : "closed early");
    PlatformWorld w;
    GoogleMobileAdsScript* ads = MakeAdmob(w);
    Events ev;
    RecordCallbacks(*ads, ev);
    ads->RequestRewardBasedVideo();
    w.h.Run(1);
    ASSERT_TRUE(ads->IsRewardLoaded());
    ads->ShowRewardBasedVideo();
    // Four seconds is well short of the 10 s video, so any payment seen here comes from the way
    // the advert is ended below.
    w.h.Run(4);
    if (c.finish)
      w.net().FinishShowingAdvert();
    else
      w.net().CloseShowingAdvert();
    EXPECT_EQ(ev, c.events);
    w.h.Run(0.9);
    EXPECT_EQ(w.Loads(AdKind::Rewarded), 1);
    // The run reaches 1.6 s after the close: the reload is asked for at 1 s and answered at 1.5 s,
    // whether or not the video paid.
    w.h.Run(0.7);
    EXPECT_EQ(w.Loads(AdKind::Rewarded), 2);
    EXPECT_TRUE(ads->IsRewardLoaded());
  }
}

TEST(AdmobAdapter, FailedLoadsAreRetriedEveryTwoSeconds) {
  struct Case {
    AdKind kind;
    // Pointers to member functions let one body drive all four advert kinds, since each has its
    // own request and loaded pair.
    void (GoogleMobileAdsScript::*request)();
    bool (GoogleMobileAdsScript::*loaded)() const;
  };
  const Case cases[] = {
      {AdKind::Banner, &GoogleMobileAdsScript::RequestBanner, &GoogleMobileAdsScript::IsBannerLoaded},
      {AdKind::Interstitial, &GoogleMobileAdsScript::RequestInterstitial, &GoogleMobileAdsScript::IsInterstitialLoaded},
      {AdKind::Rewarded, &GoogleMobileAdsScript::RequestRewardBasedVideo, &GoogleMobileAdsScript::IsRewardLoaded},
      {AdKind::RewardedInterstitial, &GoogleMobileAdsScript::RequestRewardInterstitialAd,
       &GoogleMobileAdsScript::IsRewardInterstitialLoaded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(adsim::KindName(c.kind)));
    PlatformWorld w;
    // The array is indexed by kind, and the first two loads of this kind fail while the third
    // succeeds. It is set before the request so that the first load already counts.
    w.net().settings.failLoads[static_cast<std::size_t>(c.kind)] = 2;
    GoogleMobileAdsScript* ads = MakeAdmob(w);
    (ads->*c.request)();
    // Fails at 0.5 s, asks again at 2.5 s, fails at 3 s, asks at 5 s, loads at 5.5 s.
    w.h.Run(2.4);
    EXPECT_EQ(w.Loads(c.kind), 1);
    w.h.Run(0.2);
    EXPECT_EQ(w.Loads(c.kind), 2);
    // This reaches 5.4 s, when the third request is out but unanswered; the next 0.2 s passes its
    // answer at 5.5 s.
    w.h.Run(2.8);
    EXPECT_FALSE((ads->*c.loaded)());
    w.h.Run(0.2);
    EXPECT_EQ(w.Loads(c.kind), 3);
    EXPECT_TRUE((ads->*c.loaded)());
  }
}

TEST(AdmobAdapter, EveryRequestIsChildDirectedAndRatedG) {
  for (bool testDevice : {false, true}) {
    PlatformWorld w;
    GoogleMobileAdsScript* ads = MakeAdmob(w);
    // Set before the requests, because the flag decides whether each one carries the simulator as
    // a test device.
    ads->testAD = testDevice;
    ads->RequestBanner();
    ads->RequestInterstitial();
    ads->RequestRewardBasedVideo();
    ads->RequestRewardInterstitialAd();
    // Loads are recorded as they are asked for, so no time has to run. They stand in request
    // order, which the unit id checks by index rely on.
    ASSERT_EQ(w.net().loads().size(), 4u);
    for (const auto& l : w.net().loads()) {
      SCOPED_TRACE(std::string(adsim::KindName(l.kind)));
      EXPECT_TRUE(l.request.childDirected);
      // The whole map is compared, so a missing rating and an unexpected extra both fail.
      EXPECT_EQ(l.request.extras, (std::map<std::string, std::string>{{"max_ad_content_rating", "G"}}));
      EXPECT_EQ(l.request.testDevices, testDevice ? std::vector<std::string>{"SIMULATOR"} : std::vector<std::string>{});
    }
    // Unit ids come from the plug-in; the rewarded interstitial reuses the rewarded unit.
    EXPECT_EQ(w.net().loads()[0].unitId, Settings().ids.googleBannerId);
    EXPECT_EQ(w.net().loads()[1].unitId, Settings().ids.googleInterstitialId);
    EXPECT_EQ(w.net().loads()[2].unitId, Settings().ids.googleRewardId);
    EXPECT_EQ(w.net().loads()[3].unitId, Settings().ids.googleRewardId);
  }
}

TEST(AdmobAdapter, LogLinesNameTheStepsButNeverAWholeIdentifier) {
  PlatformWorld w;
  // Capturing starts before the façade exists, so that the lines logged during its set-up are
  // caught too.
  LogCapture log;
  PluginManagerAD* pm = w.MakeFacade();
  w.h.Run(1);
  pm->googleads->ShowRewardBasedVideo();
  w.net().FinishShowingAdvert();
  for (const char* part : {"Admob广告.appId: ", "Admob广告.bannerID: ", "admob广告 Smart Banner",
                           "Admob广告.InterstitialID: ", "Admob广告.RewardID: = ", "admob广告 HandleAdLoaded event received",
                           "admob广告 HandleRewardBasedVideoRewarded event received for 1 coins",
                           "admob广告 HandleRewardBasedVideoClosed event received"})
    EXPECT_TRUE(log.Contains(part)) << part;
  const AdUnitIds& ids = Settings().ids;
  for (const std::string& id : {ids.googleAppId, ids.googleBannerId, ids.googleInterstitialId, ids.googleRewardId})
    EXPECT_FALSE(log.Contains(id)) << "logged in full: " << id;
  // The masked form must appear, so the absence of the full identifiers above is not simply due to
  // nothing being logged.
  EXPECT_TRUE(log.Contains("Admob广告.appId: " + MaskIdentifier(ids.googleAppId)));
}

TEST(AdmobAdapter, DestroyedAdapterRaisesNothingMore) {
  PlatformWorld w;
  GoogleMobileAdsScript* ads = MakeAdmob(w);
  Events ev;
  RecordCallbacks(*ads, ev);
  ads->RequestRewardBasedVideo();
  w.h.Run(1);
  ads->ShowRewardBasedVideo();
  // Drops the RewardShowed event, leaving the list to catch just what is raised after the adapter
  // is gone.
  ev.clear();
  w.world().Destroy(&ads->gameObject());
  w.h.Frame();
  // The page belongs to the network and outlives the adapter, so finishing still succeeds; the
  // callbacks are what must stay silent.
  EXPECT_TRUE(w.net().FinishShowingAdvert());
  // Three seconds is longer than the one-second reload delay, so a leftover timer would have fired
  // by now.
  w.h.Run(3);
  EXPECT_TRUE(ev.empty());
}

VungleAdsScript* MakeVungle(PlatformWorld& w) {
  auto* v = w.world().CreateObject("vungle")->AddComponent<VungleAdsScript>();
  return v;
}

TEST(VungleAdapter, RewardViewPaysOnlyWhenCompleted) {
  enum class End { Finish, ConfirmClose, CloseAfterKeepWatching };
  struct Case {
    const char* what;
    End end;
    Events events;
  };
  const Case cases[] = {
      {"watched", End::Finish, {"RewardShowed", "RewardRewarded", "RewardClosed"}},
      {"closed early", End::ConfirmClose, {"RewardShowed", "RewardClosed"}},
      {"kept watching, then done", End::CloseAfterKeepWatching, {"RewardShowed", "RewardRewarded", "RewardClosed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatformWorld w;
    VungleAdsScript* v = MakeVungle(w);
    Events ev;
    RecordCallbacks(*v, ev);
    EXPECT_FALSE(v->IsInited);
    v->RequestRewardBasedVideo();  // ignored before the network is up
    // The network comes up within 0.6 s. A request made before that is dropped, so the test has to
    // ask again once IsInited is true.
    w.h.Run(0.6);
    ASSERT_TRUE(v->IsInited);
    EXPECT_FALSE(v->IsRewardLoaded());
    v->RequestRewardBasedVideo();
    w.h.Run(0.6);
    ASSERT_TRUE(v->IsRewardLoaded());
    v->ShowRewardBasedVideo();
    // Showing uses the view up at once, before the player has closed it.
    EXPECT_FALSE(v->IsRewardLoaded());
    w.h.Run(2);
    switch (c.end) {
      case End::Finish: w.net().FinishShowingAdvert(); break;
      case End::ConfirmClose:
        w.net().PressClose();
        // The question box is drawn by the overlay, which needs a frame to follow the network's
        // state.
        w.h.Frame();
        ASSERT_TRUE(w.OverlayActive("Page/Confirm"));
        EXPECT_EQ(w.Overlay("Page/Confirm/Title")->GetComponent<Text>()->text, "Careful!");
        EXPECT_EQ(w.Overlay("Page/Confirm/ContinueBtn/Text")->GetComponent<Text>()->text, "Keep Watching");
        // True means leave without the reward; false, in the next case, dismisses the question and
        // lets the video go on.
        w.net().AnswerCloseEarly(true);
        break;
      case End::CloseAfterKeepWatching:
        w.net().PressClose();
        w.net().AnswerCloseEarly(false);
        EXPECT_TRUE(w.net().AdvertOnScreen());
        w.h.Run(9);  // the countdown went on to the end
        // With 2 s and 9 s behind it the video has been watched, so this press closes the page
        // without asking anything.
        w.net().PressClose();
        break;
    }
    EXPECT_FALSE(w.net().AdvertOnScreen());
    EXPECT_EQ(ev, c.events);
    // A new view is asked for 2 s later.
    const int loads = w.Loads(AdKind::Placement);
    // 1.9 s and then 0.2 s more bracket the 2 s delay, so a request that comes early fails as well
    // as one that is missing.
    w.h.Run(1.9);
    EXPECT_EQ(w.Loads(AdKind::Placement), loads);
    w.h.Run(0.2);
    EXPECT_EQ(w.Loads(AdKind::Placement), loads + 1);
  }
}

TEST(VungleAdapter, InterstitialPlacementReportsShownAndClosed) {
  PlatformWorld w;
  LogCapture log;
  VungleAdsScript* v = MakeVungle(w);
  Events ev;
  RecordCallbacks(*v, ev);
  // Time for the network to come up; an earlier request would be ignored and nothing would load.
  w.h.Run(0.6);
  v->RequestInterstitial();
  w.h.Run(0.6);
  ASSERT_TRUE(v->IsInterstitialLoaded());
  v->ShowInterstitial();
  EXPECT_TRUE(log.Contains("Vungle广告.interstitial had showed"));
  w.net().CloseShowingAdvert();
  EXPECT_EQ(ev, (Events{"InterstitialShowed", "InterstitialClosed"}));
  EXPECT_TRUE(log.Contains("Vungle广告.appId: " + MaskIdentifier(Settings().ids.vungleAppId)));
  EXPECT_FALSE(log.Contains(Settings().ids.vungleAppId));
}

TEST(VungleAdapter, PausedAppStopsTheCountdown) {
  PlatformWorld w;
  VungleAdsScript* v = MakeVungle(w);
  Events ev;
  RecordCallbacks(*v, ev);
  w.h.Run(0.6);
  v->RequestRewardBasedVideo();
  w.h.Run(0.6);
  v->ShowRewardBasedVideo();
  w.world().NotifyPause(true);
  // Twenty seconds would be enough to watch the whole video if the countdown ran on while paused.
  w.h.Run(20);
  EXPECT_FALSE(w.net().ShowingPage()->watched);
  w.world().NotifyPause(false);
  // The pause began right after the show, so the full 10 s countdown is still to run; 10.1 s takes
  // it just past the end.
  w.h.Run(10.1);
  EXPECT_TRUE(w.net().ShowingPage()->watched);
  w.net().PressClose();
  EXPECT_EQ(ev, (Events{"RewardShowed", "RewardRewarded", "RewardClosed"}));
}

}  // namespace
}  // namespace bs::test
