/*
 * Drives the hub screen: pays out what is due on arrival, switches between the boys and sends the
 * player to the other scenes. Start saves the player data, finds the game side, and opens the
 * daily bonus page and the reward page of a finished job. Gains reach GameData first; the flying
 * icons and RefreshGold then bring the counter bar into line. The scene buttons funnel into Leave,
 * and the dress and makeup buttons first note in GameData where to come back to.
 */
#include "wardrobe/choosemodel/choose_model_ui.h"

#include "core/audio_player.h"
#include "core/game_data.h"
#include "core/resources_manager.h"
#include "core/schedule_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui.h"
#include "menus/pay_pages.h"
#include "menus/ui_dailybonus.h"
#include "menus/ui_manager.h"
#include "wardrobe/avatar/boy_dress.h"
#include "wardrobe/choosemodel/choose_model_game.h"

namespace bs {

bool ChooseModelUI::DailyBonusDue() {
  const std::string stored = Prefs::Shared().GetString("dailybonusTime");
  if (stored.empty()) return true;
  // Unreadable counts as due: the page itself starts such a ladder again.
  const auto days = UI_dailybonus::WholeDaysSince(stored);
  // An empty optional and a count of one or more both give true; a stored time that is zero whole
  // days old gives false.
  return !days || *days >= 1;
}

void ChooseModelUI::Start() {
  CommonUI::Start();
  AudioPlayer::Instance().PlayBgMusic("bgm_ui");
  GameData& gd = GameData::Instance();
  // Every visit of the hub keeps the looks edited since the last one.
  gd.playerData.SaveData();
  // Both references stay empty when there is no game container, so RefreshBtnClick tests them
  // before use.
  if (Transform* game = gameContainer()) {
    gameC = game->gameObject()->GetComponent<ChooseModelGame>();
    peopleTrans = game->gameObject()->Find("people");
  }

  if (DailyBonusDue()) ShowDailyBonus();
  // HomeBtnClick raises gameFinish before it changes to this scene; ShowJobReward lowers it again,
  // so one finished job opens one reward page.
  if (gd.gameFinish) ShowJobReward();

  // Counts the boys that already have an outfit. With two dressed records the switch button stays,
  // with one or none it is hidden.
  int dressed = 0;
  for (const DressData& d : gd.playerData.data().person())
    if (d.hasdressed()) ++dressed;
  // No other boy to switch to (none at all on the first start).
  if (dressed <= 1)
    if (GameObject* b = gameObject().Find("allBtn/RefreshBtn")) b->SetActive(false);
}

void ChooseModelUI::ShowDailyBonus() {
  GameObject* page = UIManager::Instance().ShowDaily(PageParent());
  auto* daily = page ? page->GetComponent<UI_dailybonus>() : nullptr;
  if (!daily) {
    LogWarning("choosemodel: the daily bonus page did not open");
    return;
  }
  // The page may call back after this screen is gone, so the callback holds a Ref instead of a
  // bare pointer. The gold is added in either case; just the icons and the counters need the
  // screen.
  Ref<ChooseModelUI> self(this);
  daily->ReceiveAction = [self](int gold) {
    ChooseModelUI* ui = self.get();
    GameData::Instance().ChangeGoldNum(gold);
    if (!ui) return;
    ui->GenerateGold();
    ui->RefreshGold();
  };
}

void ChooseModelUI::HideAllBtn() {
  if (GameObject* lock = gameObject().Find("lock")) lock->SetActive(true);
}

// Fetches the next record at once, but changes the clothes only when the stage has sunk to
// kStageOutY, so the swap happens out of sight. The whole run takes 0.5 s down, 0.5 s up and two
// bounce halves of 0.3 s, 1.6 s in all.
void ChooseModelUI::RefreshBtnClick() {
  // A second call during the run would start another sequence on the same stage and take a bounced
  // scale as the resting one.
  if (switching_) return;
  AudioPlayer::PlaySound("change");
  GameData& gd = GameData::Instance();
  gd.GetNextDressData();
  UIManager::Instance().ShowParticle3D(nullptr, 0, 0, 0, ChooseModelGame::kSparkle);
  GameObject* btn = gameObject().Find("allBtn/RefreshBtn");
  Button* button = btn ? btn->GetComponent<Button>() : nullptr;
  auto setEnabled = [](Button* b, bool on) {
    if (b) b->interactable = on;
  };
  GameObject* stage = peopleTrans.get();
  ChooseModelGame* game = gameC.get();
  // With no stage to move, the clothes change on the spot. switching_ has not been set yet, so the
  // button stays usable.
  if (!stage) {
    if (game && game->boy && gd.currentDress) game->boy->ChangeDress(*gd.currentDress, false);
    return;
  }
  switching_ = true;
  setEnabled(button, false);
  Transform* t = &stage->transform();
  // Read before any tween starts: the bounce is built from the resting scale and has to end on it.
  const Vec3 scale = t->localScale();
  Ref<Button> buttonRef(button);
  SequenceHandle s = world().Service<TweenManager>().Sequence(stage);
  s.Append(TweenLocalPositionY(*t, kStageOutY, kStageMoveSeconds));
  // currentDress is read again here, when the stage is down, and not carried over from the click.
  s.AppendCallback([this] {
    GameData& data = GameData::Instance();
    if (ChooseModelGame* g = gameC.get(); g && g->boy && data.currentDress)
      g->boy->ChangeDress(*data.currentDress, false);
  });
  s.Append(TweenLocalPositionY(*t, kStageHomeY, kStageMoveSeconds));
  // Two yoyo loops go out and back: a y scale of 1 rises to 1.02 and returns to 1, while x and z
  // keep their values.
  s.Append(TweenScale(*t, {scale.x, scale.y * kStageBounceScale, scale.z}, kStageBounceSeconds)
               .SetLoops(2, LoopType::Yoyo));
  // Runs last, so clicks are taken again only after the bounce. The button is held by Ref because
  // it may be gone by then.
  s.AppendCallback([this, buttonRef] {
    switching_ = false;
    if (Button* b = buttonRef.get()) b->interactable = true;
  });
}

void ChooseModelUI::Leave(const std::string& scene) {
  if (ResourcesManager* rm = ResourcesManager::Instance())
    rm->ChangeScene(scene, true, GameData::Instance().isshowADs(false));
  else
    LogError("choosemodel: no ResourcesManager; cannot open " + scene);
}

void ChooseModelUI::JourneyBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  Leave("journey");
}

