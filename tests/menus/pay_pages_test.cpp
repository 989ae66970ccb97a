// The pages that pay: amounts from the job and level tables, the late claim
// button, double for an advert, each page paying only its own reward name,
// once, and letting go of the advert façade however it goes.
#include "menus/pay_pages.h"

#include "core/game_data.h"
#include "engine/storage/prefs.h"
#include "tests/menus/pages_fixture.h"

namespace bs {
namespace {

using test::PagesFixture;

// Opens the paying pages on the fixture's canvas, ends them by claim, quit, advert or destruction,
// and checks what was paid. The tests set each page's callback to a lambda that records the
// amounts. An advert completes by sending its reward name, which a page must answer only if it is
// its own, and only once. The façade's listener count then shows whether the page unhooked itself.
class PayPagesTest : public PagesFixture {};

// The amounts expected elsewhere in these tests derive from these numbers. In a job row the first
// two values are the stars and gold of the reward page; in a level row the first is the star count
// that reaches the level, followed by its hearts and gold.
TEST_F(PayPagesTest, JobAndLevelTablesHoldTheGameValues) {
  const GameData& d = GameData::Instance();
  const std::map<int, std::array<int, 3>> jobs = {{1, {200, 80, 30}},  {2, {220, 100, 35}}, {3, {260, 120, 40}},
                                                  {4, {280, 180, 35}}, {5, {220, 120, 35}}, {6, {200, 160, 30}},
                                                  {7, {300, 180, 50}}};
  const std::map<int, std::array<int, 3>> levels = {
      {1, {0, 80, 800}},        {2, {600, 80, 800}},      {3, {2000, 90, 900}},     {4, {4000, 100, 1000}},
      {5, {6000, 110, 1100}},   {6, {10000, 120, 1200}},  {7, {14000, 130, 1300}},  {8, {18000, 140, 1500}},
      {9, {24000, 150, 1800}},  {10, {28000, 160, 2000}}};
  EXPECT_EQ(d.RewardData, jobs);
  EXPECT_EQ(d.LevelData, levels);
}

struct RewardCase {
  const char* how;
  int job;
  bool advert;
  // What the callback must receive, so advert cases hold the doubled pair: job 4 has 280 and 180
  // in the table, 560 and 360 here.
  std::pair<int, int> paid;  // stars, gold
};

TEST_F(PayPagesTest, RewardPagePaysTheJobPlainOrDoubleOnce) {
  const RewardCase cases[] = {{"claim job 7", 7, false, {300, 180}},
                              {"advert job 7", 7, true, {600, 360}},
                              {"claim job 1", 1, false, {200, 80}},
                              {"advert job 4", 4, true, {560, 360}}};
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.how);
    GameData::Instance().gameLevel = c.job;
    RewardPageUI* page = ui().ShowGameRewadPage(canvas);
    ASSERT_NE(page, nullptr);
    std::vector<std::pair<int, int>> paid;
    page->onRewardPageClosed = [&](int s, int g) { paid.emplace_back(s, g); };
    // Goes null once the page object is destroyed, so it can still be checked after the payment.
    Ref<GameObject> root(&page->gameObject());
    h.Frame();
    EXPECT_EQ(TextAt(root.get(), "starTxt"), "X" + std::to_string(c.paid.first / (c.advert ? 2 : 1)));
    EXPECT_EQ(TextAt(root.get(), "goldTxt"), "X" + std::to_string(c.paid.second / (c.advert ? 2 : 1)));
    h.Run(2.1);
    if (c.advert) {
      Rewarded("GameReward");
      Rewarded("GameReward");  // a second completion pays nothing more
    } else {
      // Capturing starts once the page is open, so the count covers only the two clicks, which
      // must ask once between them.
      LogCapture log;
      page->ClaimBtnClick();
      page->ClaimBtnClick();
      EXPECT_EQ(InterstitialAsks(log), 1) << "the plain amount comes with an interstitial";
    }
    h.Frame();
    EXPECT_EQ(paid, (std::vector<std::pair<int, int>>{c.paid}));
    EXPECT_EQ(root.get(), nullptr) << "the page removes itself once it paid";
    EXPECT_EQ(facade->OnRewardRewarded.Count(), 0u);
  }
}

