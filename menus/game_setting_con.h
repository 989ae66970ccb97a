// GameSettingCon: the settings page (template "GameSetting"). Music, sound
// and voice toggles; the language list; the rating, privacy-policy and
// service-terms links, which in the children's edition wait behind the
// parental gate; and the quit button.
//
// Template contract (children of "setting/setting/"): "toggle_music",
// "toggle_sound", "toggle_voice" (Toggles), "btn_chooselanguage" with
// "txt_chooselanguage", "chooseLanguage" (a panel whose buttons are named
// after the languages), "btn_evaluation", "btn_privacypolicy",
// "btn_serviceTerms", each with its "txt_" label. Labels are LocalisedLabels
// of the template. The language buttons are wired here by their names; the
// rest is bound by the template.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/events.h"
#include "menus/game_setting.h"

namespace bs {

class ParentalGate;

/// Which link waits behind the open parental gate.
enum class confirmType { evalute = 0, privacyPolicy = 1, serviceTerms = 2, share = 3, none = 4 };

class GameSettingCon final : public GameSetting {
  BS_COMPONENT(GameSettingCon)
 public:
  /// Path of the page's controls below the page root.
  static constexpr const char* kControls = "setting/setting/";
  /// Child of the current language's button in the list that marks it.
  static constexpr const char* kCurrentMark = "current";

  /// The current language's interface table.
  nlohmann::json UIjsondata = nlohmann::json::object();
  confirmType currentType = confirmType::none;
  /// The gate opened by this page, while it is open.
  Ref<ParentalGate> parentalGate;

  void EvaluteBtnClick();
  void ServiceBtnClick();
  void PrivacyBtnClick();
  /// Shows the language list, or hides it when shown.
  void chooseLanguageBtnClick();
  /// Switches to the language the button is named after.
  void LanguageBtnClick(const std::string& buttonName);
  void QuitBtnClick();
  /// Escape / Back: hides the open language list, or quits the page.
  void BackBtnClick();
  void MusicToggleValueChange(bool isOn);
  void SoundToggleValueChange(bool isOn);
  void VoiceToggleValueChange(bool isOn);

  /// Gate outcomes: open the waiting link (success), then close the gate.
  void ConfirmSuccess();
  void ConfirmFail();

  void RefreshText();
  /// The language button shows the current language's own name, and the
  /// list marks that language.
  void SetChooseButton();
  /// Opens the link of currentType.
  void JumpToOther();

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  void OpenLink(confirmType type);
  void CloseGate();
  void SetupLanguageButtons();
  void MarkCurrentLanguage();

  Ref<GameObject> currentMark_;
  Event<>::Id agreeId_ = 0;
  Event<>::Id notAgreeId_ = 0;
};

}  // namespace bs
