/*
 * Runs the journey map: picking a job, its sub-type if it has one, the start page, and the unlock
 * page for a job still cooling down. A tap is traced to a job number through the name of the
 * selected button, and gamelevel keeps that number until the start page is confirmed, which starts
 * the cool-down and changes the scene. Once a second RefreshLockTime rewrites the waiting times
 * and switches the buttons by the journey rules. An ad reward with the matching name ends the
 * cool-down of the job in UnLockGameNum.
 */
#include "jobs/journey/journey_ui.h"

#include <optional>

#include "core/audio_player.h"
#include "core/game_data.h"
#include "core/language_manager.h"
#include "core/resources_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui.h"
#include "jobs/journey/journey_rules.h"
#include "platform/plugin_manager_ad.h"

namespace bs {
namespace {

GameObject* Child(Transform& root, const std::string& path) {
  Transform* t = root.Find(path);
  return t ? t->gameObject() : nullptr;
}

Text* TextAt(Transform& root, const std::string& path) {
  GameObject* go = Child(root, path);
  return go ? go->GetComponent<Text>() : nullptr;
}

void Show(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// The job number a button's name (or its parent's) reads as; 0 if none.
int JobOf(const GameObject* go) {
  if (!go) return 0;
  try {
    std::size_t used = 0;
    const int n = std::stoi(go->name(), &used);
    // The whole name must be the number: "3" gives 3, while "3bg" stops after one character and
    // gives 0.
    return used == go->name().size() ? n : 0;
  } catch (const std::exception&) {
    // Names that do not start with a number, or whose number is too large for an int, make stoi
    // throw and end up here.
    return 0;
  }
}

void SetLanguageText(Text* text, const char* key) {
  if (!text) return;
  const LanguageManager& lm = LanguageManager::instance();
  text->SetText(lm.GetTargetStr(key));
  // Text and font both come from the language manager, so they are set together.
  text->font = lm.GetFont();
}

}  // namespace

void JourneyUI::OnCreate() {
  CommonUI::OnCreate();
  Transform& root = transform();
  chooseTrans = Child(root, "choose");
  ADTrans = Child(root, "ADtype");
  MovieTrans = Child(root, "Movietype");
  tvTrans = Child(root, "Tvtype");
  startPageTrans = Child(root, "StartPage");
  startTitleTxt = TextAt(root, "StartPage/txt");
  startGoldTxt = TextAt(root, "StartPage/goldTxt");
  startStartxt = TextAt(root, "StartPage/starTxt");
  UnLockPageTrans = Child(root, "UnLockPage");
  unlockPageTxt = TextAt(root, "UnLockPage/timebg/txt");
  // Job n sits at index n - 1 in both lists but under n itself in LevelLockData. A missing label
  // or button is still added as null, so later jobs keep their places.
  for (int n = 1; n <= journey::kJobs; ++n) {
    LevelLockData[n] = journey::LevelNeeded(n);
    const std::string job = "choose/" + std::to_string(n);
    LockTxts.emplace_back(TextAt(root, job + "/bg/txt"));
    GameObject* btn = Child(root, job);
    ChooseBtns.emplace_back(btn ? btn->GetComponent<Button>() : nullptr);
    if (!LockTxts.back() || !ChooseBtns.back()) LogWarning("journey: job " + std::to_string(n) + " lacks its button or label");
  }
}

void JourneyUI::Start() {
  CommonUI::Start();
  AudioPlayer::Instance().PlayBgMusic("bgm_job");
  // Called once directly, as the timer's first refresh comes only after a second.
  RefreshLockTime();
  seq = world().Service<TweenManager>().Sequence(this);
  seq.AppendInterval(1).AppendCallback([this] { RefreshLockTime(); });
  seq.SetLoops(-1, LoopType::Restart);
  if (UnLockPageTrans) SetLanguageText(TextAt(UnLockPageTrans->transform(), "txt"), "unLockInfo");
  if (PluginManagerAD* ads = PluginManagerAD::Instance()) {
    // The id is kept because OnDestroy needs it to remove this listener.
    rewardId_ = ads->OnRewardRewarded.Add([this](const std::string& name) { ADReward(name); }, AliveToken());
    listening_ = true;
  }
  const int level = GameData::Instance().GetLevelNum();
  for (int n = 1; n <= journey::kJobs; ++n)
    if (LevelLockData[n] > level && chooseTrans) {
      Show(Child(chooseTrans->transform(), std::to_string(n) + "/levelbg"), true);
      // The refresh never opens these; a tap on the lock must not start the job either.
      if (Button* btn = ChooseBtns[n - 1].get()) btn->interactable = false;
    }
}

void JourneyUI::OnDestroy() {
  // The repeating callback uses this object, so it must stop before the object goes.
  seq.Kill();
  // rewardId_ is set only if the ad manager existed at Start, and listening_ records that.
  if (listening_)
    if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->OnRewardRewarded.Remove(rewardId_);
  listening_ = false;
  CommonUI::OnDestroy();
}

std::string JourneyUI::CalcuteTime(int seconds) { return journey::CalcuteTime(seconds); }

void JourneyUI::RefreshLockTime() {
  // One time for the whole pass, so the jobs are all measured against the same moment.
  const DateTime now = WallClock::Now();
  const int level = GameData::Instance().GetLevelNum();
  for (int n = 1; n <= journey::kJobs; ++n) {
    Text* label = LockTxts[n - 1].get();
    Button* btn = ChooseBtns[n - 1].get();
    // The label lies inside the job's "bg", so its parent is the panel to show or hide.
    GameObject* bg = label && label->transform().parent() ? label->transform().parent()->gameObject() : nullptr;
    const int left = journey::RemainingSeconds(n, now);
    if (left > 0) {
      if (btn) btn->interactable = false;
      Show(bg, true);
      if (label) label->SetText(CalcuteTime(left));
    } else {
      Show(bg, false);
      // Both conditions must hold: job 4 needs level 4, so at level 3 its button stays off even
      // with no cool-down left.
      if (btn && level >= LevelLockData[n]) btn->interactable = true;
    }
  }
  // The page repeats the job's own label, so both show the same time. UnLockGameNum outside 1 to 7
  // means there is no job to show.
  if (unlockPageTxt && UnLockGameNum >= 1 && UnLockGameNum <= journey::kJobs)
    if (Text* label = LockTxts[UnLockGameNum - 1].get()) unlockPageTxt->SetText(label->text);
}

// The click handlers take no argument, so the event system's selected object tells which button
// was pressed; without an event system the result is null.
GameObject* JourneyUI::Pressed() const {
  const EventSystem* es = world().FindService<EventSystem>();
  return es ? es->selected() : nullptr;
}

void JourneyUI::JourneyBtnClick() { ChooseJob(JobOf(Pressed())); }

void JourneyUI::ChooseJob(int job) {
  AudioPlayer::PlayUIButtonSound();
  // JobOf gives 0 for an unreadable name, which has no scene, so such a tap ends after the sound.
  if (!journey::SceneOf(job)) return;
  gamelevel = job;
  const char* page = journey::SubTypePageOf(job);
  // Jobs without sub-types go straight to the start page. Job 3, for one, first swaps "choose" for
  // "Movietype".
  if (!page) {
    ShowStartPage();
    return;
  }
  Show(chooseTrans.get(), false);
  Show(Child(transform(), page), true);
}

void JourneyUI::ADGameBtnClick() {
  // The button's object name itself becomes the stored sub-type, so renaming a button in the scene
  // changes the value kept in GameData.
  if (GameObject* b = Pressed()) ChooseSubType("ADtype", b->name());
}
void JourneyUI::MovieBtnClick() {
  if (GameObject* b = Pressed()) ChooseSubType("Movietype", b->name());
}
void JourneyUI::TvBtnClick() {
  if (GameObject* b = Pressed()) ChooseSubType("Tvtype", b->name());
}

void JourneyUI::ChooseSubType(const std::string& page, const std::string& name) {
  AudioPlayer::PlayUIButtonSound();
  GameData& gd = GameData::Instance();
  // These names must match the ones in the rules table; an unknown page stores nothing and opens
  // nothing.
  if (page == "ADtype") gd.ADType = name;
  else if (page == "Movietype") gd.MovieType = name;
  else if (page == "Tvtype") gd.TvType = name;
  else return;
  ShowStartPage();
}

// One way back for the three sub-type pages: all are hidden, so it need not know which was open.
void JourneyUI::ADGameQuitBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  Show(chooseTrans.get(), true);
  Show(ADTrans.get(), false);
  Show(MovieTrans.get(), false);
  Show(tvTrans.get(), false);
}

void JourneyUI::ShowStartPage() {
  const auto& table = GameData::Instance().RewardData;
  auto it = table.find(gamelevel);
  // Without a reward entry the start page does not open, so the job cannot be confirmed from it.
  if (it == table.end()) return;
  SetLanguageText(startTitleTxt.get(), "jobstart");
  // In a reward entry, index 1 is the gold and index 0 the stars; index 2 is the cool-down in
  // minutes.
  if (startGoldTxt) startGoldTxt->SetText("X" + std::to_string(it->second[1]));
  if (startStartxt) startStartxt->SetText("X" + std::to_string(it->second[0]));
  Show(startPageTrans.get(), true);
}

void JourneyUI::StartPageConfirmbtnClick() {
  const char* scene = journey::SceneOf(gamelevel);
  if (!scene) return;
  // The cool-down runs from the start of the job, not its end.
  journey::StartCooldown(gamelevel, WallClock::Now());
  GameData& gd = GameData::Instance();
  // Stored before the scene change, so the chosen job is already in GameData when the next scene
  // loads.
  gd.gameLevel = gamelevel;
  if (ResourcesManager* rm = ResourcesManager::Instance())
    rm->ChangeScene(scene, true, gd.isshowADs(true), std::nullopt);
  else
    LogError(std::string("journey: no ResourcesManager; cannot open ") + scene);
}

void JourneyUI::StartPageCloseBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  Show(startPageTrans.get(), false);
}

