/*
 * Runs the team screen by tying the slot list, the stage avatar and the shared GameData together.
 * Start fills the slots from the saved records; after that a press is traced to its slot number,
 * that slot's record is selected in GameData, and the stage is redrawn or another scene is opened.
 * Selection goes through GameData, so it has to be made before currentDress is read or the scene
 * changes. Deleting resets the selected record, then shows the lowest slot still filled or leaves
 * when none is.
 */
#include "wardrobe/team/team_ui.h"

#include <string>

#include "core/audio_player.h"
#include "core/game_data.h"
#include "core/language_manager.h"
#include "core/resources_manager.h"
#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui.h"
#include "wardrobe/avatar/boy_dress.h"
#include "wardrobe/avatar/boy_dress_ui.h"
#include "wardrobe/team/team_game.h"

namespace bs {
namespace {

void SetActive(GameObject* go, const char* path, bool on) {
  if (!go) return;
  if (Transform* t = go->transform().Find(path)) t->gameObject()->SetActive(on);
}

}  // namespace

void TeamUI::OnCreate() {
  CommonUI::OnCreate();
  if (Transform* t = transform().Find("choose/mask/Content")) AllmodelTrans = t->gameObject();
  else LogWarning("team: no choose/mask/Content");
  // The page is looked up once and hidden here; the delete handlers later show and hide it through
  // the kept reference.
  if (Transform* t = transform().Find("DeletePage")) deleteTrans = t->gameObject();
  if (deleteTrans) deleteTrans->SetActive(false);
}

GameObject* TeamUI::Slot(int i) const {
  GameObject* list = AllmodelTrans.get();
  Transform* t = list ? list->transform().Find(std::to_string(i)) : nullptr;
  return t ? t->gameObject() : nullptr;
}

void TeamUI::Start() {
  CommonUI::Start();
  // Show the counts as stored now, not as when the scene was built.
  RefreshGold();
  AudioPlayer::Instance().PlayBgMusic("bgm_team");
  if (Transform* g = gameContainer()) gameC = g->gameObject()->GetComponent<TeamGame>();
  const auto& list = GameData::Instance().playerData.data().person();
  // Both bounds matter: three records fill at most slots 0 to 2, and with nine records the last
  // two are not shown. Slots passed over keep the look the scene gave them.
  for (int i = 0; i < kSlots && i < list.size(); ++i) {
    if (!list[i].hasdressed()) continue;
    GameObject* slot = Slot(i);
    if (!slot) continue;
    if (Transform* m = slot->transform().Find("model/boy"))
      if (auto* b = m->gameObject()->GetComponent<BoyDressUI>()) b->ChangeDress(list[i]);
    SetActive(slot, "model", true);
    SetActive(slot, "addBtn", false);
    if (Transform* n = slot->transform().Find("name"))
      if (auto* text = n->gameObject()->GetComponent<Text>()) text->SetText(list[i].boyname());
  }
  if (GameObject* page = deleteTrans.get())
    if (Transform* t = page->transform().Find("txt"))
      if (auto* text = t->gameObject()->GetComponent<Text>()) {
        const LanguageManager& lm = LanguageManager::instance();
        text->SetText(lm.GetTargetStr("deleteInfo"));
        text->font = lm.GetFont();
      }
}

// Climbs from the selected object until it reaches the direct child of the slot list, whose name
// is the slot number. A button at "3/model/boy" climbs through model to "3" and gives 3. The
// result is -1 when nothing is selected, the object lies outside the list, or the name is no
// number.
int TeamUI::PressedSlot() const {
  const EventSystem* es = world().FindService<EventSystem>();
  GameObject* pressed = es ? es->selected() : nullptr;
  for (Transform* t = pressed ? &pressed->transform() : nullptr; t; t = t->parent()) {
    Transform* up = t->parent();
    if (!up || !AllmodelTrans || up->gameObject() != AllmodelTrans.get()) continue;
    try {
      return std::stoi(t->gameObject()->name());
    } catch (const std::exception&) {
      return -1;
    }
  }
  return -1;
}

// The record is selected first because the new avatar is dressed from currentDress. The selection
// stands even when there is no stage to draw on.
void TeamUI::ShowOnStage(int slot) {
  GameData& gd = GameData::Instance();
  gd.GetCurrentDressNum(slot);
  TeamGame* game = gameC.get();
  if (!game) return;
  game->ResetModel();
  if (BoyDress* b = game->boy.get())
    if (gd.currentDress) b->ChangeDress(*gd.currentDress, true);
}

void TeamUI::ModelBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  const int slot = PressedSlot();
  if (slot < 0) return;
  ShowSlot(slot);
}

