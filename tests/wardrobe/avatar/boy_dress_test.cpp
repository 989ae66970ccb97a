// The player's boy: what each change shows, what it writes into the record
// being edited, colours, layering, the normal dress and the face animations.
#include <functional>
#include <map>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "tests/wardrobe/avatar/avatar_fixture.h"

namespace bs::test {
namespace {

// Each test gets a new AvatarWorld and a new boy built from the "boy" template. AvatarWorld points
// GameData's currentDress at w.record, so a change made with the save flag lands there and can be
// read back.
class BoyDressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    boy = w.MakeRig<BoyDress>("boy");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can dereference boy
    // without checking it again.
    ASSERT_NE(boy, nullptr);
  }
  Color Iris() const { return boy->eye2->GetComponent<SpriteRenderer>()->color; }
  // Reads with at(), which cannot add an entry, so this helper does not disturb the table size
  // compared in ColourZeroAndUnknownColoursChangeNothing.
  Color EyeColor(int k) const { return GameData::Instance().EyeColors.at(k); }

  AvatarWorld w;
  BoyDress* boy = nullptr;
};

TEST_F(BoyDressTest, TemplateHasEveryHolderAndFacePiece) {
  // The list holds pointers to the Ref fields; a Ref that converts to false means the template
  // left that field unbound.
  for (const auto* f : {&boy->eye, &boy->eyebrow, &boy->lip, &boy->nose, &boy->hair, &boy->face, &boy->facedecor,
                        &boy->earrings, &boy->necklace, &boy->top, &boy->pants, &boy->shoes, &boy->hat,
                        &boy->glasses, &boy->eyeAnimators, &boy->eyeSmile, &boy->eye1, &boy->eye2, &boy->eye4,
                        &boy->eyeClose, &boy->eyeSingleClose, &boy->hair2, &boy->top1})
    EXPECT_TRUE(*f);
  EXPECT_NE(boy->eye->GetComponent<SpriteMask>(), nullptr);
  for (const auto* a : {&boy->eyeAnimators, &boy->eyeSmile, &boy->eyeClose, &boy->eyeSingleClose}) {
    auto* anim = (*a)->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr) << (*a)->name();
    EXPECT_TRUE(anim->HasState("normal") && anim->HasState("play")) << (*a)->name();
  }
}

// One saved change: what the holder shows afterwards and what the record holds.
struct SavedCase {
  const char* what;
  std::function<void(BoyDress&)> before;  // an earlier saved change, to see what stays
  std::function<void(BoyDress&)> change;
  // A pointer to member lets the table name a holder before there is a boy; the loop resolves it
  // with boy->*c.holder.
  Ref<GameObject> BoyDress::*holder;
  const char* sprite;  // "" empty
  std::function<int(const DressData&)> field;
  int value;
};

