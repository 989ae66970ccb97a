// Easing curves for tweens: maps linear progress 0..1 to eased progress.
//
// Needs nothing but <cmath>. Every curve gives exactly 0 at 0 and exactly 1
// at 1; back and elastic curves overshoot in between (values outside 0..1).
#pragma once

namespace bs {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// Number of curves in Ease (for loops over all of them).
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// Eased progress of `t`; t is clamped to 0..1 first.
double EaseValue(Ease ease, double t);

/// Short name of a curve ("OutQuad"), for logs and test names.
const char* EaseName(Ease ease);

}  // namespace bs
