// Template fields of the UI components. Enums read as their names (as in
// the headers) or as numbers; references to other objects are paths from
// the template root; sprites are names in the SpriteLibrary.
#include <algorithm>
#include <string>

#include "engine/core/registry.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/ui.h"

namespace bs {

namespace {
using nlohmann::json;

// These tables hold no enum values, so a name's position is its only link to its enumerator:
// MiddleCenter is entry 4. Each table must keep the order of its enum, and a new name must go
// where the enum has it. This one serves both childAlignment of the layout groups and alignment of
// Text, so those two enums have to agree.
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
// Used for both axes of ContentSizeFitter, so the horizontal and the vertical fit take the same
// three names.
constexpr const char* kFits[] = {"Unconstrained", "MinSize", "PreferredSize"};
constexpr const char* kContent[] = {"Standard", "IntegerNumber"};

// "padding": {"left":..,"right":..,"top":..,"bottom":..} or [l, r, t, b] or a number.
std::string CheckPadding(const json& v, const NameLookups&) {
  // As in the other checks here, an empty string accepts the value and any other string is the
  // error text.
  if (v.is_number()) return "";
  // Exactly four numbers pass. [1, 2, 3] and [1, 2, 3, "4"] both drop through to the message at
  // the end, because ReadPadding indexes all four entries as floats.
  if (v.is_array() && v.size() == 4 && std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
    return "";
  // An object may name any subset of the sides, even none, since ReadPadding fills in what is left
  // out.
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& k = it.key();
      // Without this test a misspelt side would go unnoticed, as the reader looks up only the four
      // names it knows and falls back for the rest.
      if (k != "left" && k != "right" && k != "top" && k != "bottom") return "unknown padding side \"" + k + "\"";
      if (!it->is_number()) return "padding sides are numbers";
    }
    return "";
  }
  // Reached by strings, booleans, null and arrays of the wrong length or content. The dump shows
  // the template writer the value that was refused.
  return "expected a number, [left, right, top, bottom] or {\"left\": ..}, got " + v.dump();
}

// Does no checking of its own: it expects one of the three shapes CheckPadding accepts, so a shape
// added to one function has to be added to the other.
void ReadPadding(LayoutGroup& l, const json& v, LoadContext&) {
  Padding& p = l.padding;
  if (v.is_number()) {
    const float f = v.get<float>();
    // One number sets all four sides, so 8 gives 8 left, right, top and bottom.
    p = {f, f, f, f};
  } else if (v.is_array()) {
    // The order is left, right, top, bottom, not clockwise: [1, 2, 3, 4] means right 2 and top 3.
    p = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
  } else {
    // A side that is not named keeps the value it already has. With 4 on every side, {"left": 10}
    // gives left 10 and leaves the other three at 4.
    p.left = v.value("left", p.left);
    p.right = v.value("right", p.right);
    p.top = v.value("top", p.top);
    p.bottom = v.value("bottom", p.bottom);
  }
}

// Writes the object form with all four sides, whichever form was read. CheckPadding accepts that
// form, so dumped padding can be read again: a template's 8 comes back as four sides of 8.
json DumpPadding(const LayoutGroup& l) {
  return {{"left", l.padding.left}, {"right", l.padding.right}, {"top", l.padding.top}, {"bottom", l.padding.bottom}};
}

// Shared by the fields that are fractions: gray, matchWidthOrHeight, alpha, fillAmount and
// decelerationRate. Changing it changes the limits of all of them.
const NumberRange kUnit{0, 1};

// Base fields that UiImage, RawImage and Text pull in with Include, so a field added here appears
// in all three. The material setter casts the Component straight to Graphic without a test, so
// this list may only go into types derived from Graphic. gray goes through a getter and setter
// pair instead of a member pointer.
FieldList GraphicFields() {
  return Fields<Graphic>()
      .Colour("color", &Graphic::color)
      .Bool("raycastTarget", &Graphic::raycastTarget)
      .Add(MaterialField("material", [](Component& c, Material m) { static_cast<Graphic&>(c).material = m; }))
      .Number("gray", Prop(&Graphic::GetGray, &Graphic::SetGray), kUnit);
}

// Base fields shared by Button, Toggle and InputField. pressedScale has a lower bound only, so a
// control may grow when pressed (1.1) as well as shrink (0.9).
FieldList SelectableFields() {
  return Fields<Selectable>()
      .Bool("interactable", &Selectable::interactable)
      .Enum("transition", &Selectable::transition, kTransitions)
      .Colour("normalColor", &Selectable::normalColor)
      .Colour("highlightedColor", &Selectable::highlightedColor)
      .Colour("pressedColor", &Selectable::pressedColor)
      .Colour("disabledColor", &Selectable::disabledColor)
      .Number("pressedScale", &Selectable::pressedScale, NumberRange::AtLeast(0))
      .Reference("targetGraphic", &Selectable::targetGraphic);
}

// GridLayout includes this list directly, while the horizontal and vertical layouts get it through
// LinearFields. Padding needs a custom reader, check and dump because it has three accepted forms.
FieldList LayoutGroupFields() {
  return Fields<LayoutGroup>()
      .Custom("padding", ReadPadding, CheckPadding, DumpPadding)
      .Enum("childAlignment", &LayoutGroup::childAlignment, kAlign9);
}

// Everything the horizontal and vertical layouts have in common. spacing is a single number here
// because a linear layout runs along one axis; GridLayout declares its own spacing as a Vector2.
FieldList LinearFields() {
  return Fields<LinearLayout>()
      .Include(LayoutGroupFields())
      .Number("spacing", &LinearLayout::spacing)
      .Bool("childForceExpandWidth", &LinearLayout::childForceExpandWidth)
      .Bool("childForceExpandHeight", &LinearLayout::childForceExpandHeight)
      .Bool("childControlWidth", &LinearLayout::childControlWidth)
      .Bool("childControlHeight", &LinearLayout::childControlHeight)
      .Bool("reverseArrangement", &LinearLayout::reverseArrangement);
}

// Checks the shape only, four numbers in an array, and puts no range on them: [0, 0, 2, 2] passes.
// The uvRect reader relies on this shape when it indexes the entries.
std::string CheckUvRect(const json& v, const NameLookups&) {
  if (v.is_array() && v.size() == 4 && std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
    return "";
  return "expected [x, y, width, height], got " + v.dump();
}
}  // namespace

// Each Register call pairs one component type with the chain of fields its templates may use. A
// key in a chain is the name template files spell, so renaming one breaks the templates that use
// it, whatever the C++ member is called.
void RegisterUiComponents() {
  auto& reg = ComponentRegistry::Get();
  // RectTransform stands for the whole set: it is the first type registered below, and finding it
  // ends a repeated call at once. Registering it elsewhere before this call would leave all the
  // other UI types out.
  if (reg.Has(RectTransform::kTypeName)) return;

  reg.Register<RectTransform>(Fields<RectTransform>()
                                  .Vector2("anchorMin", &RectTransform::anchorMin)
                                  .Vector2("anchorMax", &RectTransform::anchorMax)
                                  .Vector2("pivot", &RectTransform::pivot)
                                  .Vector2("anchoredPosition", &RectTransform::anchoredPosition)
                                  .Vector2("sizeDelta", &RectTransform::sizeDelta)
                                  // after the anchors and size, which they are relative to
                                  .Vector2("offsetMin", Prop(&RectTransform::offsetMin, &RectTransform::setOffsetMin))
                                  .Vector2("offsetMax", Prop(&RectTransform::offsetMax, &RectTransform::setOffsetMax)));
  reg.Register<Canvas>(Fields<Canvas>().Number("sortOrder", &Canvas::sortOrder));
  // Fields for both scale modes are listed side by side, and nothing here ties them to scaleMode.
  // A template may therefore set referenceResolution and constantScale together.
  reg.Register<CanvasScaler>(Fields<CanvasScaler>()
                                 .Enum("scaleMode", &CanvasScaler::scaleMode, kScaleModes)
                                 .Vector2("referenceResolution", &CanvasScaler::referenceResolution)
                                 .Number("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, kUnit)
                                 .Number("constantScale", &CanvasScaler::constantScale, NumberRange::AtLeast(0))
                                 .Number("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit,
                                         NumberRange::AtLeast(0)));
  reg.Register<CanvasGroup>(Fields<CanvasGroup>()
                                .Number("alpha", &CanvasGroup::alpha, kUnit)
                                .Bool("interactable", &CanvasGroup::interactable)
                                .Bool("blocksRaycasts", &CanvasGroup::blocksRaycasts)
                                .Bool("ignoreParentGroups", &CanvasGroup::ignoreParentGroups));
  // The graphic's base fields come first, then the image's own. setNativeSize is a request to act,
  // not a stored value, so it has a reader and a check but no dump function.
  reg.Register<UiImage>(
      Fields<UiImage>()
          .Include(GraphicFields())
          .Add(SpriteField("sprite", &UiImage::sprite))
          // "type" already names the component, so the image kind has its own key.
          .Enum("imageType", &UiImage::type, kImageTypes)
          .Enum("fillMethod", &UiImage::fillMethod, kFillMethods)
          .Number("fillOrigin", &UiImage::fillOrigin, NumberRange{0, 3})
          .Bool("fillClockwise", &UiImage::fillClockwise)
          .Number("fillAmount", &UiImage::fillAmount, kUnit)
          .Bool("fillCenter", &UiImage::fillCenter)
          .Bool("preserveAspect", &UiImage::preserveAspect)
          .Custom("setNativeSize", [](UiImage& im, const json& v, LoadContext& ctx) {
            // False is a valid value and does nothing; the size from the template stands.
            if (!v.get<bool>()) return;
            // Once the tree exists, so the RectTransform has been read whatever the order.
            UiImage* self = &im;
            // The callback ignores the object it is handed and uses the captured pointer, so the
            // image must still exist at the same address when the deferred step runs.
            ctx.ResolveLater("", [self](GameObject*) { self->SetNativeSize(); });
          }, [](const json& v, const NameLookups&) { return v.is_boolean() ? "" : "expected true or false, got " + v.dump(); }));
  // Unlike UiImage, which names a sprite in the library, this component loads its own picture from
  // a file.
  reg.Register<RawImage>(Fields<RawImage>()
                             .Include(GraphicFields())
                             .Custom("texture", [](RawImage& im, const json& v, LoadContext&) {
                               // Loads the PNG while the field is being read. The check that goes
                               // with it only asks for a string, so it says nothing about whether
                               // the file is there.
                               im.texture = Texture::FromPngFile(v.get<std::string>());
                             }, [](const json& v, const NameLookups&) {
                               return v.is_string() ? "" : "expected a PNG file name, got " + v.dump();
                             })
                             .Custom("uvRect", [](RawImage& im, const json& v, LoadContext&) {
                               // Indexes four entries with no test of its own, relying on
                               // CheckUvRect having accepted the value.
                               im.uvRect = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
                             }, CheckUvRect));
  // All three sizes share the range 1 to 1000, which keeps zero and negative font sizes out.
  // alignment uses the same nine names as childAlignment.
  reg.Register<Text>(Fields<Text>()
                         .Include(GraphicFields())
                         .Text("text", &Text::text)
                         .Text("font", &Text::font)
                         .Number("fontSize", &Text::fontSize, NumberRange{1, 1000})
                         .Bool("bold", &Text::bold)
                         .Enum("alignment", &Text::alignment, kAlign9)
                         .Bool("wrap", &Text::wrap)
                         .Bool("bestFit", &Text::bestFit)
                         .Number("minSize", &Text::minSize, NumberRange{1, 1000})
                         .Number("maxSize", &Text::maxSize, NumberRange{1, 1000}));
  reg.Register<Button>(Fields<Button>().Include(SelectableFields()).Handler("onClick", &Button::onClick));
  // isOn and group go through methods of Toggle, not member pointers, so the toggle can do its own
  // work when they change. graphic is a plain reference.
  reg.Register<Toggle>(Fields<Toggle>()
                           .Include(SelectableFields())
                           .Custom("isOn", [](Toggle& t, const json& v, LoadContext&) {
                             // Only true acts; false leaves the toggle as it was built. The
                             // variant without notification is used so that loading a template
                             // does not count as a change by the user.
                             if (v.get<bool>()) t.SetIsOnWithoutNotify(true);
                           }, [](const json& v, const NameLookups&) {
                             // The check pairs with the reader's get<bool>, which throws on any
                             // other JSON type. The dump that follows asks isOn(), so it reports
                             // the current state and not what the template said.
                             return v.is_boolean() ? "" : "expected true or false, got " + v.dump();
                           }, [](const Toggle& t) { return json(t.isOn()); })
                           .Reference("graphic", &Toggle::graphic)
                           .Reference<ToggleGroup>("group", [](Toggle& t, ToggleGroup* g) { t.SetGroup(g); })
                           .Handler("onValueChanged", &Toggle::onValueChanged));
  reg.Register<ToggleGroup>(Fields<ToggleGroup>().Bool("allowSwitchOff", &ToggleGroup::allowSwitchOff));
  // text is reached through a getter and setter pair rather than a member pointer. Both receive a
  // plain Component and cast it to InputField, which holds because this list is registered for
  // that type alone.
  reg.Register<InputField>(Fields<InputField>()
                               .Include(SelectableFields())
                               .Number("characterLimit", &InputField::characterLimit, NumberRange::AtLeast(0))
                               .Enum("contentType", &InputField::contentType, kContent)
                               .Text("text", Access<std::string>{[](const Component& c) {
                                 return static_cast<const InputField&>(c).text();
                               }, [](Component& c, std::string t) {
                                 // Set without notification, for the same reason as isOn of the
                                 // Toggle.
                                 static_cast<InputField&>(c).SetTextWithoutNotify(t);
                               }})
                               .Reference("textComponent", &InputField::textComponent)
                               .Reference("placeholder", &InputField::placeholder)
                               .Handler("onValueChanged", &InputField::onValueChanged)
                               .Handler("onEndEdit", &InputField::onEndEdit));
  // content and viewport are paths to other objects in the template. elasticity has only a lower
  // bound, while decelerationRate must stay within 0 to 1.
  reg.Register<ScrollRect>(Fields<ScrollRect>()
                               .Reference("content", &ScrollRect::content)
                               .Reference("viewport", &ScrollRect::viewport)
                               .Bool("horizontal", &ScrollRect::horizontal)
                               .Bool("vertical", &ScrollRect::vertical)
                               .Enum("movementType", &ScrollRect::movementType, kMovement)
                               .Number("elasticity", &ScrollRect::elasticity, NumberRange::AtLeast(0))
                               .Bool("inertia", &ScrollRect::inertia)
                               .Number("decelerationRate", &ScrollRect::decelerationRate, kUnit)
                               .Bool("clipToViewport", &ScrollRect::clipToViewport)
                               .Handler("onValueChanged", &ScrollRect::onValueChanged));
  // Has no fields to read, but still has to be registered for templates to be able to name it.
  reg.Register<RectMask>();
  // This type and VerticalLayout take identical fields, so a shared setting belongs in
  // LinearFields, not in one of these two lines.
  reg.Register<HorizontalLayout>(Fields<HorizontalLayout>().Include(LinearFields()));
  reg.Register<VerticalLayout>(Fields<VerticalLayout>().Include(LinearFields()));
  // constraintCount has a minimum of 1 whatever the constraint is, so a fixed number of columns or
  // rows cannot be given as zero.
  reg.Register<GridLayout>(Fields<GridLayout>()
                               .Include(LayoutGroupFields())
                               .Vector2("cellSize", &GridLayout::cellSize)
                               .Vector2("spacing", &GridLayout::spacing)
                               .Enum("startCorner", &GridLayout::startCorner, kCorners)
                               .Enum("startAxis", &GridLayout::startAxis, kAxes)
                               .Enum("constraint", &GridLayout::constraint, kConstraints)
                               .Number("constraintCount", &GridLayout::constraintCount, NumberRange::AtLeast(1)));
  reg.Register<ContentSizeFitter>(Fields<ContentSizeFitter>()
                                      .Enum("horizontalFit", &ContentSizeFitter::horizontalFit, kFits)
                                      .Enum("verticalFit", &ContentSizeFitter::verticalFit, kFits));
  // No range is passed for the four sizes, so this list itself sets no lower limit on them.
  reg.Register<LayoutElement>(Fields<LayoutElement>()
                                  .Bool("ignoreLayout", &LayoutElement::ignoreLayout)
                                  .Number("preferredWidth", &LayoutElement::preferredWidth)
                                  .Number("preferredHeight", &LayoutElement::preferredHeight)
                                  .Number("minWidth", &LayoutElement::minWidth)
                                  .Number("minHeight", &LayoutElement::minHeight));
}

}  // namespace bs