void ChooseModelUI::TeamBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  Leave("team");
}

void ChooseModelUI::DressBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  // WardrobeScreen reads this name when its quit button is used, and when its next button is used
  // for a boy who is already dressed, so it must be set before leaving.
  GameData::Instance().DressSceneName = "choosemodel";
  Leave("dressup");
}

void ChooseModelUI::MakeupBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  GameData::Instance().DressSceneName = "choosemodel";
  Leave("makeup");
}

void ChooseModelUI::PhotoBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  UIManager::Instance().ShowPhotoPage(PageParent());
}

void ChooseModelUI::ADBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  ADPageUI* page = UIManager::Instance().ShowADPage(PageParent());
  if (!page) return;
  Ref<ChooseModelUI> self(this);
  page->onADPageClosed = [self](int hearts) {
    // A page closed with zero hearts changes no count and starts no icons.
    if (hearts == 0) return;
    GameData::Instance().ChangeHeartNum(hearts);
    if (ChooseModelUI* ui = self.get()) {
      ui->GenerateHeart();
      ui->RefreshGold();
    }
  };
}

void ChooseModelUI::SignBtnClick() { AudioPlayer::PlayUIButtonSound(); }

void ChooseModelUI::QuitBtnClick() {
  // The base method plays the button sound, so it is not played again here.
  CommonUI::QuitBtnClick();
  Leave("start");
}

void ChooseModelUI::OnDestroy() {
  ScheduleManager::UnScheduleAll();
  CommonUI::OnDestroy();
}

}  // namespace bs
