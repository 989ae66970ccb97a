// Taps on one scene sprite: a component on an object with a 2D collider that
// turns presses of the primary pointer into down, click and up notifications.
//
// A press counts when the collider is the first one the physics queries report
// under the pointer (so a sprite covered by another collider is not touched).
// A release within upDownMaxDeltaTime on the sprite is a click; a quick
// release beside it is an up; a long press raises nothing more.
// Needs: a main Camera, the collider on the same object; with checkOnUGUI, the
// UI EventSystem to tell presses on controls apart.
#pragma once
#include <cstdint>

#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/physics/physics_world.h"

namespace bs {

class Collider;

class SpriteTouch final : public Component {
  BS_COMPONENT(SpriteTouch)
 public:
  /// Longest press, in real seconds, that still counts as a tap.
  float upDownMaxDeltaTime = 0.5f;
  /// Layers the touch test looks at.
  std::uint32_t layerMask = kAllLayers;
  /// Ignore presses that start over a canvas control.
  bool checkOnUGUI = true;

  /// The collider that must be hit (taken from this object at start).
  Collider* collider() const { return m_col.get(); }
  /// A press started on this sprite and was not yet released.
  bool isDown() const { return m_isDown; }

  Event<SpriteTouch*> m_onClick, m_onDown, m_onUp;
  Event<SpriteTouch*>& onClick() { return m_onClick; }
  Event<SpriteTouch*>& onDown() { return m_onDown; }
  Event<SpriteTouch*>& onUp() { return m_onUp; }

 protected:
  void Start() override;
  void Update() override;

 private:
  // First collider under a screen point, in the physics queries' order.
  bool IsTopAt(Vec2 screen) const;

  Ref<Collider> m_col;
  bool m_isDown = false;
  double m_touchTimeDelta = 0;
};

}  // namespace bs
