// Opening locked picker cells: paying gold or hearts at the exact price, the
// heart and coin pages when short, adverts under the screen's own name, and
// what a later visit of the screen shows.
#include "wardrobe/locks/item_locks.h"

#include "core/game_data.h"
#include "core/resources_searcher.h"
#include "engine/storage/prefs.h"
#include "menus/pay_pages.h"
#include "tests/wardrobe/screen_fixture.h"

namespace bs {
namespace {

using test::ScreenFixture;

// Checks how ItemLocks sells picker cells. A touch arrives through the picker's OnTriggerLock with
// the cell number and a kind: 1 for gold, 2 for hearts, 3 for an advert. Gold and heart purchases
// are marked in Prefs under a key from LockKey; Enter then builds fresh screen objects, on which
// InitializeLock opens the marked cells again. The pointers in a Visit are good only until the
// next Enter, which destroys the objects behind them.
class ItemLocksTest : public ScreenFixture {
 protected:
  struct Visit {
    CommonUI* ui;
    ScrollView* top;
    ItemLocks* locks;
  };
  // Enters the screen anew: fresh objects, bought cells restored.
  Visit Enter(bool thirdGroup = true) {
    // The old visit's objects go first, as a scene change takes them.
    for (Ref<GameObject>& old : visitObjects_)
      if (GameObject* go = old.get()) h.world().DestroyImmediate(go);
    visitObjects_.clear();
    CommonUI* ui = MakeScreen();
    ScrollView* top = MakeTopPicker(thirdGroup);
    visitObjects_ = {&ui->gameObject(), &top->gameObject()};
    ItemLocks& l = Sell(*ui, *top);
    ui->StartRoutine(l.InitializeLock({top}));
    // InitializeLock is a routine that runs over frames, so time has to pass before a test reads
    // the cells.
    h.Run(0.2);
    return {ui, top, &l};
  }
  static bool Locked(ScrollView& v, int n) { return v.GetItem(n)->isLocked; }
  // The price label on a cell's badge, or "" without one.
  static std::string Label(ScrollView& v, int n) {
    ScrollItem* item = v.GetItem(n);
    if (!item->isLocked || item->transform().childCount() == 0) return "";
    Transform* label = item->transform().GetChild(0)->Find("txt");
    Text* t = label ? label->gameObject()->GetComponent<Text>() : nullptr;
    return t ? t->text : "";
  }
  bool PageOpen(Visit& v, const char* name) { return v.ui->transform().Find(name) != nullptr; }
  std::vector<Ref<GameObject>> visitObjects_;
};

TEST_F(ItemLocksTest, WardrobePricesAreTheGameTable) {
  // The gold price comes first, then the heart price: a top costs 1200 gold or 150 hearts, the
  // labels the next test finds on cells 3 and 5.
  const std::map<std::string, std::vector<int>> table = {
      {"lip", {800, 120}},      {"nose", {500, 80}},     {"hair", {1000, 120}},   {"face", {1000, 120}},
      {"facedecor", {300, 80}}, {"earrings", {600, 100}}, {"necklace", {600, 100}}, {"eyebrow", {200, 20}},
      {"top", {1200, 150}},     {"pants", {600, 80}},    {"shoes", {800, 110}},   {"hat", {700, 110}},
      {"glasses", {700, 110}}};
  EXPECT_EQ(LockData::Instance().LockPriceData, table);
  // Picker name, lock kind and cell number are joined into the Prefs key. Purchases are stored
  // under it, so a changed format would no longer find the old ones.
  EXPECT_EQ(LockKey("top", "GoldLock", 7), "topGoldLock7");
}

TEST_F(ItemLocksTest, ExactGoldBuysTheCellForGood) {
  Prefs::Shared().SetInt("GoldNum", 1200);
  Visit v = Enter();
  EXPECT_EQ(Label(*v.top, 3), "1200");
  EXPECT_EQ(Label(*v.top, 5), "150");
  v.top->OnTriggerLock(v.top, 3, 1);
  EXPECT_FALSE(Locked(*v.top, 3));
  EXPECT_EQ(GameData::Instance().GetGoldNum(), 0);
  EXPECT_EQ(Prefs::Shared().GetInt("topGoldLock3"), 1);
  EXPECT_EQ(TextAt(v.ui->gameObject().Find("counterbar"), "gold/txt"), "0");

  // The screen objects are new, so cell 3 can be open only through its stored mark; cell 5 has
  // none and stays locked.
  Visit again = Enter();
  EXPECT_FALSE(Locked(*again.top, 3)) << "bought cells stay open";
  EXPECT_EQ(Label(*again.top, 3), "");
  EXPECT_TRUE(Locked(*again.top, 5));
}

// Here `gold` names the Prefs count to spend, which is hearts in the first row; `have` is one less
// than the price, and `key` is the purchase mark.
struct ShortCase {
  const char* what;
  const char* gold;
  int have;
  int kind;
  int cell;
  const char* page;
  const char* key;
};

TEST_F(ItemLocksTest, OneShortOpensThePageAndTheExactPriceBuys) {
  const ShortCase cases[] = {{"hearts", "HeartNum", 149, 2, 5, "ADPage", "topHeartLock5"},
                             {"gold", "GoldNum", 1199, 1, 3, "CoinPage", "topGoldLock3"}};
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::Shared().SetInt(c.gold, c.have);
    Visit v = Enter();
    v.top->OnTriggerLock(v.top, c.cell, c.kind);
    EXPECT_TRUE(Locked(*v.top, c.cell));
    EXPECT_TRUE(PageOpen(v, c.page));
    EXPECT_EQ(Prefs::Shared().GetInt(c.gold), c.have);
    EXPECT_EQ(Prefs::Shared().GetInt(c.key), 0);
    h.world().DestroyImmediate(v.ui->transform().Find(c.page)->gameObject());
    // One more makes 150 hearts or 1200 gold, the exact price, so the count must end at 0.
    Prefs::Shared().SetInt(c.gold, c.have + 1);
    v.top->OnTriggerLock(v.top, c.cell, c.kind);
    EXPECT_FALSE(Locked(*v.top, c.cell));
    EXPECT_EQ(Prefs::Shared().GetInt(c.gold), 0);
    EXPECT_EQ(Prefs::Shared().GetInt(c.key), 1);
  }
}

TEST_F(ItemLocksTest, TheLipPickerSellsAtItsOwnPrice) {
  Prefs::Shared().SetInt("HeartNum", 119);
  Visit v = Enter();
  // Renaming works after Enter because the name is looked up at the touch, for both the price and
  // the key. 120 hearts would be short of a top's 150, so the sale below proves that the lip price
  // was used.
  v.top->gameObject().setName("lip");
  v.top->OnTriggerLock(v.top, 5, 2);
  EXPECT_TRUE(PageOpen(v, "ADPage")) << "119 hearts are short of 120";
  h.world().DestroyImmediate(v.ui->transform().Find("ADPage")->gameObject());
  Prefs::Shared().SetInt("HeartNum", 120);
  v.top->OnTriggerLock(v.top, 5, 2);
  EXPECT_FALSE(Locked(*v.top, 5));
  EXPECT_EQ(Prefs::Shared().GetInt("lipHeartLock5"), 1);
}

TEST_F(ItemLocksTest, TheHeartPageAddsWhatItEarnedAndRefreshesTheBar) {
  Prefs::Shared().SetInt("HeartNum", 10);
  Visit v = Enter();
  v.top->OnTriggerLock(v.top, 5, 2);
  h.Frame();
  Rewarded("ADHeart");
  // 10 + 80 = 90: the page's hearts are added to the count and do not replace it.
  EXPECT_EQ(GameData::Instance().GetHeartNum(), 90);
  EXPECT_EQ(TextAt(v.ui->gameObject().Find("counterbar"), "heart/txt"), "90");
  EXPECT_TRUE(Locked(*v.top, 5)) << "the player buys with a second touch";
}

TEST_F(ItemLocksTest, AdvertsOpenOnlyForTheScreensOwnNameAndOnlyForThisVisit) {
  Visit v = Enter();
  EXPECT_EQ(Label(*v.top, 7), "") << "advert cells carry no price";
  v.top->OnTriggerLock(v.top, 7, 3);
  // The reward call carries only a name, so the cell to open has to be remembered from the touch.
  EXPECT_EQ(v.locks->chooseLockAD, 7);
  Rewarded("ColorLock");
  Rewarded("LiveshowAD");
  EXPECT_TRUE(Locked(*v.top, 7)) << "another screen's advert opens nothing";
  Rewarded("makeupDressAD");
  EXPECT_FALSE(Locked(*v.top, 7));

  Visit again = Enter();
  EXPECT_TRUE(Locked(*again.top, 7)) << "an advert opens a cell until the screen is left";
}

TEST_F(ItemLocksTest, OtherKindsDoNothing) {
  Prefs::Shared().SetInt("GoldNum", 5000);
  Visit v = Enter();
  // 5000 gold covers the price of 1200, so the cell stays shut because of the kind and not for
  // want of money.
  for (int kind : {0, 4, -1}) v.top->OnTriggerLock(v.top, 3, kind);
  EXPECT_TRUE(Locked(*v.top, 3));
  EXPECT_EQ(GameData::Instance().GetGoldNum(), 5000);
}

TEST_F(ItemLocksTest, LockPageRemovesItselfAfterItsWait) {
  GameObject* page = Instantiate(h.world(), ResourecesSearcher::Instance().GetCommonObject("LockPage"), canvas);
  ASSERT_NE(page, nullptr);
  Ref<GameObject> ref(page);
  // 2.9 s and then 0.2 s bracket a wait of three seconds. The Ref turns null when the page goes,
  // where a raw pointer would dangle.
  h.Run(2.9);
  EXPECT_NE(ref.get(), nullptr);
  h.Run(0.2);
  EXPECT_EQ(ref.get(), nullptr);
}

}  // namespace
}  // namespace bs
