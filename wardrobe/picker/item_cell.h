// One cell of an item picker: its image (ItemImage, drawn with its own grey
// material), the ScrollItem component that knows its number, sprite, lock and
// background, and the ItemFactory that makes cells.
//
// A cell's object is "Item_<n>" with an ItemImage at the sprite's native
// size; a locked cell has a child "lock" (the badge) as its first child, so
// screens can hang a price label on it. With a background the cell sits on
// its own "itembg_<n>" object.
// Needs: a canvas above (for the native size), ResourecesSearcher for sprites.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/render/batch.h"
#include "engine/ui/graphic.h"

namespace bs {

class RectTransform;

/// The image of a cell. Unlike a plain image, its rendering material can be
/// fetched and changed, so the grey value lands on what is really drawn.
/// With no sprite it draws nothing but still takes touches in its rectangle.
class ItemImage final : public Graphic {
  BS_COMPONENT(ItemImage)
 public:
  /// Shader name of the cell material.
  static constexpr const char* kGrayShader = "Customer/Gray";

  SpriteRef sprite;

  /// The material the canvas draws this image with.
  Material& renderMaterial() { return material; }
  const Material& renderMaterial() const { return material; }
  /// Sprite size in canvas units (zero without a sprite).
  Vec2 NativeSize() const;
  /// Sizes the rect to the sprite (keeps the rect when there is no sprite).
  void SetNativeSize();

  void Populate(UiMesh& mesh) const override;
  TextureRef mainTexture() const override { return sprite ? sprite->texture : nullptr; }
  Vec2 PreferredSize() const override { return NativeSize(); }
  /// "sprite" (name) and "gray" (the material's value).
  void DescribeState(nlohmann::json& out) const override;
};

/// The component of one picker cell.
class ScrollItem final : public Component {
  BS_COMPONENT(ScrollItem)
 public:
  SpriteRef defaultBackground;
  std::string itemName;
  std::string spritePath;
  Ref<RectTransform> content;
  bool isLocked = false;
  /// False: the cell does not react to touches (the picker treats it as empty space).
  bool controllEnabled = true;
  SpriteRef lockSprite;
  Vec2 ItemOffset{};
  /// Set once the cell's image is shown.
  bool isInitDone = false;
  /// Number (from 1) of the lock group that locked the cell; 0 when none.
  int lockType = 0;
  Vec2 lockOffset{};
  /// The image whose material is the cell's grey material.
  Ref<ItemImage> image;

  /// The cell's grey material (null before the cell is built).
  Material* material() { return image ? &image->renderMaterial() : nullptr; }

  /// Places the cell (on its background when it has one), gives it its image,
  /// material and lock badge. The picker calls it once, after filling the fields.
  void Build();
  /// Marks the cell ready once its image is shown; true when ready.
  bool RefreshInitDone();
  /// The object the picker lays out: the background when there is one.
  GameObject* LayoutObject() const;

  void ToGray();
  void ToColor();
  /// Opens a locked cell: clears the lock and removes the badge.
  void Unlock();
  /// Background cells only: shows the sprite `path` (empty: the default
  /// background) at native size.
  void ChangeBackground(const std::string& path);

 private:
  Ref<GameObject> background_;
  Ref<GameObject> badge_;
  bool built_ = false;
};

/// Makes cells: a new object under `parent` carrying a ScrollItem.
class ItemFactory {
 public:
  explicit ItemFactory(World& world) : world_(&world) {}
  ScrollItem* Create(Transform* parent, const std::string& name = "Item");

 private:
  World* world_;
};

}  // namespace bs
