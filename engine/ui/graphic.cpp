/*
 * Builds the meshes of sprites, plain textures and text in the local space of their rect, y up.
 * UiImage draws one quad, up to nine slices or a partial fill, and RawImage draws one quad. Text
 * first runs Fit, which chooses size and lines at screen resolution and caches them; Rasterise
 * turns that result into a texture, and Populate places it as a quad. Lines, Overflows and
 * DescribeState read the same cached fit, so they report what is drawn.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/render/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace bs {

// ---- UiMesh ----

void UiMesh::AddQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color c) {
  // New indices are offset by the vertices already present, so shapes can be appended to one mesh.
  // They are 16-bit, which limits a mesh to 65536 vertices.
  auto base = static_cast<std::uint16_t>(vertices.size());
  vertices.push_back({{p0.x, p0.y}, {uv0.x, uv0.y}, c});
  vertices.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}, c});
  vertices.push_back({{p1.x, p1.y}, {uv1.x, uv1.y}, c});
  vertices.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}, c});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(base + i));
}

void UiMesh::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  auto base = static_cast<std::uint16_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  for (int i = 0; i < 3; ++i) indices.push_back(static_cast<std::uint16_t>(base + i));
}

float UiMesh::Area() const {
  float sum = 0;
  // Writing the bound as i + 2 < size avoids unsigned wrap-around on an empty mesh and skips an
  // incomplete last triangle.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vec2 a = vertices[indices[i]].pos, b = vertices[indices[i + 1]].pos, c = vertices[indices[i + 2]].pos;
    // Half the absolute cross product, so winding does not matter; overlapping triangles count
    // twice.
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return sum;
}

// ---- Graphic ----

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

namespace {
Rect LocalRect(const Graphic& g) {
  auto* rt = g.rectTransform();
  return rt ? rt->rect() : Rect{};
}

// Maps a fraction of the rect (x from the left, y from the bottom) to sprite UVs.
struct UvMap {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 = top edge, v1 = bottom edge
  // fy grows upward while v grows downward, so At(0, 0) is the lower-left corner (u0, v1) and
  // At(1, 1) the upper-right (u1, v0).
  Vec2 At(float fx, float fy) const { return {u0 + (u1 - u0) * fx, v1 + (v0 - v1) * fy}; }
};
UvMap SpriteUvs(const SpriteRef& s) {
  UvMap m;
  // Without a sprite or texture the full 0..1 range stays, so the shapes can still be built.
  if (s && s->texture) s->Uvs(m.u0, m.v0, m.u1, m.v1);
  return m;
}
float ReferencePpu(const Component& c) {
  if (Canvas* cv = FindRootCanvas(c.transform()))
    if (auto* sc = cv->GetComponent<CanvasScaler>()) return sc->referencePixelsPerUnit;
  return 100;
}
}  // namespace

// ---- UiImage ----

Vec2 UiImage::NativeSize() const {
  if (!sprite) return {};
  // With 100 reference pixels per unit, a 200 px wide sprite at 200 pixels per unit is 100 canvas
  // units wide.
  float k = sprite->pixelsPerUnit > 0 ? ReferencePpu(*this) / sprite->pixelsPerUnit : 1;
  return {sprite->rect.width * k, sprite->rect.height * k};
}

void UiImage::SetNativeSize() {
  auto* rt = rectTransform();
  if (!rt || !sprite) return;
  Vec2 n = NativeSize();
  // Bringing the anchors together makes sizeDelta alone decide the size, whatever the parent's
  // size.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = n;
}

TextureRef UiImage::mainTexture() const { return sprite ? sprite->texture : nullptr; }

Rect UiImage::AspectRect(Rect r) const {
  // Zero heights leave here, before the two ratios divide by them.
  if (!preserveAspect || !sprite || sprite->rect.height <= 0 || r.height <= 0) return r;
  float spriteRatio = sprite->rect.width / sprite->rect.height;
  float rectRatio = r.width / r.height;
  Vec2 pv{0.5f, 0.5f};
  if (auto* rt = rectTransform()) pv = rt->pivot;
  // The pivot decides where the spare room goes. A square sprite in a 200 x 100 rect becomes 100
  // wide, and a pivot x of 0.5 moves it 50 to the right.
  if (rectRatio > spriteRatio) {
    float w = r.height * spriteRatio;
    r.x += (r.width - w) * pv.x;
    r.width = w;
  } else {
    float h = r.width / spriteRatio;
    r.y += (r.height - h) * pv.y;
    r.height = h;
  }
  return r;
}

void UiImage::Populate(UiMesh& mesh) const {
  Rect r = LocalRect(*this);
  if (r.width <= 0 || r.height <= 0) return;
  switch (type) {
    case ImageType::Simple: Simple(mesh, AspectRect(r)); break;
    case ImageType::Sliced: Sliced(mesh, r); break;
    case ImageType::Filled: Filled(mesh, AspectRect(r)); break;
  }
}

void UiImage::Simple(UiMesh& m, Rect r) const {
  UvMap uv = SpriteUvs(sprite);
  m.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, uv.At(0, 0), uv.At(1, 1), DrawColor());
}

void UiImage::Sliced(UiMesh& m, Rect r) const {
  // Without borders there is nothing to slice, so the sprite is stretched as one quad.
  if (!sprite || sprite->border.empty()) return Simple(m, r);
  const SpriteBorder& b = sprite->border;
  float k = sprite->pixelsPerUnit > 0 ? ReferencePpu(*this) / sprite->pixelsPerUnit : 1;
  float l = b.left * k, rr = b.right * k, bt = b.bottom * k, tp = b.top * k;
  // Borders wider than the rect shrink together so the corners never overlap.
  if (l + rr > r.width && l + rr > 0) { float s = r.width / (l + rr); l *= s; rr *= s; }
  // Borders of 40 and 20 in a rect 30 high are scaled by 0.5 to 20 and 10, which fill it exactly.
  if (bt + tp > r.height && bt + tp > 0) { float s = r.height / (bt + tp); bt *= s; tp *= s; }
  float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
  float ys[4] = {r.y, r.y + bt, r.y + r.height - tp, r.y + r.height};
  float sw = sprite->rect.width, sh = sprite->rect.height;
  // The cuts in the texture use the unscaled borders: a left border of 10 in a sprite 40 wide cuts
  // at 0.25. Shrunken corners therefore still show their whole picture.
  float fx[4] = {0, sw > 0 ? b.left / sw : 0, sw > 0 ? 1 - b.right / sw : 1, 1};
  float fy[4] = {0, sh > 0 ? b.bottom / sh : 0, sh > 0 ? 1 - b.top / sh : 1, 1};
  UvMap uv = SpriteUvs(sprite);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !fillCenter) continue;
      // When the borders use up the rect, the middle column or row has no size and is left out.
      if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
      m.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, uv.At(fx[x], fy[y]),
                uv.At(fx[x + 1], fy[y + 1]), DrawColor());
    }
}

void UiImage::Filled(UiMesh& m, Rect r) const {
  float f = Clamp01(fillAmount);
  if (f <= 0) return;
  UvMap uv = SpriteUvs(sprite);
  Color c = DrawColor();
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    float a = 0, b = 1;  // shown fraction range along the axis
    // A fill of 0.25 shows 0 to 0.25, or 0.75 to 1 with origin 1. Positions and UVs are cut by the
    // same fractions, so the image is uncovered rather than squeezed.
    if (fillOrigin == 1) a = 1 - f; else b = f;
    if (fillMethod == FillMethod::Horizontal)
      m.AddQuad({r.x + r.width * a, r.y}, {r.x + r.width * b, r.y + r.height}, uv.At(a, 0),
                uv.At(b, 1), c);
    else
      m.AddQuad({r.x, r.y + r.height * a}, {r.x + r.width, r.y + r.height * b}, uv.At(0, a),
                uv.At(1, b), c);
    return;
  }
  if (f >= 1) return Simple(m, r);
  // Radial: a fan from the centre, sweeping from the origin side. Angles are
  // taken in the rect's unit square so each side spans 90 degrees.
  constexpr float kPi = 3.14159265358979f;
  const float origins[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
  float start = origins[std::clamp(fillOrigin, 0, 3)];
  // With y up, angles grow anticlockwise, so a clockwise fill has to subtract them.
  float dir = fillClockwise ? -1.f : 1.f;
  float sweep = f * 2 * kPi;
  auto pointAt = [&](float ang) {
    float cx = std::cos(ang), sy = std::sin(ang);
    // Pushes the point from the unit circle out to the square's edge: at 45 degrees both parts are
    // about 0.707, k is about 1.414, and the result is the corner (1, 1).
    float k = 1 / std::max(std::abs(cx), std::abs(sy));
    float fx = 0.5f + 0.5f * cx * k, fy = 0.5f + 0.5f * sy * k;
    return Vertex{{r.x + r.width * fx, r.y + r.height * fy}, uv.At(fx, fy), c};
  };
  // These angles are distances swept from start, not absolute directions, so they grow from 0 to
  // sweep in either direction.
  std::vector<float> angles{0};
  // Corners lie at odd multiples of 45 degrees; each one crossed bends the edge.
  for (int i = 0; i < 4; ++i) {
    float corner = kPi / 4 + i * kPi / 2;
    float rel = dir > 0 ? corner - start : start - corner;
    // The added two turns keep the value positive, since fmod keeps the sign of its first
    // argument. A half fill clockwise from the bottom finds corners at 45 and 135 degrees, giving
    // stops 0, 45, 135 and 180 and three triangles.
    rel = std::fmod(rel + 4 * kPi, 2 * kPi);
    if (rel > 0 && rel < sweep) angles.push_back(rel);
  }
  angles.push_back(sweep);
  // The loop meets the corners in absolute order, not sweep order. Unsorted stops would make the
  // fan fold over itself.
  std::sort(angles.begin(), angles.end());
  angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
  Vertex centre{{r.x + r.width / 2, r.y + r.height / 2}, uv.At(0.5f, 0.5f), c};
  for (std::size_t i = 0; i + 1 < angles.size(); ++i)
    m.AddTriangle(centre, pointAt(start + dir * angles[i]), pointAt(start + dir * angles[i + 1]));
}

void UiImage::DescribeState(nlohmann::json& out) const {
  out["sprite"] = sprite ? sprite->name : std::string();
}

// ---- RawImage ----

void RawImage::SetNativeSize() {
  auto* rt = rectTransform();
  if (!rt || !texture) return;
  rt->anchorMax = rt->anchorMin;
  // Counts only the part shown: a 512 px wide texture with a uvRect width of 0.5 gives 256.
  rt->sizeDelta = {texture->width() * uvRect.width, texture->height() * uvRect.height};
}

Vec2 RawImage::PreferredSize() const {
  if (!texture) return {};
  return {texture->width() * uvRect.width, texture->height() * uvRect.height};
}

void RawImage::Populate(UiMesh& mesh) const {
  Rect r = LocalRect(*this);
  if (r.width <= 0 || r.height <= 0) return;
  // uvRect is from the top-left; the lower edge of the rect shows its bottom.
  Vec2 uvLow{uvRect.x, uvRect.y + uvRect.height};
  // For the default uvRect, uvLow is (0, 1) and uvHigh is (1, 0).
  Vec2 uvHigh{uvRect.x + uvRect.width, uvRect.y};
  mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, uvLow, uvHigh, DrawColor());
}

// ---- Text ----

namespace {
// The map is created on the first call, so names can be mapped even while other static objects are
// being set up.
std::map<std::string, std::string>& FontNames() {
  static std::map<std::string, std::string> names;
  return names;
}
// Compares from the last character backwards and ignores case, so "A.TTF" matches; the size check
// keeps short names from being read past their start.
bool LooksLikePath(const std::string& s) {
  auto ends = [&](const char* ext) {
    std::string e(ext);
    return s.size() >= e.size() && std::equal(e.rbegin(), e.rend(), s.rbegin(), [](char a, char b) {
             return a == std::tolower(static_cast<unsigned char>(b));
           });
  };
  return ends(".ttf") || ends(".otf") || ends(".ttc");
}
TextAlign HorizontalOf(TextAnchor a) {
  // Relies on TextAnchor listing its values row by row, left to right: LowerCenter is 7, and 7 % 3
  // = 1 means centre.
  switch (static_cast<int>(a) % 3) {
    case 0: return TextAlign::Left;
    case 1: return TextAlign::Center;
    default: return TextAlign::Right;
  }
}
}  // namespace

void Text::MapFontName(const std::string& name, const std::string& path) { FontNames()[name] = path; }

// Tries the library first, then the mapped names, then the string itself as a path. An unknown
// name or a file that fails to load falls back to "Default".
std::string Text::ResolveFont(const std::string& font) {
  if (font.empty()) return "Default";
  FontLibrary& lib = FontLibrary::Get();
  if (lib.HasFont(font)) return font;
  std::string path;
  if (auto it = FontNames().find(font); it != FontNames().end()) path = it->second;
  else if (LooksLikePath(font)) path = font;
  if (path.empty() || !lib.AddFont(font, path)) return "Default";
  return font;
}

float Text::CanvasScale() const {
  Canvas* c = FindRootCanvas(transform());
  return c ? c->scaleFactor() : 1.f;
}

// The returned reference belongs to the cache and lasts only until a later call replaces fitted_,
// so it should not be kept across changes to the text.
const Text::Fitted& Text::Fit() const {
  const Rect r = LocalRect(*this);
  const float scale = CanvasScale();
  // Checked every frame: compared in place, copied only when it changed.
  if (fitted_) {
    // Everything that affects the layout has to be in this key, or a change to it would return old
    // lines. Colour and alignment are not used in the layout and are left out.
    const FitKey& k = fitted_->key;
    if (k.text == text && k.font == font && k.bold == bold && k.wrap == wrap && k.fontSize == fontSize &&
        k.bestFit == bestFit && k.minSize == minSize && k.maxSize == maxSize && k.width == r.width &&
        k.height == r.height && k.scale == scale)
      return *fitted_;
  }
  Fitted out{FitKey{text, font, bold, wrap, fontSize, bestFit, minSize, maxSize, r.width, r.height, scale}};
  // Laid out at the pixel size it is drawn (the canvas scale applied), so
  // the lines and the fit are those on screen, not those of a scaled-up copy.
  const float boxW = r.width * scale, boxH = r.height * scale;
  // A width of 0 stands for no wrapping, so a very narrow rect is raised to 1 pixel to keep its
  // wrapping on.
  const int wrapPx = wrap ? std::max(1, static_cast<int>(boxW)) : 0;
  TextStyle st{ResolveFont(font), 0, Color::White(), bold};
  auto layAt = [&](int size) {
    // Size 32 at a canvas scale of 1.5 is laid out at 48 pixels. The style is shared, so sizePx
    // keeps the size of the latest layout.
    st.sizePx = std::max(1, static_cast<int>(std::lround(size * scale)));
    return LayoutText(st, text, wrapPx);
  };
  // Half a pixel of slack keeps rounding from counting as overflow.
  auto fits = [&](const TextLayout& l) { return l.width <= boxW + 0.5f && l.height <= boxH + 0.5f; };
  out.size = fontSize;
  if (bestFit && !text.empty()) {
    int lo = std::max(1, minSize), hi = std::max(lo, maxSize);
    // If even the smallest size is too big, the search is skipped, that size is used and overflow
    // reports it.
    if (fits(layAt(lo))) {
      while (lo < hi) {  // largest size that fits
        // Rounds up so that the search ends: with lo 10 and hi 11, mid is 11, while rounding down
        // would give 10 again and never move on.
        const int mid = (lo + hi + 1) / 2;
        if (fits(layAt(mid))) lo = mid; else hi = mid - 1;
      }
    }
    out.size = lo;
  }
  // Laid out again because the last size tried may be one that did not fit; this also sets
  // st.sizePx to the value stored next.
  out.layout = layAt(out.size);
  out.px = st.sizePx;
  out.wrapPx = wrapPx;
  out.scale = scale;
  out.overflow = !text.empty() && !fits(out.layout);
  fitted_ = std::make_shared<Fitted>(std::move(out));
  return *fitted_;
}

int Text::ResolvedFontSize() const { return Fit().size; }

std::vector<std::string> Text::Lines() const { return Fit().layout.lines; }

bool Text::Overflows() const { return Fit().overflow; }

Vec2 Text::PreferredSize() const {
  // Measures at fontSize, without wrapping, best fit or canvas scale, so the result does not
  // depend on the current rect.
  if (text.empty()) return {};
  TextStyle st{ResolveFont(font), fontSize, Color::White(), bold};
  return MeasureText(st, text, 0);
}

struct Text::Raster {
  TextImage image;
  float scale = 1;
};

Text::Raster Text::Rasterise() const {
  Raster out;
  if (text.empty()) return out;
  // Rasterise at screen resolution so text stays sharp when the canvas scales.
  const Fitted& fit = Fit();
  out.scale = fit.scale;
  TextStyle st{ResolveFont(font), fit.px, Color::White(), bold};
  out.image = RenderText(st, text, fit.wrapPx, HorizontalOf(alignment));
  return out;
}

// Uses the same Rasterise as Populate, so texture and quad agree as long as the text and its rect
// do not change between the two calls.
TextureRef Text::mainTexture() const { return Rasterise().image.texture; }

void Text::Populate(UiMesh& mesh) const {
  Raster ras = Rasterise();
  if (!ras.image.texture || ras.image.width <= 0) return;
  Rect r = LocalRect(*this);
  // Turns pixels back into canvas units: an image 300 px wide at scale 1.5 makes a quad 200 wide.
  float w = ras.image.width / ras.scale, h = ras.image.height / ras.scale;
  int a = static_cast<int>(alignment);
  float fx = (a % 3) * 0.5f;        // 0 left, 0.5 centre, 1 right
  float fyTop = (a / 3) * 0.5f;     // 0 upper, 0.5 middle, 1 lower
  float x = r.x + (r.width - w) * fx;
  // y is the quad's lower edge. For text 20 high in a rect 100 high it lies 80, 40 or 0 above the
  // rect's bottom for upper, middle and lower.
  float y = r.y + r.height - h - (r.height - h) * fyTop;
  // Texture rows run top-down: v = 0 at the top edge.
  mesh.AddQuad({x, y}, {x + w, y + h}, {0, 1}, {1, 0}, DrawColor());
}

void Text::DescribeState(nlohmann::json& out) const {
  out["text"] = text;
  const Fitted& fit = Fit();
  out["lines"] = fit.layout.lines;
  out["overflow"] = fit.overflow;
}

}  // namespace bs
