/*
 * Runs the settings page: creation wires the language list and shows the stored audio switches and
 * language, and the handlers write changes back to the shared AudioPlayer and LanguageManager.
 * Link presses meet in OpenLink, which either jumps at once or parks the link in currentType and
 * shows a gate. The gate's answer comes back through ConfirmSuccess or ConfirmFail, and both end
 * in CloseGate, which resets the parked link. JumpToOther reads currentType, so it must be set
 * before the jump and cleared only after it.
 */
#include "menus/game_setting_con.h"

#include "core/audio_player.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/localised_label.h"
#include "core/resources_searcher.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "menus/open_web_page.h"
#include "menus/parental_gate.h"
#include "menus/ui_manager.h"

namespace bs {

namespace {

// Gives the path below the page root: "toggle_music" becomes "setting/setting/toggle_music".
std::string Controls(const std::string& child) { return std::string(GameSettingCon::kControls) + child; }

}  // namespace

void GameSettingCon::OnCreate() {
  SetupLanguageButtons();
  SetChooseButton();
  AudioPlayer& audio = AudioPlayer::Instance();
  // Without notify: showing the switches must not play a click or set them.
  const std::pair<const char*, bool> toggles[] = {
      {"toggle_music", audio.OnBgMusic()}, {"toggle_voice", audio.OnVoice()}, {"toggle_sound", audio.OnSound()}};
  for (const auto& [name, on] : toggles) {
    GameObject* go = gameObject().Find(Controls(name));
    // A missing object and an object without a Toggle both end in the warning, and the loop goes
    // on with the next switch.
    if (Toggle* t = go ? go->GetComponent<Toggle>() : nullptr)
      t->SetIsOnWithoutNotify(on);
    else
      LogWarning("GameSetting: no toggle " + Controls(name));
  }
}

void GameSettingCon::Start() {
  RefreshText();
  UIManager::Instance().AddBackAction(*this, [this] { BackBtnClick(); });
}

void GameSettingCon::BackBtnClick() {
  GameObject* panel = gameObject().Find(Controls("chooseLanguage"));
  // The open language list is the topmost thing on the page: it goes first.
  if (panel && panel->activeSelf())
    chooseLanguageBtnClick();
  else
    QuitBtnClick();
}

void GameSettingCon::SetupLanguageButtons() {
  GameObject* panel = gameObject().Find(Controls("chooseLanguage"));
  if (!panel) {
    LogWarning("GameSetting: no language list " + Controls("chooseLanguage"));
    return;
  }
  // The page starts with the list closed, whatever state the template saved it in.
  panel->SetActive(false);
  for (Button* b : panel->GetComponentsInChildren<Button>(true)) {
    const std::string name = b->gameObject().name();
    // A button whose name is no supported language gets no handler here, so the list may hold
    // other buttons too.
    if (!LanguageManager::IsSupported(name)) continue;
    // The name is captured by value because the loop's string is gone by the time of a press.
    b->onClick.Add([this, name] { LanguageBtnClick(name); }, AliveToken());
  }
}

void GameSettingCon::SetChooseButton() {
  if (GameObject* go = gameObject().Find(Controls("btn_chooselanguage/txt_chooselanguage")))
    if (auto* label = go->GetComponent<LocalisedLabel>()) label->Refresh();
  MarkCurrentLanguage();
}

// One badge serves the whole list: it is made at the first call that finds a button and afterwards
// moved to whichever button is current. Without a button for the language it is only hidden, and a
// later call shows it again.
void GameSettingCon::MarkCurrentLanguage() {
  GameObject* button = gameObject().Find(Controls("chooseLanguage/" + LanguageManager::instance().GetLanguageName()));
  GameObject* mark = currentMark_.get();
  if (!button) {
    if (mark) mark->SetActive(false);
    return;
  }
  if (!mark) {
    mark = CreateUiObject(world(), kCurrentMark, &button->transform());
    auto* rect = mark->GetComponent<RectTransform>();
    // A ticked badge on the button's upper right corner, over its outline.
    rect->anchorMin = rect->anchorMax = {1, 1};
    // Measured from the button's upper right corner, so the badge's pivot lies 8 units left of it
    // and 8 below.
    rect->anchoredPosition = {-8, -8};
    rect->sizeDelta = {44, 44};
    auto* image = mark->AddComponent<UiImage>();
    image->sprite = ResourecesSearcher::Instance().GetSprite("mark_current");
    // Keeps the badge out of pointer hits, so a press on that corner still reaches the button.
    image->raycastTarget = false;
    currentMark_ = mark;
  } else {
    mark->transform().SetParent(&button->transform(), false);
    mark->SetActive(true);
  }
}

// The labels follow the language themselves; this is for callers that
// changed the table under them.
void GameSettingCon::RefreshText() {
  // The member holds its own table, which goes stale with a language change, so each refresh
  // fetches it again.
  UIjsondata = LanguageManager::instance().GetUILanguage();
  RefreshLabels(gameObject());
}

void GameSettingCon::MusicToggleValueChange(bool isOn) {
  AudioPlayer::PlayUIButtonSound();
  AudioPlayer::Instance().setOnBgMusic(isOn);
}

void GameSettingCon::SoundToggleValueChange(bool isOn) {
  // The click is requested under the old setting: switching sound off still asks for it while
  // sound is on, and switching on asks while it is off.
  AudioPlayer::PlayUIButtonSound();
  AudioPlayer::Instance().setOnSound(isOn);
}

void GameSettingCon::VoiceToggleValueChange(bool isOn) {
  AudioPlayer::PlayUIButtonSound();
  AudioPlayer::Instance().setOnVoice(isOn);
}

void GameSettingCon::chooseLanguageBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  if (GameObject* panel = gameObject().Find(Controls("chooseLanguage"))) panel->SetActive(!panel->activeSelf());
}

