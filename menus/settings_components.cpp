/*
 * Registers the settings page and the parental gate, the labels they use, and the methods their
 * templates can call by name.
 */
#include "menus/settings_components.h"

#include "core/localised_label.h"
#include "engine/core/registry.h"
#include "menus/game_setting_con.h"
#include "menus/parental_gate.h"

namespace bs {

void RegisterSettingsComponents() {
  auto& reg = ComponentRegistry::Get();
  // The settings page's own registration serves as the mark that this has run, so a second call
  // changes nothing. If that type were registered elsewhere first, the gate and all the handlers
  // below would be skipped.
  if (reg.Has(GameSettingCon::kTypeName)) return;
  // Registered together with its base GameSetting, unlike the gate, which is registered on its
  // own.
  reg.RegisterDerived<GameSettingCon, GameSetting>();
  reg.Register<ParentalGate>();
  // The page's and the gate's labels.
  RegisterLocalisedLabel();

  BS_HANDLER(GameSettingCon, EvaluteBtnClick);
  BS_HANDLER(GameSettingCon, ServiceBtnClick);
  BS_HANDLER(GameSettingCon, PrivacyBtnClick);
  BS_HANDLER(GameSettingCon, chooseLanguageBtnClick);
  BS_HANDLER(GameSettingCon, LanguageBtnClick);
  BS_HANDLER(GameSettingCon, QuitBtnClick);
  BS_HANDLER(GameSettingCon, MusicToggleValueChange);
  BS_HANDLER(GameSettingCon, SoundToggleValueChange);
  BS_HANDLER(GameSettingCon, VoiceToggleValueChange);
  BS_HANDLER(GameSettingCon, ConfirmSuccess);
  BS_HANDLER(GameSettingCon, ConfirmFail);
  BS_HANDLER(GameSettingCon, RefreshText);
  BS_HANDLER(GameSettingCon, SetChooseButton);
  BS_HANDLER(GameSettingCon, JumpToOther);

  BS_HANDLER(ParentalGate, NumberBtnClick);
  BS_HANDLER(ParentalGate, DeleteBtnClick);
  BS_HANDLER(ParentalGate, CheckBtnClick);
  BS_HANDLER(ParentalGate, QuitBtnClick);
  BS_HANDLER(ParentalGate, RefreshText);
}

}  // namespace bs
