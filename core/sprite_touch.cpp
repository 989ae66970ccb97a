#include "core/sprite_touch.h"

#include "core/input_util.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace bs {

void SpriteTouch::Start() { m_col = GetComponent<Collider>(); }

bool SpriteTouch::IsTopAt(Vec2 screen) const {
  Camera* cam = Camera::Main(world());
  const PhysicsWorld* physics = world().FindService<PhysicsWorld>();
  if (!cam || !physics) return false;
  const Vec3 p = cam->ScreenToWorld(screen);
  const auto hits = physics->OverlapPoint(p.xy(), layerMask);
  return !hits.empty() && hits.front() == m_col.get();
}

void SpriteTouch::Update() {
  Collider* col = m_col.get();
  if (!col || !col->isActiveAndEnabled()) return;
  const Input& in = world().input();

  if (in.PointerDown()) {
    if (!(checkOnUGUI && InputUtil::CheckMouseOnUI(world())) && IsTopAt(in.PointerPosition())) {
      m_isDown = true;
      m_touchTimeDelta = world().time().realtimeSinceStart;
      m_onDown(this);
      return;
    }
  }

  if (in.PointerUp() && m_isDown) {
    // Every release ends the press: a press left marked after a click or a
    // long hold would let a later, unrelated release count as a tap.
    m_isDown = false;
    if (world().time().realtimeSinceStart - m_touchTimeDelta >= upDownMaxDeltaTime) return;
    if (IsTopAt(in.PointerPosition()))
      m_onClick(this);
    else
      m_onUp(this);
  }
}

}  // namespace bs
