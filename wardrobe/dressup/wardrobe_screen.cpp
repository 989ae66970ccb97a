/*
 * Runs the shared flow of the wardrobe screens: a row of category toggles opens one picker, a
 * click in it dresses the boy and moves a marker, and the page button returns to the row. OnCreate
 * wires the pickers to DressClicked and TriggerLock; derived screens supply the boy, the picker
 * position and Apply. cChooseType carries the chosen category from the toggle to the later clicks,
 * and tipTrans the marker last placed. Locked items and advert rewards are handed to the ItemLocks
 * object, which has to exist before either can arrive.
 */
#include "wardrobe/dressup/wardrobe_screen.h"

#include "core/audio_player.h"
#include "core/game_data.h"
#include "core/resources_manager.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui.h"
#include "platform/plugin_manager_ad.h"
#include "wardrobe/avatar/boy_dress.h"
#include "wardrobe/picker/scroll_view.h"

namespace bs {

void WardrobeScreen::OnCreate() {
  CommonUI::OnCreate();
  GameObject& me = gameObject();
  chooseTrans = me.Find("choose");
  mainToggleTrans = me.Find("mainToggle");
  BtnPage = me.Find("PageBtn");
  BtnDelete = me.Find("DeleteBtn");
  NextBtn = me.Find("SaveBtn");
  if (!chooseTrans || !mainToggleTrans) LogWarning(std::string(TypeName()) + ": no \"choose\" or \"mainToggle\"");
  Ref<WardrobeScreen> self(this);
  // Built before the pickers are connected, because TriggerLock uses locks_ without a test. The
  // function passed in asks for the open picker at the time of need and gives null once the screen
  // is gone.
  locks_ = std::make_unique<ItemLocks>(*this, kWardrobeStems, kAdvertName, ItemLocks::WardrobePrice,
                                       [self] { return self ? self->OpenPicker() : nullptr; });
  if (GameObject* choose = chooseTrans.get())
    for (int i = 0; i < choose->transform().childCount(); ++i) {
      ScrollView* picker = choose->transform().GetChild(i)->gameObject()->GetComponent<ScrollView>();
      // Children of "choose" without a ScrollView are passed over, here and in SoldPickers.
      if (!picker) continue;
      picker->ManualInit();
      picker->OnItemClicked.Add([this](int item, int previous) { DressClicked(item, previous); }, AliveToken());
      picker->OnTriggerLock.Add([this](ScrollView* p, int item, int kind) { TriggerLock(p, item, kind); },
                                AliveToken());
    }
}

void WardrobeScreen::Start() {
  CommonUI::Start();
  AudioPlayer::Instance().PlayBgMusic("bgm_dress");
  if (GameObject* next = NextBtn.get()) next->SetActive(false);
  // Kept in a member so that OnDestroy can stop it if the screen closes before the delay is over.
  seq = tween::NewSequence(world(), &gameObject());
  // The next button is hidden above and appears after kSaveDelay; the pulsing starts with it, not
  // earlier.
  seq.AppendInterval(kSaveDelay).AppendCallback([this] {
    if (GameObject* next = NextBtn.get()) next->SetActive(true);
    StartRoutine(Pulse());
  });
  StartRoutine(locks_->InitializeLock(SoldPickers()));
  if (PluginManagerAD* ads = PluginManagerAD::Instance()) {
    rewardListener_ = ads->OnRewardRewarded.Add([this](const std::string& name) { ADReward(name); }, AliveToken());
    // Remembers that rewardListener_ holds a real subscription, so OnDestroy does not try to
    // remove one that was never made.
    listening_ = true;
  }
  const DressData* record = GameData::Instance().currentDress;
  // A boy without an outfit gets no quit button: his way on is the next button, which leads to
  // NextSceneForNewBoy. A missing record hides it too.
  if (GameObject* quit = gameObject().Find("QuitBtn")) quit->SetActive(record && record->hasdressed());
}

void WardrobeScreen::OnDestroy() {
  seq.Kill();
  // The instance is asked for again because the advert manager may already be gone when the screen
  // closes.
  if (listening_)
    if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->OnRewardRewarded.Remove(rewardListener_);
  listening_ = false;
  CommonUI::OnDestroy();
}

// The loop has no end of its own: after the first wait it pulses the button again every
// kPulseEvery seconds.
Routine WardrobeScreen::Pulse() {
  co_await Wait(kFirstPulse);
  for (;;) {
    ScaleNextBtn();
    co_await Wait(kPulseEvery);
  }
}

void WardrobeScreen::ScaleNextBtn() {
  GameObject* next = NextBtn.get();
  if (!next) return;
  // Back to full size first, so a pulse that was cut short does not become the base of the next
  // one.
  next->transform().setLocalScale({1, 1, 1});
  // Four yoyo loops of half a second take 2 s, from 1 to 1.1 and back twice, and end at the normal
  // size.
  tween::ScaleTo(next->transform(), 1.1f, 0.5f).SetLoops(4, LoopType::Yoyo);
}

// Returns Refs, as the list goes to a routine that can still be running when a picker is
// destroyed.
std::vector<Ref<ScrollView>> WardrobeScreen::SoldPickers() const {
  std::vector<Ref<ScrollView>> out;
  if (GameObject* choose = chooseTrans.get())
    for (int i = 0; i < choose->transform().childCount(); ++i)
      if (ScrollView* p = choose->transform().GetChild(i)->gameObject()->GetComponent<ScrollView>()) out.push_back(p);
  return out;
}

ScrollView* WardrobeScreen::Picker(const std::string& name) const {
  GameObject* choose = chooseTrans.get();
  if (!choose || name.empty()) return nullptr;
  for (int i = 0; i < choose->transform().childCount(); ++i) {
    GameObject* child = choose->transform().GetChild(i)->gameObject();
    // The first child with this name decides the result: if it has no ScrollView the answer is
    // null, and later children are not tried.
    if (child->name() == name) return child->GetComponent<ScrollView>();
  }
  return nullptr;
}

void WardrobeScreen::Place(ScrollView& picker) const {
  if (auto* rect = picker.gameObject().GetComponent<RectTransform>()) rect->anchoredPosition = PickerPosition();
  picker.gameObject().SetActive(true);
}

void WardrobeScreen::MainToggleChanged(const std::string& name, bool isOn) {
  // Toggles also report being switched off; only switching on opens a picker.
  if (!isOn) return;
  // Looked up before anything is changed, so an unknown name leaves the toggle row on screen and
  // the last category in force.
  ScrollView* picker = Picker(name);
  if (!picker) {
    LogWarning(std::string(TypeName()) + ": no picker \"" + name + "\"");
    return;
  }
  Place(*picker);
  if (GameObject* row = mainToggleTrans.get()) row->SetActive(false);
  // From here on the toggle's name is the category that DressClicked hands to Apply and
  // DeletebtnClick to SetNormalDress.
  cChooseType = name;
  if (GameObject* b = BtnPage.get()) b->SetActive(true);
  if (GameObject* b = BtnDelete.get()) b->SetActive(true);
}

// Reverses what MainToggleChanged showed: the picker and the two buttons go, the row comes back.
// Clothes already put on stay as they are.
void WardrobeScreen::PageBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  if (ScrollView* open = OpenPicker()) open->gameObject().SetActive(false);
  if (GameObject* row = mainToggleTrans.get()) {
    row->SetActive(true);
    // The toggles open pickers like buttons: none stays on, so the next tap opens again.
    for (int i = 0; i < row->transform().childCount(); ++i)
      if (auto* t = row->transform().GetChild(i)->gameObject()->GetComponent<Toggle>()) t->SetIsOnWithoutNotify(false);
  }
  if (GameObject* b = BtnPage.get()) b->SetActive(false);
  if (GameObject* b = BtnDelete.get()) b->SetActive(false);
}

