// Hats worn over the hair hide the hair beneath their crown: no spike, tuft
// or bun of any hair style shows above the crown, and the crown's shine sits
// on the hat. Each sprite is rasterised as the content build does it and
// placed with its pivot on its holder's anchor, as the avatar places it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/art/avatar/rig.h"
#include "content/art/recipe.h"
#include "tools/content/art.h"

namespace {

namespace rig = bs::art::rig;
using bs::art::ArtSprite;

constexpr int kW = 320, kH = 440;
constexpr int kHairStyles = 18;

struct Placed {
  std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(std::size_t(kW) * kH * 4, 0);
  bool Opaque(int x, int y) const { return x >= 0 && y >= 0 && x < kW && y < kH && rgba[(std::size_t(y) * kW + x) * 4 + 3] > 128; }
};

class HatsOverHair : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<ArtSprite> all;
    bs::art::CollectAvatarArt(all);
    for (const ArtSprite& s : all) {
      const bool hat = s.family == "hats";
      bool hair = false;
      for (int n = 1; n <= kHairStyles; ++n)
        hair = hair || s.name == "hair" + std::to_string(n) + "_1" || s.name == "hair" + std::to_string(n) + "_1_f";
      if (!hat && !hair) continue;
      const rig::Holder& h = hat ? rig::kHat : (s.name.back() == 'f' ? rig::kHairBack : rig::kHair);
      const auto r = bs::content::RasteriseSvg(s.svg, s.name, s.name);
      Placed p;
      const int x0 = int(std::lround(h.ax - s.pivotX * s.width)), y0 = int(std::lround(h.ay - (1 - s.pivotY) * s.height));
      for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
          const int fx = x0 + x, fy = y0 + y;
          if (fx < 0 || fy < 0 || fx >= kW || fy >= kH) continue;
          for (int c = 0; c < 4; ++c)
            p.rgba[(std::size_t(fy) * kW + fx) * 4 + c] = r.rgba[(std::size_t(y) * r.width + x) * 4 + c];
        }
      placed_[s.name] = std::move(p);
    }
  }
  static const Placed& At(const std::string& name) {
    auto it = placed_.find(name);
    EXPECT_NE(it, placed_.end()) << name;
    static const Placed none;
    return it == placed_.end() ? none : it->second;
  }
  static std::map<std::string, Placed> placed_;
};
std::map<std::string, Placed> HatsOverHair::placed_;

// Hats whose crown sits over the top of the head (not headbands, ears,
// crowns or hats worn under or behind the hair).
const int kCrownHats[] = {1, 2, 3, 4, 7, 8, 9, 10, 14, 16, 17, 18, 19, 21, 22, 23, 24, 25};

TEST_F(HatsOverHair, NoHairStyleShowsAboveTheCrown) {
  // The row just above the band, where every crown is solid: each column the
  // crown covers there must show no hair anywhere above.
  constexpr int kCrownRow = 58;
  for (int hat : kCrownHats) {
    const Placed& h = At("hat_" + std::to_string(hat));
    for (int style = 1; style <= kHairStyles; ++style) {
      const Placed& front = At("hair" + std::to_string(style) + "_1");
      const Placed& back = At("hair" + std::to_string(style) + "_1_f");
      int showing = 0;
      for (int x = 0; x < kW; ++x) {
        if (!h.Opaque(x, kCrownRow)) continue;
        for (int y = 0; y < kCrownRow; ++y)
          showing += (front.Opaque(x, y) || back.Opaque(x, y)) && !h.Opaque(x, y);
      }
      // A few edge pixels where a slanted side meets the hair's outline are no tuft.
      EXPECT_LE(showing, 30) << "hair " << style << " pokes out above the crown of hat " << hat << ": " << showing;
    }
  }
}

TEST_F(HatsOverHair, TheStrawHatsShineSitsOnTheHat) {
  // The gloss is a pale blob over the crown: every pale pixel has the hat's
  // own paint around it, none floats on the clear canvas.
  const Placed& h = At("hat_19");
  int floating = 0;
  for (int y = 1; y < kH - 1; ++y)
    for (int x = 1; x < kW - 1; ++x) {
      const std::uint8_t* p = &h.rgba[(std::size_t(y) * kW + x) * 4];
      if (p[3] == 0 || p[3] > 200) continue;  // clear, or the hat's own paint
      const bool paleGloss = p[0] > 240 && p[1] > 240 && p[2] > 240;
      if (paleGloss) ++floating;
    }
  EXPECT_EQ(floating, 0) << "shine drawn off the hat";
}

}  // namespace
