// ParentalGate: the grown-up check in front of external links (template
// "ParentalGate"). The adult types a year of birth on a number pad; an age
// inside the accepted range raises onParentAgree, quitting raises
// onParentNotAgree. The gate never closes itself: its opener destroys it.
//
// Template contract (children of "number/"): "btn_0" ... "btn_9",
// "btn_check", "btn_delete", "btn_quit" (Buttons, wired here on start),
// "txt_date" (a Text), "txt_msg1", "txt_msg2", "txt_msg3" (LocalisedLabels of
// the template); "date_slot", the entry box behind "txt_date", shakes with it
// on a wrong year. The pad's keys are laid out by the template's grid.
#pragma once
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace bs {

class RectTransform;
class Text;

class ParentalGate final : public Component {
  BS_COMPONENT(ParentalGate)
 public:
  /// Digits of a year.
  static constexpr std::size_t kMaxDigits = 4;
  /// Seconds the entry box shakes after a wrong year.
  static constexpr float kShakeSeconds = 0.36f;

  Event<> onParentAgree;
  Event<> onParentNotAgree;
  /// The digits typed so far.
  std::string date;

  /// Empties the entry and fills the messages in the current language.
  void RefreshText();

  /// The pad's handlers (also what the wired buttons call).
  void NumberBtnClick(int digit);
  void DeleteBtnClick();
  void CheckBtnClick();
  void QuitBtnClick();

  /// Whether a typed year gives an age inside the accepted range this year.
  static bool IsAcceptedYear(int year, int thisYear);

 protected:
  void Start() override;

 private:
  Text* Label(const char* name) const;
  void ShowDate();
  // Besides the wrong sound: a parent with the sound off sees why the digits went.
  void ShakeEntry();
  void SetShake(float dx);

  struct EntryPart {
    Ref<RectTransform> rect;
    Vec2 rest;
  };
  std::vector<EntryPart> entry_;
  float shake_ = 0;
};

}  // namespace bs