void GameSettingCon::LanguageBtnClick(const std::string& buttonName) {
  AudioPlayer::PlayUIButtonSound();
  GameObject* panel = gameObject().Find(Controls("chooseLanguage"));
  if (!LanguageManager::IsSupported(buttonName)) {
    // An unknown name would change the language's name but not its texts,
    // leaving screens to look up pictures of a language that does not exist.
    LogWarning("GameSetting: no language named \"" + buttonName + "\"");
    if (panel) panel->SetActive(false);
    return;
  }
  // The language changes first because the label, the badge and the interface table below all read
  // it from LanguageManager. Listeners are told last, so they find the new language in place.
  // Picking the current language again runs the same steps, as nothing compares the two.
  LanguageManager::instance().setLangeuage(buttonName);
  if (panel) panel->SetActive(false);
  SetChooseButton();
  RefreshText();
  onLanguageChanged();
}

void GameSettingCon::EvaluteBtnClick() { OpenLink(confirmType::evalute); }
void GameSettingCon::PrivacyBtnClick() { OpenLink(confirmType::privacyPolicy); }
void GameSettingCon::ServiceBtnClick() { OpenLink(confirmType::serviceTerms); }

void GameSettingCon::OpenLink(confirmType type) {
  AudioPlayer::PlayUIButtonSound();
  GameManager* gm = GameManager::Instance();
  // Without a manager we cannot tell the edition: keep the children's gate.
  const bool isChild = gm ? gm->isChild : true;
  if (!isChild) {
    // Without a gate the link waits for nobody, so currentType is set just for the length of this
    // jump.
    currentType = type;
    JumpToOther();
    currentType = confirmType::none;
    return;
  }
  // One gate at a time: a second would orphan the first.
  if (ParentalGate* open = parentalGate.get(); open && open->IsAlive()) return;
  GameObject* canvas = world().FindByPath("Canvas");
  Transform* under = canvas ? &canvas->transform() : transform().parent();
  ParentalGate* gate = UIManager::Instance().ShowParentalGate(under);
  if (!gate) {
    LogError("GameSetting: the parental gate could not be opened; the link stays closed");
    return;
  }
  parentalGate = gate;
  agreeId_ = gate->onParentAgree.Add([this] { ConfirmSuccess(); }, AliveToken());
  notAgreeId_ = gate->onParentNotAgree.Add([this] { ConfirmFail(); }, AliveToken());
  // Set only once a gate is up, so a failed opening leaves no link waiting. A press while the gate
  // is open returns earlier and changes nothing: with the privacy policy waiting, pressing the
  // service terms still leads to the privacy policy after consent.
  currentType = type;
}

void GameSettingCon::JumpToOther() {
  OpenWebPage& web = OpenWebPage::instance();
  const LinkSettings& s = OpenWebPage::Settings();
  switch (currentType) {
    case confirmType::evalute: web.OpenEvaluationAppstore(); break;
    case confirmType::privacyPolicy: web.OpenPage(s.privacyPolicy); break;
    case confirmType::serviceTerms: web.OpenPage(s.serviceTerms); break;
    default: break;
  }
}

void GameSettingCon::ConfirmSuccess() {
  // The jump has to come before CloseGate, which sets currentType to none; in the other order
  // JumpToOther would fall to its default case and open nothing.
  JumpToOther();
  CloseGate();
}

void GameSettingCon::ConfirmFail() { CloseGate(); }

void GameSettingCon::CloseGate() {
  if (ParentalGate* gate = parentalGate.get()) {
    // On the gate's answer this runs inside the very event being raised, so a handler is removed
    // during its own call. The stored ids take off this page's two handlers and leave others
    // alone.
    gate->onParentAgree.Remove(agreeId_);
    gate->onParentNotAgree.Remove(notAgreeId_);
    world().Destroy(&gate->gameObject());
  }
  parentalGate = nullptr;
  currentType = confirmType::none;
}

void GameSettingCon::QuitBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  // Listeners are dropped before the page goes, so the opener hears nothing more from it.
  onLanguageChanged.Clear();
  world().Destroy(&gameObject());
}

}  // namespace bs
