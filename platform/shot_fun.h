// ShotFun: the job scenes' camera. Captures the rectangle framed by a sprite
// (the photo frame of the scene) or the whole screen through a camera, as a
// texture, and can hand the capture to the album at once.
//
// Template fields: "shotTrans" (path from the template's root of the framing
// sprite) and "shotCam" (path of a camera); without one, the camera of the
// child "Cam" when the scene starts, else the main camera.
// Needs: a render device for captures (without one, nothing is captured).
#pragma once
#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "platform/picture_manager.h"

namespace bs {

class ShotFun final : public Component {
  BS_COMPONENT(ShotFun)
 public:
  /// The object whose sprite frames the picture (jobs may change it before a shot).
  Ref<GameObject> shotTrans;
  /// The camera of "Cam" (found when the scene starts).
  Ref<Camera> shotCam;

  /// The framed rectangle through shotCam; sets GameData.designScale. Null
  /// when shotTrans has no sprite.
  TextureRef ShotScreen(SaveType type);
  /// The same rectangle (measured through shotCam) seen by `tempCam`.
  TextureRef ShotScreen(Camera* tempCam, SaveType type);
  /// The whole screen through shotCam or `cam`.
  TextureRef ShotFullScreen(SaveType type);
  TextureRef ShotFullScreen(Camera* cam, SaveType type);
  /// The capture itself: `shotRect` (screen pixels, top-left origin) through
  /// `cam`; saved as `type` asks. Null without a device.
  TextureRef GetCaptureTex(Camera* cam, Rect shotRect, SaveType type);

  /// Screen rectangle of shotTrans's sprite through shotCam; nothing without one.
  std::optional<Rect> FrameRect() const;

 protected:
  void Start() override;

 private:
  Camera* Cam() const;
};

/// Registers ShotFun and its template reader. Safe to call again.
void RegisterShotComponents();

}  // namespace bs
