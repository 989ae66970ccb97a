/*
 * Leads the battle from the name page to the result page and keeps both scores. A confirmed name
 * goes straight to StartDuel or, in the first battles, through the tip page and the tutorial
 * heart, whose tap comes back as GameBegin. StartDuel sets the rival's routine, the heart stream
 * and the timer going together. Hearts judged by BattleGame reach the player's score through
 * ShowHearts, and the timer's end calls ShowResult, which stops the other two, settles the boy's
 * record and opens the end page.
 */
#include "jobs/battle/battle_ui.h"

#include <algorithm>

#include "core/audio_player.h"
#include "core/game_data.h"
#include "core/language_manager.h"
#include "core/resources_manager.h"
#include "core/resources_searcher.h"
#include "core/schedule_manager.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_tweens.h"
#include "jobs/battle/battle_game.h"

namespace bs {
namespace {

// Returns null with the same warning whether the object is missing or merely lacks the component.
template <class T>
T* ChildComponent(Transform& root, const char* path) {
  Transform* t = root.Find(path);
  T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
  if (!c) LogWarning(std::string("battle: no ") + path);
  return c;
}

GameObject* ChildObject(Transform& root, const char* path) {
  Transform* t = root.Find(path);
  if (!t) LogWarning(std::string("battle: no ") + path);
  return t ? t->gameObject() : nullptr;
}

std::string Trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  // Text of nothing but blanks gives an empty string, which NameBtnClick refuses. For two spaces,
  // "ab" and one space, the first kept index is 2 and the last 3, so 2 characters are taken.
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

}  // namespace

void BattleUI::OnCreate() {
  CommonUI::OnCreate();
  Transform& t = transform();
  playerGrade = ChildComponent<Text>(t, "Grade/txt");
  npcGrade = ChildComponent<Text>(t, "NpcGrade/txt");
  npcFill = ChildComponent<UiImage>(t, "npc/fill");
  playerFill = ChildComponent<UiImage>(t, "player/fill");
  endPage = ChildObject(t, "EndPage");
  tipPageTrans = ChildObject(t, "Tip");
  if (endPage) endPage->SetActive(false);
  if (tipPageTrans) tipPageTrans->SetActive(false);
}

void BattleUI::Start() {
  CommonUI::Start();
  AudioPlayer::Instance().PlayBgMusic("bgm_pk");
  if (Transform* g = gameContainer()) gameC = g->gameObject()->GetComponent<BattleGame>();
  if (BattleGame* game = gameC.get()) game->onGameBegin.Add([this] { GameBegin(); }, AliveToken());
  if (Text* t = playerGrade.get()) t->SetText(std::to_string(playerCount));
  if (Text* t = npcGrade.get()) t->SetText(std::to_string(NPCCount));
  // The float kFullScore keeps this from being an integer division: 400 of 700 fills about 0.57 of
  // the bar, and the rival's 500 about 0.71.
  if (UiImage* f = playerFill.get()) f->SetFill(playerCount / kFullScore);
  if (UiImage* f = npcFill.get()) f->SetFill(NPCCount / kFullScore);
}

void BattleUI::OnDestroy() {
  StopRoutine(rival_);
  ScheduleManager::UnScheduleAll();
}

void BattleUI::NameBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  auto* input = ChildComponent<InputField>(transform(), "namePage/Input");
  const std::string name = input ? Trimmed(input->text()) : std::string();
  // Leaving here, before the counter is touched, means a refused name does not use up a tutorial.
  if (name.empty()) return;
  if (DressData* d = GameData::Instance().currentDress) d->set_boyname(name);
  if (Text* label = ChildComponent<Text>(transform(), "Name")) label->SetText(name);
  if (GameObject* page = ChildObject(transform(), "namePage")) page->SetActive(false);

  Prefs& prefs = Prefs::Shared();
  const int shown = prefs.GetInt(kTipKey);
  // A counter of 0, 1 or 2 shows the tutorial, and 3 goes straight to the duel. It is raised when
  // the page opens, so a tutorial left halfway counts too.
  if (shown < kTutorialBattles) {
    prefs.SetInt(kTipKey, shown + 1);
    if (GameObject* tip = tipPageTrans.get()) tip->SetActive(true);
    return;
  }
  StartDuel();
}

void BattleUI::TipPageClick() {
  if (GameObject* tip = tipPageTrans.get()) tip->SetActive(false);
  if (BattleGame* game = gameC.get()) game->ShowTipHeart();
}

