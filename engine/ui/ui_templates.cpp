// Template readers of the UI components. Enums read as their names (as in
// the headers) or as numbers; references to other objects are paths from
// the template root; sprites are names in the SpriteLibrary.
#include <string>

#include "engine/core/registry.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/ui.h"

namespace bs {

namespace {
using nlohmann::json;

template <class E, std::size_t N>
void ReadEnum(const json& j, const char* key, E& into, const char* const (&names)[N], LoadContext& ctx) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (it->is_number_integer()) {
    int v = it->get<int>();
    if (v >= 0 && v < static_cast<int>(N)) into = static_cast<E>(v);
    else ctx.Warn(std::string("bad ") + key + " " + std::to_string(v));
    return;
  }
  if (it->is_string()) {
    const std::string s = it->get<std::string>();
    for (std::size_t i = 0; i < N; ++i)
      if (s == names[i]) { into = static_cast<E>(i); return; }
    ctx.Warn(std::string("unknown ") + key + " \"" + s + "\"");
  }
}

void ReadVec2(const json& j, const char* key, Vec2& into) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) into = JsonVec2(*it, into);
}
void ReadColor(const json& j, const char* key, Color& into) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) into = JsonColor(*it, into);
}
// "padding": {"left":..,"right":..,"top":..,"bottom":..} or [l, r, t, b] or a number.
void ReadPadding(const json& j, Padding& p) {
  auto it = j.find("padding");
  if (it == j.end() || it->is_null()) return;
  if (it->is_number()) { float v = it->get<float>(); p = {v, v, v, v}; return; }
  if (it->is_array() && it->size() == 4) {
    p = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
    return;
  }
  if (it->is_object()) {
    ReadIf(*it, "left", p.left);
    ReadIf(*it, "right", p.right);
    ReadIf(*it, "top", p.top);
    ReadIf(*it, "bottom", p.bottom);
  }
}
template <class T>
void ResolveRef(const json& j, const char* key, LoadContext& ctx, Ref<T>& into) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return;
  std::string path = it->get<std::string>();
  Ref<T>* slot = &into;  // the component outlives the load context
  std::string what = key;
  LoadContext* c = &ctx;
  ctx.ResolveLater(path, [slot, what, path, c](GameObject* go) {
    T* t = go ? go->GetComponent<T>() : nullptr;
    if (!t) c->Warn(what + ": no matching component at \"" + path + "\"");
    *slot = t;
  });
}

constexpr const char* kAlign9[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                                   "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter",
                                   "LowerRight"};