// The cases run in order on one boy and only the record is cleared between them, so a case needing
// an earlier state sets it in `before`. Top 0 after top 6 must leave top_6 and 6, while glasses 0
// after glasses 4 must leave an empty holder and 0. The hair case expects colour 1 because no case
// before it touches the hair.
TEST_F(BoyDressTest, SavedChangesShowAndWrite) {
  const SavedCase cases[] = {
      {"top 0 keeps top and record", [](BoyDress& b) { b.ChangeTop(6, true); },
       [](BoyDress& b) { b.ChangeTop(0, true); }, &BoyDress::top, "top_6", &DressData::topnum, 6},
      {"top 9 shows both layers", {}, [](BoyDress& b) { b.ChangeTop(9, true); }, &BoyDress::top1, "top_9_b",
       &DressData::topnum, 9},
      {"glasses 0 empties and writes 0", [](BoyDress& b) { b.ChangeGlasses(4, true); },
       [](BoyDress& b) { b.ChangeGlasses(0, true); }, &BoyDress::glasses, "", &DressData::glassesnum, 0},
      {"necklace 0 empties and writes 0", [](BoyDress& b) { b.ChangeNecklace(12, true); },
       [](BoyDress& b) { b.ChangeNecklace(0, true); }, &BoyDress::necklace, "", &DressData::necklacenum, 0},
      {"hat 0 empties", [](BoyDress& b) { b.ChangeHat(3, true); }, [](BoyDress& b) { b.ChangeHat(0, true); },
       &BoyDress::hat, "", &DressData::hatnum, 0},
      {"nose without underscore", {}, [](BoyDress& b) { b.ChangeNose(5, true); }, &BoyDress::nose, "nose5",
       &DressData::nosenum, 5},
      {"eyebrow 0 keeps", [](BoyDress& b) { b.ChangeEyebrow(3, true); },
       [](BoyDress& b) { b.ChangeEyebrow(0, true); }, &BoyDress::eyebrow, "eyebrow_3", &DressData::eyebrownum, 3},
      {"face 0 keeps", [](BoyDress& b) { b.ChangeFace(4, true); }, [](BoyDress& b) { b.ChangeFace(0, true); },
       &BoyDress::face, "face_4", &DressData::facenum, 4},
      {"pants 0 keeps", [](BoyDress& b) { b.ChangePants(8, true); }, [](BoyDress& b) { b.ChangePants(0, true); },
       &BoyDress::pants, "pants_8", &DressData::pantsnum, 8},
      {"shoes 33", {}, [](BoyDress& b) { b.ChangeShoes(33, true); }, &BoyDress::shoes, "shoes_33",
       &DressData::shoesnum, 33},
      {"unsaved change writes nothing", {}, [](BoyDress& b) { b.ChangeLip(7, false); }, &BoyDress::lip, "lip_7",
       &DressData::lipnum, 0},
      {"hair 7 in colour 1, both layers", {}, [](BoyDress& b) { b.ChangeHair(7, true); }, &BoyDress::hair2,
       "hair7_1_f", &DressData::hairnum, 7},
  };
  for (const SavedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing puts the numbers back to 0, so the 0 expected for the unsaved lip means that
    // nothing was written.
    w.record.Clear();
    // Calling an empty std::function throws, and cases without an earlier change leave this one
    // empty.
    if (c.before) c.before(*boy);
    c.change(*boy);
    EXPECT_EQ(SpriteOf(boy->*c.holder), c.sprite);
    EXPECT_EQ(c.field(w.record), c.value);
  }
}

TEST_F(BoyDressTest, EyeChangeResetsTintButKeepsRecordedColour) {
  // The recorded colour is set by hand, so the check that it is still 7 tests ChangeEye alone and
  // not what ChangeColor does with the record.
  w.record.set_eyecolor(7);
  boy->SetcDressType("eyes");
  boy->ChangeColor(7);
  // The tint has to be seen on the iris first; otherwise the reset below would also pass with an
  // iris that had never been coloured.
  ASSERT_TRUE(SameColor(Iris(), EyeColor(7)));
  boy->ChangeEye(5, true);
  EXPECT_TRUE(SameColor(Iris(), EyeColor(0)));
  EXPECT_EQ(w.record.eyecolor(), 7);
  EXPECT_EQ(w.record.eyenum(), 5);
  EXPECT_EQ(SpriteOf(boy->eye), "eye5_3");
  // The mask keeps a sprite reference of its own, so it has to be swapped together with the
  // renderer's.
  EXPECT_EQ(boy->eye->GetComponent<SpriteMask>()->sprite->name, "eye5_3");
  EXPECT_EQ(SpriteOf(boy->eye1), "eye5_1");
  EXPECT_EQ(SpriteOf(boy->eye2), "eye5_2");
  EXPECT_EQ(SpriteOf(boy->eye4), "eye5_4");
  EXPECT_EQ(SpriteOf(boy->eyeClose), "eye5_close");
  EXPECT_EQ(SpriteOf(boy->eyeSingleClose), "eye5_close1");
  EXPECT_EQ(boy->cDressType, "eyes");
}