// A picker has one marker that travels between its cells. Going from item 3 to item 5, it is found
// under cell 3 and hung under cell 5; with no earlier choice it is taken from the picker itself.
// If the new cell does not exist, the marker is returned where it was.
GameObject* WardrobeScreen::MoveMarker(ScrollView& picker, int item, int previous) {
  GameObject* marker = nullptr;
  // Zero and negative numbers mean no earlier choice; DeletebtnClick sets lastItem to -1 for this.
  if (previous <= 0) {
    marker = picker.gameObject().Find("tip");
  } else if (ScrollItem* old = picker.GetItem(previous)) {
    marker = old->gameObject().Find("tip");
  }
  // A marker taken away by the delete button went back to the picker.
  if (!marker) marker = picker.gameObject().Find("tip");
  ScrollItem* cell = picker.GetItem(item);
  if (!marker || !cell) return marker;
  // The parent changes without keeping the world position, and the anchored position is then
  // zeroed, so the marker sits at its anchor in the new cell.
  marker->transform().SetParent(&cell->transform(), false);
  if (auto* rect = marker->GetComponent<RectTransform>()) rect->anchoredPosition = {0, 0};
  // The delete button may have hidden the marker, so it is shown again at each choice.
  marker->SetActive(true);
  return marker;
}

