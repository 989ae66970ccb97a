// A boy of the band shown as saved: dressed boys wear their own record,
// boys not dressed yet a showcase look of their slot, missing slots hide.
#include "engine/ui/ui.h"
#include "tests/wardrobe/avatar/avatar_fixture.h"
#include "wardrobe/avatar/band_member.h"

namespace bs::test {
namespace {

std::string ImageOf(const Ref<GameObject>& go) {
  if (!go) return "<no holder>";
  auto* im = go->GetComponent<UiImage>();
  return im && im->sprite ? im->sprite->name : "";
}

TEST(BandMemberTest, DressedBoysWearTheirRecordOthersAShowcaseLookMissingSlotsHide) {
  AvatarWorld w;
  DressPerson& band = GameData::Instance().playerData.data();
  const DressPerson saved = band;
  band.Clear();
  DressData dressed;
  dressed.set_hasdressed(true);
  dressed.set_hairnum(6);
  dressed.set_haircolor(4);
  dressed.set_topnum(3);
  *band.add_person() = dressed;
  *band.add_person() = DressData();  // never dressed

  GameObject* canvas = w.world().CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto t = Template::Load(std::string(BS_SOURCE_DIR) + "/content/templates/common/boyui.json");
  ASSERT_NE(t, nullptr);
  std::vector<BoyDressUI*> boys;
  for (int slot : {0, 1, 2}) {
    GameObject* go = Instantiate(w.world(), t, &canvas->transform());
    go->AddComponent<BandMember>()->slot = slot;
    boys.push_back(go->GetComponent<BoyDressUI>());
  }
  w.h.Frame();

  EXPECT_EQ(ImageOf(boys[0]->hair), "hair6_4") << "a dressed boy shows his own record";
  EXPECT_EQ(ImageOf(boys[0]->top), "top_3");
  const DressData look = BandMember::ShowcaseLook(1);
  EXPECT_EQ(ImageOf(boys[1]->hair), "hair" + std::to_string(look.hairnum()) + "_" + std::to_string(look.haircolor()));
  EXPECT_EQ(ImageOf(boys[1]->top), "top_" + std::to_string(look.topnum())) << "not the blank record's look";
  EXPECT_TRUE(boys[0]->gameObject().activeSelf());
  EXPECT_FALSE(boys[2]->gameObject().activeSelf()) << "no third boy in the wardrobe";

  // The showcase boys differ from one another, so the stage shows a band.
  EXPECT_NE(BandMember::ShowcaseLook(0).SerializeAsString(), BandMember::ShowcaseLook(1).SerializeAsString());
  EXPECT_NE(BandMember::ShowcaseLook(2).hairnum(), BandMember::ShowcaseLook(3).hairnum());
  band = saved;
}

}  // namespace
}  // namespace bs::test
