#include "wardrobe/avatar/npc_dress.h"

#include "engine/core/random.h"

namespace bs {

namespace {
std::string S(int n) { return std::to_string(n); }
}  // namespace

void NpcDress::Start() { GenerateRandomBoy(); }

void NpcDress::ChangeEye(int temp) { ShowEye(temp); }
void NpcDress::ChangeEyebrow(int temp) { Show(eyebrow, "eyebrow_" + S(temp)); }
void NpcDress::ChangeLip(int temp) { Show(lip, "lip_" + S(temp)); }
void NpcDress::ChangeNose(int temp) {
  if (temp != 0) Show(nose, "nose" + S(temp));
}
void NpcDress::ChangeHair(int temp, int colorTemp) { ShowHair(temp, colorTemp); }
void NpcDress::ChangeFace(int temp, bool /*savedata*/) { Show(face, "face_" + S(temp)); }
void NpcDress::ChangeFacedecor(int temp) { Show(facedecor, "facedecor_" + S(temp)); }
void NpcDress::ChangeEarrings(int temp) { Show(earrings, "earrings_" + S(temp)); }
void NpcDress::ChangeNecklace(int temp) { Show(necklace, "necklace_" + S(temp)); }
void NpcDress::ChangeTop(int temp) { ShowTop(temp); }
void NpcDress::ChangePants(int temp) { Show(pants, "pants_" + S(temp)); }
void NpcDress::ChangeShoes(int temp) { Show(shoes, "shoes_" + S(temp)); }
void NpcDress::ChangeHat(int temp) { ShowHat(temp); }
void NpcDress::ChangeGlasses(int temp) { Show(glasses, "glasses_" + S(temp)); }

void NpcDress::GenerateRandomBoy() {
  // Upper bounds are exclusive; hair draws its style, then its colour.
  ChangeEye(Random::Range(1, 16));
  ChangeEyebrow(Random::Range(1, 25));
  ChangeLip(Random::Range(1, 21));
  ChangeNose(Random::Range(1, 18));
  const int style = Random::Range(1, 10);
  const int colour = Random::Range(1, 6);
  ChangeHair(style, colour);
  ChangeFace(Random::Range(1, 10));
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
  seq.AppendInterval(5.f).AppendCallback([this] { MoveEyes(); });
}

}  // namespace bs
