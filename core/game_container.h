// The controller pair of a game scene and the scaler of its game side.
//
// GameContainer: base of every game-side controller (the "Game" root).
// UIContainer: base of every UI-side controller (the "UI" root under the canvas).
// GameController links the two once both exist; their creation hooks run
// before the link, so a half finds its partner when it starts, not when it is
// created. Subclasses call the base hooks first from their own.
//
// Native2DLayerScaler keeps the Game root the size of the canvas: game-side
// sprites use 100 pixels per world unit, canvas units are reference pixels.
#pragma once
#include "engine/core/object.h"

namespace bs {

class GameContainer : public Component {
  BS_COMPONENT(GameContainer)
 public:
  /// The UI root of the same game scene, or null before the link.
  Transform* uiContainer() const;
  /// Links the UI root; records its parent as `canvas` and scales the game
  /// side to that canvas.
  void setUiContainer(Transform* ui);
  /// The canvas holding the UI root, or null before the link.
  Transform* canvas() const;

 protected:
  void OnCreate() override {}
  void Start() override {}

 private:
  Ref<GameObject> uiContainer_;
  Ref<GameObject> canvas_;
};

class UIContainer : public Component {
  BS_COMPONENT(UIContainer)
 public:
  /// The Game root of the same game scene, or null before the link.
  Transform* gameContainer() const;
  void setGameContainer(Transform* game);

 protected:
  void OnCreate() override {}
  void Start() override {}

 private:
  Ref<GameObject> gameContainer_;
};

class Native2DLayerScaler final : public Component {
  BS_COMPONENT(Native2DLayerScaler)
 public:
  /// The canvas this object follows (null until SetCanvas).
  Ref<GameObject> referenceCanvas;

  /// Follows `canvas`: the local scale becomes the canvas's scale × 100, the
  /// canvas's scale taken in world units per canvas unit.
  void SetCanvas(Transform* canvas);
  /// The scale SetCanvas gives for `canvas` now.
  static float ScaleFor(const Transform& canvas);

 protected:
  // The window can be resized; keep following.
  void Update() override;

 private:
  void Apply();
};

}  // namespace bs
