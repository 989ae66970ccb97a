// The transition screen between two game scenes: how long it stays, how an
// interstitial holds it, and that every transition starts afresh.
#include "core/transition_scene_ext.h"

#include "core/interstitial_gate.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "tests/core/bundle_fixture.h"

namespace bs {
namespace {

using test::BundleFixture;

// An advertising layer whose adverts the test shows and closes by hand.
class FakeGate final : public InterstitialGate {
 public:
  void ShowInterstitial() override { asked.push_back(now ? now() : 0); }
  std::vector<double> asked;  // transition seconds at which one was asked for
  std::function<double()> now;
};

class TransitionTest : public BundleFixture {
 public:
  void SetUp() override {
    BundleFixture::SetUp();
    RegisterUiComponents();
    RegisterTransitionScene(h.world());
    h.world().RegisterScene(ResourcesManager::kGameScene, [this](World& w) {
      activatedAt.push_back(w.time().realtimeSinceStart);
    });
    SetInterstitialGate(&gate);
  }
  void TearDown() override {
    SetInterstitialGate(nullptr);
    BundleFixture::TearDown();
  }

  TransitionScene* Screen() { return h.world().FindComponent<TransitionScene>(); }

  // Seconds since the transition screen started (its own record of the start).
  double Since(double start) { return h.world().time().realtimeSinceStart - start; }

  FakeGate gate;
  std::vector<double> activatedAt;  // real time of every "GameScene" activation
};

struct Timing {
  const char* name;
  bool withAds;
  double loadEndsAt;  // seconds after the screen starts
  double adShownAt;   // < 0: no advert comes up
  double adClosedAt;  // < 0: never closes
  double activatedAt;
  double slackFrames;  // how many frames after activatedAt it may come
};

// Runs one transition whose bundle load ends, and whose advert shows and
// closes, at the given moments; returns the seconds from the screen's start
// to "GameScene" (or -1 after 40 s).
double RunTransition(TransitionTest& t, test::Harness& h, ResourcesManager* rm, FakeGate& gate,
                     std::vector<double>& activated, const Timing& c) {
  const std::size_t before = activated.size();
  // Not in the catalogue, so no bundle ends the load on its own: the test does.
  rm->ChangeScene("slowscene", true, c.withAds);
  h.Frame();
  TransitionScene* screen = t.Screen();
  EXPECT_NE(screen, nullptr);
  if (!screen) return -1;
  h.Frame();  // started
  const double start = screen->curTime;
  gate.now = [&h, start] { return h.world().time().realtimeSinceStart - start; };
  bool loaded = false, shown = false, closed = false;
  while (activated.size() == before) {
    const double s = h.world().time().realtimeSinceStart - start;
    if (s > 40) return -1;
    if (!loaded && s >= c.loadEndsAt) { loaded = true; rm->OnLoadEnded(); }
    if (c.adShownAt >= 0 && !shown && s >= c.adShownAt) { shown = true; gate.OnInterstitialShowed(); }
    if (c.adClosedAt >= 0 && !closed && s >= c.adClosedAt) { closed = true; gate.OnInterstitialClosed(); }
    h.Frame();
  }
  return activated.back() - start;
}

TEST_F(TransitionTest, StaysAtLeastThreeSecondsPlusAnAdvertShownBeforeThen) {
  ResourcesManager* rm = StartManager();
  ASSERT_NE(rm, nullptr);
  const double f = h.step();
  const Timing cases[] = {
      {"no advert, bundles in 1 s", false, 1, -1, -1, 3, 1},
      {"no advert, bundles in 5 s", false, 5, -1, -1, 5, 3},
      {"advert shown at 2 s, closed at 20 s", true, 1, 2, 20, 20, 2},
      {"advert wished, none loaded", true, 1, -1, -1, 3, 1},
      {"no advert wished: an advert event is not ours", false, 1, 2, 20, 3, 1},
      {"advert shown after 3 s does not hold the change", true, 5, 5, -1, 5, 3},
  };
  for (const Timing& c : cases) {
    SCOPED_TRACE(c.name);
    gate.asked.clear();
    const double at = RunTransition(*this, h, rm, gate, activatedAt, c);
    EXPECT_GE(at, c.activatedAt - 1e-6);
    EXPECT_LE(at, c.activatedAt + c.slackFrames * f + 1e-6);
    EXPECT_EQ(h.world().activeScene(), ResourcesManager::kGameScene);
    if (c.withAds) {
      ASSERT_EQ(gate.asked.size(), 1u) << "one interstitial asked for, once the bundles are in";
      EXPECT_GE(gate.asked[0], c.loadEndsAt - 1e-6);
      EXPECT_LE(gate.asked[0], c.loadEndsAt + 2 * f);
    } else {
      EXPECT_TRUE(gate.asked.empty());
    }
    EXPECT_TRUE(gate.OnInterstitialShowed.Empty()) << "the screen stops listening when it goes";
    EXPECT_TRUE(gate.OnInterstitialClosed.Empty());
    EXPECT_TRUE(rm->OnLoadEnded.Empty());
    if (c.adShownAt >= 0 && c.adClosedAt < 0) gate.OnInterstitialClosed();  // the advert goes away later
  }
}

TEST_F(TransitionTest, AdvertThatNeverClosesHoldsTheScreen) {
  ResourcesManager* rm = StartManager();
  rm->ChangeScene("slowscene", true, true);
  h.Run(0.5);
  rm->OnLoadEnded();
  h.Run(0.5);
  gate.OnInterstitialShowed();
  h.Run(30);
  EXPECT_TRUE(activatedAt.empty());
  ASSERT_NE(Screen(), nullptr);
  EXPECT_FALSE(Screen()->canJump);
  EXPECT_LT(Screen()->deltaTime, 1.1) << "not refreshed while the advert is up";
  gate.OnInterstitialClosed();
  h.Frame();
  EXPECT_EQ(activatedAt.size(), 1u) << "the frame after the close";
}

TEST_F(TransitionTest, EachTransitionStartsAfresh) {
  ResourcesManager* rm = StartManager();
  // The first one ends with its advert still on screen (shown after 3 s).
  const Timing first{"first", true, 5, 5, -1, 5, 3};
  ASSERT_GT(RunTransition(*this, h, rm, gate, activatedAt, first), 0);

  rm->ChangeScene("slowscene", true, false);
  h.Frame();
  TransitionScene* second = Screen();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->canJump);
  EXPECT_FALSE(second->isLoadEnded);
  EXPECT_EQ(second->deltaTime, 0);
  const Timing next{"second", false, 1, -1, -1, 3, 1};
  const std::size_t before = activatedAt.size();
  // Runs the rest by hand: the screen of this change already exists.
  h.Frame();
  const double start = second->curTime;
  bool loaded = false;
  while (activatedAt.size() == before && Since(start) < 10) {
    if (!loaded && Since(start) >= next.loadEndsAt) { loaded = true; rm->OnLoadEnded(); }
    h.Frame();
  }
  ASSERT_EQ(activatedAt.size(), before + 1);
  EXPECT_NEAR(activatedAt.back() - start, 3.0, 1.5 * h.step());
}

TEST_F(TransitionTest, RealBundlesThroughTheScreenToTheGameScene) {
  WriteTemplates("Prefabs/nextprefabs.ab", {{"UI", R"({"name": "UI"})"}});
  WriteSimpleAtlas("Atlas/nextatlas.ab", {"thing"});
  WriteCatalogue({{"next", {"Atlas/nextatlas.ab", "Prefabs/nextprefabs.ab"}}});
  ResourcesManager* rm = StartManager();
  rm->ChangeScene("next", true, false);
  h.Frame();
  ASSERT_EQ(h.world().activeScene(), ResourcesManager::kTransitionScene);
  TransitionScene* screen = Screen();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->data, nullptr);
  h.Frame();
  const double start = screen->curTime;
  ASSERT_TRUE(h.RunUntil([&] { return !activatedAt.empty(); }, 5));
  EXPECT_NEAR(activatedAt[0] - start, 3.0, 1.5 * h.step());
  EXPECT_NE(rm->GetObject("UI"), nullptr) << "the scene's bundles were loaded on the way";
  EXPECT_FLOAT_EQ(rm->loadData->progress, 1);
}

