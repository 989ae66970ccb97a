// One sprite drawn from an SVG recipe. Art families generate these in code;
// bandstars-content rasterises them and packs them into atlas bundles.
#pragma once
#include <string>
#include <vector>

namespace bs::art {

struct ArtSprite {
  std::string group;   ///< atlas group (lower case), e.g. "avatar", "ui"
  std::string family;  ///< contact-sheet family, e.g. "hair", "eyes", "tops"
  std::string name;    ///< sprite name the game looks up, e.g. "hair7_3_f"
  int width = 0;       ///< raster size in pixels (100 pixels per world unit)
  int height = 0;
  float pivotX = 0.5f;  ///< pivot, 0..1 from the left
  float pivotY = 0.5f;  ///< pivot, 0..1 from the bottom
  std::string svg;      ///< complete SVG document of width x height
  /// 9-slice edges in pixels (left, bottom, right, top); all 0 = not sliced.
  float border[4] = {0, 0, 0, 0};
  /// When set, the sprite is written as this PNG file under the built-in
  /// resources (e.g. "MoreImage/logo/x.png") instead of joining an atlas.
  std::string resourceFile;
};

/// Every sprite drawn in code: the build lists each group's collector.
void CollectCodeArt(std::vector<ArtSprite>& out);

/// Every sprite of the avatar (face parts, hair, clothes, accessories).
void CollectAvatarArt(std::vector<ArtSprite>& out);
/// The shared UI kit (buttons, panels, icons, badges, bars, particles).
void CollectUiKitArt(std::vector<ArtSprite>& out);
/// The built-in pictures of the more-games panel.
void CollectMoreGamesArt(std::vector<ArtSprite>& out);
/// The picker cell icons of the wardrobe screens.
void CollectWardrobeArt(std::vector<ArtSprite>& out);
/// The pictures of the pay-out, photo and tip pages.
void CollectPagesArt(std::vector<ArtSprite>& out);

}  // namespace bs::art
