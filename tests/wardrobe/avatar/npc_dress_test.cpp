// The extra boy: a random look drawn when his scene starts, always with
// every accessory, hair from the first styles and colours only, and an iris
// glance that repeats every 5.9 s.
#include <map>
#include <regex>

#include "tests/wardrobe/avatar/avatar_fixture.h"

namespace bs::test {
namespace {

// Number in a sprite name "<stem><n><suffix>", or -1 when it does not match.
int NumberIn(const std::string& name, const std::string& stem, const std::string& suffix = "") {
  // Stem and suffix are put into the pattern as regex text, and the whole name must match. For
  // "hair7_3", stem "hair" with suffix "_\\d+" gives 7, and stem "hair\\d+_" gives 3. Neither may
  // contain a capture group, because group 1 is taken as the number.
  const std::regex re(stem + "(\\d+)" + suffix);
  std::smatch m;
  return std::regex_match(name, m, re) ? std::stoi(m[1]) : -1;
}

// One number to read from a drawn look. A holder may appear twice, as the hair does for style and
// colour; lo and hi are both inclusive.
struct Drawn {
  const char* what;
  Ref<GameObject> NpcDress::*holder;
  const char* stem;
  const char* suffix;
  int lo, hi;
};
// Hair stops at style 9 and colour 5 although the fixture serves 18 styles and 12 colours. The
// other upper ends equal the number of sprites served.
constexpr Drawn kDrawn[] = {
    {"eye", &NpcDress::eye, "eye", "_3", 1, 15},
    {"eye close", &NpcDress::eyeSingleClose, "eye", "_close1", 1, 15},
    {"eyebrow", &NpcDress::eyebrow, "eyebrow_", "", 1, 24},
    {"lip", &NpcDress::lip, "lip_", "", 1, 20},
    {"nose", &NpcDress::nose, "nose", "", 1, 17},
    {"hair style", &NpcDress::hair, "hair", "_\\d+", 1, 9},
    {"hair colour", &NpcDress::hair, "hair\\d+_", "", 1, 5},
    {"back hair colour", &NpcDress::hair2, "hair\\d+_", "_f", 1, 5},
    {"face", &NpcDress::face, "face_", "", 1, 9},
    {"face decoration", &NpcDress::facedecor, "facedecor_", "", 1, 24},
    {"earrings", &NpcDress::earrings, "earrings_", "", 1, 35},
    {"necklace", &NpcDress::necklace, "necklace_", "", 1, 30},
    {"top", &NpcDress::top, "top_", "", 1, 27},
    {"top back", &NpcDress::top1, "top_", "_b", 1, 27},
    {"hat", &NpcDress::hat, "hat_", "", 1, 25},
    {"glasses", &NpcDress::glasses, "glasses_", "", 1, 18},
    {"pants", &NpcDress::pants, "pants_", "", 1, 25},
    {"shoes", &NpcDress::shoes, "shoes_", "", 1, 33},
};

TEST(NpcDress, EveryDrawIsInItsRangeAndEveryEndIsReached) {
  AvatarWorld w;
  NpcDress* npc = w.MakeRig<NpcDress>("npcboy");
  ASSERT_NE(npc, nullptr);
  Random::Seed(11);
  std::map<std::string, std::pair<int, int>> seen;  // lowest, highest
  // Enough draws to reach both ends of the widest range: with 35 earrings drawn evenly, a given
  // one is missed 400 times in a row about once in 100,000 tries. The fixed seed makes the result
  // repeatable.
  for (int i = 0; i < 400; ++i) {
    npc->GenerateRandomBoy();
    for (const Drawn& d : kDrawn) {
      const std::string name = SpriteOf(npc->*d.holder);
      const int n = NumberIn(name, d.stem, d.suffix);
      // NumberIn gives -1 for an empty holder or an unexpected name, so both fail this lower
      // bound.
      ASSERT_GE(n, d.lo) << d.what << ": '" << name << "' (an accessory left off, or out of range)";
      ASSERT_LE(n, d.hi) << d.what << ": '" << name << "'";
      // The first number seen becomes both lowest and highest; later ones can only widen the pair.
      auto [it, fresh] = seen.try_emplace(d.what, n, n);
      it->second.first = std::min(it->second.first, n);
      it->second.second = std::max(it->second.second, n);
    }
    const int hat = NumberIn(SpriteOf(npc->hat), "hat_");
    // The expected order is worked out afresh from the hat just drawn, so an order left over from
    // the previous draw would fail.
    EXPECT_EQ(npc->hat->GetComponent<SpriteRenderer>()->sortingOrder,
              HatSortingOrder(hat, npc->hair->GetComponent<SpriteRenderer>()->sortingOrder,
                              npc->hair2->GetComponent<SpriteRenderer>()->sortingOrder));
    EXPECT_TRUE(SameColor(npc->eye2->GetComponent<SpriteRenderer>()->color, GameData::Instance().EyeColors.at(0)));
  }
  for (const Drawn& d : kDrawn) {
    EXPECT_EQ(seen[d.what].first, d.lo) << d.what;
    EXPECT_EQ(seen[d.what].second, d.hi) << d.what;
  }
}

// Lists the sprite names in the order of kDrawn, so two looks can be compared as plain vectors.
std::vector<std::string> Look(const NpcDress& npc) {
  std::vector<std::string> out;
  for (const Drawn& d : kDrawn) out.push_back(SpriteOf(npc.*d.holder));
  return out;
}

TEST(NpcDress, DressesHimselfWhenTheSceneStarts) {
  AvatarWorld w;
  Random::Seed(5);
  // No test code asks for a look here: the frame that MakeRig runs starts the boy, and he draws
  // his own. The second boy continues the same random sequence and so comes out different.
  NpcDress* a = w.MakeRig<NpcDress>("npcboy");
  NpcDress* b = w.MakeRig<NpcDress>("npcboy");
  ASSERT_TRUE(a && b);
  EXPECT_NE(SpriteOf(a->hat), "") << "no look drawn at start";
  EXPECT_NE(Look(*a), Look(*b)) << "two extras drawn alike";
  EXPECT_EQ(w.record.ByteSizeLong(), 0u) << "an extra wrote the player's record";

  // The first world stays alive because its boy is compared below. This one is destroyed before
  // it, so each puts back the currentDress it found.
  AvatarWorld again;
  // Seeded again just before the rig is made, so this boy gets the draws that the first boy had.
  Random::Seed(5);
  NpcDress* c = again.MakeRig<NpcDress>("npcboy");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Look(*c), Look(*a)) << "the same draw must give the same look";
}

TEST(NpcDress, GlanceRepeatsEveryFiveNineSeconds) {
  AvatarWorld w;
  NpcDress* npc = w.MakeRig<NpcDress>("npcboy");
  ASSERT_NE(npc, nullptr);
  npc->MoveEyes();
  std::vector<double> starts;
  bool was = false;
  // The window holds starts at 0, 5.9, 11.8 and 17.7 s; the next would come at 23.6. Since the
  // frame runs before the iris is read, the glance begun by MoveEyes is counted as the first.
  for (double t = 0; t < 20; t += w.h.step()) {
    w.h.Frame();
    const bool moving = npc->eye2->transform().localPosition().x != 0.f;
    if (moving && !was) starts.push_back(t);
    was = moving;
  }
  ASSERT_EQ(starts.size(), 4u);  // 0, 5.9, 11.8, 17.7
  for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 5.9, 0.05) << i;
  npc->StopPlayAllAninmation();
  w.h.Run(7);
  EXPECT_EQ(npc->eye2->transform().localPosition().x, 0.f) << "stopping must end the repeat";
}

}  // namespace
}  // namespace bs::test
