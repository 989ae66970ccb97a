// Template fields of the picker's components.
//   {"type": "ScrollView", "content": "Viewport/Content", "horizontal": true, "vertical": false,
//    "canDrag": false, "texturesName": "top_", "startIndex": 1, "itemCount": 12,
//    "hasBackground": true, "defaultBackgrdound": "cell_bg", "offset": [0, 4],
//    "lockOffset": [30, -30], "rankCount": 1, "Loop": false,
//    "lockBeans": [{"lockType": "AfterNumber", "lockSprite": "lock_gold", "lockIndex": 6},
//                  {"lockType": "CustomerNumber", "lockSprite": "lock_heart", "lockNumbers": [2, 5]}],
//    "OnItemClicked": [{"path": "..", "component": "DressupUI", "method": "DressClicked"}],
//    "OnTriggerLock": [...], "OnItemBeginDrag": [...], "OnViewReset": [...]}
// plus every ScrollRect property. Sprites are names in the sprite library.
#include <algorithm>
#include <string>

#include "engine/core/registry.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/ui.h"
#include "wardrobe/picker/scroll_view.h"

namespace bs {

namespace {
using nlohmann::json;

// The position of a name is cast straight to LockType in ReadLockBeans, so this order must match
// the enum: "AfterNumber" sits at index 3 and LockType::AfterNumber is 3.
constexpr const char* kLockTypes[] = {"None", "OddNumber", "EvenNumber", "AfterNumber", "CustomerNumber"};
// The end pointer is a literal 5, so a new lock type needs a change here as well as in the array
// and the enum.
const std::vector<std::string> kLockTypeNames(kLockTypes, kLockTypes + 5);

// One group of locks: {"lockType", "lockSprite", "lockNumbers", "lockIndex"}.
std::string CheckLockBean(const json& b, const NameLookups& names) {
  // Returns the first problem found as text, and an empty string for a good group. Every key is
  // optional, so an empty object passes and gives a group that locks nothing.
  if (!b.is_object()) return "a lock group must be an object, got " + b.dump();
  for (auto it = b.begin(); it != b.end(); ++it) {
    const std::string& k = it.key();
    if (k == "lockType") {
      // A null lockType is accepted and leaves the group at LockType::None. EnumIndex signals an
      // unknown name with a negative result.
      if (!it->is_null() && EnumIndex(*it, kLockTypeNames) < 0) return "unknown lockType " + it->dump();
    } else if (k == "lockSprite") {
      if (!it->is_string()) return "lockSprite must be a sprite name";
      const std::string& n = it->get_ref<const std::string&>();
      // The name lookup is optional. When the caller passes NameLookups without a sprite function,
      // only the type of the value is checked here.
      if (names.sprite && !n.empty() && !names.sprite(n)) return "no sprite \"" + n + "\"";
    } else if (k == "lockNumbers") {
      // An empty list passes, because all_of is true for no elements. A value written as 2.0
      // fails, because the JSON library stores it as a float.
      if (!it->is_array() || !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number_integer(); }))
        return "lockNumbers must be a list of whole numbers";
    } else if (k == "lockIndex") {
      if (!it->is_number_integer()) return "lockIndex must be a whole number";
    } else {
      // Unknown keys are errors, so a misspelt optional key gets reported instead of being
      // silently ignored.
      return "unknown key \"" + k + "\" in a lock group";
    }
  }
  return "";
}

std::string CheckLockBeans(const json& v, const NameLookups& names) {
  if (!v.is_array()) return "expected a list of lock groups, got " + v.dump();
  // Stops at the first bad group, so a list with several bad ones yields one message at a time.
  for (const json& b : v)
    if (std::string why = CheckLockBean(b, names); !why.empty()) return why;
  return "";
}

// Good groups load; a bad one is reported by the check and skipped.
void ReadLockBeans(ScrollView& view, const json& v, LoadContext& ctx) {
  // A value that is not a list leaves the present groups alone. A list replaces them, even when it
  // is empty.
  if (!v.is_array()) return;
  view.lockBeans.clear();
  // With empty lookups the check below ignores whether a sprite exists. A group with an unknown
  // sprite name therefore still loads, and its cells are still locked.
  const NameLookups none;
  for (const json& b : v) {
    // This check is what makes the unguarded conversions below valid: after it, EnumIndex cannot
    // be negative, the sprite entry is a string and the numbers are integers.
    if (!CheckLockBean(b, none).empty()) continue;
    LockBean bean;
    if (auto t = b.find("lockType"); t != b.end() && !t->is_null())
      bean.lockType = static_cast<LockType>(EnumIndex(*t, kLockTypeNames));
    if (auto sp = b.find("lockSprite"); sp != b.end() && !sp->get_ref<const std::string&>().empty()) {
      const std::string name = sp->get<std::string>();
      bean.lockSprite = ctx.world().Service<SpriteLibrary>().Find(name);
      // The problem is reported but the group is kept, only without a sprite.
      if (!bean.lockSprite) ctx.Problem("", "lockSprite: no sprite \"" + name + "\"");
    }
    if (auto n = b.find("lockNumbers"); n != b.end()) bean.lockNumbers = n->get<std::vector<int>>();
    if (auto i = b.find("lockIndex"); i != b.end()) bean.lockIndex = i->get<int>();
    view.lockBeans.push_back(std::move(bean));
  }
}

