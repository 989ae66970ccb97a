// Screenshot encoding: the engine's encoder (libspng) next to stb_image_write,
// the encoder it replaced, on one 1280 x 720 frame of shipped art, in the same
// run. Prints the speed and size ratios; fails when the engine's encoder is
// the slower of the two.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "core/txt_encryption.h"
#include "engine/bundle/bundle.h"
#include "engine/core/log.h"
#include "engine/render/png.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

constexpr int kW = 1280, kH = 720;

// The start screen's atlas page laid over a 1280 x 720 frame (tiled where the
// page is smaller), so the encoders see real art: flat paint, outlines, edges.
const bs::Image& Frame() {
  static const bs::Image frame = [] {
    bs::Image out;
    out.width = kW;
    out.height = kH;
    out.rgba.assign(std::size_t(kW) * kH * 4, 0);
    const std::string file = "startatlas.ab";
    auto bundle = bs::Bundle::Open(std::string(BS_APP_DIR) + "/StreamingAssets/AssetBundle/Atlas/" + file,
                                   bs::BundlePrefixLength(file));
    bs::Image page;
    if (bundle)
      for (const auto& name : bundle->Names(bs::AssetKind::Texture))
        if (auto bytes = bundle->Bytes(bs::AssetKind::Texture, name)) {
          page = bs::DecodePng(*bytes, name);
          break;
        }
    if (page.empty()) {
      std::fprintf(stderr, "bench_png: no shipped start atlas under %s\n", BS_APP_DIR);
      std::exit(2);
    }
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        std::copy_n(page.At(x % page.width, y % page.height), 4, out.rgba.begin() + (std::size_t(y) * kW + x) * 4);
    return out;
  }();
  return frame;
}

void AppendBytes(void* ctx, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
  auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

double g_engineBytes = 0, g_stbBytes = 0;

void BM_EncodeFrame_Engine(benchmark::State& state) {
  const bs::Image& f = Frame();
  std::size_t size = 0;
  for (auto _ : state) {
    auto png = bs::EncodePng(f);
    size = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  g_engineBytes = double(size);
  state.counters["kB"] = double(size) / 1024;
}
BENCHMARK(BM_EncodeFrame_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EncodeFrame_StbImageWrite(benchmark::State& state) {
  const bs::Image& f = Frame();
  std::size_t size = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(AppendBytes, &png, f.width, f.height, 4, f.rgba.data(), f.width * 4);
    size = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  g_stbBytes = double(size);
  state.counters["kB"] = double(size) / 1024;
}
BENCHMARK(BM_EncodeFrame_StbImageWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  bs::SetLogToStderr(false);
  benchmark::Initialize(&argc, argv);
  bs::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  int status = 0;
  if (const double ratio =
          reporter.Ratio("BM_EncodeFrame_StbImageWrite/real_time", "BM_EncodeFrame_Engine/real_time");
      ratio > 0) {
    std::printf("screenshot encode: libspng is %.2fx the speed of stb_image_write; size %.2fx\n", ratio,
                g_stbBytes > 0 ? g_engineBytes / g_stbBytes : 0.0);
    if (ratio < 1) status = 1;
  }
  benchmark::Shutdown();
  return status;
}
