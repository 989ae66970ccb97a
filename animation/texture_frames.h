// Atlas frames for the scenes' animation rigs: TextureFrame describes one
// frame of a packed texture atlas, TextureFrames is the atlas asset holding
// them, and TextureFramesLibrary keeps a world's atlases by name so templates
// can refer to them.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/batch.h"
#include "engine/render/texture.h"

namespace bs {

/// One frame of an atlas. Pixel units; rect y is measured from the atlas top.
struct TextureFrame {
  std::string name;
  TextureRef texture;
  /// Where the frame's pixels sit in the atlas.
  Rect rect;
  /// x, y: the frame's offset; width, height: its full (untrimmed) size.
  Rect frameSize;
  Material material;
  Material uiMaterial;
  /// Atlas size in pixels.
  Vec2 atlasTextureSize;
  /// Stored turned by a quarter turn in the atlas.
  bool isRotated = false;

  /// Offset of the trimmed pixels inside the full frame, in pixels (z = 0).
  Vec3 frameOffset() const;
};
using TextureFrameRef = std::shared_ptr<TextureFrame>;

/// An atlas asset: its frames and materials.
class TextureFrames {
 public:
  std::vector<TextureFrameRef> frames;
  std::vector<Material> materials;

  /// The first frame bearing `name`, or null.
  TextureFrameRef GetTextureFrame(std::string_view name) const;

  /// Reads {"atlasSize": [w, h], "frames": [{"name", "rect": [x, y, w, h],
  /// "frameSize": [x, y, w, h], "rotated"}]}; every frame shares `texture`
  /// and `material`. Malformed entries are logged with `sourceName` and skipped.
  static std::shared_ptr<TextureFrames> FromJson(const nlohmann::json& j, TextureRef texture,
                                                 Material material, const std::string& sourceName);
};
using TextureFramesRef = std::shared_ptr<TextureFrames>;

/// A world's atlases by name (templates name them in "textureFrames").
class TextureFramesLibrary final : public Service {
 public:
  explicit TextureFramesLibrary(World&) {}
  /// Adds or replaces an atlas; a null one or an empty name is ignored.
  void Register(const std::string& name, TextureFramesRef atlas);
  /// The atlas of that name, or null.
  TextureFramesRef Find(std::string_view name) const;

 private:
  std::map<std::string, TextureFramesRef, std::less<>> atlases_;
};

}  // namespace bs