// The ScrollRect's fields come with RegisterDerived.
FieldList ScrollViewFields() {
  // The limits apply to values read from templates. Code can still set rankCount to 0 or less, and
  // SetUp and SizeContent have their own branch for that.
  return Fields<ScrollView>()
      .Bool("canDrag", &ScrollView::canDrag)
      .Bool("canScroll", &ScrollView::canScroll)
      .Bool("canClick", &ScrollView::canClick)
      .Text("texturesName", &ScrollView::texturesName)
      .Number("startIndex", &ScrollView::startIndex)
      .Number("itemCount", &ScrollView::itemCount, NumberRange::AtLeast(0))
      .Bool("hasBackground", &ScrollView::hasBackground)
      .Add(SpriteField("defaultBackgrdound", &ScrollView::defaultCellBackground))
      .Vector2("offset", &ScrollView::offset)
      .Vector2("lockOffset", &ScrollView::lockOffset)
      .Number("rankCount", &ScrollView::rankCount, NumberRange::AtLeast(1))
      .Bool("Loop", &ScrollView::Loop)
      .Number("deltaPixel", &ScrollView::deltaPixel, NumberRange::AtLeast(0))
      .Number("dragAngle", &ScrollView::dragAngle, NumberRange{0, 360})
      .Custom("lockBeans", ReadLockBeans, CheckLockBeans)
      .KeepGoodParts()
      .Handler("OnItemClicked", &ScrollView::OnItemClicked)
      .Handler("OnItemBeginDrag", &ScrollView::OnItemBeginDrag)
      .Handler("OnTriggerLock", &ScrollView::OnTriggerLock)
      .Handler("OnViewReset", &ScrollView::OnViewReset);
}

// Cells always draw with the grey material, so locks can grey them out.
FieldList ItemImageFields() {
  // The grey level lives inside the material, not in a field of ItemImage, which is why "gray"
  // goes through a getter and setter pair.
  return Fields<ItemImage>()
      .Colour("color", &ItemImage::color)
      .Bool("raycastTarget", &ItemImage::raycastTarget)
      .Number("gray", Access<float>{[](const Component& c) { return static_cast<const ItemImage&>(c).material.gray; },
                                    [](Component& c, float g) {
                                      auto& im = static_cast<ItemImage&>(c);
                                      // The material is replaced first and the level set second.
                                      // In the other order the new material would overwrite the
                                      // level.
                                      im.material = Material::ByName(ItemImage::kGrayShader);
                                      im.material.gray = g;
                                    }},
              NumberRange{0, 1})
      .Add(SpriteField("sprite", &ItemImage::sprite))
      .Custom("setNativeSize", [](ItemImage& im, const json& v, LoadContext& ctx) {
        // False is a valid value and simply does nothing.
        if (!v.get<bool>()) return;
        ItemImage* self = &im;
        // The sizing is handed to ResolveLater instead of being done while the fields are still
        // being read. The callback ignores the object it receives and works on the image captured
        // here.
        ctx.ResolveLater("", [self](GameObject*) { self->SetNativeSize(); });
      }, [](const json& v, const NameLookups&) { return v.is_boolean() ? "" : "expected true or false, got " + v.dump(); })
      .AfterRead([](ItemImage& im, LoadContext&) {
        // Only a material still equal to the default is replaced, so a level already set through
        // "gray" survives.
        if (im.material == Material{}) im.material = Material::ByName(ItemImage::kGrayShader);
      });
}
}  // namespace

void RegisterWardrobePickerComponents() {
  // The base components come first, since RegisterDerived below builds on the fields of
  // ScrollRect.
  RegisterUiComponents();
  auto& reg = ComponentRegistry::Get();
  // ScrollView stands for the whole group: if it is registered, the types and handlers below are
  // too, and a repeated call ends here.
  if (reg.Has(ScrollView::kTypeName)) return;
  reg.RegisterDerived<ScrollView, ScrollRect>(ScrollViewFields());
  reg.Register<ItemImage>(ItemImageFields());
  // Only this switch can come from a template. The other cell properties are filled in by
  // ScrollView::BuildCells.
  reg.Register<ScrollItem>(Fields<ScrollItem>().Bool("controllEnabled", &ScrollItem::controllEnabled));
  reg.Register<LoopViewHelper>();
  // These make picker methods available to be named as the "method" of a template handler. A
  // renamed method would break the templates that name it.
  BS_HANDLER(ScrollView, ManualInit);
  BS_HANDLER(ScrollView, UnLock);
  BS_HANDLER(ScrollView, UnlockAll);
  BS_HANDLER(ScrollView, SetAllItemsEnabled);
  BS_HANDLER(ScrollView, SetItemEnabled);
  BS_HANDLER(ScrollView, SetScrollViewEnabled);
  BS_HANDLER(ScrollView, ScrollFromEnd);
  BS_HANDLER(ScrollView, ResetView);
}

}  // namespace bs
