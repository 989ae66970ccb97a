/*
 * Drives the makeup screen: MakeupGame holds the boy and dresses him from the current record,
 * while MakeupUI turns picker choices into changes on him. Ordinary choices arrive in Apply by
 * category name, and hair colours arrive in hairColorClick from a picker of their own. Both colour
 * paths end in BoyDress::ChangeColor, which takes no target, so SetcDressType has to name "eyes"
 * or "hair" beforehand. Colour cells have their own advert name and waiting cell, kept apart from
 * those in ItemLocks.
 */
#include "wardrobe/makeup/makeup.h"

#include <charconv>

#include "core/audio_player.h"
#include "core/game_data.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "platform/plugin_manager_ad.h"
#include "wardrobe/avatar/boy_dress.h"
#include "wardrobe/picker/scroll_view.h"

namespace bs {

// The boy is dressed from the record before his animation starts. Without a current record he
// keeps the look he was loaded with.
void MakeupGame::Start() {
  GameContainer::Start();
  BoyDress* b = boy.get();
  if (!b) return;
  if (const DressData* record = GameData::Instance().currentDress) b->ChangeDress(*record, false);
  b->PlayAnimation();
}

void MakeupGame::Update() {
  BoyDress* b = boy.get();
  if (!b) return;
  const Input& in = world().input();
  if (in.KeyDown("W")) b->MoveEyes();
  if (in.KeyDown("A")) b->BlinkEyes();
  if (in.KeyDown("S")) b->BlinksingleEye();
  if (in.KeyDown("D")) b->ShowLaughfacial();
}

void MakeupUI::OnCreate() {
  WardrobeScreen::OnCreate();
  GameObject& me = gameObject();
  Btnhair = me.Find("hairBtn");
  eyeColorTrans = me.Find("eyeColor");
  if (GameObject* hc = me.Find("haircolor")) hairColorScroll = hc->GetComponent<ScrollView>();
  // This picker is found directly under the screen rather than through Picker(), so it is
  // initialised and wired here, with its clicks going to hairColorClick.
  if (ScrollView* hc = hairColorScroll.get()) {
    hc->ManualInit();
    hc->OnItemClicked.Add([this](int item, int previous) { hairColorClick(item, previous); }, AliveToken());
    hc->OnTriggerLock.Add([this](ScrollView* p, int item, int kind) { ColorTriggerLock(p, item, kind); },
                          AliveToken());
  }
  // After TriggerLock, so the advert façade ends up holding the colour advert's name.
  if (ScrollView* eyes = Picker("eyes"))
    eyes->OnTriggerLock.Add([this](ScrollView* p, int item, int kind) { ColorTriggerLock(p, item, kind); },
                            AliveToken());
}

// Boy() returns null until gameC is found here, which is why its callers check the result.
void MakeupUI::Start() {
  WardrobeScreen::Start();
  if (Transform* game = gameContainer()) gameC = game->gameObject()->GetComponent<MakeupGame>();
  StartRoutine(TintColours());
}

BoyDress* MakeupUI::Boy() const {
  MakeupGame* g = gameC.get();
  return g ? g->boy.get() : nullptr;
}

// Eye colours have no price and no stored purchases, so InitializeLock would have nothing to
// restore or label for them. Empty handles are dropped as well.
std::vector<Ref<ScrollView>> MakeupUI::SoldPickers() const {
  std::vector<Ref<ScrollView>> out;
  for (Ref<ScrollView>& p : WardrobeScreen::SoldPickers())
    if (p && p->gameObject().name() != "eyes") out.push_back(p);
  return out;
}

// Waits for the eye picker first, then the hair-colour picker, because cells have no image to tint
// until they are built. A missing or destroyed picker ends its wait at once and is skipped. Cell
// numbers start at 1, and a cell without an entry in the colour map keeps its own colour.
Routine MakeupUI::TintColours() {
  const std::pair<Ref<ScrollView>, const std::map<int, Color>*> pickers[] = {
      {Picker("eyes"), &GameData::Instance().EyeColors}, {hairColorScroll, &GameData::Instance().HairColors}};
  for (const auto& [ref, colours] : pickers) {
    Ref<ScrollView> r = ref;
    auto built = Until([r] { return !r || r->isInitDone; });
    co_await built;
    ScrollView* picker = r.get();
    if (!picker) continue;
    for (int n = 1; n <= picker->itemCount; ++n) {
      ScrollItem* cell = picker->GetItem(n);
      auto c = colours->find(n);
      if (cell && cell->image && c != colours->end()) cell->image->color = c->second;
    }
  }
}

void MakeupUI::MainToggleChanged(const std::string& name, bool isOn) {
  WardrobeScreen::MainToggleChanged(name, isOn);
  // Tested after the base call, so the colour target changes only if the base really made this
  // category the open one.
  if (!isOn || cChooseType != name) return;
  if (name == "eyes" || name == "hair")
    if (BoyDress* boy = Boy()) boy->SetcDressType(name);
}

// Passes the choice to the boy's setter for that category; an unknown category changes nothing.
// Only "eyes" and "hair" also set the colour target.
void MakeupUI::Apply(const std::string& category, int item) {
  BoyDress* boy = Boy();
  if (!boy) return;
  if (category == "face") boy->ChangeFace(item, true);
  else if (category == "eyebrow") boy->ChangeEyebrow(item, true);
  else if (category == "eyes") {
    boy->SetcDressType("eyes");
    boy->ChangeColor(item, true);
  } else if (category == "lip") boy->ChangeLip(item, true);
  else if (category == "nose") boy->ChangeNose(item, true);
  else if (category == "facedecor") boy->ChangeFacedecor(item, true);
  else if (category == "earrings") boy->ChangeEarrings(item, true);
  else if (category == "necklace") boy->ChangeNecklace(item, true);
  else if (category == "hair") {
    boy->ChangeHair(item, true);
    boy->SetcDressType("hair");
    // A new hairstyle shows its first colour.
    if (DressData* record = GameData::Instance().currentDress) record->set_haircolor(1);
    // While the colour picker is open, the hair button takes the place of the delete button.
    // HairBtnClick swaps them back.
    if (GameObject* b = BtnDelete.get()) b->SetActive(false);
    if (GameObject* b = Btnhair.get()) b->SetActive(true);
    if (ScrollView* hc = hairColorScroll.get()) Place(*hc);
    // The hidden marker also tells hairColorClick that no colour has been picked for this
    // hairstyle yet.
    if (GameObject* tip = hairColorTip.get()) tip->SetActive(false);
  }
}

void MakeupUI::hairColorClick(int item, int previous) {
  GameData::Instance().PlayDressSound();
  if (ScrollView* hc = hairColorScroll.get()) {
    // A new hairstyle hid the marker; the cell it sat under is no longer the colour worn.
    hairColorTip = MoveMarker(*hc, item, hairColorTip && hairColorTip->activeSelf() ? previous : 0);
  }
  if (BoyDress* boy = Boy()) {
    // The eyes may have been the last colour target, so it is set again before the colour changes.
    boy->SetcDressType("hair");
    boy->ChangeColor(item, true);
  }
}

void MakeupUI::HairBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  if (GameObject* b = Btnhair.get()) b->SetActive(false);
  if (ScrollView* hc = hairColorScroll.get()) hc->gameObject().SetActive(false);
  if (GameObject* b = BtnDelete.get()) b->SetActive(true);
}

