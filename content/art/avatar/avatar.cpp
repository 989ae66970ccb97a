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
}

}  // namespace bs::art
