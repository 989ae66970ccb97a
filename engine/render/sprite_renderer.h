// Scene components drawn by the world pass: SpriteRenderer (a sprite at its
// object's transform), SpriteMask (a sprite shape written into the stencil so
// that sprites asking for it show only inside / outside) and MeshRenderer (a
// mesh built in code). All sort by (sorting layer, order, world z (higher z is
// further back), creation order).
// Template properties (JSON):
//   SpriteRenderer: "sprite" name, "color", "sortingLayer", "sortingOrder",
//                   "flipX", "flipY", "material" ("Customer/Gray"), "gray",
//                   "maskInteraction" ("None" | "VisibleInside" | "VisibleOutside")
//   SpriteMask:     "sprite", "alphaCutoff", "customRange", "frontSortingLayer",
//                   "frontSortingOrder", "backSortingLayer", "backSortingOrder"
//   MeshRenderer:   "color", "sortingLayer", "sortingOrder", "material", "gray"
// A sprite name missing from the SpriteLibrary is logged with the object
// path and draws nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/batch.h"
#include "engine/render/texture.h"

namespace bs {

/// Draw order key shared by everything in the world pass.
struct SortKey {
  int layer = 0;   ///< sorting layer index (Renderer::SortingLayerIndex)
  int order = 0;   ///< order within the layer
  float z = 0;     ///< world z: higher draws first
  std::uint64_t serial = 0;  ///< creation order: lower draws first
};
/// True when a draws before b.
bool DrawsBefore(const SortKey& a, const SortKey& b);

/// Base of components that carry a sorting layer and order.
class SortedRenderer : public Component {
 public:
  SortedRenderer();
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  /// Creation serial (ties after layer, order and z).
  std::uint64_t serial() const { return serial_; }

 protected:
  // Enabled renderers are listed with the world's Renderer, so a frame never
  // walks the whole tree to find them.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::uint64_t serial_;
};

class SpriteRenderer final : public SortedRenderer {
  BS_COMPONENT(SpriteRenderer)
 public:
  SpriteRef sprite;
  /// Name as written in the template (kept when it did not resolve).
  std::string spriteName;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  Material material;
  MaskMode maskInteraction = MaskMode::None;

  /// Sets the sprite (and its name).
  void SetSprite(SpriteRef s);
  /// Corners in world space (bottom-left, bottom-right, top-right, top-left);
  /// false when there is no sprite.
  bool WorldCorners(Vec2 out[4]) const;
  /// Axis-aligned world bounds; empty rect at the position without a sprite.
  Rect WorldBounds() const;
  /// Emits the sprite into the batch (the world pass calls it).
  void Draw(DrawBatch& batch) const;
  /// "sprite" and "screenRect" for the state dump.
  void DescribeState(nlohmann::json& out) const override;
};

class SpriteMask final : public SortedRenderer {
  BS_COMPONENT(SpriteMask)
 public:
  SpriteRef sprite;
  std::string spriteName;
  /// Texels with alpha at or below this do not mask.
  float alphaCutoff = 0.2f;
  /// Off: masks every sprite of the frame. On: only sprites sorted after
  /// (backLayer, backOrder) and up to (frontLayer, frontOrder).
  bool customRange = false;
  std::string frontSortingLayer = "Default";
  int frontSortingOrder = 0;
  std::string backSortingLayer = "Default";
  int backSortingOrder = 0;

  void SetSprite(SpriteRef s);
  /// World corners of the mask shape; false without a sprite.
  bool WorldCorners(Vec2 out[4]) const;
  void DescribeState(nlohmann::json& out) const override;
};

/// Geometry built in code, in the object's local space (world units).
struct MeshData {
  std::vector<Vec2> positions;
  std::vector<Vec2> uvs;       ///< one per position, or empty (0,0)
  std::vector<Color> colors;   ///< one per position, or empty (white)
  std::vector<std::uint16_t> indices;  ///< triangle list
};

class MeshRenderer final : public SortedRenderer {
  BS_COMPONENT(MeshRenderer)
 public:
  MeshData mesh;
  TextureRef texture;  ///< null draws untextured (white times colours)
  Color color = Color::White();
  Material material;
  MaskMode maskInteraction = MaskMode::None;

  /// Emits the mesh into the batch (the world pass calls it).
  void Draw(DrawBatch& batch) const;
};

}  // namespace bs
