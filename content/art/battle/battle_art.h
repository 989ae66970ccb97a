// Art of the audition battle (atlas group "battle"): the duel stage, the
// heart track with its check zone, the hearts and the result pictures.
#pragma once
#include <vector>

#include "content/art/recipe.h"

namespace bs::art {

void CollectBattleArt(std::vector<ArtSprite>& out);

}  // namespace bs::art
