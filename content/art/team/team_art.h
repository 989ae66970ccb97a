// Art of the team screen (atlas group "team"): the band's rehearsal room.
#pragma once
#include <vector>

#include "content/art/recipe.h"

namespace bs::art {

void CollectTeamArt(std::vector<ArtSprite>& out);

}  // namespace bs::art
