/*
 * Builds the table of named channels that animation tracks read and write on a GameObject. Each
 * entry bundles small functions that find the component they drive at call time, so one entry
 * serves both sprite objects and UI objects, and they return false when the object has no such
 * component. The constructor fills in the built-in entries through Register, which later additions
 * use as well. Entries live on the heap and are kept for the life of the table, so a pointer from
 * Find stays usable.
 */
#include "engine/anim/property.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace bs {
namespace {

// Component-wise access to a Vec3 held by the transform.
using Vec3Get = Vec3 (Transform::*)() const;
using Vec3Set = void (Transform::*)(Vec3);

// `ui`: on objects with a RectTransform, x and y go to its anchored position.
AnimatableProperty TransformVec(std::string name, Vec3Get g, Vec3Set s, int first, int count,
                                float def, bool ui = false) {
  // Covers whole vectors and single components alike: first and count pick a slice of x, y, z.
  // "position.y" is first 1, count 1, so its setter changes c[1] and writes the other two back as
  // they were read.
  AnimatableProperty p;
  p.name = std::move(name);
  p.size = count;
  // Stands in for components a key leaves out, which is why scale passes 1: a "scale" key of [2]
  // means (2, 1), not a height of zero.
  for (float& d : p.defaults) d = def;
  p.get = [g, first, count, ui](GameObject& go, float* out) {
    Vec3 v = (go.transform().*g)();
    if (ui)
      if (auto* rt = go.GetComponent<RectTransform>()) v = Vec3(rt->anchoredPosition, v.z);
    const float c[3] = {v.x, v.y, v.z};
    for (int i = 0; i < count; ++i) out[i] = c[first + i];
    return true;
  };
  p.set = [g, s, first, count, ui](GameObject& go, const float* in) {
    Vec3 v = (go.transform().*g)();
    float c[3] = {v.x, v.y, v.z};
    RectTransform* rt = ui ? go.GetComponent<RectTransform>() : nullptr;
    if (rt) c[0] = rt->anchoredPosition.x, c[1] = rt->anchoredPosition.y;
    for (int i = 0; i < count; ++i) c[first + i] = in[i];
    if (rt) {
      // the layout pass owns a UI object's transform position
      rt->anchoredPosition = {c[0], c[1]};
      // Puts the transform's own x and y back, so a UI object never gets its anchored position
      // written into the transform. Nothing then differs from v, and the setter below is skipped.
      c[0] = v.x, c[1] = v.y;
    }
    Vec3 nv{c[0], c[1], c[2]};
    if (!(nv == v)) (go.transform().*s)(nv);  // unchanged values keep caches clean
    return true;
  };
  return p;
}

// The tint a colour track drives: a sprite's, else a UI graphic's.
Color* ColorOf(GameObject& go) {
  // The sprite renderer wins when an object has both. The colour and alpha channels all go through
  // here, so they agree on the target.
  if (auto* sr = go.GetComponent<SpriteRenderer>()) return &sr->color;
  if (auto* g = go.GetComponent<Graphic>()) return &g->color;
  return nullptr;
}

}  // namespace

AnimatableProperties& AnimatableProperties::Get() {
  // Built on the first call, so the built-ins are present before any caller can register or look
  // up a name.
  static AnimatableProperties table;
  return table;
}