// ChangeColor takes a number but no target: cDressType decides what gets painted. ChangeHair
// leaves it aimed at the hair, which is why the first colour needs no SetcDressType.
TEST_F(BoyDressTest, ColourFollowsTheCategoryOfTheLastChange) {
  boy->ChangeHair(7, true);
  boy->ChangeColor(3, true);
  EXPECT_EQ(SpriteOf(boy->hair), "hair7_3");
  EXPECT_EQ(SpriteOf(boy->hair2), "hair7_3_f");
  EXPECT_EQ(w.record.haircolor(), 3);
  EXPECT_EQ(w.record.eyecolor(), 0);

  boy->SetcDressType("eyes");
  boy->ChangeColor(3, true);
  EXPECT_TRUE(SameColor(Iris(), EyeColor(3)));
  EXPECT_EQ(w.record.eyecolor(), 3);
  EXPECT_EQ(SpriteOf(boy->hair), "hair7_3") << "an eye colour must not touch the hair";

  // The face has no colours, so this call must do nothing. Colour 5 differs from the 3 already on
  // both hair and iris, so a stray paint would show as hair7_5 or as another tint.
  boy->SetcDressType("face");
  boy->ChangeColor(5, true);
  EXPECT_EQ(SpriteOf(boy->hair), "hair7_3");
  EXPECT_TRUE(SameColor(Iris(), EyeColor(3)));
  EXPECT_EQ(w.record.haircolor(), 3);
  EXPECT_EQ(w.record.eyecolor(), 3);
}

TEST_F(BoyDressTest, ColourZeroAndUnknownColoursChangeNothing) {
  boy->ChangeHair(4, true);
  boy->ChangeColor(2, true);
  boy->SetcDressType("eyes");
  boy->ChangeColor(6, true);
  // Taken before the lookups, because reading a missing number with a map's operator[] would
  // insert it.
  const std::size_t tableSize = GameData::Instance().EyeColors.size();
  struct Case {
    const char* type;
    int colour;
  };
  // Hair colour 2 and eye colour 6 were set above, so both a wrongly applied number and a fall
  // back to a default would be noticed.
  for (Case c : {Case{"hair", 0}, {"eyes", 0}, {"eyes", 23}, {"eyes", -1}}) {
    SCOPED_TRACE(std::string(c.type) + " " + N(c.colour));
    boy->SetcDressType(c.type);
    boy->ChangeColor(c.colour, true);
    EXPECT_EQ(SpriteOf(boy->hair), "hair4_2");
    EXPECT_EQ(SpriteOf(boy->hair2), "hair4_2_f");
    EXPECT_TRUE(SameColor(Iris(), EyeColor(6)));
    EXPECT_EQ(w.record.haircolor(), 2);
    EXPECT_EQ(w.record.eyecolor(), 6);
  }
  EXPECT_EQ(GameData::Instance().EyeColors.size(), tableSize) << "a lookup must not grow the colour table";
}

// The face, hair, clothing and accessory numbers differ from the everyday look, so a test can tell
// a part that was reset from one left alone. The face decoration is the one accessory at 0, which
// gives ChangeDress an empty holder to show.
DressData Outfit() {
  DressData d;
  d.set_eyenum(3);
  d.set_eyecolor(4);
  d.set_eyebrownum(2);
  d.set_lipnum(5);
  d.set_nosenum(6);
  d.set_hairnum(9);
  d.set_haircolor(2);
  d.set_facenum(3);
  d.set_facedecornum(0);
  d.set_earringsnum(7);
  d.set_necklacenum(8);
  d.set_topnum(11);
  d.set_hatnum(20);
  d.set_glassesnum(2);
  d.set_pantsnum(12);
  d.set_shoesnum(13);
  return d;
}

