/*
 * Builds and draws the cells of an item picker. ItemFactory makes a bare object with a ScrollItem,
 * the picker fills in its fields, and Build then creates the background, image and lock badge from
 * them. Fields such as itemName, spritePath and ItemOffset are read during Build, so setting them
 * later has no effect on the cell. Afterwards Unlock, the grey switches and ChangeBackground alter
 * what Build made, and they do nothing where that part is absent.
 */
#include "wardrobe/picker/item_cell.h"

#include <nlohmann/json.hpp>

#include "core/resources_searcher.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace bs {

namespace {
// Falls back to 100 when there is no canvas above or it carries no scaler.
float ReferencePpu(const Component& c) {
  if (Canvas* cv = FindRootCanvas(c.transform()))
    if (auto* sc = cv->GetComponent<CanvasScaler>()) return sc->referencePixelsPerUnit;
  return 100;
}

// Badge and background pictures: plain images placed at native size.
UiImage* AddPicture(GameObject& go, SpriteRef sprite) {
  auto* im = go.AddComponent<UiImage>();
  im->sprite = std::move(sprite);
  im->SetNativeSize();
  return im;
}
}  // namespace

// ---- ItemImage ----

Vec2 ItemImage::NativeSize() const {
  if (!sprite) return {};
  // A sprite 200 wide at 50 pixels per unit, under a reference of 100, gives k = 2 and a width of
  // 400. A sprite without a positive density keeps its pixel size.
  float k = sprite->pixelsPerUnit > 0 ? ReferencePpu(*this) / sprite->pixelsPerUnit : 1;
  return {sprite->rect.width * k, sprite->rect.height * k};
}

void ItemImage::SetNativeSize() {
  auto* rt = rectTransform();
  if (!rt || !sprite) return;
  // With both anchors at one point the rect no longer stretches with its parent, so sizeDelta is
  // its full size.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = NativeSize();
}

void ItemImage::Populate(UiMesh& mesh) const {
  if (!sprite || !sprite->texture) return;  // an empty cell draws nothing
  auto* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  float u0, v0, u1, v1;  // v0 is the sprite's top edge
  sprite->Uvs(u0, v0, u1, v1);
  // The rect's lower corner takes v1 and its upper corner v0, because v0 is the sprite's top edge;
  // swapping them would draw the picture upside down.
  mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, {u0, v1}, {u1, v0}, DrawColor());
}

void ItemImage::DescribeState(nlohmann::json& out) const {
  out["sprite"] = sprite ? sprite->name : std::string();
  out["gray"] = GetGray();
}

// ---- ScrollItem ----

void ScrollItem::Build() {
  // A second run would add another image and badge, so only the first call does the work.
  if (built_) return;
  built_ = true;
  Transform* parent = content ? &content->transform() : transform().parent();
  if (defaultBackground) {
    // Takes the part after the underscore: "Item_7" gives "itembg_7". A name without one is used
    // whole, since npos + 1 wraps to 0.
    GameObject* bg = CreateUiObject(world(), "itembg_" + itemName.substr(itemName.find('_') + 1), parent);
    bg->transform().setLocalScale({1, 1, 1});
    bg->GetComponent<RectTransform>()->anchoredPosition = {};
    AddPicture(*bg, defaultBackground);
    background_ = bg;
    parent = &bg->transform();
  }
  gameObject().setName(itemName);
  // The cell moves under its final parent before it is sized, because the native size depends on
  // the canvas found above it. Scale and position are set after the move.
  if (parent && transform().parent() != parent) transform().SetParent(parent, false);
  transform().setLocalScale({1, 1, 1});
  RectTransform* rt = EnsureRectTransform(gameObject());
  rt->anchoredPosition = ItemOffset;

  ItemImage* im = gameObject().AddComponent<ItemImage>();
  if (!spritePath.empty()) im->sprite = ResourecesSearcher::Instance().GetSprite(spritePath);
  im->SetNativeSize();
  // The cell's own grey material, starting in full colour.
  im->material = Material::ByName(ItemImage::kGrayShader);
  im->material.gray = 1;
  image = im;

  if (isLocked) {
    // The cell has no other children at this point, so the badge becomes the first child, where
    // ItemLocks::Label looks for it.
    GameObject* badge = CreateUiObject(world(), "lock", &transform());
    badge->transform().setLocalScale({1, 1, 1});
    badge->GetComponent<RectTransform>()->anchoredPosition = lockOffset;
    if (lockSprite) AddPicture(*badge, lockSprite);
    else badge->AddComponent<ItemImage>();  // no picture, but the label slot stays
    badge_ = badge;
  }
  RefreshInitDone();
}

// Works as a latch: a cell whose image is hidden during Build becomes ready on a later call, and
// hiding it afterwards does not undo that.
bool ScrollItem::RefreshInitDone() {
  if (!isInitDone && image && image->enabled() && image->gameObject().activeSelf()) isInitDone = true;
  return isInitDone;
}

// Moving the background carries the cell with it, so laying out the cell itself would separate the
// two.
GameObject* ScrollItem::LayoutObject() const {
  if (GameObject* bg = background_.get()) return bg;
  return &gameObject();
}

// Replaces the cell's whole material, not just its grey value: 0 is grey and 1, as in ToColor and
// Build, is full colour. Before Build there is no material and the call does nothing.
void ScrollItem::ToGray() {
  if (Material* m = material()) *m = Material::Gray(0);
}

void ScrollItem::ToColor() {
  if (Material* m = material()) *m = Material::Gray(1);
}

void ScrollItem::Unlock() {
  if (!isLocked) return;
  if (!built_) {  // not shown yet: it simply never gets its badge
    isLocked = false;
    return;
  }
  GameObject* badge = badge_.get();
  if (!badge) return;
  // Clearing the flag makes a repeated call return at the top.
  isLocked = false;
  // Off the cell at once, so "the cell's first child" no longer finds the badge.
  badge->transform().SetParent(nullptr, false);
  badge->SetActive(false);
  world().Destroy(badge);
  badge_ = nullptr;
}

void ScrollItem::ChangeBackground(const std::string& path) {
  GameObject* bg = background_.get();
  if (!bg) return;
  auto* im = bg->GetComponent<UiImage>();
  if (!im) return;
  // An empty path restores the default background. The picture is then resized, as the new sprite
  // may have other dimensions.
  im->sprite = path.empty() ? defaultBackground : ResourecesSearcher::Instance().GetSprite(path);
  im->SetNativeSize();
}

// ---- ItemFactory ----

ScrollItem* ItemFactory::Create(Transform* parent, const std::string& name) {
  // The name given here is provisional, since Build renames the object to itemName.
  GameObject* go = CreateUiObject(*world_, name, parent);
  return go->AddComponent<ScrollItem>();
}

}  // namespace bs
