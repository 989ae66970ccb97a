// Graphics: the drawable UI components. Each builds a small mesh in its own
// rectangle's local space (y up); the canvas maps it to the screen and tints
// it by the CanvasGroups above.
//   UiImage  - a sprite, simple, 9-sliced or filled (horizontal, vertical, radial)
//   RawImage - a whole texture (photos, captures)
//   Text     - UTF-8 text through the render module's font library
// Needs: engine_render (sprites, textures, fonts); a RectTransform on the object.
// Limits: one texture per graphic; text is rasterised into one texture per
// (style, text) and drawn as one quad.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/batch.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"

namespace bs {

class RectTransform;

/// Vertices (local positions, y up) and triangle indices of one graphic.
struct UiMesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint16_t> indices;
  /// Adds a quad: corners lower-left, upper-left, upper-right, lower-right.
  void AddQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color c);
  /// Adds a triangle.
  void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
  /// Sum of triangle areas (tests, fill checks).
  float Area() const;
  void Clear() { vertices.clear(); indices.clear(); }
};

/// Base of everything a canvas draws and hit-tests.
class Graphic : public Component {
 public:
  Color color = Color::White();
  /// Whether pointer raycasts can hit it.
  bool raycastTarget = true;
  /// Normal or the grey material ("_Gray": 1 full colour, 0 grey).
  Material material{};
  /// Press/hover tint set by controls; multiplies `color`.
  Color tint = Color::White();

  /// Builds the mesh in local rect space (colour = color * tint, before group alpha).
  virtual void Populate(UiMesh& mesh) const = 0;
  /// Texture drawn with the mesh (null draws white).
  virtual TextureRef mainTexture() const = 0;
  /// Preferred layout size (0 when it has none).
  virtual Vec2 PreferredSize() const { return {}; }

  RectTransform* rectTransform() const;
  /// Alpha of `color` (for tweens).
  float GetAlpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  /// Sets the "_Gray" float, switching to the grey material.
  void SetGray(float gray) { material = Material::Gray(gray); }
  /// The "_Gray" float (1 full colour); below 1 draws grey on any material.
  float GetGray() const { return material.gray; }

 protected:
  Color DrawColor() const { return color * tint; }
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
/// Radial360 0 bottom, 1 right, 2 top, 3 left.
/// Templates call it "Image" (the render module's Image is decoded pixels).
class UiImage final : public Graphic {
 public:
  static constexpr std::string_view kTypeName = "Image";
  std::string_view TypeName() const override { return kTypeName; }

  SpriteRef sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  /// 0..1 of the image shown by Filled.
  float fillAmount = 1;
  /// Sliced: draw the centre piece.
  bool fillCenter = true;
  /// Simple/Filled: fit the sprite's aspect inside the rect.
  bool preserveAspect = false;

  /// Sprite size in canvas units (sprite pixels scaled by its pixels per unit).
  Vec2 NativeSize() const;
  /// Sizes the rect to the sprite's native size.
  void SetNativeSize();
  float GetFill() const { return fillAmount; }
  void SetFill(float f) { fillAmount = Clamp01(f); }

  void Populate(UiMesh& mesh) const override;
  TextureRef mainTexture() const override;
  Vec2 PreferredSize() const override { return NativeSize(); }
  /// "sprite": the sprite's name.
  void DescribeState(nlohmann::json& out) const override;

 private:
  void Simple(UiMesh& m, Rect r) const;
  void Sliced(UiMesh& m, Rect r) const;
  void Filled(UiMesh& m, Rect r) const;
  Rect AspectRect(Rect r) const;
};

class RawImage final : public Graphic {
  BS_COMPONENT(RawImage)
 public:
  TextureRef texture;
  /// Part of the texture shown, in 0..1 (x, y from the top-left).
  Rect uvRect{0, 0, 1, 1};

  /// Sizes the rect to the texture's pixel size.
  void SetNativeSize();
  void Populate(UiMesh& mesh) const override;
  TextureRef mainTexture() const override { return texture; }
  Vec2 PreferredSize() const override;
};

/// Nine ways to place text in its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text final : public Graphic {
  BS_COMPONENT(Text)
 public:
  Text() { raycastTarget = false; }
  std::string text;
  /// A font path, a name mapped with MapFontName, or a FontLibrary name;
  /// empty uses the library's default chain.
  std::string font;
  int fontSize = 32;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Wrap lines at the rect's width (otherwise lines overflow).
  bool wrap = true;
  /// Shrink or grow the size within min..max so the text fits the rect.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;

  void SetText(std::string t) { text = std::move(t); }
  /// The size actually used (best fit applied).
  int ResolvedFontSize() const;
  /// The lines as drawn, one string a line.
  std::vector<std::string> Lines() const;
  /// Whether the drawn text is wider or taller than its rect (best fit
  /// could not shrink it enough, or a word is wider than the rect).
  bool Overflows() const;
  /// Unwrapped size of the text in canvas units.
  Vec2 PreferredSize() const override;
  void Populate(UiMesh& mesh) const override;
  TextureRef mainTexture() const override;
  /// "text": the text; "lines": the drawn lines; "overflow": Overflows().
  void DescribeState(nlohmann::json& out) const override;

  /// Maps a font name used by templates (e.g. "Font/English") to a file.
  static void MapFontName(const std::string& name, const std::string& path);
  /// FontLibrary name for a template font (registers paths on first use).
  static std::string ResolveFont(const std::string& font);

 private:
  struct Raster;
  struct FitKey {
    std::string text, font;
    bool bold, wrap;
    int fontSize;
    bool bestFit;
    int minSize, maxSize;
    float width, height, scale;
  };
  struct Fitted {
    FitKey key;
    int size = 0;       ///< canvas units
    int px = 0;         ///< pixels drawn
    int wrapPx = 0;
    float scale = 1;
    TextLayout layout;
    bool overflow = false;
  };
  /// Size, lines and overflow as drawn; kept until an input changes.
  const Fitted& Fit() const;
  Raster Rasterise() const;
  float CanvasScale() const;
  mutable std::shared_ptr<const Fitted> fitted_;
};

}  // namespace bs