TEST_F(PayPagesTest, ClaimButtonsShowOnlyAfterTwoSecondsOfPulse) {
  GameData::Instance().gameLevel = 7;
  // 2190 stars put the level page at level 3. Both pages are open together, so the runs of 1.9 and
  // 0.2 seconds bracket the two-second mark for each.
  Prefs::Shared().SetInt("StarNum", 2190);
  GameObject* reward = &ui().ShowGameRewadPage(canvas)->gameObject();
  GameObject* level = &ui().ShowLevelupPage(canvas)->gameObject();
  for (GameObject* page : {reward, level}) EXPECT_FALSE(Active(page, "claimBtn")) << page->name();
  h.Run(1.9);
  for (GameObject* page : {reward, level}) {
    EXPECT_FALSE(Active(page, "claimBtn")) << page->name();
    EXPECT_NE(page->Find("ADBtn")->transform().localScale().x, 1.f) << "the advert button pulses";
  }
  h.Run(0.2);
  for (GameObject* page : {reward, level}) EXPECT_TRUE(Active(page, "claimBtn")) << page->name();
  // The pulse goes on without end.
  float lo = 2, hi = 0;
  // The start values 2 and 0 lie outside the expected range, so the first sample replaces both. A
  // pulse that had stopped at one scale could not pass both limits below.
  for (int i = 0; i < 120; ++i) {
    h.Frame();
    const float s = reward->Find("ADBtn")->transform().localScale().x;
    lo = std::min(lo, s);
    hi = std::max(hi, s);
  }
  EXPECT_LT(lo, 1.02f);
  EXPECT_GT(hi, 1.08f);
}

TEST_F(PayPagesTest, QuittingTheRewardPagePaysNothingAndAsksForAnInterstitial) {
  GameData::Instance().gameLevel = 7;
  RewardPageUI* page = ui().ShowGameRewadPage(canvas);
  bool paid = false;
  page->onRewardPageClosed = [&](int, int) { paid = true; };
  Ref<GameObject> root(&page->gameObject());
  h.Frame();
  LogCapture log;
  page->QuitBtnClick();
  h.Frame();
  // An advert that completes after the page has gone must pay nothing.
  Rewarded("GameReward");
  EXPECT_FALSE(paid);
  EXPECT_EQ(root.get(), nullptr);
  EXPECT_EQ(InterstitialAsks(log), 1);
}

TEST_F(PayPagesTest, LevelPageShowsTheGiftOfTheLevelReached) {
  // Level 3 starts at 2000 stars and level 4 at 4000, so 2190 gives level 3 with 90 hearts and 900
  // gold. The labels show these; the advert pays 180 and 1800.
  Prefs::Shared().SetInt("StarNum", 2190);
  LevelupPageUI* page = ui().ShowLevelupPage(canvas);
  std::vector<std::pair<int, int>> paid;
  page->onLevelUP = [&](int hearts, int gold) { paid.emplace_back(hearts, gold); };
  GameObject* root = &page->gameObject();
  h.Frame();
  EXPECT_EQ(page->levelNum, 3);
  EXPECT_EQ(TextAt(root, "goldTxt"), "X900");
  EXPECT_EQ(TextAt(root, "heartTxt"), "X90");
  Rewarded("GameReward");  // another page's name
  Rewarded("LevelUPReward");
  EXPECT_EQ(paid, (std::vector<std::pair<int, int>>{{180, 1800}}));
}

// One page that pays a fixed amount. The open function hides the differing page types and callback
// names; it keeps a reference to the given list, which must outlive the page.
struct AdvertPageCase {
  const char* page;
  std::function<Component*(UIManager&, Transform*, std::vector<int>&)> open;
  const char* own;
  const char* other;
  int amount;
};

