/*
 * Links the Game root and the UI root of a scene and keeps the Game root's scale in step with the
 * canvas. Both roots are held through Ref handles, and the getters turn a handle back into a
 * Transform, or null while it is empty. Setting the UI root records its parent as the canvas and
 * passes that to the scaler, which applies the scale at once and again on each update.
 */
#include "core/game_container.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace bs {
namespace {
constexpr float kPixelsPerUnit = 100;
// The camera's half height when the scene has none: 720 reference pixels at 100 px/unit.
constexpr float kDefaultOrthoSize = 3.6f;
}  // namespace

Transform* GameContainer::uiContainer() const {
  GameObject* go = uiContainer_.get();
  return go ? &go->transform() : nullptr;
}

Transform* GameContainer::canvas() const {
  GameObject* go = canvas_.get();
  return go ? &go->transform() : nullptr;
}

void GameContainer::setUiContainer(Transform* ui) {
  uiContainer_ = ui ? Ref<GameObject>(ui->gameObject()) : Ref<GameObject>();
  Transform* parent = ui ? ui->parent() : nullptr;
  canvas_ = parent ? Ref<GameObject>(parent->gameObject()) : Ref<GameObject>();
  if (!parent) return;
  // A scaler already on the object is reused, so two of them do not end up writing the same scale.
  auto* scaler = GetComponent<Native2DLayerScaler>();
  if (!scaler) scaler = gameObject().AddComponent<Native2DLayerScaler>();
  scaler->SetCanvas(parent);
}

Transform* UIContainer::gameContainer() const {
  GameObject* go = gameContainer_.get();
  return go ? &go->transform() : nullptr;
}

void UIContainer::setGameContainer(Transform* game) {
  gameContainer_ = game ? Ref<GameObject>(game->gameObject()) : Ref<GameObject>();
}

float Native2DLayerScaler::ScaleFor(const Transform& canvas) {
  GameObject* go = canvas.gameObject();
  // Our canvas's scale is screen pixels per canvas unit (kept equal to its
  // scaler's factor, which is already right before the first layout pass).
  float pixelsPerCanvasUnit = canvas.localScale().x;
  if (auto* c = go->GetComponent<Canvas>(); c && c->isRootCanvas()) pixelsPerCanvasUnit = c->scaleFactor();
  World& w = go->world();
  const Camera* cam = Camera::Main(w);
  const float ortho = cam && cam->orthographicSize > 0 ? cam->orthographicSize : kDefaultOrthoSize;
  const float screenH = w.screenSize().y > 0 ? w.screenSize().y : 720.f;
  // The camera shows 2 * ortho world units from top to bottom. A 1080 pixel high screen with half
  // height 3.6 gives 150, and a scale factor of 1.5 then yields 1.5 / 150 * 100 = 1; a half height
  // of 5 gives 108 and about 1.39.
  const float pixelsPerWorldUnit = screenH / (2 * ortho);
  return pixelsPerCanvasUnit / pixelsPerWorldUnit * kPixelsPerUnit;
}

void Native2DLayerScaler::SetCanvas(Transform* canvas) {
  referenceCanvas = canvas ? Ref<GameObject>(canvas->gameObject()) : Ref<GameObject>();
  Apply();
}

void Native2DLayerScaler::Update() { Apply(); }

void Native2DLayerScaler::Apply() {
  GameObject* c = referenceCanvas.get();
  if (!c) return;
  const float s = ScaleFor(c->transform());
  const Vec3 cur = transform().localScale();
  if (cur.x != s || cur.y != s) transform().setLocalScale({s, s, cur.z});
}

}  // namespace bs
