// ColorPanel: a round colour disc drawn as a scene sprite. A press that
// begins on the disc moves the marker ("tip", a child of the disc) to the
// touch and follows it while it stays on the disc; after each move GetColor
// gets the colour of the disc's texel under the marker. A press that began
// off the disc changes nothing.
//
// Needs: a SpriteRenderer with the disc's sprite on the same object, a main
// camera; the circular sensor is added when missing. Texels are read from the
// sprite's own rectangle of its texture (atlases hold many sprites).
#pragma once
#include <optional>

#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/render/png.h"
#include "engine/render/texture.h"

namespace bs {

class CircleCollider;

class ColorPanel final : public Component {
  BS_COMPONENT(ColorPanel)
 public:
  Event<Color> GetColor;
  Ref<GameObject> tip;
  /// The current press began on the disc.
  bool isOnIt = false;
  /// World units, from the sensor's radius and the object's x scale.
  float radius = 0;
  SpriteRef tex;

  /// The disc's colour at a point given in the disc's local units (y up), or
  /// nothing outside its sprite.
  std::optional<Color> ColorAt(Vec2 local);

 protected:
  void Start() override { SetUp(); }
  void Update() override;

 private:
  void SetUp();
  bool setUp_ = false;
  void MoveTip(Vec2 world);
  Image pixels_;
  bool read_ = false;
};

/// Registers ColorPanel ("tip"). Safe to call again.
void RegisterColorPanel();

}  // namespace bs
