// GPU textures and sprites (named rectangles of a texture).
//
// A Texture can be made before any GL context exists: its pixels stay in
// memory and are uploaded the first time a batch draws it (that needs the
// RenderDevice's context to be current). Textures made from PNG bytes keep
// only the compressed bytes until then and decode on that first upload, so
// atlas pages nobody draws never cost their decoded size; textures made from
// a PNG source do not even read the bytes before that. DecodeInBackground
// moves the reading and decoding onto the work pool (a scene being loaded),
// and the first upload then only takes the finished pixels. Textures made
// from a render target exist on the GPU only.
// Threads: a texture is used from the main thread; only its background
// decode runs elsewhere, on its own copy of the bytes. Limits: RGBA8 only;
// linear filtering, clamped edges.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/png.h"

namespace bs {

class Texture;
using TextureRef = std::shared_ptr<Texture>;

class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// From RGBA8 pixels, top row first (copied); null for a bad size.
  static TextureRef FromPixels(const std::uint8_t* rgba, int width, int height,
                               std::string debugName = {});
  /// From a decoded image; null when it is empty.
  static TextureRef FromImage(const Image& img, std::string debugName = {});
  /// Takes the image's pixels over instead of copying them (decoded pages are large).
  static TextureRef FromImage(Image&& img, std::string debugName = {});
  /// From PNG bytes, decoded on first upload; bytes without a readable image
  /// header: logged, null. A body that turns out broken then is logged once
  /// and the texture draws nothing.
  static TextureRef FromPngBytes(const std::vector<std::uint8_t>& bytes, std::string debugName = {});
  static TextureRef FromPngBytes(std::vector<std::uint8_t>&& bytes, std::string debugName = {});
  /// Reads PNG bytes on demand (nothing when they cannot be read, logged by
  /// the reader). Called once, possibly on a work-pool thread.
  using PngSource = std::function<std::optional<std::vector<std::uint8_t>>()>;
  /// A width x height picture whose PNG bytes are read from `source` only
  /// when it is first decoded; null for a bad size.
  static TextureRef FromPngSource(int width, int height, PngSource source, std::string debugName = {});
  /// From a PNG file; missing or broken: logged with the path, null.
  static TextureRef FromPngFile(const std::string& path);
  /// Bytes of pixels given to the GPU so far by every texture and render
  /// target of the process (what decoded pictures cost, for memory figures).
  static std::size_t UploadedBytes();
  /// A 1x1 opaque white texture shared by untextured draws (shapes, tints).
  static const TextureRef& White();

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& debugName() const { return name_; }
  /// Replaces the pixels (same size); uploaded on next use.
  void SetPixels(const std::uint8_t* rgba);
  /// GL name, uploading pending pixels first; needs a current GL context.
  unsigned GlHandle();
  /// True once the pixels live on the GPU.
  bool uploaded() const { return gl_ != 0; }
  /// Changes whenever what the texture shows may have changed (new pixels, a
  /// draw into its render target); unique across textures, so a frame that
  /// names the same versions shows the same pictures.
  std::uint64_t contentVersion() const { return version_; }
  /// True while the pixels are not decoded yet (bytes unread, compressed, or
  /// a background decode still running).
  bool decodePending() const;
  /// Decodes pending PNG bytes into pixels now instead of on first draw (for
  /// a loading screen that wants no hitch later); waits for a background
  /// decode already running; false (logged) when broken.
  bool DecodeNow();
  /// Starts reading and decoding the pending bytes on the work pool; does
  /// nothing when nothing is pending or a decode already runs.
  void DecodeInBackground();
  /// The pixels, top row first: from memory while not uploaded, else read
  /// back from the GPU (needs the device's context). Empty (logged) when
  /// neither is possible.
  Image ReadPixels();

 private:
  friend class RenderTarget;
  Texture() = default;
  int width_ = 0, height_ = 0;
  std::string name_;
  std::vector<std::uint8_t> pending_;  // pixels waiting for upload
  std::vector<std::uint8_t> encoded_;  // PNG bytes not decoded yet
  PngSource source_;                   // where to read them, when not read yet
  struct BackgroundDecode;
  std::shared_ptr<BackgroundDecode> background_;  // shared with the pool's thread
  unsigned gl_ = 0;
  std::uint64_t version_ = NextVersion();
  static std::uint64_t NextVersion();
  static void CountUpload(std::size_t bytes);
  bool flippedRows_ = false;  // render-target textures store the bottom row first
  // context generation the GL name belongs to; a new device drops stale names
  unsigned generation_ = 0;
 public:
  /// Render-target textures keep GL's bottom-up row order; the batch flips v for them.
  bool flippedRows() const { return flippedRows_; }
};

/// Edges of a 9-slice in texture pixels, measured inward from each side.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

/// A named rectangle of a texture with a pivot; world size is rect / pixelsPerUnit.
struct Sprite {
  std::string name;
  TextureRef texture;
  Rect rect;                ///< in texture pixels, x/y from the texture's top-left
  Vec2 pivot{0.5f, 0.5f};   ///< 0..1 of the rect, (0,0) bottom-left
  float pixelsPerUnit = 100;
  SpriteBorder border;      ///< for 9-slice drawing (UI images)

  /// Size in world units.
  Vec2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  /// UVs of the rect: (u0, v0) its top-left, (u1, v1) its bottom-right. For
  /// every texture v = 0 is the image's top row (the batch handles render targets).
  void Uvs(float& u0, float& v0, float& u1, float& v1) const;
  /// A sprite covering the whole texture, pivot at the centre.
  static std::shared_ptr<Sprite> Whole(TextureRef tex, std::string name, float ppu = 100);
};
using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace bs