TEST_F(BoyDressTest, ChangeDressShowsTheRecordWithItsColours) {
  struct Case {
    bool small;
    const char* pants;
    const char* shoes;
  };
  // The flag decides the legs: without it pants 12 and shoes 13 of the record are passed over and
  // pants_1000 and shoes_1 stay, with it they are worn. The other parts come out the same both
  // ways.
  for (Case c : {Case{false, "pants_1000", "shoes_1"}, Case{true, "pants_12", "shoes_13"}}) {
    SCOPED_TRACE(c.small ? "small" : "not small");
    // A new rig for each case, so the pants and shoes seen come from this call and not from the
    // case before.
    BoyDress* b = w.MakeRig<BoyDress>("boy");
    w.record.Clear();
    b->ChangeDress(Outfit(), c.small);
    EXPECT_EQ(SpriteOf(b->pants), c.pants);
    EXPECT_EQ(SpriteOf(b->shoes), c.shoes);
    EXPECT_EQ(SpriteOf(b->eye), "eye3_3");
    EXPECT_TRUE(SameColor(b->eye2->GetComponent<SpriteRenderer>()->color, EyeColor(4)));
    EXPECT_EQ(SpriteOf(b->hair), "hair9_2");
    EXPECT_EQ(SpriteOf(b->hair2), "hair9_2_f");
    EXPECT_EQ(SpriteOf(b->top), "top_11");
    EXPECT_EQ(SpriteOf(b->facedecor), "");
    EXPECT_EQ(SpriteOf(b->earrings), "earrings_7");
    EXPECT_EQ(SpriteOf(b->hat), "hat_20");
    // Dressing leaves the category at "hair", so a ChangeColor that follows paints the hair unless
    // SetcDressType is called first.
    EXPECT_EQ(b->cDressType, "hair");
    // An empty message serialises to no bytes, so a nonzero number written while dressing would
    // show up here.
    EXPECT_EQ(w.record.ByteSizeLong(), 0u) << "showing a record writes nothing";
  }
}

TEST_F(BoyDressTest, AccessoryZeroIsNothingWornAndLooksNothingUp) {
  using Change = void (BoyDress::*)(int, bool);
  // Pairs each accessory's change method with the holder it fills, both as pointers to members, so
  // one loop can cover the five kinds.
  struct Case {
    const char* kind;
    Change change;
    Ref<GameObject> BoyDress::*holder;
  };
  const Case cases[] = {{"facedecor", &BoyDress::ChangeFacedecor, &BoyDress::facedecor},
                        {"earrings", &BoyDress::ChangeEarrings, &BoyDress::earrings},
                        {"necklace", &BoyDress::ChangeNecklace, &BoyDress::necklace},
                        {"glasses", &BoyDress::ChangeGlasses, &BoyDress::glasses},
                        {"hat", &BoyDress::ChangeHat, &BoyDress::hat}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    (boy->*c.change)(1, false);
    // Something has to be worn first, or the emptying below would pass on a holder that was empty
    // all along.
    ASSERT_NE(SpriteOf(boy->*c.holder), "") << "item 1 has art";
    // Capture starts after item 1 is put on, so the lines checked below come from taking it off.
    // The call with 9999 follows that check and may log its failed lookup.
    LogCapture log;
    (boy->*c.change)(0, false);
    EXPECT_EQ(SpriteOf(boy->*c.holder), "") << "taking it off empties the holder";
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    (boy->*c.change)(9999, false);
    EXPECT_EQ(SpriteOf(boy->*c.holder), "") << "a number without art shows nothing";
  }
  LogCapture log;
  // A blank record has its numbers at 0. Where 0 went into a lookup, the name would end in "_0",
  // as in "hat_0", and a log line carrying it fails the loop below.
  boy->ChangeDress(DressData(), false);
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("_0"), std::string::npos) << line;
}

TEST_F(BoyDressTest, ChangeHeadLeavesTheClothes) {
  boy->ChangeHead(Outfit());
  // The outfit asks for top 11 and pants 12; the starting top_1000 and pants_1000 show that
  // ChangeHead passes over both.
  EXPECT_EQ(SpriteOf(boy->top), "top_1000");
  EXPECT_EQ(SpriteOf(boy->pants), "pants_1000");
  EXPECT_EQ(SpriteOf(boy->hair), "hair9_2");
  EXPECT_EQ(SpriteOf(boy->glasses), "glasses_2");
  EXPECT_EQ(SpriteOf(boy->hat), "hat_20");
  // The bust has no legs; the same calls must be safe there.
  BoyDress* bust = w.MakeRig<BoyDress>("boyhead");
  // The flag is true so that the pants and shoes numbers are really applied, although the bust's
  // pants holder is unset, as checked below. The change methods therefore have to accept an empty
  // holder.
  bust->ChangeDress(Outfit(), true);
  EXPECT_EQ(SpriteOf(bust->hair), "hair9_2");
  EXPECT_FALSE(bust->pants);
}

