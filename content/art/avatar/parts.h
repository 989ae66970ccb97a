// Recipe families of the avatar; each appends its sprites in item order.
#pragma once
#include <vector>

#include "content/art/recipe.h"

namespace bs::art {

// Gives the avatar's drawing code three shared skin colours and one entry point per family of
// parts. The colours are inline constants, so each source file that includes them refers to the
// same objects.
inline constexpr const char* kSkin = "#ffd9c0";
inline constexpr const char* kSkinShade = "#f6b89c";
inline constexpr const char* kBlush = "#ff9db1";

// These functions return nothing; sprites come back through the caller's vector, which is taken by
// non-const reference.
void AddFaces(std::vector<ArtSprite>& out);
void AddBody(std::vector<ArtSprite>& out);
void AddEyes(std::vector<ArtSprite>& out);
void AddEyebrows(std::vector<ArtSprite>& out);
void AddNoses(std::vector<ArtSprite>& out);
void AddLips(std::vector<ArtSprite>& out);
void AddFaceDecor(std::vector<ArtSprite>& out);
void AddHair(std::vector<ArtSprite>& out);
void AddHats(std::vector<ArtSprite>& out);
void AddGlasses(std::vector<ArtSprite>& out);
void AddEarrings(std::vector<ArtSprite>& out);
void AddNecklaces(std::vector<ArtSprite>& out);
void AddTops(std::vector<ArtSprite>& out);
void AddPants(std::vector<ArtSprite>& out);
void AddShoes(std::vector<ArtSprite>& out);

}  // namespace bs::art
