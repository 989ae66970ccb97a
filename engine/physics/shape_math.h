// Exact overlap and ray tests of world-space boxes and circles, used by the
// physics world for queries and trigger tracking.
// Needs: nothing but math.h. Limits: boxes are rectangles (no skew); touching
// edges count as overlapping.
#pragma once
#include "engine/core/math.h"

namespace bs::shape {

/// A box or circle placed in the world.
struct WorldShape {
  bool circle = false;
  Vec2 center{};
  float radius = 0;          ///< circle
  Vec2 half{};               ///< box half extents along its axes
  Vec2 axisX{1, 0}, axisY{0, 1};
  Vec2 aabbMin{}, aabbMax{};
};

/// Box of full size `size` turned by `angleRad` around `center`.
WorldShape Box(Vec2 center, Vec2 size, float angleRad);
/// Circle.
WorldShape Circle(Vec2 center, float radius);

/// Whether `p` lies inside or on `s`.
bool Contains(const WorldShape& s, Vec2 p);
/// Whether the two shapes share at least one point.
bool Overlap(const WorldShape& a, const WorldShape& b);
/// Whether the segment origin + t * dir, t in [0, length], touches `s`
/// (`dir` must be of unit length).
bool RayHits(const WorldShape& s, Vec2 origin, Vec2 dir, float length);

}  // namespace bs::shape
