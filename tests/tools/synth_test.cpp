/*
 * Renders the JSON sound recipes and checks measurable traits of the samples instead of comparing
 * exact waveforms. Music is judged by loop length, by the join from end to start and by distinct
 * styles, effects by duration and rate of sign changes. Small inline recipes and samples cover
 * refusal of bad input and the WAV byte layout.
 */
#include "tools/content/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <tuple>

namespace bs::content {
namespace {

nlohmann::json Recipes(const char* file) {
  std::ifstream f(std::string(BS_SOURCE_DIR) + "/content/sound/" + file);
  return nlohmann::json::parse(f);
}

// A pure tone changes sign twice per cycle, so 440 Hz gives about 880; a floor of 1500 thus means
// roughly 750 Hz. Zero counts as positive.
double ZeroCrossingsPerSecond(const Samples& s) {
  int n = 0;
  for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n * double(kSampleRate) / s.size();
}

// A loop must join without a click: the step from the last sample back to the
// first is no bigger than the track's ordinary steps.
TEST(Synth, MusicLoopsAreWholeBarsAndSeamless) {
  const auto music = Recipes("music.json")["music"];
  // Equal styles collapse in the set, leaving it smaller than the music list. An omitted mode
  // counts as "major".
  std::set<std::tuple<double, int, std::string>> styles;
  for (auto it = music.begin(); it != music.end(); ++it) {
    const Samples s = RenderMusic(*it);
    const double secs = MusicLoopSeconds(*it);
    EXPECT_GE(secs, 20) << it.key();
    EXPECT_LE(secs, 30) << it.key();
    EXPECT_NEAR(double(s.size()), secs * kSampleRate, 1.0) << it.key();
    double maxStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, double(std::fabs(s[i] - s[i - 1])));
    EXPECT_LE(std::fabs(s.front() - s.back()), maxStep) << it.key();
    // A silent track would pass the join check with 0 <= 0, so some real movement is required.
    EXPECT_GT(maxStep, 0.01) << it.key() << " is silent";
    styles.insert({(*it)["bpm"].get<double>(), (*it)["root"].get<int>(), it->value("mode", "major")});
  }
  EXPECT_EQ(styles.size(), music.size()) << "two screens share key, tempo and mode";
}

// Coarse fitness of the sound to its name: pitch (zero crossings) and length.
TEST(Synth, EffectsFitTheirNames) {
  const auto fx = Recipes("effects.json")["effects"];
  // Here 0 and 1e9 leave that side of the crossing rate unbounded.
  struct Case { const char* name; double minZc, maxZc, minSec, maxSec; };
  const Case cases[] = {
      {"coin", 1500, 1e9, 0.1, 1.0},     // bright ding
      {"button", 0, 1e9, 0.01, 0.12},    // short soft click
      {"wrong", 0, 500, 0.2, 1.0},       // low buzz
      {"firework1", 0, 1e9, 1.0, 3.0},   // whoosh, bang, crackle
      {"levelup", 500, 1e9, 0.4, 1.5},
  };
  for (const auto& c : cases) {
    const Samples s = RenderEffect(fx.at(c.name));
    const double zc = ZeroCrossingsPerSecond(s), secs = double(s.size()) / kSampleRate;
    EXPECT_GE(zc, c.minZc) << c.name;
    EXPECT_LE(zc, c.maxZc) << c.name;
    EXPECT_GE(secs, c.minSec) << c.name;
    EXPECT_LE(secs, c.maxSec) << c.name;
  }
}

TEST(Synth, BadRecipesAreRefusedAndWavHeaderIsRight) {
  const char* bad[] = {R"({})", R"({"layers":[{"wave":"kazoo"}]})", R"({"layers":[{"freq":-3}]})",
                       R"({"layers":[{"notes":[[0,1]]}]})"};
  // The strings are valid JSON, and the library's own exceptions do not derive from
  // std::runtime_error, so the refusal must come from the renderer.
  for (const char* r : bad) EXPECT_THROW(RenderEffect(nlohmann::json::parse(r)), std::runtime_error) << r;
  EXPECT_THROW(RenderMusic(nlohmann::json::parse(R"({"bpm":5})")), std::runtime_error);

  const auto wav = EncodeWav(Samples{0.f, 1.f, -1.f, 2.f});
  ASSERT_EQ(wav.size(), 44u + 8u);
  // Reads little-endian. Samples start at byte 44, two bytes each, so 46 holds the 1.0 and 50 the
  // 2.0.
  auto u16 = [&](std::size_t at) { return wav[at] | (wav[at + 1] << 8); };
  EXPECT_EQ(u16(22), 1);   // mono
  EXPECT_EQ(u16(24) | (u16(26) << 16), kSampleRate);
  EXPECT_EQ(u16(34), 16);  // bits
  EXPECT_EQ(std::int16_t(u16(46)), 32767);
  EXPECT_EQ(std::int16_t(u16(48)), -32767);
  EXPECT_EQ(std::int16_t(u16(50)), 32767);  // clipped, not wrapped
}

}  // namespace
}  // namespace bs::content