// The hat's order is derived from the two hair layers. With the front hair at 10 and the back hair
// at 2, hats 11 and 12 go to 9, hat 20 goes to 1, and the others, 0 included, go to 12.
TEST_F(BoyDressTest, HatsLayerAgainstTheHair) {
  const int front = boy->hair->GetComponent<SpriteRenderer>()->sortingOrder;
  const int back = boy->hair2->GetComponent<SpriteRenderer>()->sortingOrder;
  ASSERT_LT(back, front);
  // Hats 11 and 12 sit one below the front hair and must still be above the face, so the hair has
  // to be at least two orders above the face in the template.
  const int faceOrder = boy->face->GetComponent<SpriteRenderer>()->sortingOrder;
  struct Case {
    int hat;
    int order;
  };
  // Hat 5 follows hat 20 so that an order worked out from the hat's previous one, instead of from
  // the hair, would be caught.
  for (Case c : {Case{11, front - 1}, {12, front - 1}, {20, back - 1}, {5, front + 2}, {0, front + 2},
                 {25, front + 2}}) {
    SCOPED_TRACE(c.hat);
    boy->ChangeHat(c.hat);
    const int order = boy->hat->GetComponent<SpriteRenderer>()->sortingOrder;
    EXPECT_EQ(order, c.order);
    if (c.hat == 11 || c.hat == 12) {
      EXPECT_GT(order, faceOrder) << "under the fringe, still over the face";
    }
  }
}

