/*
 * Shows the current boy on the stage, or lets the player pick a new one from four random
 * candidates. For a new boy, Start waits, opens the panel, and RefreshModel draws the candidates
 * and starts a timed reveal; after the last card come the advert button and then the confirm
 * button. The drawn numbers sit in three lists indexed by card, and the marker's parent card is
 * the only note of the pick. A reward with the right name runs the draw again, while confirming
 * copies the picked entries into the record and changes scene.
 */
#include "wardrobe/choosemodel/choose_model_game.h"

#include "core/audio_player.h"
#include "core/game_data.h"
#include "core/resources_manager.h"
#include "core/sprite_touch.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "menus/ui_manager.h"
#include "platform/plugin_manager_ad.h"
#include "wardrobe/avatar/boy_dress.h"

namespace bs {
namespace {

void Show(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// Draws one number of `pool` and takes it out, so no two candidates share it.
int TakeFrom(std::vector<int>& pool) {
  const int i = Random::Range(0, static_cast<int>(pool.size()));
  const int n = pool[i];
  pool.erase(pool.begin() + i);
  return n;
}

}  // namespace

std::vector<int> ChooseModelGame::EyePool() {
  std::vector<int> p;
  for (int i = 1; i <= 15; ++i) p.push_back(i);
  return p;
}

// The smaller of the two pools drawn without putting back: with nine faces, kCandidates cannot go
// above 9.
std::vector<int> ChooseModelGame::FacePool() {
  std::vector<int> p;
  for (int i = 1; i <= 9; ++i) p.push_back(i);
  return p;
}

// Not used up by a draw, so several candidates may have the same hair.
std::vector<int> ChooseModelGame::HairPool() { return {4, 6, 8, 12}; }

// Cards are named by their index, and ChooseYesBtnClick turns that name back into the index.
// Renaming a card breaks both.
GameObject* ChooseModelGame::Card(int i) const {
  return chooseModel ? chooseModel->Find(std::to_string(i)) : nullptr;
}

void ChooseModelGame::OnCreate() {
  GameContainer::OnCreate();
  chooseModel = gameObject().Find("choosemodel");
  // Looked up once, in its template place under card 0; later taps move it to other cards, where
  // this path would no longer find it.
  chooseTip = gameObject().Find("choosemodel/0/chooseTip");
  if (GameObject* b = gameObject().Find("people/boy")) boy = b->GetComponent<BoyDress>();
  allboys.clear();
  for (int i = 0; i < kCandidates; ++i) {
    GameObject* c = Card(i);
    GameObject* b = c ? c->Find("boy") : nullptr;
    // A card without a boy still adds an empty entry, so allboys[i] stays in step with card i.
    allboys.push_back(b ? Ref<BoyDress>(b->GetComponent<BoyDress>()) : Ref<BoyDress>());
  }
  // Taken before any pulse has run, so it is the true resting scale.
  if (GameObject* ad = chooseModel ? chooseModel->Find("ADBtn") : nullptr) adScale_ = ad->transform().localScale();
  if (!chooseModel || !chooseTip || !boy) LogWarning("choosemodel: the template lacks the panel, the marker or the boy");
}

void ChooseModelGame::Start() {
  GameContainer::Start();
  if (Transform* ui = uiContainer()) gameUI = ui->gameObject()->GetComponent<UIContainer>();
  Show(chooseModel.get(), false);

  GameData& gd = GameData::Instance();
  bool newBoy = false;
  if (gd.isAddPeople) {
    // The team screen asked for another boy.
    gd.isAddPeople = false;
    newBoy = true;
  } else if (gd.GetFirstDress()) {
    if (boy && gd.currentDress) {
      boy->ChangeDress(*gd.currentDress, false);
      boy->PlayAnimation();
    }
  } else {
    // First start: the first record becomes the new boy.
    gd.GetCurrentDressNum(-1);
    newBoy = true;
  }
  if (newBoy) {
    // The UI side blocks its buttons while a new boy is chosen.
    if (gameUI) SendMessage(gameUI->gameObject(), "HideAllBtn");
    if (boy) boy->gameObject().SetActive(false);
    // The wait belongs to this component's `seq`, which OnDestroy kills, so the panel cannot open
    // on a scene already left.
    seq = world().Service<TweenManager>().Sequence(this);
    seq.AppendInterval(kOpenDelay).AppendCallback([this] { OpenCandidatePanel(); });
  }

  if (PluginManagerAD* ads = PluginManagerAD::Instance()) {
    // The id is kept so that OnDestroy can remove exactly this listener.
    rewardId_ = ads->OnRewardRewarded.Add([this](const std::string& name) { ADReward(name); }, AliveToken());
    listening_ = true;
  }
}

void ChooseModelGame::OpenCandidatePanel() {
  AudioPlayer::PlaySound("pop");
  Show(chooseModel.get(), true);
  RefreshModel();
}

void ChooseModelGame::RefreshModel() {
  chooseEyes.clear();
  chooseFace.clear();
  chooseHair.clear();
  // Fresh pools for each draw: the four differ from one another, but a redraw may bring back eyes
  // or faces seen before.
  std::vector<int> eyes = EyePool(), faces = FacePool();
  const std::vector<int> hairs = HairPool();
  if (chooseModel) {
    Show(chooseModel->Find("ADBtn"), false);
    Show(chooseModel->Find("YesBtn"), false);
  }
  // The faces change under the marker: nothing is picked any more.
  Show(chooseTip.get(), false);
  pulse_.Kill();
  // A pulse killed halfway leaves the button enlarged, so its resting scale is put back.
  if (GameObject* ad = chooseModel ? chooseModel->Find("ADBtn") : nullptr) ad->transform().setLocalScale(adScale_);

  for (int i = 0; i < kCandidates; ++i) {
    GameObject* card = Card(i);
    if (card) {
      auto* mask = card->GetComponent<SpriteMask>();
      auto* frame = card->GetComponent<SpriteRenderer>();
      if (mask && frame) mask->frontSortingLayer = frame->sortingLayer;
    }
    const int eye = TakeFrom(eyes), face = TakeFrom(faces);
    const int hair = hairs[Random::Range(0, static_cast<int>(hairs.size()))];
    if (BoyDress* b = i < static_cast<int>(allboys.size()) ? allboys[i].get() : nullptr) {
      b->ChangeEye(eye, false);
      b->ChangeFace(face, false);
      // Saved: the record holds the last candidate's hair until a choice is made.
      b->ChangeHair(hair, true);
    }
    // Stored even when the card has no boy, so that entry i still belongs to card i.
    chooseEyes.push_back(eye);
    chooseFace.push_back(face);
    chooseHair.push_back(hair);
    Show(card, false);
  }

  revealed_ = 0;
  // A reveal still running from the last draw would also count up revealed_ and show the new cards
  // too early.
  chooseSeq.Kill();
  chooseSeq = world().Service<TweenManager>().Sequence(this);
  chooseSeq.AppendInterval(kRevealStep).AppendCallback([this] { RevealNext(); });
  // One loop is a wait and one reveal, so the four cards appear 1, 2, 3 and 4 s after the draw.
  chooseSeq.SetLoops(kCandidates, LoopType::Restart);
}

void ChooseModelGame::RevealNext() {
  if (revealed_ >= kCandidates) return;
  AudioPlayer::PlaySound("card");
  Show(Card(revealed_), true);
  UIManager::Instance().ShowParticle3D(nullptr, 0, 0, 0, kSparkle);
  // Counts up first: the fourth call takes revealed_ from 3 to 4 and goes on to the buttons.
  if (++revealed_ < kCandidates) return;
  GameObject* ad = chooseModel ? chooseModel->Find("ADBtn") : nullptr;
  // Without the advert button there is no pulse to wait for, and the panel would stay without a
  // confirm button.
  if (!ad) {
    ShowYes();
    return;
  }
  ad->SetActive(true);
  // Scaled from the stored resting scale, so repeated pulses do not add up. Four legs of 0.5 s
  // take 2 s, and the even number ends back at the resting scale.
  pulse_ = TweenScale(ad->transform(), adScale_ * kPulseScale, kPulseSeconds);
  pulse_.SetLoops(kPulses, LoopType::Yoyo).OnComplete([this] { ShowYes(); });
}

void ChooseModelGame::ShowYes() {
  if (chooseModel) Show(chooseModel->Find("YesBtn"), true);
}

void ChooseModelGame::ChooseSpriteClick(SpriteTouch* touch) {
  if (!touch || !chooseTip) return;
  const Vec3 p = touch->transform().position();
  UIManager::Instance().ShowParticle3D(nullptr, p.x, p.y - 1, p.z, kHeart);
  // The new parent is the choice itself, since ChooseYesBtnClick reads the card from it. The zero
  // position then puts the marker on the card's origin.
  chooseTip->transform().SetParent(&touch->transform(), false);
  chooseTip->transform().setLocalPosition({0, 0, 0});
  chooseTip->SetActive(true);
}

void ChooseModelGame::ChooseADBtnClick(SpriteTouch*) {
  // Nothing is drawn here; the new faces come from ADReward once the reward is reported.
  if (PluginManagerAD* ads = PluginManagerAD::Instance())
    ads->ShowRewardAD(ADStr, true);
  else
    LogWarning("choosemodel: no advertising façade; no other faces");
}

void ChooseModelGame::ADReward(const std::string& name) {
  // The event carries the reward's name, so rewards for other offers must not change the faces.
  if (name == ADStr) RefreshModel();
}

void ChooseModelGame::ChooseYesBtnClick(SpriteTouch*) {
  // RefreshModel hides the marker, so confirming does nothing until a card of the current draw is
  // tapped.
  if (!chooseTip || !chooseTip->activeSelf()) return;
  Transform* card = chooseTip->transform().parent();
  if (!card) return;
  int i = -1;
  try {
    i = std::stoi(card->gameObject()->name());
  } catch (const std::exception&) {
    i = -1;
  }
  if (i < 0 || i >= static_cast<int>(chooseEyes.size())) {
    LogWarning("choosemodel: the marker sits on no candidate");
    return;
  }
  GameData& gd = GameData::Instance();
  if (!gd.currentDress) return;
  gd.currentDress->set_eyenum(chooseEyes[i]);
  gd.currentDress->set_facenum(chooseFace[i]);
  // Replaces the last candidate's hair, which RefreshModel had saved into this record.
  gd.currentDress->set_hairnum(chooseHair[i]);
  if (ResourcesManager* rm = ResourcesManager::Instance())
    rm->ChangeScene("makeup", true, gd.isshowADs(false));
  else
    LogError("choosemodel: no ResourcesManager; cannot open makeup");
}

void ChooseModelGame::OnDestroy() {
  // The callbacks of all three capture `this`, so they end before the component goes.
  seq.Kill();
  chooseSeq.Kill();
  pulse_.Kill();
  if (listening_)
    if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->OnRewardRewarded.Remove(rewardId_);
  listening_ = false;
  GameContainer::OnDestroy();
}

}  // namespace bs
