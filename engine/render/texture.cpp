/*
 * A picture passes through up to four forms here: a source or compressed PNG bytes, a job on the
 * work pool, decoded pixels in pending_, and finally a GL texture. The factories choose the
 * starting form, DecodeNow turns whatever is waiting into pending_, and GlHandle uploads pending_
 * and frees it. ReadPixels takes the pixels from memory or the GPU, whichever holds the latest. A
 * GL name counts only while its generation matches the device's, so the code that uses a stored
 * name compares the two first. The upload total and the version counter are shared by the whole
 * process.
 */
#include "engine/render/texture.h"

#include <epoxy/gl.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/work_pool.h"
#include "engine/render/device.h"

namespace bs {

// What a pool thread hands back: the decoded picture, once `done`.
struct Texture::BackgroundDecode {
  // Guards `done` and `image`, which the pool thread writes and the main thread reads.
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  Image image;
};

namespace {
// Relaxed order is enough: this is a plain total and no other data is published through it.
std::atomic<std::size_t> g_uploaded{0};
}  // namespace

std::size_t Texture::UploadedBytes() { return g_uploaded.load(std::memory_order_relaxed); }
void Texture::CountUpload(std::size_t bytes) { g_uploaded.fetch_add(bytes, std::memory_order_relaxed); }

// One counter serves all textures, so a number handed to one is not handed to another; a counter
// per texture would make versions of different textures collide.
std::uint64_t Texture::NextVersion() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Texture::~Texture() {
  // A name from an older context is already gone with that context.
  if (gl_ && RenderDevice::Current() && generation_ == RenderDevice::Generation()) {
    // The generation test matters because GL reuses names: deleting a stale number could destroy
    // an unrelated texture of the new context.
    GLuint id = gl_;
    glDeleteTextures(1, &id);
  }
}

TextureRef Texture::FromPixels(const std::uint8_t* rgba, int width, int height, std::string debugName) {
  if (!rgba || width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    LogWarning("texture: bad pixels for " + (debugName.empty() ? std::string("(unnamed)") : debugName));
    return nullptr;
  }
  TextureRef t(new Texture());
  t->width_ = width;
  t->height_ = height;
  t->name_ = std::move(debugName);
  t->pending_.assign(rgba, rgba + std::size_t(width) * height * 4);
  return t;
}

TextureRef Texture::FromImage(const Image& img, std::string debugName) {
  if (img.empty()) return nullptr;
  return FromPixels(img.rgba.data(), img.width, img.height, std::move(debugName));
}

TextureRef Texture::FromImage(Image&& img, std::string debugName) {
  if (img.empty() || img.rgba.size() != std::size_t(img.width) * img.height * 4) return FromImage(img, std::move(debugName));
  if (img.width > 16384 || img.height > 16384) return FromImage(img, std::move(debugName));  // refused there, with the log line
  TextureRef t(new Texture());
  t->width_ = img.width;
  t->height_ = img.height;
  t->name_ = std::move(debugName);
  t->pending_ = std::move(img.rgba);
  return t;
}

TextureRef Texture::FromPngBytes(const std::vector<std::uint8_t>& bytes, std::string debugName) {
  return FromPngBytes(std::vector<std::uint8_t>(bytes), std::move(debugName));
}

TextureRef Texture::FromPngBytes(std::vector<std::uint8_t>&& bytes, std::string debugName) {
  // Only the header is read now; the size must be known before decoding.
  PngInfo info;
  // The order of the tests matters: `info` is looked at only after the header was read
  // successfully.
  if (bytes.empty() || !ReadPngInfo(bytes.data(), bytes.size(), info, debugName) || info.width > 16384 ||
      info.height > 16384) {
    LogWarning("texture: cannot decode image " + debugName);
    return nullptr;
  }
  const int w = info.width, h = info.height;
  TextureRef t(new Texture());
  t->width_ = w;
  t->height_ = h;
  t->name_ = std::move(debugName);
  // The bytes stay compressed. The size taken from the header is a promise that DecodeNow checks
  // against the decoded picture.
  t->encoded_ = std::move(bytes);
  return t;
}

// Width and height are the caller's word, since nothing is read yet; DecodeNow rejects the picture
// if it turns out to have another size.
TextureRef Texture::FromPngSource(int width, int height, PngSource source, std::string debugName) {
  if (!source || width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    LogWarning("texture: bad picture source for " + (debugName.empty() ? std::string("(unnamed)") : debugName));
    return nullptr;
  }
  TextureRef t(new Texture());
  t->width_ = width;
  t->height_ = height;
  t->name_ = std::move(debugName);
  t->source_ = std::move(source);
  return t;
}

TextureRef Texture::FromPngFile(const std::string& path) {
  Image img = LoadPngFile(path);
  if (img.empty()) return nullptr;
  return FromImage(std::move(img), path);
}

const TextureRef& Texture::White() {
  static const std::uint8_t px[4] = {255, 255, 255, 255};
  static TextureRef white = FromPixels(px, 1, 1, "white");
  return white;
}

// `rgba` must hold width * height * 4 bytes. The other waiting forms are dropped too, because a
// later DecodeNow would otherwise overwrite the new pixels with the old picture.
void Texture::SetPixels(const std::uint8_t* rgba) {
  if (!rgba || flippedRows_) return;
  pending_.assign(rgba, rgba + std::size_t(width_) * height_ * 4);
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(encoded_);
  source_ = nullptr;
  background_.reset();  // a decode still running is dropped when it ends
  version_ = NextVersion();
}

// Turns false as soon as the pool thread has finished, even though the image stays in the job
// until DecodeNow collects it.
bool Texture::decodePending() const {
  if (!encoded_.empty() || source_) return true;
  if (!background_) return false;
  std::lock_guard<std::mutex> lock(background_->mutex);
  return !background_->done;
}

void Texture::DecodeInBackground() {
  if (background_ || (encoded_.empty() && !source_)) return;
  auto job = std::make_shared<BackgroundDecode>();
  background_ = job;
  // The job owns everything it touches: the bytes or source are moved in, the name is copied and
  // the shared pointer keeps the result alive. The texture may therefore be destroyed or given new
  // pixels while the job runs.
  WorkPool::Shared().Post([job, bytes = std::move(encoded_), source = std::move(source_), name = name_]() mutable {
    if (source) {
      auto read = source();
      if (read) bytes = std::move(*read);
    }
    // A source that gave nothing leaves `bytes` empty, and the empty image is then reported by
    // DecodeNow, not here.
    Image img = bytes.empty() ? Image{} : DecodePng(bytes, name);
    {
      std::lock_guard<std::mutex> lock(job->mutex);
      job->image = std::move(img);
      job->done = true;
    }
    // Notified after the lock is released, so the woken thread can take the mutex at once. The
    // captured `job` keeps the condition variable alive even if the waiter has already let go of
    // its share.
    job->finished.notify_all();
  });
  encoded_.clear();
  // A moved-from std::function has an unspecified value, and decodePending and DecodeNow test this
  // one, so it is cleared explicitly.
  source_ = nullptr;
}

// Takes the one form that is waiting and uses it up, whether or not it decodes. With nothing
// waiting it returns true, which also covers a texture whose decode failed earlier: the failure is
// logged once, and afterwards GlHandle simply returns 0.
bool Texture::DecodeNow() {
  Image img;
  if (background_) {
    std::unique_lock<std::mutex> lock(background_->mutex);
    // The predicate covers a job that finished before this wait began, as well as spurious
    // wake-ups.
    background_->finished.wait(lock, [this] { return background_->done; });
    img = std::move(background_->image);
    // Unlock before the reset: this may be the last reference, and a mutex must not be destroyed
    // while it is held.
    lock.unlock();
    background_.reset();
  } else if (source_) {
    auto bytes = source_();
    source_ = nullptr;  // one try: a source that failed stays failed
    if (bytes) img = DecodePng(*bytes, name_);
  } else if (!encoded_.empty()) {
    img = DecodePng(encoded_, name_);
    std::vector<std::uint8_t>().swap(encoded_);  // one try: a broken body stays broken
  } else {
    return true;
  }
  // GlHandle uploads exactly width * height * 4 bytes from pending_, and sprites divide by this
  // size, so a picture that differs from the announced size is refused.
  if (img.empty() || img.width != width_ || img.height != height_ ||
      img.rgba.size() != std::size_t(width_) * height_ * 4) {
    LogWarning("texture: cannot decode image " + name_);
    return false;
  }
  pending_ = std::move(img.rgba);
  return true;
}

// Returns 0 when there is no device, the decode fails or the pixels are lost. An upload leaves
// this texture bound to the active texture unit.
unsigned Texture::GlHandle() {
  if (!RenderDevice::Current()) return 0;
  if (!DecodeNow()) return 0;
  // With pixels still pending, a stale name is just forgotten and a new one is made below. Without
  // them nothing is left to upload again.
  if (gl_ && generation_ != RenderDevice::Generation()) {
    gl_ = 0;  // made under a context that no longer exists
    if (pending_.empty()) {
      LogWarning("texture: " + name_ + " was lost with its GL context");
      return 0;
    }
  }
  if (!pending_.empty()) {
    if (!gl_) {
      GLuint id = 0;
      glGenTextures(1, &id);
      gl_ = id;
      generation_ = RenderDevice::Generation();
      glBindTexture(GL_TEXTURE_2D, id);
      // No mipmaps are made, and GL's default minifying filter expects them; without this line the
      // texture would be incomplete and not sample properly.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      // Rows are packed without padding. An alignment of 8 left set elsewhere would make GL skip 4
      // bytes after each row of an odd width.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   pending_.data());
      // Counted only where storage is allocated: a 256 x 256 texture adds 262144 bytes once, and
      // replacing its pixels later adds nothing.
      CountUpload(std::size_t(width_) * height_ * 4);
    } else {
      glBindTexture(GL_TEXTURE_2D, gl_);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                      pending_.data());
    }
    // The GPU copy is the only one we need; keeps atlases from doubling memory.
    std::vector<std::uint8_t>().swap(pending_);
  }
  return gl_;
}