// For "hair" and "top" the table checks the back layer, which must be empty: the everyday hair and
// top show no second sprite.
TEST_F(BoyDressTest, NormalDressShowsTheEverydayLookAndWritesZero) {
  struct Case {
    const char* key;
    Ref<GameObject> BoyDress::*holder;
    const char* sprite;
    std::function<int(const DressData&)> field;
  };
  const Case cases[] = {
      {"face", &BoyDress::face, "face_1", &DressData::facenum},
      {"eyebrow", &BoyDress::eyebrow, "eyebrow_8", &DressData::eyebrownum},
      {"lip", &BoyDress::lip, "lip_3", &DressData::lipnum},
      {"nose", &BoyDress::nose, "nose1", &DressData::nosenum},
      {"hair", &BoyDress::hair2, "", &DressData::hairnum},
      {"top", &BoyDress::top1, "", &DressData::topnum},
      {"pants", &BoyDress::pants, "pants_1000", &DressData::pantsnum},
      {"shoes", &BoyDress::shoes, "shoes_1", &DressData::shoesnum},
      {"facedecor", &BoyDress::facedecor, "", &DressData::facedecornum},
      {"earrings", &BoyDress::earrings, "", &DressData::earringsnum},
      {"necklace", &BoyDress::necklace, "", &DressData::necklacenum},
      {"hat", &BoyDress::hat, "", &DressData::hatnum},
      {"glasses", &BoyDress::glasses, "", &DressData::glassesnum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The record starts with nonzero numbers, so a 0 read at the end was written by
    // SetNormalDress. The outfit leaves the face decoration at 0, hence the extra line for it.
    w.record = Outfit();
    w.record.set_facedecornum(5);
    boy->ChangeDress(w.record, true);
    boy->ChangeFacedecor(5);
    boy->SetNormalDress(c.key);
    EXPECT_EQ(SpriteOf(boy->*c.holder), c.sprite);
    EXPECT_EQ(c.field(w.record), 0);
  }
}

TEST_F(BoyDressTest, NormalHairKeepsTheStyleForColours) {
  boy->ChangeHair(7, true);
  boy->SetNormalDress("hair");
  EXPECT_EQ(SpriteOf(boy->hair), "hair18_8");
  EXPECT_EQ(SpriteOf(boy->hair2), "");
  EXPECT_EQ(w.record.hairnum(), 0);
  // The style lives on in hairNum although the record says 0 and hair18_8 is on show. ChangeColor
  // builds its name from hairNum, so colour 2 gives hair7_2 and brings the chosen style back.
  EXPECT_EQ(boy->hairNum, 7);
  boy->ChangeColor(2);
  EXPECT_EQ(SpriteOf(boy->hair), "hair7_2");
}

// For "eyes" the reset goes to the tint and its recorded number alone; eye shape 4 stays both on
// the boy and in the record.
TEST_F(BoyDressTest, NormalEyesResetOnlyTheTint) {
  boy->ChangeEye(4, true);
  boy->ChangeColor(9, true);
  boy->SetNormalDress("eyes");
  EXPECT_TRUE(SameColor(Iris(), EyeColor(0)));
  EXPECT_EQ(w.record.eyecolor(), 0);
  EXPECT_EQ(w.record.eyenum(), 4);
  EXPECT_EQ(SpriteOf(boy->eye2), "eye4_2");
  const DressData before = w.record;
  // "shirt" is not one of the category names, and an unknown name must leave the record byte for
  // byte as it was.
  boy->SetNormalDress("shirt");
  EXPECT_EQ(w.record.SerializeAsString(), before.SerializeAsString());
}

// With currentDress null there is nowhere to save, yet the sprite must still change and neither
// call may dereference the pointer.
TEST_F(BoyDressTest, SavingWithoutACurrentRecordStillShows) {
  GameData::Instance().currentDress = nullptr;
  boy->ChangeTop(4, true);
  boy->SetNormalDress("hat");
  EXPECT_EQ(SpriteOf(boy->top), "top_4");
  GameData::Instance().currentDress = &w.record;
}

// ---- face animations

bool Visible(const Ref<GameObject>& go) {
  auto* r = go->GetComponent<SpriteRenderer>();
  // A piece can be hidden by switching off its object or renderer, by having no sprite, or by
  // fading; each of these counts as not visible. The Ref itself must be set.
  return go->activeInHierarchy() && r && r->enabled() && r->sprite && r->color.a > 0.5f;
}
// The open eye consists of four layers, and one still hidden after an animation means that the eye
// was not fully restored.
bool OpenEyeVisible(const BoyDress& b) {
  return Visible(b.eye) && Visible(b.eye1) && Visible(b.eye2) && Visible(b.eye4);
}

// The cases share one boy, so each animation has to finish before the next begins. At 0.1 s its
// piece must have replaced the open eye, and by 1.6 s the open eye must be back.
TEST_F(BoyDressTest, FaceAnimationsShowTheirPieceThenReopenTheEyes) {
  boy->ChangeDress(Outfit(), true);
  w.h.Run(0.2);
  ASSERT_TRUE(OpenEyeVisible(*boy));
  ASSERT_FALSE(Visible(boy->eyeClose) || Visible(boy->eyeSingleClose) || Visible(boy->eyeSmile));
  struct Case {
    const char* what;
    void (BoyDress::*play)();
    Ref<GameObject> BoyDress::*piece;
  };
  for (Case c : {Case{"blink", &BoyDress::BlinkEyes, &BoyDress::eyeClose},
                 Case{"wink", &BoyDress::BlinksingleEye, &BoyDress::eyeSingleClose},
                 Case{"laugh", &BoyDress::ShowLaughfacial, &BoyDress::eyeSmile}}) {
    SCOPED_TRACE(c.what);
    (boy->*c.play)();
    w.h.Run(0.1);
    EXPECT_TRUE(Visible(boy->*c.piece));
    EXPECT_FALSE(Visible(boy->eye1)) << "the open eye shows through";
    w.h.Run(1.5);
    EXPECT_FALSE(Visible(boy->*c.piece));
    EXPECT_TRUE(OpenEyeVisible(*boy));
  }
}

TEST_F(BoyDressTest, StoppingMidBlinkOpensTheEyes) {
  boy->BlinkEyes();
  w.h.Run(0.05);
  ASSERT_FALSE(Visible(boy->eye));
  // The wink begins while the blink has the eyes hidden. If the blink were not ended first, both
  // closed-eye pieces could be showing at once.
  boy->BlinksingleEye();  // stops the blink first
  w.h.Run(0.1);
  EXPECT_FALSE(Visible(boy->eyeClose));
  EXPECT_TRUE(Visible(boy->eyeSingleClose));
  boy->StopPlayAllAninmation();
  w.h.Run(0.1);
  EXPECT_TRUE(OpenEyeVisible(*boy));
  EXPECT_FALSE(Visible(boy->eyeSingleClose));
}

TEST_F(BoyDressTest, IrisGlanceAndStop) {
  // The sparkle is measured as a shift from its starting place, while the iris rests at local x 0
  // and can be read directly.
  const float eye4Start = boy->eye4->transform().position().x;
  boy->MoveEyes();
  struct Probe {
    double at;  // seconds since the start
    float x;
  };
  double t = 0;
  for (Probe p : {Probe{0.2, -0.037f}, {0.7, 0.046f}, {0.9, 0.f}}) {
    // Run takes a duration, so the time already spent is taken off: the three probes run for 0.2,
    // 0.5 and 0.2 s.
    w.h.Run(p.at - t);
    t = p.at;
    SCOPED_TRACE(p.at);
    EXPECT_NEAR(boy->eye2->transform().localPosition().x, p.x, 0.002f);
    EXPECT_NEAR(boy->eye4->transform().position().x - eye4Start, p.x, 0.002f) << "the sparkle moves with the iris";
  }
  boy->MoveEyes();
  w.h.Run(0.3);
  ASSERT_NE(boy->eye2->transform().localPosition().x, 0.f);
  boy->StopPlayAllAninmation();
  // Checked before another frame runs: stopping must itself put the iris back at exactly 0. The
  // 0.5 s that follow end at 0.8 s of the glance, when one still running would be off centre.
  EXPECT_EQ(boy->eye2->transform().localPosition().x, 0.f);
  w.h.Run(0.5);
  EXPECT_EQ(boy->eye2->transform().localPosition().x, 0.f) << "the glance was not stopped";
}

// Times at which a face animation began, seen frame by frame.
std::vector<double> AnimationStarts(AvatarWorld& w, BoyDress& b, double seconds) {
  std::vector<double> starts;
  bool was = false;
  for (double t = 0; t < seconds; t += w.h.step()) {
    // A glance has no piece of its own, so it is recognised by the iris being away from 0. A start
    // is the first frame that is busy after an idle one.
    const bool busy = Visible(b.eyeClose) || Visible(b.eyeSingleClose) || Visible(b.eyeSmile) ||
                      b.eye2->transform().localPosition().x != 0.f;
    if (busy && !was) starts.push_back(t);
    was = busy;
    w.h.Frame();
  }
  return starts;
}

TEST_F(BoyDressTest, IdleLoopStartsAFaceEveryThreeToFourSeconds) {
  // A fixed seed makes the random choices and waits the same on each run.
  Random::Seed(7);
  boy->PlayAnimation();
  const auto starts = AnimationStarts(w, *boy, 30);
  // Also keeps the loop below from passing on an empty list. Gaps are measured from start to
  // start, with 0.05 s allowed for sampling once a frame.
  ASSERT_GE(starts.size(), 8u);
  for (std::size_t i = 1; i < starts.size(); ++i) {
    const double gap = starts[i] - starts[i - 1];
    EXPECT_GE(gap, 3.0 - 0.05) << i;
    EXPECT_LE(gap, 4.0 + 0.05) << i;
  }
}

TEST_F(BoyDressTest, PlayingAgainRestartsTheLoopInsteadOfAddingOne) {
  Random::Seed(3);
  boy->PlayAnimation();
  w.h.Run(1.0);
  boy->PlayAnimation();
  const auto starts = AnimationStarts(w, *boy, 20);
  // One loop: at most one start per three seconds.
  EXPECT_LE(starts.size(), 8u);
  // A second loop, begun 1 s after the first, would put its starts between those of the other and
  // give gaps under 3 s.
  for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 3.0 - 0.05) << i;
}

TEST_F(BoyDressTest, DestroyingTheBoyEndsHisTimers) {
  auto& tweens = w.world().Service<TweenManager>();
  boy->PlayAnimation();
  boy->MoveEyes();
  w.h.Frame();
  // Makes sure that there are timers to end; otherwise the count of 0 below would prove nothing.
  ASSERT_GT(tweens.ActiveCount(), 0u);
  w.world().Destroy(&boy->gameObject());
  w.h.Run(0.1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  // Five seconds is longer than the loop's longest wait of four, so a timer that survived would
  // fire in this time.
  w.h.Run(5);  // no callback into the dead boy
}

}  // namespace
}  // namespace bs::test