void TeamUI::ShowSlot(int slot) { ShowOnStage(slot); }

void TeamUI::AddPeopleBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  const int slot = PressedSlot();
  if (slot < 0) return;
  AddPeopleInSlot(slot);
}

// Selects the slot's record and sets isAddPeople before leaving, so both are already in GameData
// when the scene change is requested.
void TeamUI::AddPeopleInSlot(int slot) {
  GameData& gd = GameData::Instance();
  gd.GetCurrentDressNum(slot);
  gd.isAddPeople = true;
  Leave("choosemodel");
}

void TeamUI::Leave(const char* scene) {
  if (ResourcesManager* rm = ResourcesManager::Instance())
    rm->ChangeScene(scene, true, GameData::Instance().isshowADs(true), std::nullopt);
  else
    LogError(std::string("team: no ResourcesManager; cannot open ") + scene);
}

void TeamUI::DressBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  // Stored before the scene change; MakeupBtnClick records the same name.
  GameData::Instance().DressSceneName = "team";
  Leave("dressup");
}

void TeamUI::MakeupBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  GameData::Instance().DressSceneName = "team";
  Leave("makeup");
}

void TeamUI::GroupBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  Leave("photoscene");
}

void TeamUI::QuitBtnClick() {
  CommonUI::QuitBtnClick();
  Leave("choosemodel");
}

void TeamUI::DeleteBtnClick() {
  AudioPlayer::PlaySound("delete");
  if (GameObject* page = deleteTrans.get()) page->SetActive(true);
}

void TeamUI::DeletePageQuitBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  if (GameObject* page = deleteTrans.get()) page->SetActive(false);
}

void TeamUI::DeletePageYesBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  GameData& gd = GameData::Instance();
  auto& list = *gd.playerData.data().mutable_person();
  if (DressData* d = gd.currentDress) {
    const int n = d->dressnum();
    // The record's own dressnum serves as its index in the list, so a number outside the list
    // resets nothing.
    if (n >= 0 && n < list.size()) list[n] = PlayersDataManager::FreshRecord(n);
  }
  // The deleted boy is no record of the band any more.
  gd.UseFreshRecord();
  int lowest = -1;
  // Counting down makes the last hit the lowest filled slot: with 2 and 5 filled, lowest becomes
  // 5, then 2. Empty slots get their add button back and lose model and name on the way.
  for (int i = kSlots - 1; i >= 0; --i) {
    if (i < list.size() && list[i].hasdressed()) {
      lowest = i;
    } else {
      SetActive(Slot(i), "addBtn", true);
      SetActive(Slot(i), "model", false);
      if (GameObject* slot = Slot(i))
        if (Transform* n = slot->transform().Find("name"))
          if (auto* text = n->gameObject()->GetComponent<Text>()) text->SetText("");
    }
  }
  if (GameObject* page = deleteTrans.get()) page->SetActive(false);
  // With no dressed boy left there is nothing to show on the stage, so the screen is left.
  if (lowest < 0) {
    Leave("choosemodel");
    return;
  }
  ShowOnStage(lowest);
}

}  // namespace bs
