// Scene resources: what loading a scene's bundles (pages decoded) costs next
// to decoding the same atlas pictures alone (the unavoidable part), and the
// bare-name index against the best plain alternative, a hash map from bare
// names worked out beforehand. Prints the ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/game_world.h"
#include "core/resources_manager.h"
#include "core/txt_encryption.h"
#include "engine/bundle/bundle_writer.h"
#include "engine/core/log.h"
#include "engine/render/png.h"
#include "engine/storage/paths.h"
#include "bench/ratio_reporter.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAtlases = 2;
constexpr int kSpritesPerAtlas = 100;
constexpr int kTexSize = 1024;
constexpr int kCatalogueSprites = 2000;
constexpr int kLookups = 10000;

// Flat cartoon-like pages: soft blobs of a few colours, like real atlas art.
std::vector<std::uint8_t> AtlasPicture(unsigned seed) {
  std::vector<std::uint8_t> px(std::size_t(kTexSize) * kTexSize * 4, 0);
  std::mt19937 rng(seed);
  for (int cell = 0; cell < kSpritesPerAtlas; ++cell) {
    const int cx = (cell % 10) * 100 + 50, cy = (cell / 10) * 100 + 50;
    const std::uint8_t r = rng() & 0xff, g = rng() & 0xff, b = rng() & 0xff;
    const int radius = 30 + int(rng() % 18);
    for (int y = cy - radius; y < cy + radius; ++y)
      for (int x = cx - radius; x < cx + radius; ++x) {
        const int dx = x - cx, dy = y - cy;
        if (dx * dx + dy * dy > radius * radius) continue;
        std::uint8_t* p = &px[(std::size_t(y) * kTexSize + x) * 4];
        const bool outline = dx * dx + dy * dy > (radius - 3) * (radius - 3);
        p[0] = outline ? 60 : r;
        p[1] = outline ? 40 : g;
        p[2] = outline ? 70 : b;
        p[3] = 255;
      }
  }
  return px;
}

std::string FileNameOf(const std::string& rel) { return rel.substr(rel.rfind('/') + 1); }

// A streaming-assets folder with one scene of two atlases and a template bundle.
struct SceneFixture {
  fs::path dir;
  std::vector<std::vector<std::uint8_t>> pngs;

  SceneFixture() {
    dir = fs::temp_directory_path() / ("bs_bench_resources_" + std::to_string(::getpid()));
    fs::create_directories(dir / "AssetBundle" / "SceneInfor");
    std::string line = "bench";
    for (int a = 0; a < kAtlases; ++a) {
      const std::string rel = "Atlas/bench" + std::string(1, char('a' + a)) + "atlas.ab";
      bs::BundleWriter w(FileNameOf(rel));
      const auto pixels = AtlasPicture(unsigned(a + 1));
      pngs.push_back(bs::EncodePng(pixels.data(), kTexSize, kTexSize));
      const std::string page = "page" + std::to_string(a);  // texture names are unique across a scene
      w.Add(bs::AssetKind::Texture, page, pngs.back());
      std::vector<bs::SpriteRow> rows;
      for (int s = 0; s < kSpritesPerAtlas; ++s)
        rows.push_back(bs::SpriteRow{"s" + std::to_string(a) + "_" + std::to_string(s), page,
                                     float((s % 10) * 100), float((s / 10) * 100), 100, 100});
      w.AddSpriteTable("sprites", rows);
      Write(w, rel);
      line += " " + bs::TxtEncryption::Instance().Encrypt(rel);
    }
    const std::string prefabs = "Prefabs/benchprefabs.ab";
    bs::BundleWriter t(FileNameOf(prefabs));
    for (int i = 0; i < 20; ++i)
      t.AddTemplate("page" + std::to_string(i),
                    R"({"name":"page","children":[{"name":"a"},{"name":"b"},{"name":"c"}]})");
    Write(t, prefabs);
    line += " " + bs::TxtEncryption::Instance().Encrypt(prefabs);
    std::ofstream(dir / "AssetBundle" / "SceneInfor" / "SceneInfor.txt") << "Common\n" << line << "\n";
    bs::Paths::SetStreamingAssets(dir.string());
  }
  ~SceneFixture() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Write(const bs::BundleWriter& w, const std::string& rel) {
    fs::create_directories((dir / "AssetBundle" / rel).parent_path());
    w.WriteFile((dir / "AssetBundle" / rel).string(), std::string(bs::BundlePrefixLength(FileNameOf(rel)), 'p'));
  }
};

SceneFixture& Fixture() {
  static SceneFixture f;
  return f;
}

