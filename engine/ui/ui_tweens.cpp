/*
 * Each function asks the world's TweenManager for a tween, giving it a getter, a setter and the
 * component's address as the target.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace bs {

// Writes through SetFill, while the other tweens here assign their field directly.
TweenHandle TweenFill(UiImage& image, float to, float duration) {
  UiImage* im = &image;
  return image.world().Service<TweenManager>().To<float>(
      im, [im] { return im->fillAmount; }, [im](float v) { im->SetFill(v); }, to, duration);
}

TweenHandle TweenAlpha(CanvasGroup& group, float to, float duration) {
  CanvasGroup* g = &group;
  return group.world().Service<TweenManager>().To<float>(
      g, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, to, duration);
}

// Touches only the alpha of the colour, so code that changes red, green or blue meanwhile is not
// overwritten.
TweenHandle TweenAlpha(Graphic& graphic, float to, float duration) {
  Graphic* g = &graphic;
  return graphic.world().Service<TweenManager>().To<float>(
      g, [g] { return g->color.a; }, [g](float v) { g->color.a = v; }, to, duration);
}

TweenHandle TweenAnchoredPosition(RectTransform& rect, Vec2 to, float duration) {
  RectTransform* r = &rect;
  return rect.world().Service<TweenManager>().To<Vec2>(
      r, [r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; }, to, duration);
}

}  // namespace bs
