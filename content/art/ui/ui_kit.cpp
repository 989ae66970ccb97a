#include "content/art/recipe.h"
namespace bs::art {
void CollectUiKitArt(std::vector<ArtSprite>&) {}
}
