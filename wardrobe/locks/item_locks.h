// Item locks: what a locked picker cell costs, how the player opens it, and
// how a bought cell stays open.
//
// Lock kinds are the picker's lock groups in order: 1 gold, 2 hearts,
// 3 a rewarded advert. A cell bought with gold or hearts is stored as 1 under
// picker name + the screen's stem + cell number ("top" "GoldLock" "7");
// nothing is stored for an advert, so such a cell locks again the next time
// the screen opens.
//
// LockData holds the wardrobe's price table. ItemLocks is the procedure a
// selling screen runs (TriggerLock, ADReward, InitializeLock) with its own
// prices, stems and advert name. LockPage is a small page that removes itself.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace bs {

class CommonUI;
class ScrollView;

/// The lock kinds (numbers of the picker's lock groups).
enum class LockKind { Gold = 1, Heart = 2, Advert = 3 };

/// The wardrobe categories' prices.
class LockData {
 public:
  LockData();
  static LockData& Instance() { return Singleton<LockData>::Instance(); }
  /// Category → {gold, hearts}. No "eyes": the eye colours open by advert only.
  std::map<std::string, std::vector<int>> LockPriceData;
};

/// The two key stems of a screen.
struct LockStems {
  std::string gold;
  std::string heart;
};
/// The dress-up and makeup screens' stems.
inline const LockStems kWardrobeStems{"GoldLock", "HeartLock"};

/// picker + stem + cell, as stored.
std::string LockKey(const std::string& picker, const std::string& stem, int cell);
/// Whether that cell was bought (the key holds exactly 1).
bool IsBought(const std::string& picker, const std::string& stem, int cell);

struct LockPrice {
  int gold = 0;
  int heart = 0;
};

/// The lock procedure of one selling screen.
class ItemLocks {
 public:
  /// Price of a picker's cells; nothing for a picker the screen does not sell.
  using PriceFn = std::function<std::optional<LockPrice>(const ScrollView&)>;
  /// The picker an advert reward opens a cell in (the one on show).
  using ShownPickerFn = std::function<ScrollView*()>;

  ItemLocks(CommonUI& screen, LockStems stems, std::string advertName, PriceFn prices, ShownPickerFn shown);
  /// The wardrobe screens' prices: LockPriceData under the picker's name.
  static std::optional<LockPrice> WardrobePrice(const ScrollView& picker);

  /// Seconds-free parts of the procedure, bound to the picker's lock event.
  void TriggerLock(ScrollView* picker, int cell, int kind);
  /// A rewarded advert finished: opens the waiting cell when it is ours.
  void ADReward(const std::string& name);
  /// Waits for each picker's cells, then opens bought cells and labels the
  /// others with their price. Start it as a routine of the screen.
  Routine InitializeLock(std::vector<Ref<ScrollView>> pickers);

  /// The cell waiting for an advert (-1: none).
  int chooseLockAD = -1;
  const std::string& advertName() const { return advertName_; }

 private:
  void Buy(ScrollView& picker, int cell, const std::string& stem);
  void Label(ScrollView& picker, int cell, int price);
  CommonUI& screen_;
  LockStems stems_;
  std::string advertName_;
  PriceFn prices_;
  ShownPickerFn shown_;
};

/// A page that removes itself `waitTime` seconds after it starts.
class LockPage final : public Component {
  BS_COMPONENT(LockPage)
 public:
  float waitTime = 3;
  std::function<void()> LockDestroy;

 protected:
  void Start() override;
};

/// Registers LockPage ("waitTime"). Safe to call again.
void RegisterLockComponents();

}  // namespace bs
