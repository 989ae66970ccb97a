/*
 * Measures the framing sprite in screen pixels and captures that rectangle, or the whole screen,
 * through a camera. FrameRect projects the sprite's size around its object's position, and both
 * kinds of shot end in GetCaptureTex, which builds the texture and passes the pixels on to
 * PictureManager when a save is asked for. The framed shot through the component's own camera also
 * leaves its picture-to-sprite scale in GameData.
 */
#include "platform/shot_fun.h"

#include <algorithm>
#include <cmath>

#include "core/game_data.h"
#include "engine/core/log.h"
#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/capture.h"
#include "engine/render/sprite_renderer.h"

namespace bs {

void ShotFun::Start() {
  if (shotCam) return;
  if (GameObject* cam = gameObject().Find("Cam"))
    if (auto* c = cam->GetComponent<Camera>()) shotCam = c;
}

Camera* ShotFun::Cam() const {
  if (Camera* c = shotCam.get()) return c;
  return Camera::Main(world());
}

std::optional<Rect> ShotFun::FrameRect() const {
  GameObject* frame = shotTrans.get();
  auto* sr = frame ? frame->GetComponent<SpriteRenderer>() : nullptr;
  Camera* cam = Cam();
  if (!sr || !sr->sprite || !cam) return std::nullopt;
  const Rect b = sr->WorldBounds();
  const Vec3 p = frame->transform().position();
  const Vec2 a = cam->WorldToScreen({p.x - b.width / 2, p.y - b.height / 2, 0});
  const Vec2 c = cam->WorldToScreen({p.x + b.width / 2, p.y + b.height / 2, 0});
  // World y grows upwards and screen y downwards, so the lower world corner has the larger screen
  // y. Taking the minimum and the absolute differences gives a top-left origin and a positive
  // size.
  return Rect{std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)};
}

TextureRef ShotFun::ShotScreen(SaveType type) {
  auto rect = FrameRect();
  if (!rect) {
    LogWarning("shot: the frame has no sprite; nothing captured");
    return nullptr;
  }
  TextureRef tex = GetCaptureTex(Cam(), *rect, type);
  auto* sr = shotTrans->GetComponent<SpriteRenderer>();
  // A capture 500 px wide of a sprite 250 px wide gives a scale of 2. A failed capture or a sprite
  // without width leaves the previous scale.
  if (tex && sr->sprite->rect.width > 0) GameData::Instance().designScale = tex->width() / sr->sprite->rect.width;
  return tex;
}

TextureRef ShotFun::ShotScreen(Camera* tempCam, SaveType type) {
  auto rect = FrameRect();
  if (!rect) {
    LogWarning("shot: the frame has no sprite; nothing captured");
    return nullptr;
  }
  return GetCaptureTex(tempCam ? tempCam : Cam(), *rect, type);
}

TextureRef ShotFun::ShotFullScreen(SaveType type) { return ShotFullScreen(Cam(), type); }

TextureRef ShotFun::ShotFullScreen(Camera* cam, SaveType type) {
  const Vec2 s = world().screenSize();
  return GetCaptureTex(cam ? cam : Cam(), Rect{0, 0, s.x, s.y}, type);
}

TextureRef ShotFun::GetCaptureTex(Camera* cam, Rect shotRect, SaveType type) {
  if (!cam) {
    LogWarning("shot: no camera to capture through");
    return nullptr;
  }
  // Only the size is cut to whole pixels: 200.7 x 99.9 becomes 200 x 99, while the origin keeps
  // its fraction.
  shotRect.width = std::floor(shotRect.width);
  shotRect.height = std::floor(shotRect.height);
  Image pixels = CaptureRectPixels(world(), *cam, shotRect);
  if (pixels.empty()) return nullptr;
  if (type == SaveType::NotSave) return Texture::FromImage(std::move(pixels), "shot");
  // The texture has to be made first, because the pixels are moved into Save afterwards.
  TextureRef tex = Texture::FromImage(pixels, "shot");
  PictureManager::Instance().Save(std::move(pixels), type);
  return tex;
}

void RegisterShotComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Get().Register<ShotFun>(Fields<ShotFun>()
                                                 .Reference("shotTrans", &ShotFun::shotTrans)
                                                 .Reference<Camera>("shotCam", &ShotFun::shotCam));
}

}  // namespace bs
