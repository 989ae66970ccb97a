// The music and effects the build ships (the build tree's app folder), read
// back from their WAV files: every name the screens play exists, sounds like
// what its name says, and each screen's music loops without a click and is
// its own tune.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/tools/tool_process.h"

namespace {
namespace fs = std::filesystem;

const fs::path kResources = fs::path(BS_APP_DIR) / "Resources";

const char* const kMusic[] = {"bgm_ui",   "bgm_dress", "bgm_team",  "bgm_job",   "bgm_ad",   "bgm_concert",
                              "bgm_cover", "bgm_fan",  "bgm_film1", "bgm_film2", "bgm_live", "bgm_pk",
                              "bgm_tv1",   "bgm_tv2",  "bgm_tv3",   "bgm_tv4"};
const char* const kEffects[] = {
    "button",   "wrong",     "pay",       "photo",   "coin",      "coin2",     "star",      "heart",
    "heartbar", "levelup",   "workend",   "success", "fail",      "good",      "perfect",   "like",
    "favorite", "card",      "change",    "change1", "change2",   "change3",   "change4",   "change5",
    "delete",   "face",      "filmstart", "pop",     "save",      "text",      "vip",       "tapwrong",
    "loading",  "pass_ball1", "pass_ball2", "girl_laugh", "boy_laugh",
    // numbered families, as many as the screens pick from
    "dress1", "dress2", "firework1", "firework2", "firework3", "sticker1", "sticker2"};

struct Wav {
  int rate = 0, channels = 0, bits = 0;
  std::vector<float> samples;  // -1..1
  double seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

std::uint32_t U32(const std::string& b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
  return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

// Reads a PCM WAV by walking its chunks; empty samples when it is not one.
Wav ReadWav(const fs::path& p) {
  const std::string b = bs::test::ReadWholeFile(p);
  Wav w;
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return w;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::size_t size = U32(b, at + 4), body = at + 8;
    if (body + size > b.size()) return Wav{};
    if (id == "fmt " && size >= 16) {
      if (U16(b, body) != 1) return Wav{};  // PCM only
      w.channels = U16(b, body + 2);
      w.rate = int(U32(b, body + 4));
      w.bits = U16(b, body + 14);
    } else if (id == "data" && w.bits == 16 && w.channels == 1) {
      for (std::size_t i = body; i + 1 < body + size; i += 2) w.samples.push_back(std::int16_t(U16(b, i)) / 32768.f);
    }
    at = body + size + (size & 1);
  }
  return w;
}

Wav Load(const std::string& resource) {
  static const nlohmann::json manifest = nlohmann::json::parse(bs::test::ReadWholeFile(kResources / "manifest.json"),
                                                               nullptr, false);
  if (!manifest.is_object() || !manifest.contains(resource)) return Wav{};
  return ReadWav(kResources / manifest[resource]["file"].get<std::string>());
}

float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float p = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

double Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  to = std::min(to, s.size());
  for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

// Zero crossings per second over a range: a coarse pitch (and noisiness) measure.
double Crossings(const Wav& w, std::size_t from, std::size_t to) {
  to = std::min(to, w.samples.size());
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += (w.samples[i - 1] < 0) != (w.samples[i] < 0);
  return to > from ? n * double(w.rate) / double(to - from) : 0;
}

// Zero crossings per second of the sample-to-sample change: high for crackle
// and hiss even when the waveform itself swings slowly.
double ChangeCrossings(const Wav& w, std::size_t from, std::size_t to) {
  to = std::min(to, w.samples.size());
  int n = 0;
  for (std::size_t i = from + 2; i < to; ++i)
    n += (w.samples[i - 1] - w.samples[i - 2] < 0) != (w.samples[i] - w.samples[i - 1] < 0);
  return to > from + 2 ? n * double(w.rate) / double(to - from) : 0;
}

// The span where the sound is audible (above 10% of its peak).
std::pair<std::size_t, std::size_t> Audible(const Wav& w) {
  const float limit = Peak(w.samples) * 0.1f;
  std::size_t a = 0, b = w.samples.size();
  while (a < b && std::fabs(w.samples[a]) < limit) ++a;
  while (b > a && std::fabs(w.samples[b - 1]) < limit) --b;
  return {a, b};
}

TEST(ShippedSounds, EveryNameExistsAsCleanMonoPcmOfItsKind) {
  const struct {
    const char* folder;
    const char* const* names;
    std::size_t count;
    double minSec, maxSec;
  } kinds[] = {{"BgMusic", kMusic, std::size(kMusic), 20, 30}, {"Effect", kEffects, std::size(kEffects), 0.02, 3}};
  for (const auto& k : kinds)
    for (std::size_t i = 0; i < k.count; ++i) {
      const std::string res = std::string("Sound/") + k.folder + "/" + k.names[i];
      const Wav w = Load(res);
      ASSERT_FALSE(w.samples.empty()) << res << " is missing or not 16-bit mono PCM";
      EXPECT_GE(w.rate, 22050) << res;
      EXPECT_GE(w.seconds(), k.minSec) << res;
      EXPECT_LE(w.seconds(), k.maxSec) << res;
      EXPECT_GT(Peak(w.samples), 0.2f) << res << " is nearly silent";
      const auto clipped = std::count_if(w.samples.begin(), w.samples.end(), [](float v) { return std::fabs(v) > 0.999f; });
      EXPECT_LT(double(clipped), 0.001 * double(w.samples.size())) << res << " clips";
      if (std::string(k.folder) == "Effect") {
        // One-shots end in silence: no click when the object is destroyed.
        const std::size_t tail = std::size_t(w.rate) / 200;
        EXPECT_LT(Peak(w.samples, w.samples.size() - tail), 0.02f) << res << " ends abruptly";
      }
    }
}

TEST(ShippedSounds, EffectsSoundLikeTheirNames) {
  auto sound = [](const char* name) { return Load(std::string("Sound/Effect/") + name); };
  auto length = [&](const char* name) { return sound(name).seconds(); };
  // Pitch of the audible part, first and last third.
  auto early = [&](const char* name) {
    const Wav w = sound(name);
    const auto [a, b] = Audible(w);
    return Crossings(w, a, a + (b - a) / 3);
  };
  auto late = [&](const char* name) {
    const Wav w = sound(name);
    const auto [a, b] = Audible(w);
    return Crossings(w, b - (b - a) / 3, b);
  };
  auto overall = [&](const char* name) {
    const Wav w = sound(name);
    const auto [a, b] = Audible(w);
    return Crossings(w, a, b);
  };

  // Short taps of the interface.
  for (const char* tick : {"button", "text", "pop", "like", "sticker1", "sticker2", "pass_ball2"})
    EXPECT_LT(length(tick), 0.3) << tick;
  // Fanfares climb, the sad tune and the bin go down.
  for (const char* up : {"success", "levelup", "workend", "perfect", "vip", "heartbar"})
    EXPECT_GT(late(up), early(up) * 1.2) << up << " does not rise";
  for (const char* down : {"fail", "delete"}) EXPECT_LT(late(down), early(down) * 0.8) << down << " does not fall";
  // Buzzers are low; coins and stars are bright.
  for (const char* low : {"wrong", "tapwrong"}) EXPECT_LT(overall(low), 500) << low;
  for (const char* bright : {"coin", "coin2", "star", "pay"}) EXPECT_GT(overall(bright), 1500) << bright;
  EXPECT_GT(overall("girl_laugh"), overall("boy_laugh") * 1.5) << "the girl laughs no higher than the boy";
  // Fireworks whoosh up, bang and crackle: long and noisy at the end.
  for (const char* fw : {"firework1", "firework2", "firework3"}) {
    const Wav w = sound(fw);
    EXPECT_GT(w.seconds(), 1.0) << fw;
    const std::size_t tail = w.samples.size() * 2 / 3;
    EXPECT_GT(ChangeCrossings(w, tail, w.samples.size()), 8000) << fw << " has no crackle";
  }
  // ... which a plain tone does not have.
  for (const char* tone : {"heartbar", "loading"}) {
    const Wav w = sound(tone);
    EXPECT_LT(ChangeCrossings(w, w.samples.size() * 2 / 3, w.samples.size()), 8000) << tone;
  }
  EXPECT_GT(length("loading"), 1.0);
}

// The screens pick a family member at random; each must be a sound of its own.
TEST(ShippedSounds, FamilyMembersAreDifferentSounds) {
  const std::vector<std::vector<const char*>> families = {
      {"dress1", "dress2"}, {"firework1", "firework2", "firework3"}, {"sticker1", "sticker2"},
      {"change", "change1", "change2", "change3", "change4", "change5"}, {"pass_ball1", "pass_ball2"}};
  for (const auto& f : families)
    for (std::size_t i = 0; i < f.size(); ++i)
      for (std::size_t j = i + 1; j < f.size(); ++j)
        EXPECT_NE(Load(std::string("Sound/Effect/") + f[i]).samples, Load(std::string("Sound/Effect/") + f[j]).samples)
            << f[i] << " and " << f[j];
}

TEST(ShippedSounds, MusicLoopsWithoutAClickAndEachScreenHasItsOwnTune) {
  std::vector<Wav> tracks;
  for (const char* name : kMusic) {
    const Wav w = Load(std::string("Sound/BgMusic/") + name);
    ASSERT_GT(w.samples.size(), 1000u) << name;
    const auto& s = w.samples;
    // The jump across the seam is no bigger than the music's own busy steps.
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    EXPECT_LE(std::fabs(s.front() - s.back()), steps[steps.size() * 999 / 1000]) << name << " clicks at the loop";
    // No fade at either end: the loop goes round at full level.
    const std::size_t quarter = std::size_t(w.rate) / 4;
    const double head = Rms(s, 0, quarter), tail = Rms(s, s.size() - quarter, s.size());
    EXPECT_GT(head, 0.02) << name << " fades in";
    EXPECT_GT(tail, 0.02) << name << " fades out";
    tracks.push_back(w);
  }
  // Two screens never share a tune: their first seconds are not alike.
  for (std::size_t i = 0; i < tracks.size(); ++i)
    for (std::size_t j = i + 1; j < tracks.size(); ++j) {
      const std::size_t n = std::min({tracks[i].samples.size(), tracks[j].samples.size(), std::size_t(5 * 22050)});
      double ab = 0, aa = 0, bb = 0;
      for (std::size_t k = 0; k < n; ++k) {
        ab += double(tracks[i].samples[k]) * tracks[j].samples[k];
        aa += double(tracks[i].samples[k]) * tracks[i].samples[k];
        bb += double(tracks[j].samples[k]) * tracks[j].samples[k];
      }
      EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb + 1e-12), 0.5) << kMusic[i] << " sounds like " << kMusic[j];
    }
}

}  // namespace
