/*
 * Runs the track side of the duel: a coroutine sends out copied hearts on a fixed beat, each
 * slides through the check zone on a tween, and a tap becomes a sound, a word, a score change on
 * BattleUI and a burst of reward hearts. BattleUI calls BeginGame and GameEnd around the stream,
 * and ShowTipHeart before it when the tutorial is shown. Tapping that tutorial heart raises
 * onGameBegin, which BattleUI answers by starting the duel. Tween callbacks hold the copies
 * through Ref, because a copy may be gone before its tween ends.
 */
#include "jobs/battle/battle_game.h"

#include <algorithm>

#include "core/audio_player.h"
#include "core/game_data.h"
#include "core/resources_searcher.h"
#include "core/sprite_touch.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/tween/transform_tweens.h"
#include "jobs/battle/battle_ui.h"
#include "jobs/battle/heart_collider.h"
#include "menus/ui_manager.h"
#include "wardrobe/avatar/boy_dress.h"

namespace bs {
namespace {

// Four hearts and two broken ones: six draws from a full bag give exactly this mix, in random
// order.
const std::vector<int> kFullBag = {1, 1, 1, 1, 0, 0};
constexpr const char* kTipHeart = "HeartTip";
constexpr const char* kBoomStar = "Particle/Prefab/boomstar";

// A missing child is logged and comes back as null; CopyOnTrack accepts that null and makes no
// copy.
GameObject* Child(GameObject& root, const char* path) {
  Transform* t = root.transform().Find(path);
  if (!t) LogWarning(std::string("battle: no ") + path);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

void BattleGame::OnCreate() {
  GameContainer::OnCreate();
  if (heartType.empty()) heartType = kFullBag;
  perfectTrans = Child(gameObject(), "gamebg/words/perfect");
  goodTrans = Child(gameObject(), "gamebg/words/good");
  missTrans = Child(gameObject(), "gamebg/words/miss");
  checkTrans = Child(gameObject(), "gamebg/check");
  heartTrans = Child(gameObject(), "gamebg/check/like");
  breakTrans = Child(gameObject(), "gamebg/check/dislike");
  rewardHearts = Child(gameObject(), "RewardHeart");
}

void BattleGame::Start() {
  GameContainer::Start();
  if (Transform* ui = uiContainer()) gameUI = ui->gameObject()->GetComponent<BattleUI>();
  if (BoyDress* b = boy.get()) {
    if (DressData* d = GameData::Instance().currentDress) b->ChangeDress(*d, true);
    b->PlayAnimation();
  }
  // The bar's position is read once here, so reward hearts fly to where it stood at the start.
  if (BattleUI* ui = gameUI.get())
    if (Transform* bar = ui->transform().Find("player")) tempPos = bar->position();
}

// The scene object supplies only its name, and the copy is made from the template found under that
// name. The result is null if the original, parent, template or instance is missing, so callers
// must check it.
GameObject* BattleGame::CopyOnTrack(GameObject* original, Transform* parent) {
  if (!original || !parent) return nullptr;
  // The scene's pieces are instances of the bundle's templates of the same name.
  TemplateRef tmpl = ResourecesSearcher::Instance().GetObject(original->name());
  if (!tmpl) return nullptr;
  GameObject* copy = Instantiate(world(), tmpl, parent);
  if (!copy) return nullptr;
  copy->SetActive(true);
  copy->transform().setLocalScale({1, 1, 1});
  return copy;
}

void BattleGame::ShowTipHeart() {
  GameObject* tip = CopyOnTrack(heartTrans.get(), checkTrans ? &checkTrans->transform() : nullptr);
  if (!tip) return;
  tip->setName(kTipHeart);
  tip->transform().setLocalPosition({kStartX, 0, 0});
  if (auto* hc = tip->GetComponent<HeartCollider>()) hc->onMiss.Add([this] { ShowMiss(); }, AliveToken());
  Ref<GameObject> self = &gameObject();
  // The tutorial heart stops at 0 instead of running on, so a tap after it arrives has distance 0,
  // which counts as perfect for a real heart. The finger appears only on arrival, and only if this
  // component still exists.
  TweenLocalPositionX(tip->transform(), 0, 1).SetEase(Ease::Linear).OnComplete([this, self] {
    if (!self.get()) return;
    if (Transform* finger = transform().Find("finger")) finger->gameObject()->SetActive(true);
  });
}

void BattleGame::BeginGame() {
  // Keeps a single stream running: a second BeginGame does nothing until GameEnd has cleared the
  // flag.
  if (streaming_) return;
  streaming_ = true;
  stream_ = StartRoutine(HeartStream());
  AudioPlayer::PlaySound("heartbar");
}

void BattleGame::GameEnd() {
  if (!streaming_) return;
  streaming_ = false;
  StopRoutine(stream_);
}

Routine BattleGame::HeartStream() {
  // Counted from the start, not from the last heart, so the hearts stay on the beat.
  const double begin = world().time().time;
  // The loop has no end of its own; GameEnd stops it. Hearts are due 1, 2.2, 3.4 seconds after the
  // start and so on, and the tiny tolerance keeps rounding from pushing one to the next frame.
  for (long n = 0;; ++n) {
    const double at = begin + kFirstHeart + n * static_cast<double>(kHeartEvery);
    co_await Until([this, at] { return world().time().time >= at - 1e-6; });
    Generateheart();
  }
}

void BattleGame::Generateheart() {
  if (heartType.empty()) heartType = kFullBag;
  const int pick = Random::Range(0, static_cast<int>(heartType.size()));
  const int kind = heartType[pick];
  // Erasing the drawn entry is what makes this a bag: a kind cannot come up more often than it was
  // put in before the refill.
  heartType.erase(heartType.begin() + pick);
  GameObject* heart = CopyOnTrack(kind == 1 ? heartTrans.get() : breakTrans.get(),
                                  checkTrans ? &checkTrans->transform() : nullptr);
  if (!heart) return;
  heart->transform().setLocalPosition({kStartX, 0, 0});
  if (auto* hc = heart->GetComponent<HeartCollider>()) hc->onMiss.Add([this] { ShowMiss(); }, AliveToken());
  Ref<GameObject> h = heart;
  // The run covers 9.5 units in 3 seconds, about 3.17 a second. The heart therefore reaches the
  // centre after some 2.05 seconds and stays within the good range for about 0.38 seconds, within
  // the perfect range for about 0.19.
  TweenLocalPositionX(heart->transform(), kEndX, kRunSeconds).SetEase(Ease::Linear).OnComplete([this, h] {
    if (GameObject* g = h.get()) world().Destroy(g);
  });
}

void BattleGame::BattleChecked(SpriteTouch* tap) {
  if (!tap) return;
  GameObject& heart = tap->gameObject();
  auto* hc = heart.GetComponent<HeartCollider>();
  // This must come before the heart is deactivated: deactivation ends its overlap with the zone,
  // and an unjudged heart would then report a miss.
  if (hc) hc->MarkJudged();
  // Position, name and kind are read now, while the heart is still there to ask.
  const Vec3 local = heart.transform().localPosition();
  const Vec3 where = heart.transform().position();
  const bool isTip = heart.name() == kTipHeart;
  const bool isHeart = !hc || hc->isHeart();
  heart.SetActive(false);
  tween::Kill(heart);
  world().Destroy(&heart);

  // Distance from the centre decides the score. A heart at x = -0.2 is perfect for 20, one at 0.45
  // is good for 15, and a broken heart at either place costs 5. From 0.6 outwards nothing is
  // scored.
  const float d = std::abs(local.x);
  BattleUI* ui = gameUI.get();
  if (d < kGoodWithin) {
    if (isHeart) {
      const bool perfect = d < kPerfectWithin;
      AudioPlayer::PlaySound(perfect ? "perfect" : "good");
      ShowWords(perfect ? CheckWords::perfect : CheckWords::good);
      if (ui) ui->ShowHearts(perfect ? 20 : 15);
      UIManager::Instance().ShowParticle3D(nullptr, where.x, where.y, where.z, kBoomStar);
      GenerateRewardHeart();
    } else {
      AudioPlayer::PlaySound("tapwrong");
      if (ui) ui->ShowHearts(-5);
    }
  }
  // The tutorial heart starts the duel wherever it was tapped, whatever the score above.
  if (isTip) {
    if (Transform* finger = transform().Find("finger")) finger->gameObject()->SetActive(false);
    onGameBegin();
  }
}

void BattleGame::ShowWords(CheckWords word) {
  GameObject* original = word == CheckWords::perfect ? perfectTrans.get()
                         : word == CheckWords::good  ? goodTrans.get()
                                                     : missTrans.get();
  if (!original) return;
  GameObject* w = CopyOnTrack(original, original->transform().parent());
  if (!w) return;
  w->transform().setLocalPosition({0, 0, 0});
  Ref<GameObject> ref = w;
  TweenLocalPositionY(w->transform(), 1, 1).OnComplete([this, ref] {
    if (GameObject* g = ref.get()) world().Destroy(g);
  });
}

void BattleGame::GenerateRewardHeart() {
  const int count = Random::Range(3, 5);
  Transform* track = checkTrans ? &checkTrans->transform() : nullptr;
  for (int i = 0; i < count; ++i) {
    GameObject* r = CopyOnTrack(rewardHearts.get(), track);
    if (!r) return;
    r->transform().setLocalPosition({Random::Range(0.f, 1.f), Random::Range(1.f, 2.f), 0});
    const float t = Random::Range(0.5f, 1.f);
    // Shrinking and flight share the same duration, so a reward heart is almost invisible as it
    // reaches the bar.
    TweenScale(r->transform(), {0.01f, 0.01f, 0.01f}, t);
    Ref<GameObject> ref = r;
    TweenPosition(r->transform(), tempPos, t).OnComplete([this, ref] {
      if (GameObject* g = ref.get()) world().Destroy(g);
    });
  }
}

}  // namespace bs
