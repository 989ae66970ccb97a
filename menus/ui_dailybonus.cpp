/*
 * Offers a daily coin prize on a seven-day ladder, either plain or doubled for a rewarded advert.
 * Start compares the stored time of the last payment with the clock and hides the page, moves one
 * day up or goes back to day 1. It then marks the slots, pulses the advert button and listens for
 * the reward. Both ways of earning meet in Pay, which stores the new time, reports the gold and
 * destroys the page.
 */
#include "menus/ui_dailybonus.h"

#include "core/audio_player.h"
#include "core/language_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/storage/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui.h"
#include "platform/plugin_manager_ad.h"

namespace bs {
namespace {

constexpr int kClaim[UI_dailybonus::kDays] = {10, 20, 30, 40, 50, 60, 100};
constexpr std::int64_t kDaySeconds = 24 * 60 * 60;
constexpr const char* kTimeKey = "dailybonusTime";
constexpr const char* kDayKey = "dailybonusDay";

// An empty font leaves the template's own font in place, which is how the numbers are set.
void SetLabel(GameObject* go, const std::string& text, const std::string& font) {
  if (!go) return;
  if (auto* t = go->GetComponent<Text>()) {
    t->text = text;
    if (!font.empty()) t->font = font;
  }
}

void Show(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

// Days count from 1 while the table counts from 0: day 3 reads index 2 and gives 30, or 60 with
// the advert. A day outside 1 to 7 gives 0.
int UI_dailybonus::GetCoinNum(int day) { return day >= 1 && day <= kDays ? kClaim[day - 1] : 0; }
int UI_dailybonus::GetAdCoinNum(int day) { return 2 * GetCoinNum(day); }

// Counts full 24-hour periods, not calendar dates: 23 hours give 0, 30 hours give 1 and 48 hours
// give 2. Text that does not parse gives no value, which Start treats like a first visit.
std::optional<long long> UI_dailybonus::WholeDaysSince(const std::string& time) {
  const auto then = DateTime::Parse(time);
  if (!then) return std::nullopt;
  const std::int64_t seconds = WallClock::Now().ToSeconds() - then->ToSeconds();
  // A moment in the future is no day at all, however far ahead.
  return seconds < 0 ? 0 : seconds / kDaySeconds;
}

// Slot(3, "txt") looks up "3/txt"; without a part it returns the day's own object.
GameObject* UI_dailybonus::Slot(int day, const char* part) const {
  std::string path = std::to_string(day);
  if (part) path += std::string("/") + part;
  return gameObject().Find(path);
}

void UI_dailybonus::RefreshText() {
  const LanguageManager& lm = LanguageManager::instance();
  const std::string& font = lm.GetFont();
  SetLabel(gameObject().Find("txt_title"), lm.GetTargetStr("DailyBonus"), font);
  SetLabel(gameObject().Find("txt"), lm.GetTargetStr("rewardmore"), font);
  SetLabel(gameObject().Find("getBtn/txt"), lm.GetTargetStr("Claim"), font);
  for (int d = 1; d <= kDays; ++d) {
    SetLabel(Slot(d, "txt"), lm.GetTargetStr("Day" + std::to_string(d)), font);
    SetLabel(Slot(d, "txtcoin"), std::to_string(GetCoinNum(d)), {});
  }
  // Day 7 keeps its prize a surprise until it is today.
  SetLabel(Slot(kDays, "txtcoin"), "", {});
}

void UI_dailybonus::Start() {
  RefreshText();
  Prefs& prefs = Prefs::Shared();
  std::string stored = prefs.GetString(kTimeKey);
  std::optional<long long> days = stored.empty() ? std::nullopt : WholeDaysSince(stored);
  if (!stored.empty() && !days) LogWarning("daily bonus: stored time '" + stored + "' is unreadable; back to day 1");
  if (!days) {
    // First visit (or a time nobody can read): day 1 is due at once.
    prefs.SetInt(kDayKey, 1);
    // Dated two days back so that leaving without claiming does not look like a payment made
    // today: the next opening again finds at least 2 days and offers day 1.
    stored = WallClock::Now().AddSeconds(-2 * kDaySeconds).Format();
    prefs.SetString(kTimeKey, stored);
    days = 2;
  }
  currentDay = prefs.GetInt(kDayKey);
  const long long n = *days;
  // Less than 24 hours since the last payment. The page hides before any pulse or listener is
  // started.
  if (n <= 0) {
    Log(std::to_string(n) + "=====");
    gameObject().SetActive(false);
    return;
  }
  // Between 24 and 48 hours continues the run, so a stored day 3 becomes 4. A longer gap falls to
  // the branch below and starts again at day 1.
  if (n == 1) {
    currentDay += 1;
    prefs.SetInt(kDayKey, currentDay);
    if (currentDay == kDays) {
      SetLabel(Slot(kDays, "txtcoin"), std::to_string(GetCoinNum(kDays)), {});
      // Day 7 is stored as 0 so that the next day's visit adds one and lands on day 1. The member
      // keeps 7, which the slots and the payment below still need.
      prefs.SetInt(kDayKey, 0);
    }
  } else {
    currentDay = 1;
    prefs.SetInt(kDayKey, 1);
  }
  // A stored step past the ladder (a damaged store) starts it again.
  if (currentDay < 1 || currentDay > kDays) {
    currentDay = 1;
    prefs.SetInt(kDayKey, 1);
  }
  gameObject().SetActive(true);
  Log("============OffsetDay===" + std::to_string(n));
  MarkSlots(false);
  if (GameObject* star = gameObject().Find("Btnstar")) {
    if (GameObject* slot = Slot(currentDay)) {
      // The one marker object is moved into today's slot, and its position is then zeroed to sit
      // at the slot's origin.
      star->transform().SetParent(&slot->transform(), false);
      star->transform().setLocalPosition({0, 0, 0});
    }
  }
  SetLabel(gameObject().Find("ADBtn/txt"), std::to_string(GetAdCoinNum(currentDay)), {});

  // The advert is offered first; claiming comes after four pulses (2 s).
  if (GameObject* ad = gameObject().Find("ADBtn")) {
    Transform* t = &ad->transform();
    pulse_ = TweenScale(*t, {kPulseScale, kPulseScale, 1}, kPulseSeconds);
    pulse_.SetLoops(kPulsesBeforeClaim, LoopType::Yoyo).OnComplete([this, t] {
      Show(gameObject().Find("getBtn"), true);
      pulse_ = TweenScale(*t, {kPulseScale, kPulseScale, 1}, kPulseSeconds);
      pulse_.SetLoops(-1, LoopType::Yoyo);
    });
  } else {
    // With no advert button there is no pulse to finish, so the claim button must be shown at
    // once.
    Show(gameObject().Find("getBtn"), true);
  }
  if (PluginManagerAD* ads = PluginManagerAD::Instance()) {
    rewardId_ = ads->OnRewardRewarded.Add([this](const std::string& name) { OnRewardRewarded(name); }, AliveToken());
    // Remembers that rewardId_ is real, so OnDestroy does not remove a listener that a hidden page
    // never added.
    listening_ = true;
  }
}

// On day 3, slots 1 and 2 show "right" and slot 3 shows "3"; after payment slot 3 joins the first
// two. Later slots only lose "right" and otherwise stay as the template set them.
void UI_dailybonus::MarkSlots(bool paidToday) {
  for (int d = 1; d <= kDays; ++d) {
    const bool before = d < currentDay || (paidToday && d == currentDay);
    const bool today = d == currentDay && !paidToday;
    if (before) {
      Show(Slot(d, "3"), false);
      Show(Slot(d, "2"), false);
      Show(Slot(d, "right"), true);
    } else if (today) {
      Show(Slot(d, "right"), false);
      Show(Slot(d, "2"), false);
      Show(Slot(d, "3"), true);
    } else {
      Show(Slot(d, "right"), false);
    }
  }
}

void UI_dailybonus::Pay(int gold) {
  // One payment per page: a late advert reward after a claim pays nothing.
  if (paid_) return;
  paid_ = true;
  MarkSlots(true);
  // The next 24-hour wait runs from this moment, not from when the page opened.
  Prefs::Shared().SetString(kTimeKey, WallClock::Now().Format());
  // Must come before the page is destroyed, because OnDestroy clears the callback.
  if (ReceiveAction) ReceiveAction(gold);
  world().Destroy(&gameObject());
}

void UI_dailybonus::GetbtnClick() {
  AudioPlayer::PlayUIButtonSound();
  AudioPlayer::PlaySound("coin2");
  Pay(GetCoinNum(currentDay));
}

void UI_dailybonus::ADBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  if (PluginManagerAD* ads = PluginManagerAD::Instance())
    ads->ShowRewardAD(rewardStr, true);
  else
    LogWarning("daily bonus: no advertising façade; the advert cannot be shown");
}

void UI_dailybonus::OnRewardRewarded(const std::string& name) {
  // The event fires for other pages' adverts too; only this page's reward name pays.
  if (name != rewardStr) return;
  Pay(GetAdCoinNum(currentDay));
}

void UI_dailybonus::OnDestroy() {
  ReceiveAction = nullptr;
  if (listening_)
    if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->OnRewardRewarded.Remove(rewardId_);
  listening_ = false;
}

}  // namespace bs

namespace bs {

// Lets templates create the page and call its two button handlers and the reward handler by name.
void RegisterDailyBonusComponents() {
  ComponentRegistry::Get().Register<UI_dailybonus>();
  BS_HANDLER(UI_dailybonus, GetbtnClick);
  BS_HANDLER(UI_dailybonus, ADBtnClick);
  BS_HANDLER(UI_dailybonus, OnRewardRewarded);
}

}  // namespace bs
