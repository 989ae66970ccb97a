/*
 * Turns item numbers into sprites on the layered avatar and, on request, writes the same numbers
 * into the current wardrobe record. Single-part changes show the item first and then go through
 * Save, while ChangeDress and ChangeHead replay a stored record through those same methods with
 * saving left off. The eye and hair changes also set cDressType, which ChangeColor reads to decide
 * what it paints, so a colour has to follow the change of its part. PlayAnimation runs apart from
 * this on animSeq and renews itself until that sequence is killed.
 */
#include "wardrobe/avatar/boy_dress.h"

#include "core/game_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "wardrobe/avatar/avatar_parts.h"

namespace bs {

namespace {
// The record being edited, or null (logged) when no screen set one.
DressData* Record() {
  DressData* d = GameData::Instance().currentDress;
  if (!d) LogWarning("BoyDress: no current wardrobe record; change not saved");
  return d;
}

template <class Setter>
void Save(bool savedata, Setter set) {
  // Tested before the record is fetched, so a mere preview neither needs a record nor logs a
  // warning.
  if (!savedata) return;
  if (DressData* d = Record()) set(*d);
}
}  // namespace

void BoyDress::OnDestroy() {
  // The sequence's callback captures `this`, so it has to end before the rig is torn down.
  animSeq.Kill();
  AvatarRig::OnDestroy();
}

void BoyDress::ChangeEye(int temp, bool savedata) {
  // Set before the zero check: a record with eye 0 but an eye colour must still tint the iris, not
  // the category chosen before it.
  cDressType = "eyes";
  if (temp == 0) return;
  ShowEye(temp);
  Save(savedata, [temp](DressData& d) { d.set_eyenum(temp); });
}

void BoyDress::ChangeEyebrow(int temp, bool savedata) {
  if (temp == 0) return;
  Show(eyebrow, avatar::SpriteOf("eyebrow", temp));
  Save(savedata, [temp](DressData& d) { d.set_eyebrownum(temp); });
}

void BoyDress::ChangeLip(int temp, bool savedata) {
  if (temp == 0) return;
  Show(lip, avatar::SpriteOf("lip", temp));
  Save(savedata, [temp](DressData& d) { d.set_lipnum(temp); });
}

void BoyDress::ChangeNose(int temp, bool savedata) {
  if (temp == 0) return;
  Show(nose, avatar::SpriteOf("nose", temp));
  Save(savedata, [temp](DressData& d) { d.set_nosenum(temp); });
}

void BoyDress::ChangeHair(int temp, bool savedata) {
  cDressType = "hair";
  if (temp == 0) return;
  // A new style starts in colour 1, and hairNum keeps the style so that ChangeColor can redraw it.
  // Style 6 followed by colour 3 gives ShowHair(6, 1), then ShowHair(6, 3).
  ShowHair(temp, 1);
  hairNum = temp;
  Save(savedata, [temp](DressData& d) { d.set_hairnum(temp); });
}

void BoyDress::ChangeFace(int temp, bool savedata) {
  if (temp == 0) return;
  Show(face, avatar::SpriteOf("face", temp));
  Save(savedata, [temp](DressData& d) { d.set_facenum(temp); });
}

void BoyDress::ChangeFacedecor(int temp, bool savedata) {
  // There is no early return for 0 here: it takes the decoration off, and that 0 is saved like any
  // other choice.
  ShowItem(facedecor, "facedecor", temp);
  Save(savedata, [temp](DressData& d) { d.set_facedecornum(temp); });
}

void BoyDress::ChangeEarrings(int temp, bool savedata) {
  ShowItem(earrings, "earrings", temp);
  Save(savedata, [temp](DressData& d) { d.set_earringsnum(temp); });
}

void BoyDress::ChangeNecklace(int temp, bool savedata) {
  ShowItem(necklace, "necklace", temp);
  Save(savedata, [temp](DressData& d) { d.set_necklacenum(temp); });
}

void BoyDress::ChangeTop(int temp, bool savedata) {
  if (temp == 0) return;
  ShowTop(temp);
  Save(savedata, [temp](DressData& d) { d.set_topnum(temp); });
}

void BoyDress::ChangePants(int temp, bool savedata) {
  if (temp == 0) return;
  Show(pants, avatar::SpriteOf("pants", temp));
  Save(savedata, [temp](DressData& d) { d.set_pantsnum(temp); });
}

void BoyDress::ChangeShoes(int temp, bool savedata) {
  if (temp == 0) return;
  Show(shoes, avatar::SpriteOf("shoes", temp));
  Save(savedata, [temp](DressData& d) { d.set_shoesnum(temp); });
}

void BoyDress::ChangeHat(int temp, bool savedata) {
  ShowHat(temp);
  Save(savedata, [temp](DressData& d) { d.set_hatnum(temp); });
}

void BoyDress::ChangeGlasses(int temp, bool savedata) {
  ShowItem(glasses, "glasses", temp);
  Save(savedata, [temp](DressData& d) { d.set_glassesnum(temp); });
}

void BoyDress::ChangeColor(int colorTemp, bool savedata) {
  if (colorTemp == 0) return;
  if (cDressType == "hair") {
    ShowHair(hairNum, colorTemp);
    Save(savedata, [colorTemp](DressData& d) { d.set_haircolor(colorTemp); });
  } else if (cDressType == "eyes") {
    // When TintIris returns false, the record keeps the colour it had.
    if (!TintIris(colorTemp)) return;
    Save(savedata, [colorTemp](DressData& d) { d.set_eyecolor(colorTemp); });
  }
}

// Saving stays off, so replaying a record does not write to it. The hair comes after the eyes,
// which leaves cDressType at "hair": a later ChangeColor paints the hair until the category
// changes.
void BoyDress::ChangeHeadParts(const DressData& d) {
  // Each colour right after the change that picks its category.
  ChangeEye(d.eyenum());
  ChangeColor(d.eyecolor());
  ChangeEyebrow(d.eyebrownum());
  ChangeLip(d.lipnum());
  ChangeNose(d.nosenum());
  ChangeHair(d.hairnum());
  ChangeColor(d.haircolor());
  ChangeFace(d.facenum());
  ChangeFacedecor(d.facedecornum());
  ChangeEarrings(d.earringsnum());
  ChangeNecklace(d.necklacenum());
}

void BoyDress::ChangeDress(const DressData& d, bool issmallmodel) {
  ChangeHeadParts(d);
  ChangeTop(d.topnum());
  ChangeHat(d.hatnum());
  ChangeGlasses(d.glassesnum());
  if (issmallmodel) {
    ChangePants(d.pantsnum());
    ChangeShoes(d.shoesnum());
  }
}

void BoyDress::ChangeHead(const DressData& d) {
  ChangeHeadParts(d);
  ChangeHat(d.hatnum());
  ChangeGlasses(d.glassesnum());
}

void BoyDress::SetNormalDress(const std::string& key) {
  DressData* d = GameData::Instance().currentDress;
  // Writes 0 through whichever int32 setter it is given. The branches change the picture first, so
  // the everyday look appears even without a record.
  auto write = [d](void (DressData::*set)(int32_t)) {
    if (d) (d->*set)(0);
    else LogWarning("BoyDress: no current wardrobe record; normal dress not saved");
  };
  if (key == "face") {
    Show(face, "face_1");
    write(&DressData::set_facenum);
  } else if (key == "eyebrow") {
    Show(eyebrow, "eyebrow_8");
    write(&DressData::set_eyebrownum);
  } else if (key == "eyes") {
    // Just the tint goes back: eyecolor becomes 0, while the eye shape and its number stay.
    TintIris(0);
    write(&DressData::set_eyecolor);
  } else if (key == "lip") {
    Show(lip, "lip_3");
    write(&DressData::set_lipnum);
  } else if (key == "nose") {
    Show(nose, "nose1");
    write(&DressData::set_nosenum);
  } else if (key == "hair") {
    Show(hair, "hair18_8");
    // Hair is drawn in two pieces. The everyday style sets the front one, so the back piece of the
    // style worn before has to be cleared, as top1 is for tops.
    Empty(hair2);
    write(&DressData::set_hairnum);
  } else if (key == "top") {
    Show(top, "top_1000");
    Empty(top1);
    write(&DressData::set_topnum);
  } else if (key == "pants") {
    Show(pants, "pants_1000");
    write(&DressData::set_pantsnum);
  } else if (key == "shoes") {
    Show(shoes, "shoes_1");
    write(&DressData::set_shoesnum);
  } else if (key == "facedecor") {
    Empty(facedecor);
    write(&DressData::set_facedecornum);
  } else if (key == "earrings") {
    Empty(earrings);
    write(&DressData::set_earringsnum);
  } else if (key == "necklace") {
    Empty(necklace);
    write(&DressData::set_necklacenum);
  } else if (key == "hat") {
    Empty(hat);
    write(&DressData::set_hatnum);
  } else if (key == "glasses") {
    Empty(glasses);
    write(&DressData::set_glassesnum);
  }
}

void BoyDress::PlayAnimation() {
  animSeq.Kill();
  auto& tweens = world().Service<TweenManager>();
  animSeq = tweens.Sequence(this);
  // The upper bound is exclusive, so the pick is 1 to 4 and 4 lands in the default case.
  const int pick = Random::Range(1, 5);
  const float interval = Random::Range(3.f, 4.f);
  switch (pick) {
    case 1: BlinkEyes(); break;
    case 2: BlinksingleEye(); break;
    case 3: ShowLaughfacial(); break;
    default: MoveEyes(); break;
  }
  // After the pause the callback starts the next round, which kills this sequence and draws a new
  // face and a new pause. Killing animSeq therefore ends the whole chain.
  animSeq.AppendInterval(interval).AppendCallback([this] { PlayAnimation(); });
}

}  // namespace bs
