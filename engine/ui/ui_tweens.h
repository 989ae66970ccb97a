// Tweens of UI values, on top of the tween module: fill amount, alpha of a
// group or a graphic, anchored position. Each tween is bound to the
// component it moves, so it stops when that component is destroyed.
// Needs: engine_tween (the world's TweenManager). Limits: defaults (easing)
// come from the manager; chain SetEase and friends on the returned handle.
#pragma once
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace bs {

class UiImage;
class CanvasGroup;
class Graphic;
class RectTransform;

/// Moves an image's fillAmount to `to` over `duration` seconds.
TweenHandle TweenFill(UiImage& image, float to, float duration);
/// Moves a group's alpha to `to`.
TweenHandle TweenAlpha(CanvasGroup& group, float to, float duration);
/// Moves a graphic's colour alpha to `to`.
TweenHandle TweenAlpha(Graphic& graphic, float to, float duration);
/// Moves a rectangle's anchoredPosition to `to`.
TweenHandle TweenAnchoredPosition(RectTransform& rect, Vec2 to, float duration);

}  // namespace bs
