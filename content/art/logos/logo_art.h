// The game's title in each of the eleven languages ("logo_" + language name),
// atlas group "logos", loaded with every screen: the intro shows it as well
// as the start screen.
#pragma once
#include <string>
#include <vector>

#include "content/art/recipe.h"

namespace bs::art {

/// One title per language: the language's name as the game knows it and the
/// game's title written in that language.
struct StartTitle {
  const char* language;
  const char* title;
};
/// The eleven titles, in the text table's order.
const std::vector<StartTitle>& StartTitles();

/// One closed outline of a glyph, as SVG path data, with its flattened points.
struct GlyphContour {
  std::string d;
  std::vector<std::pair<double, double>> points;
  bool hole = false;  ///< inside an odd number of other contours: a letter's counter
};
/// The outlines of `text` set in `family` (bold) at `size` px, centred on x
/// with its baseline at y. `width` and `top`/`bottom` get the ink extents.
std::vector<GlyphContour> TextContours(const std::string& text, const std::string& family, double size, double x,
                                       double y, double* width = nullptr, double* top = nullptr,
                                       double* bottom = nullptr);

/// The eleven title pictures.
void CollectLogoArt(std::vector<ArtSprite>& out);

}  // namespace bs::art