AnimatableProperties::AnimatableProperties() {
  Register(TransformVec("position", &Transform::localPosition, &Transform::setLocalPosition, 0, 2, 0, true));
  Register(TransformVec("position.x", &Transform::localPosition, &Transform::setLocalPosition, 0, 1, 0, true));
  Register(TransformVec("position.y", &Transform::localPosition, &Transform::setLocalPosition, 1, 1, 0, true));
  Register(TransformVec("position.z", &Transform::localPosition, &Transform::setLocalPosition, 2, 1, 0));
  Register(TransformVec("scale", &Transform::localScale, &Transform::setLocalScale, 0, 2, 1));
  Register(TransformVec("scale.x", &Transform::localScale, &Transform::setLocalScale, 0, 1, 1));
  Register(TransformVec("scale.y", &Transform::localScale, &Transform::setLocalScale, 1, 1, 1));
  Register(TransformVec("rotation", &Transform::localEulerAngles, &Transform::setLocalEulerAngles, 2, 1, 0));

  AnimatableProperty color;
  color.name = "color";
  color.size = 4;
  // Full white and opaque, so a colour key without alpha does not turn the object invisible.
  for (float& d : color.defaults) d = 1;
  color.get = [](GameObject& go, float* out) {
    Color* c = ColorOf(go);
    if (!c) return false;
    out[0] = c->r, out[1] = c->g, out[2] = c->b, out[3] = c->a;
    return true;
  };
  color.set = [](GameObject& go, const float* in) {
    Color* c = ColorOf(go);
    if (!c) return false;
    *c = Color{in[0], in[1], in[2], in[3]};
    return true;
  };
  Register(std::move(color));

  // Shares its storage with the fourth component of "color"; if both are animated on one object,
  // the later write decides the alpha.
  RegisterFloat(
      "alpha",
      [](GameObject& go, float& out) {
        Color* c = ColorOf(go);
        if (c) out = c->a;
        return c != nullptr;
      },
      [](GameObject& go, float v) {
        Color* c = ColorOf(go);
        if (c) c->a = v;
        return c != nullptr;
      });

  AnimatableProperty active;
  active.name = "active";
  active.stepped = true;
  active.defaults[0] = 1;
  active.get = [](GameObject& go, float* out) {
    out[0] = go.activeSelf() ? 1.f : 0.f;
    return true;
  };
  active.set = [](GameObject& go, const float* in) {
    // The channel is numeric, so on and off are split at 0.5.
    const bool on = in[0] >= 0.5f;
    // SetActive is called on a real change, not each time the track is applied.
    if (go.activeSelf() != on) go.SetActive(on);
    return true;
  };
  Register(std::move(active));

  AnimatableProperty sprite;
  sprite.name = "sprite";
  // Name properties leave get and set empty, and calling an empty std::function throws, so callers
  // must check kind first.
  sprite.kind = AnimatableProperty::Kind::Name;
  sprite.setName = [](GameObject& go, const std::string& name) {
    auto* sr = go.GetComponent<SpriteRenderer>();
    auto* img = sr ? nullptr : go.GetComponent<UiImage>();
    if (!sr && !img) return false;
    const std::string& shown = sr ? sr->spriteName : (img->sprite ? img->sprite->name : name);
    // Skips the lookup when the wanted sprite is already shown. The sprite must be non-null too: a
    // name that was missing last time is looked up again, so it appears once the library has it.
    if ((sr ? bool(sr->sprite) : bool(img->sprite)) && shown == name) return true;
    // An empty name means clear: no lookup and no warning.
    SpriteRef s = name.empty() ? nullptr : go.world().Service<SpriteLibrary>().Find(name);
    if (!s && !name.empty())
      LogWarning("animation: no sprite '" + name + "' for " + go.transform().Path());
    if (img) {
      img->sprite = std::move(s);
      return true;
    }
    // The name is set after SetSprite so that the requested one stands, whatever SetSprite leaves
    // there.
    sr->SetSprite(s);
    sr->spriteName = name;  // kept even when missing, so the dump shows what was asked
    return true;
  };
  Register(std::move(sprite));
}

// The map points at the heap object, which stays put when storage_ grows. Registering a name again
// redirects the map, while the old entry stays in storage_ for clips that already hold it.
void AnimatableProperties::Register(AnimatableProperty property) {
  auto owned = std::make_unique<AnimatableProperty>(std::move(property));
  byName_[owned->name] = owned.get();
  storage_.push_back(std::move(owned));
}

// Wraps the pair to use the first array element; size keeps its default of 1, and a NaN-free
// default of 0 is not needed by the wrapper.
void AnimatableProperties::RegisterFloat(std::string name,
                                         std::function<bool(GameObject&, float&)> get,
                                         std::function<bool(GameObject&, float)> set) {
  AnimatableProperty p;
  p.name = std::move(name);
  p.get = [get = std::move(get)](GameObject& go, float* out) { return get(go, out[0]); };
  p.set = [set = std::move(set)](GameObject& go, const float* in) { return set(go, in[0]); };
  Register(std::move(p));
}

// The map's transparent comparison accepts a string_view without building a string.
const AnimatableProperty* AnimatableProperties::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

}  // namespace bs
