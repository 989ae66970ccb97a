/*
 * Runs the sale of locked picker cells, from the tap on a lock to the stored purchase. TriggerLock
 * either asks for a rewarded advert and leaves the cell number in chooseLockAD for ADReward, or
 * compares the player's balance with the picker's price and hands over to Buy. Buy writes the key
 * that InitializeLock reads back through IsBought on a later visit, so both must build it from the
 * same picker name, stem and cell number. A short balance opens a page that tops it up, and the
 * player then has to tap the cell again.
 */
#include "wardrobe/locks/item_locks.h"

#include "core/audio_player.h"
#include "core/game_data.h"
#include "core/resources_searcher.h"
#include "engine/core/log.h"
#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui.h"
#include "menus/pay_pages.h"
#include "menus/ui_manager.h"
#include "platform/plugin_manager_ad.h"
#include "wardrobe/common/common_ui.h"
#include "wardrobe/picker/scroll_view.h"

namespace bs {

LockData::LockData() {
  // Each pair is gold first, then hearts, the order WardrobePrice reads: a "lip" cell costs 800
  // gold or 120 hearts, depending on its lock group.
  LockPriceData = {{"lip", {800, 120}},      {"nose", {500, 80}},      {"hair", {1000, 120}},
                   {"face", {1000, 120}},    {"facedecor", {300, 80}}, {"earrings", {600, 100}},
                   {"necklace", {600, 100}}, {"eyebrow", {200, 20}},   {"top", {1200, 150}},
                   {"pants", {600, 80}},     {"shoes", {800, 110}},    {"hat", {700, 110}},
                   {"glasses", {700, 110}}};
}

// The parts are joined without separators, so cell 7 of "top" bought with gold is "topGoldLock7".
// Changing a picker's name or a stem orphans the purchases stored under the old key.
std::string LockKey(const std::string& picker, const std::string& stem, int cell) {
  return picker + stem + std::to_string(cell);
}

bool IsBought(const std::string& picker, const std::string& stem, int cell) {
  return Prefs::Shared().GetInt(LockKey(picker, stem, cell)) == 1;
}

ItemLocks::ItemLocks(CommonUI& screen, LockStems stems, std::string advertName, PriceFn prices, ShownPickerFn shown)
    : screen_(screen),
      stems_(std::move(stems)),
      advertName_(std::move(advertName)),
      prices_(std::move(prices)),
      shown_(std::move(shown)) {}

std::optional<LockPrice> ItemLocks::WardrobePrice(const ScrollView& picker) {
  const auto& table = LockData::Instance().LockPriceData;
  auto it = table.find(picker.gameObject().name());
  // The size check guards the two index reads below. A picker without a full pair counts as not
  // for sale.
  if (it == table.end() || it->second.size() < 2) return std::nullopt;
  return LockPrice{it->second[0], it->second[1]};
}

void ItemLocks::TriggerLock(ScrollView* picker, int cell, int kind) {
  if (!picker) return;
  // Handled before the price lookup because an advert cell needs no price, so pickers absent from
  // the price table can still use this kind.
  if (kind == int(LockKind::Advert)) {
    chooseLockAD = cell;
    if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->ShowRewardAD(advertName_, true);
    return;
  }
  if (kind != int(LockKind::Gold) && kind != int(LockKind::Heart)) return;
  const auto price = prices_ ? prices_(*picker) : std::nullopt;
  if (!price) {
    LogError("locks: no price for picker " + picker->gameObject().name());
    return;
  }
  GameData& data = GameData::Instance();
  // The page callbacks below can run after the screen is gone, so they capture this handle instead
  // of the ItemLocks object. The earned amount is credited either way; only the refresh needs a
  // live screen.
  Ref<CommonUI> ui(&screen_);
  if (kind == int(LockKind::Heart)) {
    // An exact balance is enough: 120 hearts buy a "lip" cell and leave 0, while 119 open the
    // advert page.
    if (data.GetHeartNum() < price->heart) {
      if (ADPageUI* page = UIManager::Instance().ShowADPage(screen_.PageParent()))
        page->onADPageClosed = [ui](int hearts) {
          GameData::Instance().ChangeHeartNum(hearts);
          if (CommonUI* s = ui.get()) {
            s->GenerateHeart();
            s->RefreshGold();
          }
        };
      return;
    }
    AudioPlayer::PlaySound("pay");
    data.ChangeHeartNum(-price->heart);
    Buy(*picker, cell, stems_.heart);
    return;
  }
  if (data.GetGoldNum() < price->gold) {
    if (CoinPageUI* page = UIManager::Instance().ShowCoinPage(screen_.PageParent()))
      page->onCoinPageClosed = [ui](int gold) {
        GameData::Instance().ChangeGoldNum(gold);
        if (CommonUI* s = ui.get()) {
          s->GenerateGold();
          s->RefreshGold();
        }
      };
    return;
  }
  AudioPlayer::PlaySound("pay");
  data.ChangeGoldNum(-price->gold);
  Buy(*picker, cell, stems_.gold);
}

// Expects the caller to have taken the price already; it opens the cell, stores the purchase and
// redraws the balance.
void ItemLocks::Buy(ScrollView& picker, int cell, const std::string& stem) {
  picker.UnLock(cell);
  Prefs::Shared().SetInt(LockKey(picker.gameObject().name(), stem, cell), 1);
  screen_.RefreshGold();
}

void ItemLocks::ADReward(const std::string& name) {
  if (name != advertName_ || chooseLockAD < 0) return;
  if (ScrollView* picker = shown_ ? shown_() : nullptr) picker->UnLock(chooseLockAD);
  // Cleared even when no picker was on show, so a later reward cannot open a cell left over from
  // this request.
  chooseLockAD = -1;
}

// The price hangs on the cell's first child, which ScrollItem::Build makes the lock badge. It
// therefore leaves the cell together with the badge on unlocking.
void ItemLocks::Label(ScrollView& picker, int cell, int price) {
  ScrollItem* item = picker.GetItem(cell);
  Transform* badge = item && item->transform().childCount() > 0 ? item->transform().GetChild(0) : nullptr;
  if (!badge) return;
  TemplateRef tmpl = ResourecesSearcher::Instance().GetCommonObject("txt");
  if (!tmpl) return;
  GameObject* label = Instantiate(picker.world(), tmpl, badge);
  if (!label) return;
  label->transform().setLocalScale({1, 1, 1});
  if (auto* rect = label->GetComponent<RectTransform>()) rect->anchoredPosition = {40, 0};
  if (auto* text = label->GetComponent<Text>()) text->text = std::to_string(price);
  label->SetActive(true);
}

// The list is taken by value so the suspended routine keeps its own copy. Pickers are handled one
// after another, and one destroyed during the wait is skipped.
Routine ItemLocks::InitializeLock(std::vector<Ref<ScrollView>> pickers) {
  for (std::size_t i = 0; i < pickers.size(); ++i) {
    Ref<ScrollView> ref = pickers[i];
    // Built before the co_await: this compiler destroys a temporary holding a
    // handle twice when it is made inside the co_await expression.
    auto built = Until([ref] {
      ScrollView* p = ref.get();
      return !p || p->isInitDone;
    });
    co_await built;
    ScrollView* picker = ref.get();
    if (!picker) continue;
    const auto price = prices_ ? prices_(*picker) : std::nullopt;
    const std::string& name = picker->gameObject().name();
    const std::pair<const std::string*, int> groups[] = {{&stems_.gold, price ? price->gold : 0},
                                                         {&stems_.heart, price ? price->heart : 0}};
    // Covers only the gold and heart groups, since nothing is stored for adverts. In "top", an
    // unbought cell 7 of the gold group is labelled 1200, while one whose "topGoldLock7" holds 1
    // is opened instead.
    for (std::size_t g = 0; g < 2 && g < picker->lockBeans.size(); ++g) {
      const LockBean& bean = picker->lockBeans[g];
      for (int n = 1; n <= picker->itemCount; ++n) {
        ScrollItem* item = picker->GetItem(n);
        // Later groups override earlier ones: only cells this group locked.
        if (!item || !item->isLocked || item->lockType != int(g) + 1 || !bean.Matches(n)) continue;
        if (IsBought(name, *groups[g].first, n))
          picker->UnLock(n);
        else if (price)
          Label(*picker, n, groups[g].second);
      }
    }
  }
}

void LockPage::Start() {
  Ref<GameObject> self(&gameObject());
  // The handle makes the function harmless to call again once the page object is gone.
  LockDestroy = [self] {
    if (GameObject* go = self.get()) go->world().Destroy(go);
  };
  // Owned by the page: a page destroyed earlier drops the call.
  world().Delay(waitTime, LockDestroy, &gameObject());
}

void RegisterLockComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Get().Register<LockPage>(
      Fields<LockPage>().Number("waitTime", &LockPage::waitTime, NumberRange{0, 600}));
}

}  // namespace bs
