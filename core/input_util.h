// Whether the pointer is over a canvas control, so that a touch meant for a
// button or a list does not also act on the scene sprites behind it.
// Needs: the world's UI EventSystem (none in the world: never over a control).
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/event_system.h"

namespace bs {

class Canvas;
class World;

class InputUtil {
 public:
  /// Global override: while set, every check reports the pointer as over a
  /// control. Nothing in the game sets it.
  static inline bool isOnUI = false;

  /// True when isOnUI is set or the pointer is over a control (game world).
  static bool CheckMouseOnUI();
  static bool CheckMouseOnUI(World& world);

  /// Without touches: the mouse pointer over a control. With touches: any
  /// finger over a control, else anything hit at the mouse position.
  static bool IsPointerOverControl();
  static bool IsPointerOverControl(World& world);
  /// Whether `screenPosition` hits a control of that canvas alone.
  static bool IsPointerOverControl(Canvas& canvas, Vec2 screenPosition);

 private:
  // Reused between checks; cleared before each use.
  static inline std::vector<UiHit> m_list;
};

/// Registers SpriteTouch and SpriteDrag with their template readers and
/// handler bindings. Safe to call more than once.
void RegisterTouchComponents();

}  // namespace bs