constexpr const char* kImageTypes[] = {"Simple", "Sliced", "Filled"};
constexpr const char* kFillMethods[] = {"Horizontal", "Vertical", "Radial360"};
constexpr const char* kTransitions[] = {"None", "ColorTint", "Scale"};
constexpr const char* kMovement[] = {"Unrestricted", "Elastic", "Clamped"};
constexpr const char* kScaleModes[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
constexpr const char* kCorners[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
constexpr const char* kAxes[] = {"Horizontal", "Vertical"};
constexpr const char* kConstraints[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
constexpr const char* kFits[] = {"Unconstrained", "MinSize", "PreferredSize"};
constexpr const char* kContent[] = {"Standard", "IntegerNumber"};

void ReadGraphic(Graphic& g, const json& j, LoadContext&) {
  ReadColor(j, "color", g.color);
  ReadIf(j, "raycastTarget", g.raycastTarget);
  if (auto it = j.find("material"); it != j.end() && it->is_string())
    g.material = Material::ByName(it->get<std::string>());
  if (auto it = j.find("gray"); it != j.end() && it->is_number()) g.SetGray(it->get<float>());
}

void ReadSelectable(Selectable& s, const json& j, LoadContext& ctx) {
  ReadIf(j, "interactable", s.interactable);
  ReadEnum(j, "transition", s.transition, kTransitions, ctx);
  ReadColor(j, "normalColor", s.normalColor);
  ReadColor(j, "highlightedColor", s.highlightedColor);
  ReadColor(j, "pressedColor", s.pressedColor);
  ReadColor(j, "disabledColor", s.disabledColor);
  ReadIf(j, "pressedScale", s.pressedScale);
  ResolveRef(j, "targetGraphic", ctx, s.targetGraphic);
}

void ReadLinear(LinearLayout& l, const json& j, LoadContext& ctx) {
  ReadPadding(j, l.padding);
  ReadEnum(j, "childAlignment", l.childAlignment, kAlign9, ctx);
  ReadIf(j, "spacing", l.spacing);
  ReadIf(j, "childForceExpandWidth", l.childForceExpandWidth);
  ReadIf(j, "childForceExpandHeight", l.childForceExpandHeight);
  ReadIf(j, "childControlWidth", l.childControlWidth);
  ReadIf(j, "childControlHeight", l.childControlHeight);
  ReadIf(j, "reverseArrangement", l.reverseArrangement);
}
}  // namespace

void RegisterUiComponents() {
  auto& reg = ComponentRegistry::Get();
  if (reg.Has(RectTransform::kTypeName)) return;

  reg.Register<RectTransform>([](Component& c, const json& j, LoadContext&) {
    auto& r = static_cast<RectTransform&>(c);
    ReadVec2(j, "anchorMin", r.anchorMin);
    ReadVec2(j, "anchorMax", r.anchorMax);
    ReadVec2(j, "pivot", r.pivot);
    ReadVec2(j, "anchoredPosition", r.anchoredPosition);
    ReadVec2(j, "sizeDelta", r.sizeDelta);
    if (j.contains("offsetMin")) r.setOffsetMin(JsonVec2(j["offsetMin"]));
    if (j.contains("offsetMax")) r.setOffsetMax(JsonVec2(j["offsetMax"]));
  });
  reg.Register<Canvas>([](Component& c, const json& j, LoadContext&) {
    ReadIf(j, "sortOrder", static_cast<Canvas&>(c).sortOrder);
  });
  reg.Register<CanvasScaler>([](Component& c, const json& j, LoadContext& ctx) {
    auto& s = static_cast<CanvasScaler&>(c);
    ReadEnum(j, "scaleMode", s.scaleMode, kScaleModes, ctx);
    ReadVec2(j, "referenceResolution", s.referenceResolution);
    ReadIf(j, "matchWidthOrHeight", s.matchWidthOrHeight);
    ReadIf(j, "constantScale", s.constantScale);
    ReadIf(j, "referencePixelsPerUnit", s.referencePixelsPerUnit);
  });
  reg.Register<CanvasGroup>([](Component& c, const json& j, LoadContext&) {
    auto& g = static_cast<CanvasGroup&>(c);
    ReadIf(j, "alpha", g.alpha);
    ReadIf(j, "interactable", g.interactable);
    ReadIf(j, "blocksRaycasts", g.blocksRaycasts);
    ReadIf(j, "ignoreParentGroups", g.ignoreParentGroups);
  });
  reg.Register<UiImage>([](Component& c, const json& j, LoadContext& ctx) {
    auto& im = static_cast<UiImage&>(c);
    ReadGraphic(im, j, ctx);
    if (auto it = j.find("sprite"); it != j.end() && it->is_string()) {
      std::string name = it->get<std::string>();
      im.sprite = ctx.world().Service<SpriteLibrary>().Find(name);
      if (!im.sprite && !name.empty()) ctx.Warn("no sprite \"" + name + "\"");
    }
    // "type" already names the component, so the image kind has its own key.
    ReadEnum(j, "imageType", im.type, kImageTypes, ctx);
    ReadEnum(j, "fillMethod", im.fillMethod, kFillMethods, ctx);
    ReadIf(j, "fillOrigin", im.fillOrigin);
    ReadIf(j, "fillClockwise", im.fillClockwise);
    ReadIf(j, "fillAmount", im.fillAmount);
    ReadIf(j, "fillCenter", im.fillCenter);
    ReadIf(j, "preserveAspect", im.preserveAspect);
    if (j.value("setNativeSize", false)) {
      // Once the tree exists, so the RectTransform has been read whatever the order.
      UiImage* self = &im;
      ctx.ResolveLater("", [self](GameObject*) { self->SetNativeSize(); });
    }
  });
  reg.Register<RawImage>([](Component& c, const json& j, LoadContext& ctx) {
    auto& im = static_cast<RawImage&>(c);
    ReadGraphic(im, j, ctx);
    if (auto it = j.find("texture"); it != j.end() && it->is_string())
      im.texture = Texture::FromPngFile(it->get<std::string>());
    if (auto it = j.find("uvRect"); it != j.end() && it->is_array() && it->size() == 4)
      im.uvRect = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
  });
  reg.Register<Text>([](Component& c, const json& j, LoadContext& ctx) {
    auto& t = static_cast<Text&>(c);
    ReadGraphic(t, j, ctx);
    ReadIf(j, "text", t.text);
    ReadIf(j, "font", t.font);
    ReadIf(j, "fontSize", t.fontSize);
    ReadIf(j, "bold", t.bold);
    ReadEnum(j, "alignment", t.alignment, kAlign9, ctx);
    ReadIf(j, "wrap", t.wrap);
    ReadIf(j, "bestFit", t.bestFit);
    ReadIf(j, "minSize", t.minSize);
    ReadIf(j, "maxSize", t.maxSize);
  });
  reg.Register<Button>([](Component& c, const json& j, LoadContext& ctx) {
    auto& b = static_cast<Button&>(c);
    ReadSelectable(b, j, ctx);
    if (j.contains("onClick")) ctx.BindLater(b.onClick, j["onClick"]);
  });
  reg.Register<Toggle>([](Component& c, const json& j, LoadContext& ctx) {
    auto& t = static_cast<Toggle&>(c);
    ReadSelectable(t, j, ctx);
    if (j.value("isOn", false)) t.SetIsOnWithoutNotify(true);
    ResolveRef(j, "graphic", ctx, t.graphic);
    if (auto it = j.find("group"); it != j.end() && it->is_string()) {
      Toggle* self = &t;
      std::string path = it->get<std::string>();
      LoadContext* cx = &ctx;
      ctx.ResolveLater(path, [self, path, cx](GameObject* go) {
        auto* g = go ? go->GetComponent<ToggleGroup>() : nullptr;
        if (!g) cx->Warn("group: no ToggleGroup at \"" + path + "\"");
        self->SetGroup(g);
      });
    }
    if (j.contains("onValueChanged")) ctx.BindLater(t.onValueChanged, j["onValueChanged"]);
  });
  reg.Register<ToggleGroup>([](Component& c, const json& j, LoadContext&) {
    ReadIf(j, "allowSwitchOff", static_cast<ToggleGroup&>(c).allowSwitchOff);
  });
  reg.Register<InputField>([](Component& c, const json& j, LoadContext& ctx) {
    auto& f = static_cast<InputField&>(c);
    ReadSelectable(f, j, ctx);
    ReadIf(j, "characterLimit", f.characterLimit);
    ReadEnum(j, "contentType", f.contentType, kContent, ctx);
    if (auto it = j.find("text"); it != j.end() && it->is_string()) f.SetTextWithoutNotify(it->get<std::string>());
    ResolveRef(j, "textComponent", ctx, f.textComponent);
    ResolveRef(j, "placeholder", ctx, f.placeholder);
    if (j.contains("onValueChanged")) ctx.BindLater(f.onValueChanged, j["onValueChanged"]);
    if (j.contains("onEndEdit")) ctx.BindLater(f.onEndEdit, j["onEndEdit"]);
  });
  reg.Register<ScrollRect>([](Component& c, const json& j, LoadContext& ctx) {
    auto& s = static_cast<ScrollRect&>(c);
    ResolveRef(j, "content", ctx, s.content);
    ResolveRef(j, "viewport", ctx, s.viewport);
    ReadIf(j, "horizontal", s.horizontal);
    ReadIf(j, "vertical", s.vertical);
    ReadEnum(j, "movementType", s.movementType, kMovement, ctx);
    ReadIf(j, "elasticity", s.elasticity);
    ReadIf(j, "inertia", s.inertia);
    ReadIf(j, "decelerationRate", s.decelerationRate);
    ReadIf(j, "clipToViewport", s.clipToViewport);
    if (j.contains("onValueChanged")) ctx.BindLater(s.onValueChanged, j["onValueChanged"]);
  });
  reg.Register<RectMask>();
  reg.Register<HorizontalLayout>([](Component& c, const json& j, LoadContext& ctx) {
    ReadLinear(static_cast<LinearLayout&>(c), j, ctx);
  });
  reg.Register<VerticalLayout>([](Component& c, const json& j, LoadContext& ctx) {
    ReadLinear(static_cast<LinearLayout&>(c), j, ctx);
  });
  reg.Register<GridLayout>([](Component& c, const json& j, LoadContext& ctx) {
    auto& g = static_cast<GridLayout&>(c);
    ReadPadding(j, g.padding);
    ReadEnum(j, "childAlignment", g.childAlignment, kAlign9, ctx);
    ReadVec2(j, "cellSize", g.cellSize);
    ReadVec2(j, "spacing", g.spacing);
    ReadEnum(j, "startCorner", g.startCorner, kCorners, ctx);
    ReadEnum(j, "startAxis", g.startAxis, kAxes, ctx);
    ReadEnum(j, "constraint", g.constraint, kConstraints, ctx);
    ReadIf(j, "constraintCount", g.constraintCount);
  });
  reg.Register<ContentSizeFitter>([](Component& c, const json& j, LoadContext& ctx) {
    auto& f = static_cast<ContentSizeFitter&>(c);
    ReadEnum(j, "horizontalFit", f.horizontalFit, kFits, ctx);
    ReadEnum(j, "verticalFit", f.verticalFit, kFits, ctx);
  });
  reg.Register<LayoutElement>([](Component& c, const json& j, LoadContext&) {
    auto& e = static_cast<LayoutElement&>(c);
    ReadIf(j, "ignoreLayout", e.ignoreLayout);
    ReadIf(j, "preferredWidth", e.preferredWidth);
    ReadIf(j, "preferredHeight", e.preferredHeight);
    ReadIf(j, "minWidth", e.minWidth);
    ReadIf(j, "minHeight", e.minHeight);
  });
}

}  // namespace bs