// The whole name must be a number: "3" gives colour 3, while "3a" and an empty name are logged and
// ignored. The colour lands on whichever target SetcDressType named last, for hair and eye toggles
// alike.
void MakeupUI::ColorToggle(const std::string& name, bool isOn) {
  if (!isOn) return;
  int c = 0;
  const auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), c);
  if (err != std::errc() || end != name.data() + name.size()) {
    LogWarning("makeup: colour toggle \"" + name + "\" is not a number");
    return;
  }
  if (BoyDress* boy = Boy()) boy->ChangeColor(c, true);
}

void MakeupUI::HairColorChanged(const std::string& name, bool isOn) { ColorToggle(name, isOn); }
void MakeupUI::EyeColorChanged(const std::string& name, bool isOn) { ColorToggle(name, isOn); }

void MakeupUI::TriggerLock(ScrollView* picker, int item, int kind) {
  if (picker && picker->gameObject().name() == "eyes") {
    // Eye colours are never sold: every lock kind asks for an advert.
    WardrobeScreen::TriggerLock(picker, item, int(LockKind::Advert));
    return;
  }
  WardrobeScreen::TriggerLock(picker, item, kind);
}

// Remembers the picker as well as the cell, so the reward reaches the right one of the two colour
// pickers.
void MakeupUI::ColorTriggerLock(ScrollView* picker, int item, int /*kind*/) {
  colorLockAD_ = item;
  colorScroll = picker;
  if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->ShowRewardAD(kColorAdvert, true);
}

// The advert name decides who owns the reward: colour adverts end here and all others go to the
// base. The waiting cell is reset to -1 so that one advert opens one cell, and nothing is stored.
void MakeupUI::ADReward(const std::string& name) {
  if (name == kColorAdvert) {
    if (ScrollView* p = colorScroll.get(); p && colorLockAD_ > 0) p->UnLock(colorLockAD_);
    colorLockAD_ = -1;
    return;
  }
  WardrobeScreen::ADReward(name);
}

void RegisterMakeupComponents() {
  // Comes first because MakeupUI's handlers name WardrobeScreen as their base below.
  RegisterWardrobeScreen();
  auto& reg = ComponentRegistry::Get();
  reg.RegisterDerived<MakeupGame, GameContainer>(Fields<MakeupGame>().Reference("boy", &MakeupGame::boy));
  reg.RegisterDerived<MakeupUI, CommonUI>();
  auto& h = HandlerRegistry::Get();
  h.SetBase(MakeupUI::kTypeName, WardrobeScreen::kTypeName);
  BS_HANDLER(MakeupUI, HairBtnClick);
  BS_HANDLER(MakeupUI, HairColorChanged);
  BS_HANDLER(MakeupUI, EyeColorChanged);
  BS_HANDLER(MakeupUI, hairColorClick);
  BS_HANDLER(MakeupUI, ColorTriggerLock);
}

}  // namespace bs
