/*
 * Dresses an extra at random when he starts and can keep his eyes moving. The part changes pass
 * item numbers straight to the shared rig and save nothing; hair takes style and colour together,
 * so no colour category has to be tracked. MoveEyes renews itself through `seq`.
 */
#include "wardrobe/avatar/npc_dress.h"

#include "engine/core/random.h"
#include "wardrobe/avatar/avatar_parts.h"

namespace bs {

void NpcDress::Start() { GenerateRandomBoy(); }

void NpcDress::ChangeEye(int temp) { ShowEye(temp); }
void NpcDress::ChangeEyebrow(int temp) { Show(eyebrow, avatar::SpriteOf("eyebrow", temp)); }
void NpcDress::ChangeLip(int temp) { Show(lip, avatar::SpriteOf("lip", temp)); }
void NpcDress::ChangeNose(int temp) {
  // Here 0 keeps the nose on show; the neighbouring face changes pass 0 on to the sprite lookup,
  // so give them numbers from 1.
  if (temp != 0) Show(nose, avatar::SpriteOf("nose", temp));
}
void NpcDress::ChangeHair(int temp, int colorTemp) { ShowHair(temp, colorTemp); }
void NpcDress::ChangeFace(int temp, bool /*savedata*/) { Show(face, avatar::SpriteOf("face", temp)); }
void NpcDress::ChangeFacedecor(int temp) { ShowItem(facedecor, "facedecor", temp); }
void NpcDress::ChangeEarrings(int temp) { ShowItem(earrings, "earrings", temp); }
void NpcDress::ChangeNecklace(int temp) { ShowItem(necklace, "necklace", temp); }
void NpcDress::ChangeTop(int temp) { ShowTop(temp); }
void NpcDress::ChangePants(int temp) { Show(pants, avatar::SpriteOf("pants", temp)); }
void NpcDress::ChangeShoes(int temp) { Show(shoes, avatar::SpriteOf("shoes", temp)); }
void NpcDress::ChangeHat(int temp) { ShowHat(temp); }
void NpcDress::ChangeGlasses(int temp) { ShowItem(glasses, "glasses", temp); }

void NpcDress::GenerateRandomBoy() {
  // Upper bounds are exclusive; hair draws its style, then its colour.
  ChangeEye(Random::Range(1, 16));
  ChangeEyebrow(Random::Range(1, 25));
  ChangeLip(Random::Range(1, 21));
  ChangeNose(Random::Range(1, 18));
  // Drawn into locals because C++ leaves the order of evaluating call arguments open; drawing
  // inside the call could swap style and colour for the same random sequence.
  const int style = Random::Range(1, 10);
  const int colour = Random::Range(1, 6);
  ChangeHair(style, colour);
  ChangeFace(Random::Range(1, 10));
  // The accessory ranges start at 1 because 0 would mean nothing worn.
  ChangeFacedecor(Random::Range(1, 25));
  ChangeEarrings(Random::Range(1, 36));
  ChangeNecklace(Random::Range(1, 31));
  ChangeTop(Random::Range(1, 28));
  ChangeHat(Random::Range(1, 26));
  ChangeGlasses(Random::Range(1, 19));
  ChangePants(Random::Range(1, 26));
  ChangeShoes(Random::Range(1, 34));
}

void NpcDress::MoveEyes() {
  StopPlayAllAninmation();
  BuildEyeGlance();
  // The pause is queued on the same `seq`, and the callback then clears the old animation and
  // builds the next glance.
  seq.AppendInterval(5.f).AppendCallback([this] { MoveEyes(); });
}

}  // namespace bs
