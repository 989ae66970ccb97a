/*
 * Runs a number pad for typing a year of birth and raises one event for an accepted age, another
 * for quitting. Start binds the buttons and the back action and notes where the entry box rests.
 * The digit and delete keys edit one string, which is redrawn after each change. The check turns
 * that string into an age; a refusal empties it, plays a sound and shakes the box.
 */
#include "menus/parental_gate.h"

#include <functional>
#include <string>

#include "core/audio_player.h"
#include "core/localised_label.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "menus/open_web_page.h"
#include "menus/ui_manager.h"

namespace bs {

Text* ParentalGate::Label(const char* name) const {
  GameObject* go = gameObject().Find(std::string("number/") + name);
  return go ? go->GetComponent<Text>() : nullptr;
}

void ParentalGate::ShowDate() {
  if (Text* t = Label("txt_date")) t->text = date;
}

void ParentalGate::RefreshText() {
  date.clear();
  ShowDate();
  RefreshLabels(gameObject());
}

void ParentalGate::Start() {
  // A button missing from the template is skipped silently, so the rest of the pad still works.
  auto wire = [this](const std::string& name, std::function<void()> fn) {
    GameObject* go = gameObject().Find("number/" + name);
    if (Button* b = go ? go->GetComponent<Button>() : nullptr) b->onClick.Add(std::move(fn), AliveToken());
  };
  for (int d = 0; d <= 9; ++d) wire("btn_" + std::to_string(d), [this, d] { NumberBtnClick(d); });
  wire("btn_delete", [this] { DeleteBtnClick(); });
  wire("btn_check", [this] { CheckBtnClick(); });
  wire("btn_quit", [this] { QuitBtnClick(); });
  // Rest positions are read here, before any shake, because every later offset is measured from
  // them.
  for (const char* name : {"number/date_slot", "number/txt_date"}) {
    GameObject* go = gameObject().Find(name);
    if (auto* rect = go ? go->GetComponent<RectTransform>() : nullptr)
      entry_.push_back({Ref<RectTransform>(rect), rect->anchoredPosition});
  }
  UIManager::Instance().AddBackAction(*this, [this] { QuitBtnClick(); });
}

void ParentalGate::NumberBtnClick(int digit) {
  AudioPlayer::PlayUIButtonSound();
  // Keeps the entry to digits and at most four of them, which the conversion in CheckBtnClick
  // relies on.
  if (digit < 0 || digit > 9 || date.size() >= kMaxDigits) return;
  date += static_cast<char>('0' + digit);
  ShowDate();
}

void ParentalGate::DeleteBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  if (date.empty()) return;
  date.pop_back();
  ShowDate();
}

// Only the year counts, not the birthday: 1990 typed in 2024 gives 34. A short entry such as 85
// gives 1939, which is left to the upper bound to refuse.
bool ParentalGate::IsAcceptedYear(int year, int thisYear) {
  const LinkSettings& s = OpenWebPage::Settings();
  const int age = thisYear - year;
  return age >= s.minParentAge && age <= s.maxParentAge;
}

void ParentalGate::CheckBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  if (date.empty()) return;
  const int year = std::stoi(date);  // at most four digits, so it always fits
  if (IsAcceptedYear(year, WallClock::Now().year)) {
    // The listener may destroy the gate, so no member is touched after this call.
    onParentAgree();
    return;
  }
  date.clear();
  AudioPlayer::PlayWrongButtonSound();
  ShowDate();
  ShakeEntry();
}

// Sets the offset from the rest position rather than adding to the current one, so repeated shakes
// cannot make the box drift.
void ParentalGate::SetShake(float dx) {
  shake_ = dx;
  for (const EntryPart& part : entry_)
    if (RectTransform* r = part.rect.get()) r->anchoredPosition = {part.rest.x + dx, part.rest.y};
}

void ParentalGate::ShakeEntry() {
  auto& tweens = world().Service<TweenManager>();
  tweens.KillTweensOf(this);  // a second wrong year starts the shake again from where it is
  SequenceHandle seq = tweens.Sequence(this);
  // Side to side, dying down, ending where it rests.
  const float swings[] = {18, -16, 12, -8, 4, 0};
  // Six swings share 0.36 seconds, 0.06 each. The last target must stay 0 or the box would stop
  // off its place.
  const float each = kShakeSeconds / std::size(swings);
  for (float x : swings)
    seq.Append(tweens.To<float>(this, [this] { return shake_; }, [this](float v) { SetShake(v); }, x, each)
                   .SetEase(Ease::Linear));
}

void ParentalGate::QuitBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  onParentNotAgree();
}

}  // namespace bs
