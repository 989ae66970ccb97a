// Render targets and captures: off-screen RGBA colour + stencil buffers to draw
// into, reading pixels back, and grabbing part of the last frame or of the
// world seen through a camera.
// Needs: a RenderDevice (every function here returns empty / null without one,
// with a log line). Limits: RGBA8; reading back stalls the GPU.
#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/render/png.h"
#include "engine/render/texture.h"

namespace bs {

class World;
class Camera;

class RenderTarget {
 public:
  /// A w x h target; check ok().
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;

  bool ok() const { return fbo_ != 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// The colour texture (drawable like any other; its rows are bottom-up,
  /// which the batch handles).
  const TextureRef& texture() const { return color_; }
  /// Makes it the draw target and sets the viewport.
  void Bind();
  /// Clears colour and stencil.
  void Clear(Color c);
  /// Reads a rectangle back (pixels, origin top-left) as an image, top row first.
  Image Read(Rect px) const;
  /// Reads the whole target.
  Image Read() const;
  unsigned framebuffer() const { return fbo_; }

 private:
  int width_, height_;
  unsigned fbo_ = 0, stencil_ = 0;
  TextureRef color_;
};

/// Draws the world (no overlays) through `camera` into `target`.
void RenderWorldTo(World& world, const Camera& camera, RenderTarget& target);
/// Pixels of a rectangle (screen pixels, top-left origin) of the last drawn
/// frame; empty before any frame or without a device.
Image CaptureScreen(World& world, Rect screenPx);
/// The whole last frame.
Image CaptureScreen(World& world);
/// Draws the world through `camera` and returns the screen rectangle
/// `screenPx` of that view as a new texture (for snapshots, photos).
TextureRef CaptureRect(World& world, const Camera& camera, Rect screenPx);
/// Same, returned as pixels.
Image CaptureRectPixels(World& world, const Camera& camera, Rect screenPx);

}  // namespace bs