void WardrobeScreen::DressClicked(int item, int previous) {
  GameData::Instance().PlayDressSound();
  // The marker is remembered so that the delete button can find it without knowing which cell
  // holds it.
  if (ScrollView* open = OpenPicker()) tipTrans = MoveMarker(*open, item, previous);
  Apply(cChooseType, item);
}

void WardrobeScreen::DeletebtnClick() {
  AudioPlayer::PlayUIButtonSound();
  if (BoyDress* boy = Boy()) boy->SetNormalDress(cChooseType);
  // Hidden before it goes back to the picker; MoveMarker shows it again at the next choice.
  if (GameObject* tip = tipTrans.get()) tip->SetActive(false);
  // Nothing is chosen now: the next choice starts from the picker's own marker.
  if (ScrollView* open = OpenPicker()) {
    if (GameObject* tip = tipTrans.get()) tip->transform().SetParent(&open->transform(), false);
    open->lastItem = -1;
  }
  tipTrans = nullptr;
}

void WardrobeScreen::TriggerLock(ScrollView* picker, int item, int kind) { locks_->TriggerLock(picker, item, kind); }

void WardrobeScreen::ADReward(const std::string& name) { locks_->ADReward(name); }

void WardrobeScreen::Leave(const std::string& scene) {
  if (ResourcesManager* rm = ResourcesManager::Instance())
    rm->ChangeScene(scene, true, GameData::Instance().isshowADs(true), std::nullopt);
}

void WardrobeScreen::NextBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  const DressData* record = GameData::Instance().currentDress;
  // A boy with an outfit returns to the scene noted in DressSceneName; a new one goes to the scene
  // the derived screen names, which is "battle" for dress-up.
  Leave(record && record->hasdressed() ? GameData::Instance().DressSceneName : NextSceneForNewBoy());
}

void WardrobeScreen::QuitBtnClick() {
  CommonUI::QuitBtnClick();
  Leave(GameData::Instance().DressSceneName);
}

void RegisterWardrobeScreen() {
  // The base handlers go in first, and the SetBase call below links this screen to them, so
  // buttons such as home need no entry here.
  RegisterCommonUiComponents();
  auto& h = HandlerRegistry::Get();
  h.SetBase(WardrobeScreen::kTypeName, CommonUI::kTypeName);
  BS_HANDLER(WardrobeScreen, MainToggleChanged);
  BS_HANDLER(WardrobeScreen, PageBtnClick);
  BS_HANDLER(WardrobeScreen, DeletebtnClick);
  BS_HANDLER(WardrobeScreen, NextBtnClick);
  BS_HANDLER(WardrobeScreen, QuitBtnClick);
  BS_HANDLER(WardrobeScreen, DressClicked);
  BS_HANDLER(WardrobeScreen, TriggerLock);
  BS_HANDLER(WardrobeScreen, ADReward);
  BS_HANDLER(WardrobeScreen, ScaleNextBtn);
}

}  // namespace bs
