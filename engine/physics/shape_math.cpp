/*
 * Builds world-space boxes and circles and answers point, overlap and ray questions about them
 * without keeping any state. Box and Circle fill in the axes, half sizes and bounding rectangle
 * that the tests rely on, so a shape must come from them rather than be filled by hand. Overlap
 * rejects by bounding rectangle first and then picks the test for the two kinds.
 */
#include "engine/physics/shape_math.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bs::shape {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

bool AabbOverlap(const WorldShape& a, const WorldShape& b) {
  return a.aabbMin.x <= b.aabbMax.x && b.aabbMin.x <= a.aabbMax.x &&
         a.aabbMin.y <= b.aabbMax.y && b.aabbMin.y <= a.aabbMax.y;
}

// Half the length of the box's shadow on axis n.
float Projected(const WorldShape& box, Vec2 n) {
  return box.half.x * std::fabs(Dot(box.axisX, n)) + box.half.y * std::fabs(Dot(box.axisY, n));
}

// Two rectangles are apart exactly when some edge direction separates their shadows, so these four
// axes are enough. The strict comparison lets touching edges count.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  const Vec2 d = b.center - a.center;
  for (Vec2 n : {a.axisX, a.axisY, b.axisX, b.axisY})
    if (std::fabs(Dot(d, n)) > Projected(a, n) + Projected(b, n)) return false;
  return true;
}

// A point inside the box comes back unchanged, so a circle centred there is at distance 0 and
// overlaps.
Vec2 ClosestOnBox(const WorldShape& box, Vec2 p) {
  const Vec2 d = p - box.center;
  const float lx = std::clamp(Dot(d, box.axisX), -box.half.x, box.half.x);
  const float ly = std::clamp(Dot(d, box.axisY), -box.half.y, box.half.y);
  return box.center + box.axisX * lx + box.axisY * ly;
}

float LengthSq(Vec2 v) { return Dot(v, v); }

}  // namespace

WorldShape Box(Vec2 center, Vec2 size, float angleRad) {
  WorldShape s;
  s.center = center;
  s.half = {std::fabs(size.x) / 2, std::fabs(size.y) / 2};
  const float c = std::cos(angleRad), sn = std::sin(angleRad);
  s.axisX = {c, sn};
  s.axisY = {-sn, c};
  // Half sizes of the upright rectangle around the turned box: half {2, 1} turned by 90 degrees
  // gives {1, 2}.
  const Vec2 ext{s.half.x * std::fabs(c) + s.half.y * std::fabs(sn),
                 s.half.x * std::fabs(sn) + s.half.y * std::fabs(c)};
  s.aabbMin = center - ext;
  s.aabbMax = center + ext;
  return s;
}

WorldShape Circle(Vec2 center, float radius) {
  WorldShape s;
  s.circle = true;
  s.center = center;
  s.radius = std::fabs(radius);
  s.aabbMin = center - Vec2{s.radius, s.radius};
  s.aabbMax = center + Vec2{s.radius, s.radius};
  return s;
}

bool Contains(const WorldShape& s, Vec2 p) {
  const Vec2 d = p - s.center;
  if (s.circle) return LengthSq(d) <= s.radius * s.radius;
  return std::fabs(Dot(d, s.axisX)) <= s.half.x && std::fabs(Dot(d, s.axisY)) <= s.half.y;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (!AabbOverlap(a, b)) return false;
  if (a.circle && b.circle) {
    const float r = a.radius + b.radius;
    return LengthSq(b.center - a.center) <= r * r;
  }
  if (a.circle || b.circle) {
    const WorldShape& c = a.circle ? a : b;
    const WorldShape& box = a.circle ? b : a;
    return LengthSq(c.center - ClosestOnBox(box, c.center)) <= c.radius * c.radius;
  }
  return BoxBox(a, b);
}

bool RayHits(const WorldShape& s, Vec2 origin, Vec2 dir, float length) {
  if (Contains(s, origin)) return true;
  if (s.circle) {
    const Vec2 m = origin - s.center;
    const float b = Dot(m, dir);
    // Solves for the distance t at which the ray meets the circle; a unit dir makes the squared
    // term 1. From {-5, 0} along {1, 0} to a radius of 1 at the origin, b is -5, c is 24, disc is
    // 1 and the entry is at 4.
    const float c = LengthSq(m) - s.radius * s.radius;
    if (b > 0) return false;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0) return false;
    return -b - std::sqrt(disc) <= length;
  }
  // Slabs in the box's own frame.
  const Vec2 d = origin - s.center;
  const float o[2] = {Dot(d, s.axisX), Dot(d, s.axisY)};
  const float v[2] = {Dot(dir, s.axisX), Dot(dir, s.axisY)};
  const float h[2] = {s.half.x, s.half.y};
  // The range of t still inside the slabs seen so far; an empty range means a miss.
  float tmin = 0, tmax = length;
  for (int i = 0; i < 2; ++i) {
    // Parallel to this pair of sides: dividing would blow up, and the ray stays within the slab or
    // outside it for its whole length.
    if (std::fabs(v[i]) < 1e-12f) {
      if (std::fabs(o[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / v[i], t2 = (h[i] - o[i]) / v[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  return true;
}

}  // namespace bs::shape
