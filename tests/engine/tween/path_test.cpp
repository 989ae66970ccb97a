/*
 * Checks TweenPath, which moves a transform through a list of waypoints in a given time. Each test
 * places an object, starts a path, advances the harness by seconds or frames and compares the
 * position or heading with one worked out from the leg lengths. Straight and curved shapes, facing
 * along the path and relative local movement are covered.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/tween/transform_tweens.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

struct PathTest : ::testing::Test {
  // Members initialise in declaration order, so the harness must come before the world reference
  // and the object made from it.
  test::Harness h;
  World& world = h.world();
  GameObject* go = world.CreateObject("walker");
};

TEST_F(PathTest, LinearPathIsAtEachWaypointOnItsShareOfTheTime) {
  // Three legs of length 2 from the origin: one waypoint every 20 frames.
  go->transform().setPosition({0, 0, 0});
  const std::vector<Vec3> points = {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  TweenPath(go->transform(), points, 1).SetEase(Ease::Linear);
  for (const Vec3& p : points) {
    h.Run(1.0 / 3);
    const Vec3 at = go->transform().position();
    EXPECT_NEAR(at.x, p.x, 1e-4);
    EXPECT_NEAR(at.y, p.y, 1e-4);
  }
  // The end is compared exactly, although the waypoints on the way are allowed a small error.
  EXPECT_EQ(go->transform().position(), points.back());
}

TEST_F(PathTest, SpeedIsEvenAcrossLegsOfDifferentLength) {
  go->transform().setPosition({0, 0, 0});
  TweenPath(go->transform(), {{1, 0, 0}, {1, 3, 0}}, 1).SetEase(Ease::Linear);
  h.Run(0.25);  // a quarter of the 4 units: end of the short leg
  EXPECT_NEAR(go->transform().position().x, 1, 1e-4);
  EXPECT_NEAR(go->transform().position().y, 0, 1e-4);
}

// Both shapes pass through every waypoint (the curve within a frame's travel).
TEST_F(PathTest, PathPassesThroughItsWaypoints) {
  for (PathShape shape : {PathShape::Linear, PathShape::CatmullRom}) {
    SCOPED_TRACE(shape == PathShape::Linear ? "linear" : "catmull-rom");
    go->transform().setPosition({0, 0, 0});
    const std::vector<Vec3> points = {{3, 1, 0}, {-1, 4, 0}, {2, 6, 1}, {5, 5, 0}};
    std::vector<float> closest(points.size(), std::numeric_limits<float>::max());
    float longestStep = 0;
    Vec3 last = go->transform().position();
    TweenPath(go->transform(), points, 2, {shape, false}).SetEase(Ease::InOutSine);
    // Two seconds are 120 frames, so 130 leave some to spare and the path has ended before the
    // final position is checked.
    for (int f = 0; f < 130; ++f) {
      h.Frame();
      Vec3 at = go->transform().position();
      longestStep = std::max(longestStep, (at - last).Length());
      last = at;
      for (std::size_t i = 0; i < points.size(); ++i)
        closest[i] = std::min(closest[i], (at - points[i]).Length());
    }
    // A waypoint passed between two frames is at most half of that frame's travel from the nearer
    // sample. The small extra covers rounding and the bend of the curve between samples.
    for (std::size_t i = 0; i < points.size(); ++i)
      EXPECT_LE(closest[i], longestStep / 2 + 1e-3) << "waypoint " << i;
    EXPECT_EQ(go->transform().position(), points.back());
  }
}

TEST_F(PathTest, CurvedPathBendsBetweenWaypoints) {
  // A straight line would cross x = 2 at y = 0.5 of the way; the curve bulges.
  go->transform().setPosition({0, 0, 0});
  TweenPath(go->transform(), {{2, 2, 0}, {4, 0, 0}}, 1, {PathShape::CatmullRom, false})
      .SetEase(Ease::Linear);
  h.Run(0.25);
  const Vec3 at = go->transform().position();
  // On a straight first leg y would equal x, so being 5% above it proves a bend.
  EXPECT_GT(at.y, at.x * 1.05f);
}

TEST_F(PathTest, OrientToPathFacesAlongTheWay) {
  struct Case {
    std::vector<Vec3> points;
    float heading;  // degrees, half-way along
  };
  const Case cases[] = {
      {{{0, 4, 0}}, 90},
      {{{-4, 0, 0}}, 180},
      {{{3, 3, 0}}, 45},
      {{{2, 0, 0}, {2, -2, 0}}, -90},
  };
  for (const Case& c : cases) {
    go->transform().setPosition({0, 0, 0});
    go->transform().setRotationZ(0);
    TweenPath(go->transform(), c.points, 1, {PathShape::Linear, true}).SetEase(Ease::Linear);
    // Stopping at 0.6 avoids the corner of the last case. That path is 4 long, so 2.4 units in it
    // is on the second leg, heading down at -90.
    h.Run(0.6);
    EXPECT_NEAR(go->transform().rotationZ(), c.heading, 1e-3);
    // Runs past the full second, so this path has ended before the next case resets the object.
    h.Run(0.5);
  }
}

TEST_F(PathTest, LocalRelativePathMovesFromWhereItIs) {
  GameObject* parent = world.CreateObject("parent");
  parent->transform().setPosition({10, 0, 0});
  go->transform().SetParent(&parent->transform(), false);
  go->transform().setLocalPosition({1, 1, 0});
  // Relative waypoints are offsets from the starting point, not from each other. From (1, 1) they
  // become (2, 1) and (2, 2); adding them up leg by leg would end at (3, 2).
  TweenPath(go->transform(), {{1, 0, 0}, {1, 1, 0}}, 0.5f, {}, true).SetRelative();
  h.Run(0.5);
  EXPECT_EQ(go->transform().localPosition(), Vec3(2, 2, 0));
}

}  // namespace
}  // namespace bs
