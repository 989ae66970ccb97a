/*
 * Computes eased progress from a curve and a time fraction, and gives curves printable names.
 * EaseValue settles the ends first, then evaluates one closed formula per curve. Most in-out
 * curves are built by InOut from the matching in-curve, and the bounces all derive from OutBounce.
 * No state is kept between calls.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace bs {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// Four parabolas that meet at height 1, because n equals d squared: at t = 1/d the first gives
// exactly 1. Later ones dip to 0.75, 0.9375 and 0.984375. For t = 0.5 the second applies: 0.5 -
// 1.5/2.75 is about -0.04545, giving 0.015625 + 0.75 = 0.765625.
double OutBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
  if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// In-out from an in-curve: first half accelerates, second half mirrors it.
template <class F>
double InOut(F in, double t) {
  // With a square curve, 0.25 gives 0.25 / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875. The halves
  // join at 0.5 only if in(1) is 1.
  return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

double InPow(double t, int n) { return std::pow(t, n); }
double OutPow(double t, int n) { return 1 - std::pow(1 - t, n); }

}  // namespace

// The first test is written as a negation so that NaN also yields 0.
double EaseValue(Ease ease, double t) {
  // The ends are pinned so that a tween lands exactly on its values.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOut([](double x) { return InPow(x, 2); }, t);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOut([](double x) { return InPow(x, 3); }, t);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOut([](double x) { return InPow(x, 4); }, t);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOut([](double x) { return InPow(x, 5); }, t);
    // The formula alone would give 2^-10, about 0.001, at t = 0; the early return above hides that
    // step.
    case Ease::InExpo: return std::pow(2, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo: return InOut([](double x) { return std::pow(2, 10 * x - 10); }, t);
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc: return InOut([](double x) { return 1 - std::sqrt(1 - x * x); }, t);
    // Dips below 0 early on: at t = 0.5 it gives 0.3377 - 0.4254, about -0.088.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      double u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return InOut([](double x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; }, t);
    case Ease::InElastic:
      return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic:
      // Has its own formula rather than InOut, with a different wave period. At t = 0.5 the sine
      // is -1, so both branches give 0.5 and join.
      return t < 0.5
                 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * (2 * kPi / 4.5))) / 2
                 : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * (2 * kPi / 4.5))) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut([](double x) { return 1 - OutBounce(1 - x); }, t);
  }
  // Reached only by a value outside the enum, which is then treated as linear.
  return t;
}

const char* EaseName(Ease ease) {
  // Indexed by the enum's number, so the names must keep the order of Ease.
  static const char* const kNames[kEaseCount] = {
      "Linear",
      "InSine", "OutSine", "InOutSine",
      "InQuad", "OutQuad", "InOutQuad",
      "InCubic", "OutCubic", "InOutCubic",
      "InQuart", "OutQuart", "InOutQuart",
      "InQuint", "OutQuint", "InOutQuint",
      "InExpo", "OutExpo", "InOutExpo",
      "InCirc", "OutCirc", "InOutCirc",
      "InBack", "OutBack", "InOutBack",
      "InElastic", "OutElastic", "InOutElastic",
      "InBounce", "OutBounce", "InOutBounce",
  };
  int i = static_cast<int>(ease);
  return (i >= 0 && i < kEaseCount) ? kNames[i] : "?";
}

}  // namespace bs
