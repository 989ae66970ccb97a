// The photo page: the game's album as a scrolling grid of the saved pictures,
// two to a row, each with a share and a delete button.
//
// Every cell stays bound to its own picture file, so deleting one cell never
// removes another cell's picture, whatever was deleted before.
// Template contract: "Rect/Content" (the scrolling content), "single" (the
// hidden cell, with "main" for the picture and buttons "share" and "delete");
// optional "title" and "empty" (shown while the album is empty).
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace bs {

class RectTransform;

class PhotoPageUI final : public Component {
  BS_COMPONENT(PhotoPageUI)
 public:
  /// Content width and row height; shown pictures are 300 units wide.
  static constexpr float kContentWidth = 768;
  static constexpr float kRowHeight = 520;
  static constexpr float kPictureWidth = 300;

  std::vector<TextureRef> AllTex;
  std::vector<SpriteRef> AllSprite;
  Ref<RectTransform> ContentTrans;
  Ref<GameObject> singleTrans;

  /// Content height for n pictures: (n / 2 + 1) rows.
  static float ContentHeight(int pictures);

  /// Button sound; nothing is shared on this platform.
  void SharebtnClick(GameObject* cell);
  /// Button sound; removes the cell and its picture from the album.
  void DeleteBtnClick(GameObject* cell);
  /// Button sound, an interstitial, and the page goes.
  void QuitBtnClick();

  /// The album file a cell shows ("" for anything else).
  std::string PictureOf(const GameObject* cell) const;

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  struct Cell {
    Ref<GameObject> object;
    std::string path;
  };
  std::vector<Cell> cells_;
};

}  // namespace bs
