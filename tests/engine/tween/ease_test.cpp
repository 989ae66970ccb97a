/*
 * Checks EaseValue, which maps progress from 0 to 1 onto an eased value, by sampling it directly.
 * One test walks the whole enum at and beyond both ends, one compares chosen points with values
 * worked out by hand, and one looks for a jump where the in-out curves join their halves.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace bs {
namespace {

// The cast from a loop index relies on the enum values running from 0 to kEaseCount - 1 without
// gaps. The ends are compared exactly, because tweens must land on their end value.
TEST(Ease, EveryCurveIsPinnedAtBothEnds) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(e));
    EXPECT_EQ(EaseValue(e, 0.0), 0.0);
    EXPECT_EQ(EaseValue(e, 1.0), 1.0);
    // Out of range input is clamped, never extrapolated.
    EXPECT_EQ(EaseValue(e, -0.5), 0.0);
    EXPECT_EQ(EaseValue(e, 1.5), 1.0);
  }
}

// Reference points of the standard curves: a curve wired to the wrong formula
// or the wrong enum value shows up here.
TEST(Ease, CurvesMatchReferencePoints) {
  struct Case {
    Ease ease;
    double t, want;
  };
  // Points are picked where the result is easy to derive. InCirc at 0.6 is 1 - sqrt(1 - 0.36) =
  // 0.2, and InBounce at 0.5 is 1 minus OutBounce at 0.5, 1 - 0.765625 = 0.234375.
  const Case cases[] = {
      {Ease::Linear, 0.3, 0.3},
      {Ease::InQuad, 0.5, 0.25},
      {Ease::OutQuad, 0.5, 0.75},
      {Ease::InOutQuad, 0.25, 0.125},
      {Ease::InOutQuad, 0.75, 0.875},
      {Ease::InCubic, 0.5, 0.125},
      {Ease::OutCubic, 0.5, 0.875},
      {Ease::InOutCubic, 0.5, 0.5},
      {Ease::InQuart, 0.5, 0.0625},
      {Ease::OutQuart, 0.5, 0.9375},
      {Ease::InQuint, 0.5, 0.03125},
      {Ease::OutQuint, 0.5, 0.96875},
      {Ease::InSine, 0.5, 1 - std::sqrt(0.5)},
      {Ease::OutSine, 0.5, std::sqrt(0.5)},
      {Ease::InOutSine, 0.5, 0.5},
      {Ease::InExpo, 0.5, 1.0 / 32},
      {Ease::OutExpo, 0.5, 1 - 1.0 / 32},
      {Ease::InOutExpo, 0.25, 1.0 / 64},
      {Ease::InCirc, 0.6, 0.2},
      {Ease::OutCirc, 0.4, 0.8},
      {Ease::InOutCirc, 0.5, 0.5},
      {Ease::InBack, 0.5, 2.70158 * 0.125 - 1.70158 * 0.25},
      {Ease::OutBack, 0.5, 1 - 2.70158 * 0.125 + 1.70158 * 0.25},
      {Ease::InOutBack, 0.5, 0.5},
      {Ease::OutElastic, 0.1, 0.5 * std::sin(0.25 * 2 * std::numbers::pi / 3) + 1},
      {Ease::InElastic, 0.9, -0.5 * std::sin(-1.75 * 2 * std::numbers::pi / 3)},
      {Ease::InOutElastic, 0.5, 0.5},
      {Ease::OutBounce, 0.5, 0.765625},
      {Ease::InBounce, 0.5, 0.234375},
      {Ease::InOutBounce, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.want, 1e-9);
  }
}

TEST(Ease, InOutCurvesAreContinuousAtTheMiddle) {
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,
                 Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack,
                 Ease::InOutElastic, Ease::InOutBounce}) {
    SCOPED_TRACE(EaseName(e));
    // The tolerance cannot be much tighter: the circular curve is vertical at the middle, and
    // these two inputs, 2e-7 apart, already differ there by about 6e-4.
    EXPECT_NEAR(EaseValue(e, 0.5 - 1e-7), EaseValue(e, 0.5 + 1e-7), 1e-3);
  }
}

}  // namespace
}  // namespace bs
