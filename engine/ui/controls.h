// Controls: Button, Toggle (+ ToggleGroup) and InputField, all built on
// Selectable (interactable flag, press feedback on a target graphic).
// Needs: the EventSystem (made with the first Canvas) to get pointer events.
// Limits: feedback is immediate (no cross-fade); InputField is single-line.
#pragma once
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/ui/event_system.h"

namespace bs {

class Graphic;
class Text;

enum class Transition { None, ColorTint, Scale };

/// Shared state of controls: interactable and press/hover feedback.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  /// Graphic tinted by ColorTint (defaults to a Graphic on the same object).
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Scale transition: local scale multiplier while pressed.
  float pressedScale = 0.9f;

  /// Own flag and every CanvasGroup above allow interaction.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void ApplyFeedback();
  Graphic* Target() const;

  bool pressed_ = false;
  bool hovered_ = false;
  bool scaled_ = false;
  Vec3 baseScale_{1, 1, 1};
  bool lastInteractable_ = true;
};

class Button final : public Selectable, public PointerClickHandler {
  BS_COMPONENT(Button)
 public:
  /// Raised when a press and its release both land on this button.
  Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

class ToggleGroup;

class Toggle final : public Selectable, public PointerClickHandler {
  BS_COMPONENT(Toggle)
 public:
  ~Toggle() override;
  /// Shown while on (its component is enabled only while on).
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  /// Sets the value; notifies listeners and the group when it changes.
  void SetIsOn(bool on);
  /// Sets the value without raising onValueChanged.
  void SetIsOnWithoutNotify(bool on);
  /// Joins a group (null leaves the current one).
  void SetGroup(ToggleGroup* group);
  ToggleGroup* group() const { return group_.get(); }

  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

/// Keeps exactly one member on (or at most one with allowSwitchOff).
class ToggleGroup final : public Component {
  BS_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff = false;

  /// Members that are on.
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  /// Turns every member off (only when allowSwitchOff).
  void SetAllTogglesOff();
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

  // used by Toggle
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyOn(Toggle* t);
  /// Fixes the state: one on unless allowSwitchOff, never more than one.
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }

 private:
  void Prune();
  std::vector<Ref<Toggle>> toggles_;
};

enum class ContentType { Standard, IntegerNumber };

/// Single-line text entry: focus on tap, typed text from Input, Backspace,
/// Return (or submit, or focus loss) ends the edit.
class InputField final : public Selectable, public PointerClickHandler, public DeselectHandler {
  BS_COMPONENT(InputField)
 public:
  /// Shows the text (and a caret-free copy while editing).
  Ref<Text> textComponent;
  /// Shown while the text is empty.
  Ref<Graphic> placeholder;
  /// Code points allowed (0: no limit).
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  /// Replaces the text (filtered and cut to the limit); raises onValueChanged.
  void SetText(const std::string& t);
  void SetTextWithoutNotify(const std::string& t);
  bool isFocused() const { return focused_; }
  /// Starts editing.
  void ActivateInputField();
  /// Ends editing, raising onEndEdit.
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& e) override;
  void OnDeselect() override;
  /// "text": the current text.
  void DescribeState(nlohmann::json& out) const override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::string Filter(const std::string& in, const std::string& existing) const;
  void Refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace bs
