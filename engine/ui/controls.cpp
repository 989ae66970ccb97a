/*
 * Turns pointer events and per-frame input into the state of buttons, toggles and text fields.
 * Selectable keeps pressed and hovered flags, and ApplyFeedback derives the tint or scale from
 * them after each change. Toggles and their group call each other: a toggle that goes on tells the
 * group, which switches the other members off through the same setter. Text entering an InputField
 * goes through Filter, and Refresh then shows it. Overrides of Start, Update and OnDisable run the
 * Selectable version first.
 */
#include "engine/ui/controls.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/render/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace bs {

// ---- Selectable ----

bool Selectable::IsInteractable() const {
  return interactable && GroupStateOf(gameObject()).interactable;
}

Graphic* Selectable::Target() const {
  if (targetGraphic) return targetGraphic.get();
  return GetComponent<Graphic>();
}

void Selectable::Start() {
  baseScale_ = transform().localScale();
  lastInteractable_ = IsInteractable();
  ApplyFeedback();
}

void Selectable::Update() {
  // Polled each frame because a CanvasGroup further up can change without telling this control.
  bool now = IsInteractable();
  if (now != lastInteractable_) {
    lastInteractable_ = now;
    // Drops the press so that the control does not look pressed when it becomes usable again.
    if (!now) pressed_ = false;
    ApplyFeedback();
  }
}

void Selectable::OnDisable() {
  // Clearing the flags before the feedback call gives a control that is disabled in mid-press its
  // normal scale back.
  pressed_ = hovered_ = false;
  ApplyFeedback();
}

void Selectable::ApplyFeedback() {
  bool usable = IsInteractable();
  if (transition == Transition::ColorTint) {
    if (Graphic* g = Target()) {
      // Order matters: disabled beats pressed, and pressed beats hovered.
      g->tint = !usable ? disabledColor
                : pressed_ ? pressedColor
                : hovered_ ? highlightedColor
                           : normalColor;
    }
  }
  if (transition == Transition::Scale) {
    bool want = usable && pressed_;
    // scaled_ records that the multiplier is already applied, so repeated calls while pressed stay
    // at 0.9 and do not go on to 0.81. The base is read again at each press, so a scale changed
    // since Start is the one restored.
    if (want && !scaled_) {
      baseScale_ = transform().localScale();
      transform().setLocalScale({baseScale_.x * pressedScale, baseScale_.y * pressedScale, baseScale_.z});
    } else if (!want && scaled_) {
      transform().setLocalScale(baseScale_);
    }
    scaled_ = want;
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyFeedback();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Unlike the press, the release is not gated by IsInteractable, so a control disabled while held
  // still lets go.
  pressed_ = false;
  ApplyFeedback();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  ApplyFeedback();
}

void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  ApplyFeedback();
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick();
}

// ---- Toggle ----

Toggle::~Toggle() {
  if (auto* g = group_.get()) g->Unregister(this);
}

void Toggle::OnEnable() {
  if (auto* g = group_.get()) g->Register(this);
}

void Toggle::Start() {
  Selectable::Start();
  // The group may change isOn_ here, so the graphic is shown only afterwards.
  if (auto* g = group_.get()) g->EnsureValidState();
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.get() == group) return;
  if (auto* old = group_.get()) old->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    // A toggle that joins while on wins: the members already on are switched off.
    if (isOn_) group->NotifyOn(this);
  }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  // Also ends the calls that come back through the group, since a toggle already at the wanted
  // value does nothing.
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  // The last toggle on in a strict group cannot be switched off.
  if (!on && g && !g->allowSwitchOff && g->isActiveAndEnabled()) {
    bool otherOn = false;
    for (Toggle* t : g->ActiveToggles())
      if (t != this) otherOn = true;
    if (!otherOn) return;
  }
  // Must be set before NotifyOn. When B replaces A in a strict group, A may switch off only
  // because B already counts as on in ActiveToggles.
  isOn_ = on;
  // The others go off through SetIsOn, so their listeners run before this toggle's own, and run
  // even when this one is set without notifying.
  if (on && g) g->NotifyOn(this);
  ShowGraphic();
  if (notify) onValueChanged(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* gr = graphic.get()) gr->setEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

// ---- ToggleGroup ----

void ToggleGroup::Prune() {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
}