TEST_F(TransitionTest, TheBarFillsInFourSecondsAndTheHeartSlidesToItsEnd) {
  // The screen as the common bundle carries it (its real art is another test's).
  WriteTemplates("Prefabs/commonprefabs.ab",
                 {{kTransitionScreenTemplate, R"({"name": "TransitionScreen",
                    "components": [{"type": "RectTransform"}],
                    "children": [{"name": "progress", "components": [{"type": "RectTransform"}],
                      "children": [
                        {"name": "fill", "components": [{"type": "RectTransform"},
                           {"type": "Image", "imageType": "Filled", "fillAmount": 0}]},
                        {"name": "heart", "components": [{"type": "RectTransform", "anchoredPosition": [-350, 4]}]}]}]})"}});
  WriteCatalogue({{"Common", {"Prefabs/commonprefabs.ab"}}});
  ResourcesManager* rm = StartManager();
  rm->ChangeScene("slowscene", true, false);
  h.Frame();
  GameObject* fill = h.world().FindByPath("Canvas/TransitionScreen/progress/fill");
  GameObject* heart = h.world().FindByPath("Canvas/TransitionScreen/progress/heart");
  ASSERT_TRUE(fill && heart);
  auto* image = fill->GetComponent<UiImage>();
  auto* heartRect = heart->GetComponent<RectTransform>();
  h.Run(2);
  EXPECT_NEAR(image->fillAmount, 0.5f, 0.02f) << "linear";
  EXPECT_NEAR(heartRect->anchoredPosition.x, 0.f, 8.f);
  EXPECT_FLOAT_EQ(heartRect->anchoredPosition.y, 4.f) << "only the horizontal position moves";
  // The bundles come late, so the screen is still up when the bar is full.
  h.Run(2.1);
  EXPECT_FLOAT_EQ(image->fillAmount, 1.f);
  EXPECT_FLOAT_EQ(heartRect->anchoredPosition.x, 350.f);
  EXPECT_EQ(h.world().activeScene(), ResourcesManager::kTransitionScene);
}

TEST_F(TransitionTest, MissingScreenTemplateStillChangesOnTime) {
  ResourcesManager* rm = StartManager();
  LogCapture log;
  rm->ChangeScene("slowscene", true, false);
  h.Frame();
  EXPECT_TRUE(log.Contains("TransitionScene: no screen template"));
  ASSERT_NE(Screen(), nullptr);
  rm->OnLoadEnded();
  ASSERT_TRUE(h.RunUntil([&] { return !activatedAt.empty(); }, 4));
}

}  // namespace
}  // namespace bs
