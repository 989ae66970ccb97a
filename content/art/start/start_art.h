// Art of the start screen (atlas group "start"): the background stage and the
// game's title in each of the eleven languages ("logo_" + language name).
#pragma once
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

/// The start screen's background and its eleven title pictures.
void CollectStartArt(std::vector<ArtSprite>& out);

}  // namespace bs::art