void ToggleGroup::Register(Toggle* t) {
  Prune();
  // A toggle registers each time it is enabled, so repeats must not add a second entry.
  for (auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (r && r->isOn()) out.push_back(r.get());
  return out;
}

void ToggleGroup::NotifyOn(Toggle* on) {
  for (auto& r : toggles_)
    if (r && r.get() != on && r->isOn()) r->SetIsOn(false);
}

void ToggleGroup::SetAllTogglesOff() {
  if (!allowSwitchOff) return;
  for (auto& r : toggles_)
    if (r) r->SetIsOn(false);
}

void ToggleGroup::EnsureValidState() {
  Prune();
  // Works on a copy, so switching members off does not disturb the loop. With A and C on, A stays
  // and C goes off.
  auto on = ActiveToggles();
  if (on.size() > 1) {
    // Keep the first one on; members switch off one by one.
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
  } else if (on.empty() && !allowSwitchOff && !toggles_.empty()) {
    toggles_.front()->SetIsOn(true);
  }
}

// ---- InputField ----

namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): C3 A9 counts once, for C3.
std::size_t CodepointCount(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
// Splits UTF-8 into whole code points (invalid bytes pass through alone).
std::vector<std::string> Codepoints(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = 1;
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    // A sequence cut short at the end of the string yields only the bytes that are left.
    n = std::min(n, s.size() - i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}
// Removes trailing continuation bytes up to and including the lead byte, so "a" followed by E2 82
// AC becomes "a" in one call.
void PopCodepoint(std::string& s) {
  while (!s.empty()) {
    auto c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

// Appends the accepted part of `in` to `existing`, which is itself kept unchecked. In an integer
// field "-1-2a" added to empty text gives "-12": the second minus is refused because the output is
// no longer empty.
std::string InputField::Filter(const std::string& in, const std::string& existing) const {
  std::string out = existing;
  for (const std::string& cp : Codepoints(in)) {
    auto c = static_cast<unsigned char>(cp[0]);
    if (cp.size() == 1 && c < 0x20) continue;  // control characters never enter the text
    if (contentType == ContentType::IntegerNumber) {
      bool digit = cp.size() == 1 && c >= '0' && c <= '9';
      bool sign = cp == "-" && out.empty();
      if (!digit && !sign) continue;
    }
    // Tested after the content checks, so refused characters do not use up the limit.
    if (characterLimit > 0 && CodepointCount(out) >= static_cast<std::size_t>(characterLimit)) break;
    out += cp;
  }
  return out;
}

void InputField::SetText(const std::string& t) {
  std::string v = Filter(t, {});
  if (v == text_) return;
  text_ = v;
  Refresh();
  onValueChanged(text_);
}

void InputField::SetTextWithoutNotify(const std::string& t) {
  text_ = Filter(t, {});
  Refresh();
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::Start() {
  Selectable::Start();
  // Text set before Start takes priority over what the text component already shows.
  if (text_.empty())
    if (Text* t = textComponent.get()) text_ = Filter(t->text, {});
  Refresh();
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  world().Service<EventSystem>().SetSelected(&gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that ends the edit again does not raise onEndEdit
  // twice.
  focused_ = false;
  onEndEdit(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled()) return;
  ActivateInputField();
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  if (!IsInteractable()) { DeactivateInputField(); return; }
  const Input& in = world().input();
  std::string next = text_;
  const std::string& typed = in.TextTyped();
  // Line breaks are looked for in the raw typed text because Filter drops them as control
  // characters.
  bool submit = in.TextSubmitted() || in.KeyDown("Return") || in.KeyDown("Keypad Enter") ||
                typed.find('\n') != std::string::npos || typed.find('\r') != std::string::npos;
  // Backspace acts before the typed text: "ab" with Backspace and "c" in one frame becomes "ac".
  if (in.KeyDown("Backspace")) PopCodepoint(next);
  next = Filter(typed, next);
  if (next != text_) {
    text_ = next;
    Refresh();
    onValueChanged(text_);
  }
  // Handled after the text update, so onEndEdit receives what was typed in the submitting frame.
  if (submit) {
    DeactivateInputField();
    auto& es = world().Service<EventSystem>();
    // A listener of onEndEdit may have selected another object, and that selection is left alone.
    if (es.selected() == &gameObject()) es.SetSelected(nullptr);
  }
}

void InputField::DescribeState(nlohmann::json& out) const { out["text"] = text_; }

}  // namespace bs