void BattleUI::GameBegin() { StartDuel(); }

void BattleUI::StartDuel() {
  // Two paths lead here, the name page and the tutorial heart; the check keeps a second duel from
  // starting beside a running one or after the result.
  if (duelRunning_ || finished_) return;
  duelRunning_ = true;
  rival_ = StartRoutine(RivalSteps());
  if (BattleGame* game = gameC.get()) game->BeginGame();
  UiImage* timer = ChildComponent<UiImage>(transform(), "Time/fill");
  if (!timer) {
    // Without its bar the duel still ends on time.
    world().Delay(kDuelSeconds, [this] { ShowResult(); }, this);
    return;
  }
  // This tween is the duel's clock as well as its picture: its completion ends the duel, so
  // stopping it early would take the ending away.
  TweenFill(*timer, 0.1f, kDuelSeconds).OnComplete([this] { ShowResult(); });
}

Routine BattleUI::RivalSteps() {
  const double begin = world().time().time;
  for (long n = 0;; ++n) {
    // Steps come at 1, 1.5, 2 seconds and so on until ShowResult stops the routine. The 63rd is
    // due at 32 seconds, together with the end, so a rival starting at 500 finishes with about
    // 626.
    const double at = begin + 1 + n * 0.5;
    co_await Until([this, at] { return world().time().time >= at - 1e-6; });
    RefreshNPCGrade();
  }
}

void BattleUI::RefreshNPCGrade() {
  NPCCount += 2;
  if (Text* t = npcGrade.get()) t->SetText(std::to_string(NPCCount));
  if (UiImage* f = npcFill.get()) {
    // An older tween on this bar would otherwise overwrite the fill set next.
    world().Service<TweenManager>().KillTweensOf(f);
    f->SetFill(NPCCount / kFullScore);
  }
}

// The number changes at once while the bar takes half a second. The previous bar tween is killed
// first, so two quick taps do not pull the fill towards different scores.
void BattleUI::ShowHearts(int delta) {
  playerCount += delta;
  if (Text* t = playerGrade.get()) t->SetText(std::to_string(playerCount));
  if (UiImage* f = playerFill.get()) {
    world().Service<TweenManager>().KillTweensOf(f);
    TweenFill(*f, playerCount / kFullScore, 0.5f);
  }
}

void BattleUI::ShowResult() {
  if (finished_) return;
  // Set first and not cleared again, so the result is settled once and StartDuel refuses from here
  // on.
  finished_ = true;
  duelRunning_ = false;
  StopRoutine(rival_);
  if (BattleGame* game = gameC.get()) game->GameEnd();

  GameData& gd = GameData::Instance();
  const bool won = NPCCount < playerCount;  // a tie loses
  const bool chinese = LanguageManager::instance().GetLanguageName() == "ChineseSimplified";
  AudioPlayer::PlaySound(won ? "success" : "fail");
  if (auto* result = endPage ? ChildComponent<UiImage>(endPage->transform(), "Result") : nullptr) {
    const char* picture = won ? (chinese ? "succeed1" : "succeed2") : (chinese ? "lose1" : "lose2");
    if (SpriteRef s = ResourecesSearcher::Instance().GetSprite(picture)) {
      result->sprite = s;
      result->SetNativeSize();
    }
  }
  if (DressData* d = gd.currentDress) {
    if (won) {
      d->set_hasdressed(true);
    } else {
      // The boy did not pass: his slot starts over, empty.
      auto& list = *gd.playerData.data().mutable_person();
      // The record's real position in the list is preferred, and dressnum is only the fallback
      // when the record is not in it. The fresh record is assigned over the old one in place, so
      // currentDress keeps pointing at the same object.
      int slot = d->dressnum();
      for (int i = 0; i < list.size(); ++i)
        if (&list[i] == d) slot = i;
      *d = PlayersDataManager::FreshRecord(slot);
    }
  }
  if (endPage) {
    if (Transform* t = endPage->transform().Find(won ? "win" : "lose")) t->gameObject()->SetActive(true);
    if (auto* grade = ChildComponent<Text>(endPage->transform(), "Grade/txt"))
      grade->SetText(std::to_string(playerCount));
    endPage->SetActive(true);
  }
}

void BattleUI::EndQuitBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  if (ResourcesManager* rm = ResourcesManager::Instance())
    rm->ChangeScene("choosemodel", true, GameData::Instance().isshowADs(true), std::nullopt);
  else
    LogError("battle: no ResourcesManager; cannot open choosemodel");
}

}  // namespace bs
