// The simulated network's switches as tests and play scripts use them: fill
// off withdraws what is loaded, queued adverts, the page's countdown and
// buttons, and the play-script commands.
#include <gtest/gtest.h>

#include <sstream>

#include "app/script_runner.h"
#include "platform/ad_script_commands.h"
#include "platform/google_mobile_ads_script.h"
#include "tests/platform/platform_fixture.h"

namespace bs::test {
namespace {

using adsim::AdKind;

// Switching fill off takes away an advert that had already loaded, and switching it on lets the
// adapter's own retries bring one back without a new request from the test.
TEST(AdNetwork, FillOffWithdrawsLoadedAdvertsAndTheyComeBackWhenOn) {
  PlatformWorld w;
  PluginManagerAD* pm = w.MakeFacade();
  FacadeRecorder rec(*pm);
  w.h.Run(1);
  ASSERT_TRUE(pm->googleads->IsRewardLoaded());
  ASSERT_TRUE(pm->googleads->IsInterstitialLoaded());

  w.net().SetFill(AdKind::Rewarded, false);
  EXPECT_FALSE(pm->googleads->IsRewardLoaded());
  // Ten seconds spans several of the adapter's 2 s retries, so this also checks that a retry gets
  // nothing while fill is off.
  w.h.Run(10);
  EXPECT_FALSE(pm->googleads->IsRewardLoaded());
  pm->ShowRewardAD("ADHeart", true);
  EXPECT_EQ(rec.events, (Events{"InterstitialShowed"})) << "the fallback must stand in";
  w.net().CloseShowingAdvert();

  w.net().SetFill(AdKind::Rewarded, true);
  // A retry comes within 2 s and its answer takes 0.5 s, so 2.5 s is the longest wait and 2.6
  // leaves a little room.
  EXPECT_TRUE(w.h.RunUntil([&] { return pm->googleads->IsRewardLoaded(); }, 2.6));
}

TEST(AdNetwork, AdvertAskedForWhileAnotherIsUpWaitsItsTurn) {
  PlatformWorld w;
  PluginManagerAD* pm = w.MakeFacade();
  FacadeRecorder rec(*pm);
  w.h.Run(1);
  pm->ShowRewardAD("ADCoin", false);
  pm->ShowInterstitial();
  // Both shows are reported at the moment of the call, although the interstitial is still waiting
  // behind the video.
  EXPECT_EQ(rec.events, (Events{"RewardShowed", "InterstitialShowed"}));
  w.net().FinishShowingAdvert();
  ASSERT_TRUE(w.net().AdvertOnScreen()) << "the interstitial is next";
  EXPECT_EQ(w.net().ShowingPage()->style, adsim::AdvertPage::Style::Interstitial);
  w.net().CloseShowingAdvert();
  EXPECT_FALSE(w.net().AdvertOnScreen());
  // ADCoin is paid when the video finishes, so the interstitial's close finds no name left to pay
  // and adds just its own event.
  EXPECT_EQ(rec.events, (Events{"RewardShowed", "InterstitialShowed", "Rewarded:ADCoin", "RewardClosed",
                                "InterstitialClosed"}));
}

TEST(AdvertPage, CountdownCloseButtonAndTouchesFollowThePage) {
  PlatformWorld w;
  // A game button under the advert must not take the player's taps.
  GameObject* canvas = w.world().CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  GameObject* play = CreateUiObject(w.world(), "Play", &canvas->transform());
  // The button has to lie under the point 640, 360 tapped below. The last check shows that it
  // does, so a count of zero during the advert means the tap was blocked, not that it missed.
  play->GetComponent<RectTransform>()->sizeDelta = {400, 400};
  play->AddComponent<UiImage>();
  int gameTaps = 0;
  play->AddComponent<Button>()->onClick.Add([&] { ++gameTaps; });

  PluginManagerAD* pm = w.MakeFacade();
  FacadeRecorder rec(*pm);
  w.h.Run(1);
  pm->ShowRewardAD("ADCoin", true);
  w.h.Frame();
  auto countdown = [&] { return w.Overlay("Page/Countdown")->GetComponent<Text>()->text; };
  EXPECT_EQ(countdown(), "Reward in 10");
  w.h.Run(3);
  EXPECT_EQ(countdown(), "Reward in 7");
  w.h.Tap({640, 360});
  EXPECT_EQ(gameTaps, 0);
  // 3 s plus 7 s completes the 10 s countdown: the reward is paid here, while RewardClosed waits
  // for the player to leave the page.
  w.h.Run(7);
  EXPECT_EQ(countdown(), "Reward earned! Tap X to go back");
  EXPECT_EQ(rec.events, (Events{"RewardShowed", "Rewarded:ADCoin"}));

  Rect close = w.Overlay("Page/Close")->GetComponent<RectTransform>()->ScreenRect();
  w.h.Tap({close.x + close.width / 2, close.y + close.height / 2});
  EXPECT_FALSE(w.OverlayActive("Page"));
  EXPECT_EQ(rec.events.back(), "RewardClosed");
  w.h.Tap({640, 360});
  EXPECT_EQ(gameTaps, 1) << "the game takes taps again once the advert is gone";
}

TEST(AdvertPage, OverlaySurvivesSceneChanges) {
  PlatformWorld w;
  w.world().RegisterScene("A", [](World& wd) { wd.CreateObject("thing"); });
  PluginManagerAD* pm = w.MakeFacade();
  w.world().KeepAcrossScenes(&pm->gameObject());
  w.h.Run(1);
  pm->ShowInterstitial();
  w.world().LoadScene("A");
  w.h.Frame();
  EXPECT_TRUE(w.OverlayActive("Page"));
  EXPECT_TRUE(w.net().FinishShowingAdvert());
}

// ---- play-script commands ----

struct ScriptWorld : PlatformWorld {
  std::ostringstream messages;
  /// Runs a script with a fresh runner (a runner closes the game after one run).
  int Run(const char* text) {
    app::RunnerSettings rs;
    rs.messages = &messages;
    // An empty handler, so that a finished script leaves the world usable for the checks and for
    // the next script.
    rs.closeGame = [](World&) {};
    app::ScriptRunner runner(world(), app::GameHooks{}, rs);
    RegisterAdScriptCommands<app::CommandEntry, app::ScriptFailure>(runner);
    return runner.RunText(text);
  }
};

TEST(AdScriptCommands, FillAndEndingAdvertsFromAScript) {
  ScriptWorld s;
  PluginManagerAD* pm = s.MakeFacade();
  FacadeRecorder rec(*pm);
  s.h.Run(1);
  EXPECT_EQ(s.Run("ads rewarded off\nads banner off\nwait 3\n"), 0) << s.messages.str();
  EXPECT_FALSE(s.net().fill(AdKind::Rewarded));
  EXPECT_FALSE(s.net().fill(AdKind::Banner));
  EXPECT_TRUE(s.net().fill(AdKind::Interstitial));
  EXPECT_FALSE(pm->googleads->IsRewardLoaded());

  pm->ShowRewardAD("GameReward", true);
  ASSERT_TRUE(AdvertOnScreen());
  EXPECT_EQ(s.Run("ad finish\n"), 0) << s.messages.str();
  EXPECT_FALSE(AdvertOnScreen());
  EXPECT_EQ(rec.events, (Events{"InterstitialShowed", "Rewarded:GameReward", "InterstitialClosed"}));

  // The 3 s wait covers the 2 s retry and the 0.5 s answer, so a video is ready again for the next
  // show.
  EXPECT_EQ(s.Run("ads rewarded on\nwait 3\n"), 0);
  pm->ShowRewardAD("ADCoin", true);
  EXPECT_EQ(s.Run("ad close\n"), 0);
  EXPECT_EQ(rec.events.back(), "RewardClosed");
  // "ad close" ends the video before it has paid, so the name stays with the façade instead of
  // being cleared.
  EXPECT_EQ(pm->currentName, "ADCoin");
}

TEST(AdScriptCommands, MistakesAreScriptErrors) {
  // In turn: a bad switch word, an unknown kind, a missing argument, an unknown ending, and a
  // well-formed command that fails because no advert is up.
  const char* bad[] = {"ads rewarded maybe\n", "ads video off\n", "ads rewarded\n", "ad skip\n",
                       "ad finish\n" /* nothing on screen */};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    ScriptWorld s;
    EXPECT_EQ(s.Run(text), 2) << s.messages.str();
  }
}

TEST(AdScriptCommands, PlainFunctionsWorkOnTheGamesWorld) {
  PlatformWorld w;
  EXPECT_FALSE(AdvertOnScreen());
  EXPECT_FALSE(FinishShowingAdvert());
  EXPECT_FALSE(CloseShowingAdvert());
  EXPECT_TRUE(SetFill(AdKind::Interstitial, false));
  EXPECT_FALSE(w.net().fill(AdKind::Interstitial));
  // Without a game world the plain functions have no network to act on, and SetFill reports that
  // by returning false.
  SetGameWorld(nullptr);
  EXPECT_FALSE(SetFill(AdKind::Interstitial, true));
  SetGameWorld(&w.world());
}

}  // namespace
}  // namespace bs::test