std::vector<AdvertPageCase> AdvertPages() {
  return {{"heart page",
           [](UIManager& u, Transform* t, std::vector<int>& paid) {
             ADPageUI* p = u.ShowADPage(t);
             p->onADPageClosed = [&paid](int n) { paid.push_back(n); };
             return p;
           },
           "ADHeart", "ADCoin", 80},
          {"coin page",
           [](UIManager& u, Transform* t, std::vector<int>& paid) {
             CoinPageUI* p = u.ShowCoinPage(t);
             p->onCoinPageClosed = [&paid](int n) { paid.push_back(n); };
             return p;
           },
           "ADCoin", "ADHeart", 300}};
}

TEST_F(PayPagesTest, HeartAndCoinPagesPayTheirFixedAmountForTheirOwnAdvertOnly) {
  for (const auto& c : AdvertPages()) {
    SCOPED_TRACE(c.page);
    std::vector<int> paid;
    Component* page = c.open(ui(), canvas, paid);
    Ref<GameObject> root(&page->gameObject());
    h.Frame();
    Rewarded(c.other);
    Rewarded("GameReward");
    h.Frame();
    EXPECT_TRUE(paid.empty());
    ASSERT_NE(root.get(), nullptr) << "other names leave the page open";
    Rewarded(c.own);
    Rewarded(c.own);
    h.Frame();
    EXPECT_EQ(paid, std::vector<int>{c.amount});
    EXPECT_EQ(root.get(), nullptr);
  }
}

// Crosses four pages with three endings, twelve rounds in all. The count must go from 1 to 0 in
// each; a listener left behind would make the next round start at 2.
TEST_F(PayPagesTest, EveryPayingPageLetsGoOfTheFacadeHoweverItGoes) {
  using Opener = std::function<Component*()>;
  const std::pair<const char*, Opener> pages[] = {
      {"reward", [&] { return ui().ShowGameRewadPage(canvas); }},
      {"level", [&] { return ui().ShowLevelupPage(canvas); }},
      {"heart", [&] { return ui().ShowADPage(canvas); }},
      {"coin", [&] { return ui().ShowCoinPage(canvas); }}};
  using Ender = std::function<void(Component&)>;
  const std::pair<const char*, Ender> ends[] = {
      {"destroyed with its screen", [&](Component& p) { h.world().Destroy(p.transform().parent()->gameObject()); }},
      {"destroyed directly", [&](Component& p) { h.world().Destroy(&p.gameObject()); }},
      {"paid", [&](Component& p) { static_cast<PayPage&>(p).ADReward(static_cast<PayPage&>(p).ADStr); }}};
  for (const auto& [pageName, open] : pages)
    for (const auto& [endName, end] : ends) {
      SCOPED_TRACE(std::string(pageName) + ", " + endName);
      GameObject* holder = h.world().CreateObject("screen", canvas);
      holder->AddComponent<RectTransform>();
      Transform* was = canvas;
      // The openers read the canvas member when called, so this swap puts the page under the
      // holder. The first ending destroys the page's parent, and the real canvas has to survive it
      // for later rounds.
      canvas = &holder->transform();
      Component* page = open();
      canvas = was;
      ASSERT_NE(page, nullptr);
      h.Frame();
      EXPECT_EQ(facade->OnRewardRewarded.Count(), 1u);
      end(*page);
      h.Frame();
      EXPECT_EQ(facade->OnRewardRewarded.Count(), 0u);
      // Only the first ending takes the holder with it. After the others it is removed here, so
      // that no old screen is left for a later search to find.
      if (GameObject* left = canvas->Find("screen") ? canvas->Find("screen")->gameObject() : nullptr)
        h.world().DestroyImmediate(left);
    }
}

}  // namespace
}  // namespace bs
