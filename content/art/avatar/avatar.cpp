/*
 * Gathers the avatar's sprites into one caller-owned vector by running the part functions in turn,
 * from faces to shoes.
 */
#include "content/art/avatar/parts.h"

namespace bs::art {

void CollectAvatarArt(std::vector<ArtSprite>& out) {
  AddFaces(out);
  AddBody(out);
  AddEyes(out);
  AddEyebrows(out);
  AddNoses(out);
  AddLips(out);
  AddHair(out);
  AddFaceDecor(out);
  AddHats(out);
  AddGlasses(out);
  AddEarrings(out);
  AddNecklaces(out);
  AddTops(out);
  AddPants(out);
  AddShoes(out);
}

}  // namespace bs::art
