/*
 * Finds the avatar's holders and face pieces once at creation, then turns item numbers into sprite
 * names through the parts table and puts the sprites on the holders' renderers. Steps on a missing
 * holder or renderer do nothing, so partial avatars work. Blink, wink, laugh and glance all start
 * from the same reset, which calms the face animators and kills the shared `seq`, so one
 * expression replaces another instead of mixing with it.
 */
#include "wardrobe/avatar/avatar_rig.h"

#include "core/game_data.h"
#include "core/resources_searcher.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "wardrobe/avatar/avatar_parts.h"

namespace bs {

namespace {
std::string S(int n) { return std::to_string(n); }

// The iris glance: left, right, back to the middle.
constexpr float kGlanceLeft = -0.037f, kGlanceRight = 0.046f;
}  // namespace

// With the parts table's orders (hair 32, back hair 2), hat 11 draws at 31, hat 20 at 1 and hat 4
// at 34, which leaves 33 free for the glasses.
int HatSortingOrder(int hat, int hairOrder, int hair2Order) {
  if (hat == 11 || hat == 12) return hairOrder - 1;
  if (hat == 20) return hair2Order - 1;
  return hairOrder + 2;
}

void AvatarRig::OnCreate() {
  GameObject& root = gameObject();
  struct Named {
    Ref<GameObject>* field;
    const char* name;
  };
  const Named holders[] = {{&eye, "eye"},           {&eyebrow, "eyebrow"},   {&lip, "lip"},
                           {&nose, "nose"},         {&hair, "hair"},         {&face, "face"},
                           {&facedecor, "facedecor"}, {&earrings, "earrings"}, {&necklace, "necklace"},
                           {&top, "top"},           {&pants, "pants"},       {&shoes, "shoes"},
                           {&hat, "hat"},           {&glasses, "glasses"}};
  // A holder the template has set is kept; only empty ones are looked up by name.
  for (const Named& h : holders)
    if (!*h.field) *h.field = root.Find(h.name);

  // Pieces are searched from the resolved holder, not the root, so this must follow the loop
  // above; a missing holder leaves its pieces null.
  auto find = [&](Ref<GameObject>& into, const Ref<GameObject>& from, const char* path) {
    into = from ? from->Find(path) : nullptr;
  };
  eyeAnimators = root.Find("eye");
  eyeSmile = root.Find("eyesmile");
  find(eye1, eye, "eye1");
  find(eye2, eye, "eye2");
  find(eye4, eye, "eye2/eye4");
  find(eyeClose, eye, "close");
  find(eyeSingleClose, eye, "singleclose");
  find(hair2, hair, "hair2");
  find(top1, top, "top1");
  // A bust has no legs: pants and shoes may be missing on purpose.
  const Named pieces[] = {{&eye, "eye"},           {&hair, "hair"},       {&eyeSmile, "eyesmile"},
                          {&eye1, "eye/eye1"},     {&eye2, "eye/eye2"},   {&eye4, "eye/eye2/eye4"},
                          {&eyeClose, "eye/close"}, {&eyeSingleClose, "eye/singleclose"}, {&hair2, "hair/hair2"}};
  for (const Named& p : pieces)
    if (!*p.field) LogWarning(transform().Path() + ": avatar has no '" + p.name + "'");
}

// The glance's tweens move the iris through a raw Transform pointer, so the sequence must not
// outlive the avatar.
void AvatarRig::OnDestroy() { seq.Kill(); }

SpriteRenderer* AvatarRig::RendererOf(const Ref<GameObject>& holder) {
  GameObject* go = holder.get();
  return go ? go->GetComponent<SpriteRenderer>() : nullptr;
}

void AvatarRig::Show(const Ref<GameObject>& holder, const std::string& spriteName) {
  if (SpriteRenderer* r = RendererOf(holder)) r->SetSprite(ResourecesSearcher::Instance().GetSprite(spriteName));
}

void AvatarRig::Empty(const Ref<GameObject>& holder) {
  if (SpriteRenderer* r = RendererOf(holder)) r->SetSprite(nullptr);
}

// `kind` must be a holder path from kParts, as PartAt throws on any other. Hat 4 looks up "hat_4".
void AvatarRig::ShowItem(const Ref<GameObject>& holder, std::string_view kind, int n) {
  if (n == 0)
    Empty(holder);
  else
    Show(holder, avatar::SpriteOf(kind, n));
}

bool AvatarRig::TintIris(int colour) {
  const auto& table = GameData::Instance().EyeColors;
  auto it = table.find(colour);
  if (it == table.end()) {
    // Reading the table with a key it lacks would paint the iris away.
    LogWarning(transform().Path() + ": no eye colour " + S(colour) + "; tint kept");
    return false;
  }
  // True means the key exists, even when there is no iris renderer to colour.
  if (SpriteRenderer* r = RendererOf(eye2)) r->color = it->second;
  return true;
}

void AvatarRig::ShowEye(int n) {
  SpriteRef white = ResourecesSearcher::Instance().GetSprite(avatar::SpriteOf("eye", n));
  if (GameObject* go = eye.get()) {
    // The mask keeps the iris inside the eye white, so both get the same shape.
    if (auto* mask = go->GetComponent<SpriteMask>()) mask->SetSprite(white);
    if (auto* r = go->GetComponent<SpriteRenderer>()) r->SetSprite(white);
  }
  Show(eye1, avatar::SpriteOf("eye/eye1", n));
  Show(eye2, avatar::SpriteOf("eye/eye2", n));
  Show(eye4, avatar::SpriteOf("eye/eye2/eye4", n));
  Show(eyeClose, avatar::SpriteOf("eye/close", n));
  Show(eyeSingleClose, avatar::SpriteOf("eye/singleclose", n));
  // Every eye change puts the tint back to key 0, so another colour has to be applied after this
  // call.
  TintIris(0);
}

// Style 7 in colour 3 shows "hair7_3" in front and "hair7_3_f" behind. `hairNum` is not updated
// here.
void AvatarRig::ShowHair(int style, int colour) {
  Show(hair, avatar::SpriteOf("hair", style, colour));
  Show(hair2, avatar::SpriteOf("hair/hair2", style, colour));
}

void AvatarRig::ShowTop(int n) {
  Show(top, avatar::SpriteOf("top", n));
  Show(top1, avatar::SpriteOf("top/top1", n));
}

void AvatarRig::ShowHat(int n) {
  SpriteRenderer* h = RendererOf(hat);
  if (!h) return;
  const SpriteRenderer* front = RendererOf(hair);
  const SpriteRenderer* back = RendererOf(hair2);
  // Worked out afresh for each hat, so the order left by a hood does not stick to the next one. A
  // missing hair layer counts as order 0.
  h->sortingOrder = HatSortingOrder(n, front ? front->sortingOrder : 0, back ? back->sortingOrder : 0);
  ShowItem(hat, "hat", n);
}

void AvatarRig::CrossFade(const Ref<GameObject>& holder, const char* state, float fraction) {
  GameObject* go = holder.get();
  if (!go) return;
  if (auto* a = go->GetComponent<Animator>()) a->CrossFadeNormalized(state, fraction);
}

void AvatarRig::StopPlayAllAninmation() {
  if (GameObject* go = eye.get()) go->SetActive(true);
  CrossFade(eyeAnimators, "normal", 0.01f);
  CrossFade(eyeClose, "normal", 0.01f);
  CrossFade(eyeSingleClose, "normal", 0.01f);
  CrossFade(eyeSmile, "normal", 0.01f);
  // Kill before centring: a live glance would move the iris off again. Zero is the rest position
  // because eye and iris share one anchor.
  seq.Kill();
  if (GameObject* iris = eye2.get()) iris->transform().setLocalPosition({0, 0, 0});
}

void AvatarRig::BlinkEyes() {
  StopPlayAllAninmation();
  // Comes after the reset, which has just sent this same animator to "normal".
  CrossFade(eyeClose, "play", 0.02f);
}

void AvatarRig::BlinksingleEye() {
  StopPlayAllAninmation();
  CrossFade(eyeSingleClose, "play", 0.01f);
}

void AvatarRig::ShowLaughfacial() {
  StopPlayAllAninmation();
  CrossFade(eyeAnimators, "play", 0.01f);
  CrossFade(eyeSmile, "play", 0.01f);
}

// Replaces `seq` without killing the old one, so callers reset first. From rest, x goes to -0.037,
// then 0.046, then 0, in 0.9 seconds; without an iris the sequence stays empty.
void AvatarRig::BuildEyeGlance() {
  auto& tweens = world().Service<TweenManager>();
  seq = tweens.Sequence(this);
  GameObject* iris = eye2.get();
  if (!iris) return;
  Transform* t = &iris->transform();
  auto get = [t] { return t->localPosition().x; };
  auto set = [t](float x) {
    // Only x changes; the sparkle follows as the iris's child.
    Vec3 p = t->localPosition();
    p.x = x;
    t->setLocalPosition(p);
  };
  seq.Append(tweens.To<float>(iris, get, set, kGlanceLeft, 0.2f));
  seq.Append(tweens.To<float>(iris, get, set, kGlanceRight, 0.5f).SetEase(Ease::Linear));
  seq.Append(tweens.To<float>(iris, get, set, 0.f, 0.2f).SetEase(Ease::Linear));
}

void AvatarRig::MoveEyes() {
  StopPlayAllAninmation();
  BuildEyeGlance();
}

}  // namespace bs
