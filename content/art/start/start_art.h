// Art of the start screen (atlas group "start"): the background stage.
#pragma once
#include <vector>

#include "content/art/recipe.h"

namespace bs::art {

/// The start screen's background.
void CollectStartArt(std::vector<ArtSprite>& out);

}  // namespace bs::art
