// The interface twin of the boy: same sprites, no record writes, parts
// without a sprite switched off, hats layered by sibling order.
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "tests/wardrobe/avatar/avatar_fixture.h"

namespace bs::test {
namespace {

// An unbound holder and an empty image give different texts, so a failure message tells a template
// fault from a missing sprite.
std::string ImageOf(const Ref<GameObject>& go) {
  if (!go) return "<no holder>";
  auto* im = go->GetComponent<UiImage>();
  return im && im->sprite ? im->sprite->name : "";
}

// Builds the boy by hand instead of with MakeRig, because the interface template has to be placed
// under a Canvas and AvatarWorld::Make passes no parent.
class BoyDressUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = w.world().CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto t = Template::Load(std::string(BS_SOURCE_DIR) + "/content/templates/common/boyui.json");
    ASSERT_NE(t, nullptr);
    GameObject* go = Instantiate(w.world(), t, &canvas->transform());
    ui = go->GetComponent<BoyDressUI>();
    ASSERT_NE(ui, nullptr);
    w.h.Frame();
  }
  // Interface parts are layered by their place among their siblings, a later one being drawn over
  // an earlier one.
  int Index(const Ref<GameObject>& go) const { return go->transform().GetSiblingIndex(); }

  AvatarWorld w;
  GameObject* canvas = nullptr;
  BoyDressUI* ui = nullptr;
};

// Hat, glasses and necklace vary by test. The face decoration is fixed at 0 and the earrings at 1,
// giving one accessory that must be off and one that must be on.
DressData Record(int hat, int glasses, int necklace) {
  DressData d;
  d.set_eyenum(2);
  d.set_eyecolor(5);
  d.set_hairnum(6);
  d.set_haircolor(4);
  d.set_topnum(3);
  d.set_facedecornum(0);
  d.set_earringsnum(1);
  d.set_hatnum(hat);
  d.set_glassesnum(glasses);
  d.set_necklacenum(necklace);
  d.set_pantsnum(5);
  return d;
}

TEST_F(BoyDressUITest, ShowsTheRecordAndWritesNothing) {
  // The current record differs from the one shown in hat, glasses and necklace, so a write by
  // ChangeDress would alter its bytes.
  w.record = Record(0, 0, 0);
  const std::string before = w.record.SerializeAsString();
  ui->ChangeDress(Record(4, 2, 9));
  EXPECT_EQ(ImageOf(ui->eye), "eye2_3");
  EXPECT_EQ(ImageOf(ui->eye1), "eye2_1");
  EXPECT_EQ(ImageOf(ui->eye2), "eye2_2");
  EXPECT_EQ(ImageOf(ui->eye4), "eye2_4");
  EXPECT_TRUE(SameColor(ui->eye2->GetComponent<UiImage>()->color, GameData::Instance().EyeColors.at(5)));
  EXPECT_EQ(ImageOf(ui->hair), "hair6_4");
  EXPECT_EQ(ImageOf(ui->hair2), "hair6_4_f");
  EXPECT_EQ(ImageOf(ui->top), "top_3");
  EXPECT_EQ(ImageOf(ui->hat), "hat_4");
  EXPECT_EQ(w.record.SerializeAsString(), before);
}

TEST_F(BoyDressUITest, PartsWithoutASpriteAreSwitchedOff) {
  struct Case {
    int hat, glasses, necklace;
  };
  // Hat 99 and necklace 31 lie past the 25 hats and 30 necklaces with art, while glasses 18 is the
  // last that exists. Going from 0 to 2, the glasses must also switch back on.
  for (Case c : {Case{4, 0, 9}, Case{0, 2, 0}, Case{99, 18, 31}}) {
    SCOPED_TRACE(N(c.hat) + " " + N(c.glasses) + " " + N(c.necklace));
    LogCapture log;
    ui->ChangeDress(Record(c.hat, c.glasses, c.necklace));
    // 0 is nothing worn: no sprite is looked up for it.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("_0"), std::string::npos) << line;
    EXPECT_EQ(ui->hat->activeSelf(), c.hat >= 1 && c.hat <= 25);
    EXPECT_EQ(ui->glasses->activeSelf(), c.glasses >= 1 && c.glasses <= 18);
    EXPECT_EQ(ui->necklace->activeSelf(), c.necklace >= 1 && c.necklace <= 30);
    EXPECT_FALSE(ui->facedecor->activeSelf());
    EXPECT_TRUE(ui->earrings->activeSelf());
  }
  // A hair colour the art lacks leaves no blank back layer.
  ui->ChangeColor(40);
  EXPECT_FALSE(ui->hair2->activeSelf());
  // The number is valid again, so the back layer must be switched on as well as given its sprite.
  ui->ChangeColor(2);
  EXPECT_TRUE(ui->hair2->activeSelf());
}

TEST_F(BoyDressUITest, HatsLayerBySiblingOrder) {
  const int last = canvas->transform().GetChild(0)->childCount() - 1;
  ASSERT_EQ(Index(ui->hat), last) << "the template draws hats on top";
  // Every hat from every earlier hat: under the fringe, behind everything, or on top.
  const int hats[] = {11, 5, 20, 12, 20, 7, 12, 11, 0};
  for (int hat : hats) {
    SCOPED_TRACE(hat);
    ui->ChangeHat(hat);
    // Compared with the hair because moving the hat shifts its siblings. If the hair is at 10 with
    // the hat on top, it is at 11 with the hat at the back; from either place the hat must end at
    // 10 and the hair at 11.
    if (hat == 11 || hat == 12) EXPECT_EQ(Index(ui->hat) + 1, Index(ui->hair));
    else if (hat == 20) EXPECT_EQ(Index(ui->hat), 0);
    else EXPECT_EQ(Index(ui->hat), last);
  }
}

TEST_F(BoyDressUITest, EyeNumberZeroStillAimsTheEyeColourAtTheEyes) {
  ui->ChangeDress(Record(0, 0, 0));  // leaves the category at "hair"
  DressData d;
  d.set_eyenum(0);
  d.set_eyecolor(8);
  // Eye number 0 keeps shape 2, but it must still move the category from "hair" to the eyes.
  // Otherwise colour 8 would go to the hair and give hair6_8.
  ui->ChangeDress(d);
  EXPECT_EQ(ImageOf(ui->hair), "hair6_4") << "an eye colour painted the hair";
  EXPECT_TRUE(SameColor(ui->eye2->GetComponent<UiImage>()->color, GameData::Instance().EyeColors.at(8)));
  EXPECT_EQ(ImageOf(ui->eye), "eye2_3");
}

TEST_F(BoyDressUITest, PartsTakeTheirSpritesPivot) {
  // The sprite is copied before the map is cleared, since the copy is read from the map's entry.
  // Clearing then leaves the changed copy as the one top_8 that ChangeTop can find there.
  auto sprite = std::make_shared<Sprite>(*w.resources->commonSpritesMap.FindBare("top_8")->get());
  // The two values differ from each other and from the centre, so swapped axes or an untouched
  // pivot would be noticed.
  sprite->pivot = {0.25f, 0.8f};
  sprite->name = "top_8";
  auto* map = &w.resources->commonSpritesMap;
  map->Clear();
  w.AddSprite(sprite);
  ui->ChangeTop(8);
  auto* rt = ui->top->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(rt->pivot.x, 0.25f);
  EXPECT_FLOAT_EQ(rt->pivot.y, 0.8f);
}

}  // namespace
}  // namespace bs::test
