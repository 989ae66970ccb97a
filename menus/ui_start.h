// The start screen ("start"): play, settings, rate-us and more buttons, the
// game's title in the current language, the banner advert and the rating
// prompt rule.
//
// Template contract (the "UI" template of "start"): the root carries UI_Start;
// children "sign" (the title image), "EvaluteBtn/txt" (the rate-us label, a
// LocalisedLabel) and the buttons bound to the handlers below.
#pragma once
#include <string>

#include <functional>

#include "core/game_container.h"
#include "engine/core/events.h"
#include "menus/gate_link.h"

namespace bs {

class ParentalGate;

class UI_Start final : public UIContainer {
  BS_COMPONENT(UI_Start)
 public:
  /// Sprite name of the title picture of a language.
  static std::string LogoSpriteName(const std::string& language) { return "logo_" + language; }

  /// The parental gate opened by the rate-us or more button, while it is open.
  Ref<ParentalGate> parentalgate;

  void PlayBtnClick();
  void ParentBtnClick();
  void EvaluteBtnClick();
  void MoreBtnClick();
  /// Gate outcomes of the rate-us and more buttons.
  void OnParentArgee();
  void OnParentNotArgee();
  /// Title picture and rate-us label in the current language.
  void ChangeSign();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Opens `link` at once outside the children's edition, else behind the gate.
  void OpenLink(std::function<void()> link);
  GateLink gate_{parentalgate};
  std::function<void()> pendingLink_;
};

}  // namespace bs
