/*
 * Builds the loading intro from plain coloured shapes, then runs it. BuildStartIntro creates the
 * named nodes and adds the controller, whose Start finds them again by path, so the names in both
 * places and in kSprites must match. From Start, two routines play the sounds and swap in the
 * atlas pictures, while tweens move the bar, heart and stars. The end of the heart's tween opens
 * the start screen, whether or not the pictures have arrived.
 */
#include "menus/ui_start_animation.h"

#include <string>

#include "core/audio_player.h"
#include "core/game_data.h"
#include "core/language_manager.h"
#include "core/resources_manager.h"
#include "core/resources_searcher.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_tweens.h"
#include "menus/ui_start.h"
#include "platform/plugin_manager_ad.h"

namespace bs {
namespace {

// OnDestroy stops these by name, so a sound added to PlayAnimationVoice has to be listed here as
// well.
constexpr const char* kTrackSounds[] = {"pass_ball1", "pass_ball2", "loading", "girl_laugh", "boy_laugh"};

GameObject* Node(World& w, const char* name, Transform* parent, Vec2 pos, Vec2 size) {
  GameObject* go = w.CreateObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return go;
}

// Flat colours stand in for the pictures until the "ui" atlas is in.
UiImage* Picture(World& w, const char* name, Transform* parent, Vec2 pos, Vec2 size, Color c) {
  // The pictures are decoration only, so raycastTarget is off and they take no touches.
  GameObject* go = Node(w, name, parent, pos, size);
  auto* im = go->AddComponent<UiImage>();
  im->color = c;
  im->raycastTarget = false;
  return im;
}

// Sprite name each picture of the intro takes once the atlas is loaded.
struct IntroSprite {
  // Path below the intro's root, as passed to Find; a renamed node is skipped without a message
  // and keeps its flat colour.
  const char* path;
  const char* sprite;
};
constexpr IntroSprite kSprites[] = {
    {"stars/star1", "icon_star"},         {"stars/star2", "icon_star"},
    {"stars/star3", "icon_star"},         {"stars/star4", "icon_star"},
    {"stars/star5", "icon_star"},         {"progress/track", "progress_track"},
    {"progress/fill", "progress_fill"},
    {"progress/heart", "progress_heart"},
};

}  // namespace

void BuildStartIntro(World& w, GameObject& place) {
  Transform* root = &place.transform();
  auto* bg = Picture(w, "bg", root, {}, {}, Color::Bytes(255, 214, 234));
  bg->GetComponent<RectTransform>()->FillParent();
  // A sunny band across the middle behind the card.
  auto* band = Picture(w, "band", root, {0, 40}, {0, 300}, Color::Bytes(255, 240, 160));
  // The anchors span the parent's full width at half its height, so the zero width in the size
  // means no extra width, and 300 is the band's height.
  band->GetComponent<RectTransform>()->anchorMin = {0, 0.5f};
  band->GetComponent<RectTransform>()->anchorMax = {1, 0.5f};

  GameObject* stars = Node(w, "stars", root, {}, {1280, 720});
  const struct { const char* n; Vec2 p; float s; } starAt[] = {
      {"star1", {-500, 230}, 90}, {"star2", {470, 250}, 110}, {"star3", {-420, -120}, 70},
      {"star4", {520, -60}, 80},  {"star5", {-80, 290}, 60}};
  for (const auto& s : starAt) Picture(w, s.n, &stars->transform(), s.p, {s.s, s.s}, Color::Bytes(255, 211, 74));

  // The game's title in the player's language, as the start screen shows it;
  // nothing until the common atlas is in (a fraction of a second).
  auto* title = Picture(w, "title", root, {0, 50}, {760, 300}, Color::Clear());
  // Keeps a logo's proportions inside the 760 by 300 box, whatever the shape of the language's
  // picture.
  title->preserveAspect = true;

  GameObject* progress = Node(w, "progress", root, {0, -220}, {724, 56});
  auto* track = Picture(w, "track", &progress->transform(), {}, {}, Color::Bytes(120, 70, 150));
  track->type = ImageType::Sliced;
  track->GetComponent<RectTransform>()->FillParent();
  auto* fill = Picture(w, "fill", &progress->transform(), {}, {700, 32}, Color::Bytes(255, 127, 184));
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillOrigin = 0;
  // Starts empty; Start tweens it to 1.
  fill->fillAmount = 0;
  // The heart starts at x -350, the left end of the 700-wide fill, and travels to +350.
  Picture(w, "heart", &progress->transform(), {-UI_startAnimation::kHeartEndX, 4}, {80, 74},
          Color::Bytes(255, 92, 147));

  // Added last, so that the nodes Start looks up already exist.
  place.AddComponent<UI_startAnimation>();
}

void UI_startAnimation::Start() {
  // Reading the band creates the game data: the wardrobe is loaded or seeded here.
  const int count = GameData::Instance().playerData.data().person_size();
  Log("DataCount : --------->" + std::to_string(count));

  StartRoutine(PlayAnimationVoice());
  StartRoutine(UseAtlasSprites());

  // The fill and the heart share the duration and the linear easing, which keeps the heart on the
  // fill's edge: after 1 of the 2 seconds the fill is at 0.5 and the heart at x 0. Changing one of
  // them alone would pull them apart.
  if (GameObject* f = gameObject().Find("progress/fill"))
    if (auto* im = f->GetComponent<UiImage>()) TweenFill(*im, 1, kSeconds).SetEase(Ease::Linear);
  GameObject* heart = gameObject().Find("progress/heart");
  RectTransform* rt = heart ? heart->GetComponent<RectTransform>() : nullptr;
  // Without the heart there is no tween and so no completion callback; the scene has to be changed
  // here or the intro would never end.
  if (!rt) {
    LogError("intro: no progress/heart; opening the start screen at once");
    if (ResourcesManager* rm = ResourcesManager::Instance()) rm->ChangeScene("start", false, false, std::nullopt);
    return;
  }
  TweenAnchoredPosition(*rt, {kHeartEndX, rt->anchoredPosition.y}, kSeconds)
      .SetEase(Ease::Linear)
      .OnComplete([] {
        if (ResourcesManager* rm = ResourcesManager::Instance())
          rm->ChangeScene("start", false, false, std::nullopt);
        else
          LogError("intro: no ResourcesManager; cannot open the start screen");
      });

  // The stars bob gently while the bar fills.
  if (GameObject* stars = gameObject().Find("stars"))
    for (Transform* s : stars->transform().children())
      TweenScale(*s, {1.15f, 1.15f, 1}, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

// Each wait counts from the step before it, so lengthening one delays everything after it.
Routine UI_startAnimation::PlayAnimationVoice() {
  co_await Wait(0.5);
  AudioPlayer::PlaySound("pass_ball1");
  co_await Wait(3);
  AudioPlayer::PlaySound("pass_ball2");
  co_await Wait(0.6);
  AudioPlayer::PlaySound("pass_ball2");
  AudioPlayer::PlaySound("girl_laugh");
  co_await Wait(1);
  AudioPlayer::PlaySound("pass_ball2");
  co_await Wait(0.2);
  AudioPlayer::PlaySound("boy_laugh");
  co_await Wait(1);
  if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->ShowInterstitial();
  AudioPlayer::PlaySound("loading");
  co_await Wait(3);
}

Routine UI_startAnimation::UseAtlasSprites() {
  ResourcesManager* rm = ResourcesManager::Instance();
  if (!rm) co_return;
  // Both conditions are needed: a pending count of zero does not by itself show that the catalogue
  // has been read.
  co_await Until([rm] { return rm->catalogueRead() && rm->commonLoadsPending() == 0; });
  for (const IntroSprite& s : kSprites) {
    GameObject* go = gameObject().Find(s.path);
    UiImage* im = go ? go->GetComponent<UiImage>() : nullptr;
    if (!im) continue;
    // When the atlas lacks a sprite, the node keeps its flat colour.
    if (SpriteRef sp = ResourecesSearcher::Instance().GetSprite(s.sprite)) {
      im->sprite = sp;
      // The image colour tints the sprite, so the placeholder colour must become white for the
      // picture to show its own colours.
      im->color = Color::White();
    }
  }
  // The title is not in kSprites because its sprite name depends on the current language. Turning
  // white also makes it visible, as it was built with a clear colour.
  GameObject* title = gameObject().Find("title");
  if (UiImage* im = title ? title->GetComponent<UiImage>() : nullptr) {
    if (SpriteRef sp = ResourecesSearcher::Instance().GetSprite(
            UI_Start::LogoSpriteName(LanguageManager::instance().GetLanguageName()))) {
      im->sprite = sp;
      im->color = Color::White();
    }
  }
}

void UI_startAnimation::OnDestroy() {
  for (const char* s : kTrackSounds) AudioPlayer::StopSound(s);
}

}  // namespace bs