void BM_DecodeAtlasPicturesOnly(benchmark::State& state) {
  auto& f = Fixture();
  // The pictures live until the next round, as a scene's textures live until
  // the next scene: both sides then pay the same for fresh memory.
  std::vector<bs::Image> kept;
  for (auto _ : state) {
    kept.clear();
    for (const auto& png : f.pngs) kept.push_back(bs::DecodePng(png));
    benchmark::DoNotOptimize(kept.data());
  }
}
BENCHMARK(BM_DecodeAtlasPicturesOnly)->Unit(benchmark::kMillisecond);

// A scene load ends with its pages decoded (on worker threads), so it does
// the same work as the decode above plus reading the bundles.
void BM_LoadSceneBundlesAndDecodePages(benchmark::State& state) {
  Fixture();
  bs::SetLogToStderr(false);
  bs::test::Harness h;
  bs::SetGameWorld(&h.world());
  h.world().CreateObject("ResourcesManager")->AddComponent<bs::ResourcesManager>();
  bs::ResourcesManager* rm = bs::ResourcesManager::Instance();
  h.RunUntil([&] { return rm->catalogueRead() && rm->commonLoadsPending() == 0; }, 1);
  for (auto _ : state) {
    rm->withTransitionScene = true;  // ends on OnLoadEnded: no host scene to build
    rm->nextSceneName = "bench";
    rm->LoadNextScene();
    h.RunUntil([&] { return !rm->loading(); }, 5);
  }
  if (!rm->GetSprite("s1_99")) state.SkipWithError("scene sprites missing after the load");
  for (const auto& [name, tex] : rm->textureMap)
    if (tex->decodePending()) state.SkipWithError("a page was left to decode on first draw");
  bs::SetGameWorld(nullptr);
}
BENCHMARK(BM_LoadSceneBundlesAndDecodePages)->Unit(benchmark::kMillisecond);

// 2,000 scene sprites plus a common set, looked up by bare name.
struct LookupFixture {
  bs::OrderedMap<bs::SpriteRef> common, scene;
  std::vector<std::string> names;
  LookupFixture() {
    auto sprite = std::make_shared<bs::Sprite>();
    for (int i = 0; i < 200; ++i) common.Add("Common/c" + std::to_string(i), sprite);
    for (int i = 0; i < kCatalogueSprites; ++i)
      scene.Add("group" + std::to_string(i % 8) + "/s" + std::to_string(i), sprite);
    std::mt19937 rng(7);
    for (int i = 0; i < kLookups; ++i)
      names.push_back(rng() % 10 == 0 ? "c" + std::to_string(rng() % 200) : "s" + std::to_string(rng() % kCatalogueSprites));
  }
};

LookupFixture& Lookups() {
  static LookupFixture f;
  return f;
}

void BM_BareLookupIndexed(benchmark::State& state) {
  auto& f = Lookups();
  for (auto _ : state)
    for (const auto& n : f.names) {
      const bs::SpriteRef* s = f.common.FindBare(n);
      if (!s) s = f.scene.FindBare(n);
      benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_BareLookupIndexed)->Unit(benchmark::kMicrosecond);

// The best plain alternative: one hash map per set from bare names worked
// out beforehand (first entry wins, as the catalogue's order decides).
struct PlainMaps {
  std::unordered_map<std::string, bs::SpriteRef> common, scene;
  PlainMaps() {
    auto& f = Lookups();
    for (const auto& [key, value] : f.common) common.emplace(bs::OrderedMap<bs::SpriteRef>::BareOf(key), value);
    for (const auto& [key, value] : f.scene) scene.emplace(bs::OrderedMap<bs::SpriteRef>::BareOf(key), value);
  }
};

void BM_BareLookupPlainMap(benchmark::State& state) {
  static const PlainMaps maps;
  auto& f = Lookups();
  for (auto _ : state)
    for (const auto& n : f.names) {
      const bs::SpriteRef* s = nullptr;
      if (auto it = maps.common.find(n); it != maps.common.end())
        s = &it->second;
      else if (auto jt = maps.scene.find(n); jt != maps.scene.end())
        s = &jt->second;
      benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_BareLookupPlainMap)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  argv = bs::bench::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bs::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  int status = 0;
  if (const double r = reporter.Ratio("BM_LoadSceneBundlesAndDecodePages", "BM_DecodeAtlasPicturesOnly"); r > 0) {
    std::printf("scene load (bundles read, pages decoded) / the same pages decoded alone = %.2f (budget <= 1.3)\n", r);
    if (r > 1.3) status = 1;
  } else {
    std::printf("no scene load figure: a case did not run\n");
    status = 1;
  }
  if (const double r = reporter.Ratio("BM_BareLookupIndexed", "BM_BareLookupPlainMap"); r > 0) {
    std::printf("bare-name lookups, index / plain map of precomputed bare names = %.2f (budget <= 1.5)\n", r);
    if (r > 1.5) status = 1;
  } else {
    std::printf("no lookup figure: a case did not run\n");
    status = 1;
  }
  benchmark::Shutdown();
  return status;
}
