// The titles of the eleven languages: the counters of the letters stay open
// (the stage shows through them, edged in ink) instead of filling with ink
// and white slivers, and the corner stars keep clear of the words.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/art/logos/logo_art.h"
#include "tools/content/art.h"

namespace {

using bs::art::ArtSprite;

struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* At(int x, int y) const { return &rgba[(std::size_t(y) * w + x) * 4]; }
  bool Clear(int x, int y) const { return At(x, y)[3] < 40; }
};

Picture Raster(const ArtSprite& s) {
  auto r = bs::content::RasteriseSvg(s.svg, s.name, s.name);
  return {r.width, r.height, r.rgba};
}

// Clear regions that do not reach the picture's edge: the open counters.
int OpenCounters(const Picture& p, int minPixels) {
  std::vector<int> seen(std::size_t(p.w) * p.h, 0);
  int counters = 0;
  for (int y0 = 0; y0 < p.h; ++y0)
    for (int x0 = 0; x0 < p.w; ++x0) {
      if (seen[std::size_t(y0) * p.w + x0] || !p.Clear(x0, y0)) continue;
      std::vector<std::pair<int, int>> stack{{x0, y0}};
      seen[std::size_t(y0) * p.w + x0] = 1;
      bool edge = false;
      int size = 0;
      while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        ++size;
        edge = edge || x == 0 || y == 0 || x == p.w - 1 || y == p.h - 1;
        const int nx[] = {x + 1, x - 1, x, x}, ny[] = {y, y, y + 1, y - 1};
        for (int i = 0; i < 4; ++i) {
          if (nx[i] < 0 || ny[i] < 0 || nx[i] >= p.w || ny[i] >= p.h) continue;
          int& s = seen[std::size_t(ny[i]) * p.w + nx[i]];
          if (!s && p.Clear(nx[i], ny[i])) {
            s = 1;
            stack.push_back({nx[i], ny[i]});
          }
        }
      }
      if (!edge && size >= minPixels) ++counters;
    }
  return counters;
}

class Logos : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<ArtSprite> all;
    bs::art::CollectLogoArt(all);
    for (const ArtSprite& s : all) pictures_[s.name] = Raster(s);
  }
  static std::map<std::string, Picture> pictures_;
};
std::map<std::string, Picture> Logos::pictures_;

TEST_F(Logos, EveryLanguageHasItsTitle) {
  ASSERT_EQ(pictures_.size(), bs::art::StartTitles().size());
  for (const auto& t : bs::art::StartTitles()) EXPECT_TRUE(pictures_.count(std::string("logo_") + t.language)) << t.language;
}

TEST_F(Logos, CountersOfTheLettersStayOpen) {
  // Every closed counter of the title, however small, shows the sky (a word's
  // rim may close a gap between two letters too, so these are at least).
  const struct {
    const char* language;
    int counters;
  } cases[] = {
      {"English", 5},             // B(2) a d, a
      {"German", 5},              // B(2) a d, a
      {"Russian", 7},             // в(2) ё д ы, р ы
      {"ChineseSimplified", 6},   // 明: 日(2) 月(2); 星: 日(2)
      {"ChineseTraditional", 6},  // the same two characters
      {"Korean", 1},              // 밴: ㅂ
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const Picture& p = pictures_.at(std::string("logo_") + c.language);
    EXPECT_GE(OpenCounters(p, 3), c.counters);
  }
}

TEST_F(Logos, CornerStarsKeepClearOfTheWords) {
  // Around each star's middle, only the star and the clear sky: no rim of a word.
  const struct { int x, y, r; } stars[] = {{44, 60, 30}, {718, 250, 28}, {706, 46, 18}, {56, 252, 16}};
  for (const auto& [name, p] : pictures_) {
    SCOPED_TRACE(name);
    for (const auto& s : stars) {
      // Just outside the star's points, on the side that faces the words.
      const int x = s.x < 380 ? s.x + s.r + 6 : s.x - s.r - 6;
      EXPECT_TRUE(p.Clear(x, s.y)) << "a word touches the star at " << s.x << "," << s.y;
    }
  }
}

}  // namespace