Image Texture::ReadPixels() {
  Image img;
  if (!DecodeNow()) return img;
  // Pending pixels come first even if a GL texture exists, because they are newer than what was
  // uploaded.
  if (!pending_.empty()) {
    img.width = width_;
    img.height = height_;
    img.rgba = pending_;
    return img;
  }
  if (!gl_ || !RenderDevice::Current() || generation_ != RenderDevice::Generation()) {
    LogWarning("texture: no pixels to read from " + name_);
    return img;
  }
  // The texture is attached to a temporary framebuffer so that glReadPixels can read it.
  // Afterwards the read binding is 0, so a caller that had its own read framebuffer must bind it
  // again.
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl_, 0);
  std::vector<std::uint8_t> rows(std::size_t(width_) * height_ * 4);
  const bool complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  if (!complete) {
    LogWarning("texture: cannot read back " + name_);
    return img;
  }
  img.width = width_;
  img.height = height_;
  img.rgba.resize(rows.size());
  // Uploaded pixels sit top row first at v = 0; render targets keep GL's bottom-up order.
  const std::size_t stride = std::size_t(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    // For a flipped texture 4 rows high, output row 0 comes from row 3 and row 3 from row 0.
    const int from = flippedRows_ ? height_ - 1 - y : y;
    std::memcpy(img.rgba.data() + y * stride, rows.data() + from * stride, stride);
  }
  return img;
}

// A rect at x = 64, 32 wide, in a 256 pixel wide texture gives u0 = 0.25 and u1 = 0.375. Without a
// texture the divisor is 1, so the rect passes through unchanged.
void Sprite::Uvs(float& u0, float& v0, float& u1, float& v1) const {
  const float w = texture ? float(texture->width()) : 1.f;
  const float h = texture ? float(texture->height()) : 1.f;
  u0 = rect.x / w;
  v0 = rect.y / h;
  u1 = (rect.x + rect.width) / w;
  v1 = (rect.y + rect.height) / h;
}

std::shared_ptr<Sprite> Sprite::Whole(TextureRef tex, std::string name, float ppu) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  if (tex) s->rect = {0, 0, float(tex->width()), float(tex->height())};
  s->texture = std::move(tex);
  // worldSize divides by this value, so zero and negative input fall back to 100.
  s->pixelsPerUnit = ppu > 0 ? ppu : 100;
  return s;
}

}  // namespace bs
