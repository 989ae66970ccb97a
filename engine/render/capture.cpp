/*
 * Builds off-screen targets and reads pictures back from them. A RenderTarget joins a colour
 * texture and a depth-stencil buffer in one framebuffer, and a nonzero framebuffer id marks it
 * usable: Bind, Clear and Read do nothing without it. The CaptureScreen functions read the frame
 * target the renderer already holds, while the CaptureRect functions have the renderer draw the
 * world into a temporary target and hand out its texture or its pixels.
 */
#include "engine/render/capture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/renderer.h"

namespace bs {

RenderTarget::RenderTarget(int width, int height) : width_(width), height_(height) {
  if (!RenderDevice::Current()) {
    LogWarning("render: no GL device for a render target");
    return;
  }
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    LogWarning("render: bad render target size");
    return;
  }
  GLuint tex = 0, fbo = 0, rb = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  Texture::CountUpload(std::size_t(width) * height * 4);
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  // Fills in the texture object by hand around the GL texture made above. The generation records
  // which device it was made under, and flippedRows_ marks that its rows are stored bottom first.
  color_.reset(new Texture());
  color_->width_ = width;
  color_->height_ = height;
  color_->name_ = "render target";
  color_->gl_ = tex;
  color_->generation_ = RenderDevice::Generation();
  color_->flippedRows_ = true;
  stencil_ = rb;
  // Leaving fbo_ at 0 makes ok() false; the renderbuffer id is already stored, so the destructor
  // still frees it.
  if (!complete) {
    LogError("render: render target is incomplete");
    glDeleteFramebuffers(1, &fbo);
    return;
  }
  fbo_ = fbo;
}

RenderTarget::~RenderTarget() {
  if (!RenderDevice::Current()) return;
  if (fbo_) {
    GLuint f = fbo_;
    glDeleteFramebuffers(1, &f);
  }
  if (stencil_) {
    GLuint r = stencil_;
    glDeleteRenderbuffers(1, &r);
  }
  // The colour texture lives on in whoever still holds texture().
}

void RenderTarget::Bind() {
  if (!fbo_) return;
  color_->version_ = Texture::NextVersion();  // whatever is drawn next changes it
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::Clear(Color c) {
  if (!fbo_) return;
  color_->version_ = Texture::NextVersion();
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // glClear obeys the scissor box and the write masks, so state left by a clipped or masked draw
  // would keep part of the target uncleared. The viewport is not set here; Bind does that.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(c.r, c.g, c.b, c.a);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Image RenderTarget::Read(Rect px) const {
  Image img;
  if (!fbo_) return img;
  // Clamps the two corners rather than the size, so a rectangle partly outside shrinks to the
  // overlap. On a 100x50 target, (90, -10, 20, 30) gives x 90 to 100 and y 0 to 20: a 10x20 image,
  // read from GL row 50 - 20 = 30 upwards. Without overlap the image stays empty.
  const int x0 = std::clamp(static_cast<int>(px.x), 0, width_);
  const int y0 = std::clamp(static_cast<int>(px.y), 0, height_);
  const int x1 = std::clamp(static_cast<int>(px.x + px.width), 0, width_);
  const int y1 = std::clamp(static_cast<int>(px.y + px.height), 0, height_);
  if (x1 <= x0 || y1 <= y0) return img;
  img.width = x1 - x0;
  img.height = y1 - y0;
  img.rgba.resize(std::size_t(img.width) * img.height * 4);
  std::vector<std::uint8_t> rows(img.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts rows from the bottom; images are top row first.
  glReadPixels(x0, height_ - y1, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // Resets the read binding only, so a target bound for drawing stays bound.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const std::size_t stride = std::size_t(img.width) * 4;
  for (int y = 0; y < img.height; ++y)
    std::memcpy(img.rgba.data() + y * stride, rows.data() + (img.height - 1 - y) * stride, stride);
  return img;
}

Image RenderTarget::Read() const { return Read(Rect{0, 0, float(width_), float(height_)}); }

void RenderWorldTo(World& world, const Camera& camera, RenderTarget& target) {
  world.Service<Renderer>().RenderWorld(target, camera);
}

Image CaptureScreen(World& world, Rect screenPx) {
  auto* r = world.FindService<Renderer>();
  if (!r || !r->frameTarget()) {
    LogWarning("render: no drawn frame to capture");
    return {};
  }
  return r->frameTarget()->Read(screenPx);
}

Image CaptureScreen(World& world) {
  const Vec2 s = world.screenSize();
  return CaptureScreen(world, Rect{0, 0, s.x, s.y});
}

// The target is local, but its destructor frees only the framebuffer and the renderbuffer, so the
// returned reference keeps the picture alive. Fractional sizes are cut, so a width of 99.7 gives
// 99 pixels; below one pixel the target is not ok and the result is null.
TextureRef CaptureRect(World& world, const Camera& camera, Rect screenPx) {
  const int w = static_cast<int>(screenPx.width), h = static_cast<int>(screenPx.height);
  RenderTarget rt(w, h);
  if (!rt.ok()) return nullptr;
  world.Service<Renderer>().RenderWorldRect(rt, camera, screenPx);
  return rt.texture();
}

Image CaptureRectPixels(World& world, const Camera& camera, Rect screenPx) {
  const int w = static_cast<int>(screenPx.width), h = static_cast<int>(screenPx.height);
  RenderTarget rt(w, h);
  if (!rt.ok()) return {};
  world.Service<Renderer>().RenderWorldRect(rt, camera, screenPx);
  return rt.Read();
}

}  // namespace bs
