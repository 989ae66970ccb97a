// Small value types shared by every engine module: vectors, colours, rectangles
// and the 2D affine transform that scene objects compose.
#pragma once
#include <algorithm>
#include <cmath>

namespace bs {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison without a tolerance: two results that should match mathematically can still
  // differ by rounding.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
  // Implicit on purpose of use: a Vec2 can be passed where a Vec3 is expected and lands at depth
  // 0.
  constexpr Vec3(Vec2 v, float az = 0) : x(v.x), y(v.y), z(az) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// Linear RGBA colour, each channel 0..1.
struct Color {
  // The default is opaque white, the neutral value for operator*, so tinting by a default colour
  // changes nothing.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float ar, float ag, float ab, float aa = 1) : r(ar), g(ag), b(ab), a(aa) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  /// From 0..255 channels.
  static constexpr Color Bytes(int r, int g, int b, int a = 255) {
    // The float divisor matters: integer division would turn every channel from 0 to 254 into 0.
    // Here 51 becomes 0.2. Values outside 0..255 are not clamped.
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
};

/// Axis-aligned rectangle: x, y is the lower-left corner in its own space.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  // All four edges count as inside, so a point on the border shared by two adjacent rectangles is
  // in both.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
};

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// t is not clamped: from 0 to 10, a t of 1.5 gives 15. Pass t through Clamp01 where overshoot is
// unwanted.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

/// 2D affine map (rotation, non-uniform scale, translation) with depth carried
/// along: world z is parent z plus local z.
struct Affine2D {
  // | a c tx |
  // | b d ty |
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;

  // Scales first, then rotates counter-clockwise (with y up), then translates. With pos (10, 0),
  // 90 degrees and scale (2, 1), the point (1, 0) is stretched to (2, 0), turned to (0, 2) and
  // moved to (10, 2).
  static Affine2D TRS(Vec3 pos, float rotationZDeg, Vec2 scale) {
    float r = rotationZDeg * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y, pos.z};
  }
  // The right-hand map is applied first, so a parent's world map goes on the left and the child's
  // local map on the right. Swapping them gives a different result as soon as rotation, scale and
  // translation mix. Depths simply add.
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, tz + o.tz};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Depth is only shifted by tz; rotation and the x/y scale leave it alone.
  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  // Leaves out the translation, for directions and extents rather than points.
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D Inverse() const {
    float det = a * d - b * c;
    // A zero scale on either axis flattens the plane and has no inverse; identity is returned
    // instead of dividing by zero.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is the negated original one passed through the inverted matrix. For scale 2
    // and tx 10, ia is 0.5 and the new tx is -5, so world x 14 maps back to local 2.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
  }
};

}  // namespace bs