void JourneyUI::UnLockBtnClick() {
  GameObject* b = Pressed();
  Transform* up = b ? b->transform().parent() : nullptr;
  // The unlock button sits in the job's "bg"; the job button is above that.
  while (up && !JobOf(up->gameObject())) up = up->parent();
  // From a button in "choose/3/bg", the walk passes "bg", which reads as 0, and stops at "3". If
  // no ancestor reads as a number, 0 is passed and no page opens.
  OpenUnlockPage(up ? JobOf(up->gameObject()) : 0);
}

void JourneyUI::OpenUnlockPage(int job) {
  AudioPlayer::PlayUIButtonSound();
  if (job < 1 || job > journey::kJobs) return;
  UnLockGameNum = job;
  // Copied now so the page does not show an old time until the next refresh.
  if (unlockPageTxt && LockTxts[job - 1]) unlockPageTxt->SetText(LockTxts[job - 1]->text);
  Show(UnLockPageTrans.get(), true);
}

void JourneyUI::UnLockPageADBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  // Showing the ad unlocks nothing by itself; that waits for the reward event, which calls
  // ADReward.
  if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->ShowRewardAD(ADStr, true);
  else LogError("journey: no advertising; the job stays cooling");
}

void JourneyUI::ADReward(const std::string& name) {
  // The event carries a name, and rewards under other names are not meant for this page.
  if (name != ADStr) return;
  Show(UnLockPageTrans.get(), false);
  // Only the stored time changes here; the button opens at the next refresh, within about a
  // second.
  journey::EndCooldown(UnLockGameNum, WallClock::Now());
}

void JourneyUI::UnLockPageQuitBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  // UnLockGameNum keeps its value, so a reward arriving after the page is closed still goes to
  // that job.
  Show(UnLockPageTrans.get(), false);
}

void JourneyUI::QuitBtnClick() {
  CommonUI::QuitBtnClick();
  GameData& gd = GameData::Instance();
  if (ResourcesManager* rm = ResourcesManager::Instance())
    rm->ChangeScene("choosemodel", true, gd.isshowADs(true), std::nullopt);
}

}  // namespace bs
