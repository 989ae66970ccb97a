// The running game, measured as a player gets it: the real program's boot,
// drawn through SDL's off-screen driver as a desktop window would be (frames
// presented and paced), each case in a fresh process of this program so no
// case's memory or warm caches help another. Figures, each against a
// baseline of the same run:
//   - CPU of the idle start screen against the same screen with a tween
//     over the whole screen, in alternating two-second stretches, 20 s each;
//   - peak resident memory of the start screen, and of seven randomly
//     dressed boys on it, printed with the bytes of the textures decoded;
//   - a scene change to the start screen against decoding its pages alone;
//   - launch to the first drawn frame against opening the window and GL alone.
// Needs the built game content (build/app). Exits non-zero, after printing
// every figure, when one misses its budget or could not be measured.
#include <SDL.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/band_stars_game.h"
#include "core/game_data.h"
#include "core/resources_manager.h"
#include "core/txt_encryption.h"
#include "engine/bundle/bundle.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/host/host.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "tests/wardrobe/avatar/random_record.h"
#include "wardrobe/avatar/boy_dress.h"

extern char** environ;

namespace bs {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const Clock::time_point g_mainStart = Clock::now();

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

/// User + system CPU seconds of this process (every thread: GL's too).
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void DesktopDrivers() {
  // A desktop window, only on the off-screen driver so it runs anywhere.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

/// The game booted as the program boots it, with a window of its own.
class Game {
 public:
  Game() {
    DesktopDrivers();
    SetLogToStderr(false);
    data_ = fs::temp_directory_path() / ("bs_bench_game_" + std::to_string(::getpid()));
    fs::create_directories(data_);
    Paths::SetPersistentData(data_.string());
    Paths::SetTemporaryCache((data_ / "cache").string());
    Paths::SetPictures((data_ / "Pictures").string());
    // build/bench/bench_game plays the content built for build/app/bandstars.
    const fs::path app = fs::path(Paths::ExecutableDir()) / ".." / "app";
    Paths::SetStreamingAssets((app / "StreamingAssets").string());
    Paths::SetResources((app / "Resources").string());
    Random::Seed(7);
    Prefs::Shared().Open((data_ / "prefs.db").string());
    host_ = std::make_unique<Host>(HostConfig{});
    if (!host_->ok()) {
      std::fprintf(stderr, "bench: no window\n");
      return;
    }
    host_->Attach(world);
    hooks_ = app::BandStarsHooks();
    hooks_.boot(world, app::AppOptions{});
  }
  ~Game() {
    app::CloseGame(world);
    Prefs::Shared().Close();
    std::error_code ec;
    fs::remove_all(data_, ec);
  }
  bool ok() const { return host_ && host_->ok(); }
  Renderer& renderer() { return world.Service<Renderer>(); }

  /// One frame as the window loop runs it: events, step, present (paced).
  void Frame() {
    host_->PumpEvents();
    const float dt = host_->FrameSeconds();
    world.Step(dt, dt);
    host_->Present();
  }
  void RunFor(double seconds) {
    const auto t0 = Clock::now();
    while (SecondsSince(t0) < seconds) Frame();
  }
  bool RunUntilScene(const std::string& name, double maxSeconds) {
    const auto t0 = Clock::now();
    while (hooks_.sceneName() != name) {
      if (SecondsSince(t0) > maxSeconds) {
        std::fprintf(stderr, "bench: still on scene '%s' after %.0f s\n", hooks_.sceneName().c_str(), maxSeconds);
        return false;
      }
      Frame();
    }
    return true;
  }

 private:
  fs::path data_;
  std::unique_ptr<Host> host_;

 public:
  World world;  // made after the host, gone before it

 private:
  app::GameHooks hooks_;
};

// ---- the cases, each run in a child process; they print "key value" lines ----

int CaseWindow() {
  DesktopDrivers();
  Host host(HostConfig{});
  if (!host.ok()) return 1;
  glFinish();
  std::printf("ms %.3f\n", SecondsSince(g_mainStart) * 1e3);
  return 0;
}

int CaseLaunch() {
  Game g;
  if (!g.ok()) return 1;
  while (g.renderer().framesDrawn() == 0) g.Frame();
  glFinish();
  std::printf("ms %.3f\n", SecondsSince(g_mainStart) * 1e3);
  return 0;
}

int CaseIdle() {
  Game g;
  if (!g.ok() || !g.RunUntilScene("start", 30)) return 1;
  g.RunFor(2);  // the screen's entrance animations end
  double idle = 0, active = 0;
  for (int i = 0; i < 10; ++i) {
    double c0 = CpuSeconds();
    g.RunFor(2);
    idle += CpuSeconds() - c0;
    // A tween over the whole screen: a full-screen veil fading in and out.
    float alpha = 0;
    GameObject* veil = g.world.CreateObject("bench veil");
    g.world.KeepAcrossScenes(veil);
    const int pass = g.renderer().AddOverlayPass(100000, [&alpha](DrawBatch& b, Vec2 s) {
      b.Rectangle(nullptr, {0, 0, s.x, s.y}, Color(1, 1, 1, alpha));
    });
    TweenValue(*veil, 0.f, 0.6f, 0.5f, [&alpha](float a) { alpha = a; }).SetLoops(-1, LoopType::Yoyo);
    c0 = CpuSeconds();
    g.RunFor(2);
    active += CpuSeconds() - c0;
    g.renderer().RemoveOverlayPass(pass);
    g.world.Destroy(veil);
    g.Frame();
  }
  std::printf("idle %.4f\nactive %.4f\nrested %llu\n", idle / 20, active / 20,
              static_cast<unsigned long long>(g.renderer().framesRested()));
  return 0;
}

int CaseStartMemory() {
  Game g;
  if (!g.ok() || !g.RunUntilScene("start", 30)) return 1;
  g.RunFor(3);
  std::printf("textures %zu\n", Texture::UploadedBytes());
  return 0;
}

int CaseBoysMemory() {
  Game g;
  if (!g.ok() || !g.RunUntilScene("start", 30)) return 1;
  TemplateRef boy = ResourcesManager::Instance()->GetCommonObject("boy");
  if (!boy) return 1;
  DressData record;
  GameData::Instance().currentDress = &record;
  Random::Seed(2024);
  for (int i = 0; i < 7; ++i) {
    GameObject* go = Instantiate(g.world, boy);
    go->transform().setLocalPosition({-5.1f + 1.7f * float(i), -0.5f, 0});
    go->transform().setLocalScale({0.4f, 0.4f, 1});
    if (auto* b = go->GetComponent<BoyDress>()) {
      b->ChangeDress(test::RandomRecord(), true);
      b->PlayAnimation();
    }
  }
  g.RunFor(3);
  GameData::Instance().currentDress = nullptr;
  std::printf("textures %zu\n", Texture::UploadedBytes());
  return 0;
}

int CaseSceneChange() {
  Game g;
  if (!g.ok() || !g.RunUntilScene("start", 30)) return 1;
  g.RunFor(1);
  // The start scene's pages, read beforehand: the baseline is the decode alone.
  std::vector<std::vector<std::uint8_t>> pages;
  const ResourcesManager* rm = ResourcesManager::Instance();
  const SceneInfor* start = rm->sceneMap.Find("start");
  if (!start) return 1;
  for (const std::string& rel : start->resName) {
    const std::string file = rel.substr(rel.rfind('/') + 1);
    auto b = Bundle::Open(ResourcesManager::AssetbundlePath() + "/" + rel, BundlePrefixLength(file));
    if (!b) return 1;
    for (const auto& n : b->Names(AssetKind::Texture))
      if (auto bytes = b->Bytes(AssetKind::Texture, n)) pages.push_back(std::move(*bytes));
  }
  int builds = 0;
  g.world.onSceneLoaded.Add([&builds](const std::string&) { ++builds; });
  std::vector<double> decode, change;
  for (int rep = 0; rep < 5; ++rep) {
    auto t0 = Clock::now();
    for (const auto& p : pages) {
      Image img = DecodePng(p);
      if (img.empty()) return 1;
    }
    decode.push_back(SecondsSince(t0));
    // The change as the game does it without a transition, frames as fast
    // as they come: from the call to the first frame showing the new scene.
    const int before = builds;
    t0 = Clock::now();
    ResourcesManager::Instance()->ChangeScene("start", false, false);
    while (builds == before) {
      if (SecondsSince(t0) > 10) return 1;
      g.world.Step(1.f / 60, 1.f / 60);
    }
    glFinish();
    change.push_back(SecondsSince(t0));
    g.RunFor(0.5);
  }
  std::printf("decode %.4f\nchange %.4f\npages %zu\n", Median(decode), Median(change), pages.size());
  return 0;
}

const std::map<std::string, std::function<int()>> kCases = {
    {"window", CaseWindow}, {"launch", CaseLaunch},         {"idle", CaseIdle},
    {"start-memory", CaseStartMemory}, {"boys-memory", CaseBoysMemory}, {"scene-change", CaseSceneChange},
};

// ---- the parent: runs cases in child processes ----

struct Child {
  bool ok = false;
  std::map<std::string, double> values;
  double peakMiB = 0;
};

Child Run(const std::string& self, const std::string& name) {
  Child out;
  int fds[2];
  if (pipe(fds) != 0) return out;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  const std::string arg = "--case=" + name;
  char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(arg.c_str()), nullptr};
  pid_t pid = 0;
  const int err = posix_spawn(&pid, self.c_str(), &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  if (err != 0) {
    close(fds[0]);
    return out;
  }
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
  close(fds[0]);
  int status = 0;
  rusage u{};
  wait4(pid, &status, 0, &u);
  out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  out.peakMiB = double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    const auto sp = line.find(' ');
    if (sp == std::string::npos) continue;
    char* stop = nullptr;
    const double v = std::strtod(line.c_str() + sp + 1, &stop);
    if (stop != line.c_str() + sp + 1) out.values[line.substr(0, sp)] = v;
  }
  return out;
}

int Parent(const std::string& self) {
  int status = 0;
  auto verdict = [&status](bool within, const char* what) {
    std::printf("  %s\n", within ? "within budget" : what);
    if (!within) status = 1;
  };
  auto missing = [&status](const char* what) {
    std::printf("%s: not measured (the case failed)\n", what);
    status = 1;
  };

  // Launch and window alone, interleaved so load drift hits both.
  std::vector<double> launch, window;
  for (int i = 0; i < 5; ++i) {
    const Child w = Run(self, "window"), l = Run(self, "launch");
    if (w.ok && w.values.count("ms")) window.push_back(w.values.at("ms"));
    if (l.ok && l.values.count("ms")) launch.push_back(l.values.at("ms"));
  }
  if (launch.size() == 5 && window.size() == 5) {
    const double r = Median(launch) / Median(window);
    std::printf("launch to first frame %.1f ms / window and GL alone %.1f ms = %.2f (budget <= 1.5)\n",
                Median(launch), Median(window), r);
    verdict(r <= 1.5, "over budget");
  } else {
    missing("launch to first frame");
  }

  const Child idle = Run(self, "idle");
  if (idle.ok && idle.values.count("idle") && idle.values.at("active") > 0) {
    const double r = idle.values.at("idle") / idle.values.at("active");
    std::printf("start screen CPU: idle %.3f s/s / with a full-screen tween %.3f s/s = %.3f (budget <= 0.1)\n",
                idle.values.at("idle"), idle.values.at("active"), r);
    verdict(r <= 0.1, "over budget: the idle screen does not rest");
  } else {
    missing("idle CPU");
  }

  const struct {
    const char* name;
    const char* what;
    double budgetMiB;
  } memories[] = {{"start-memory", "start screen", 130}, {"boys-memory", "start screen with seven dressed boys", 180}};
  for (const auto& m : memories) {
    const Child c = Run(self, m.name);
    if (!c.ok || !c.values.count("textures")) {
      missing(m.what);
      continue;
    }
    const double tex = c.values.at("textures") / (1024.0 * 1024.0);
    std::printf("peak memory, %s: %.1f MiB (textures decoded %.1f MiB, the rest %.1f MiB) (budget <= %.0f MiB)\n",
                m.what, c.peakMiB, tex, c.peakMiB - tex, m.budgetMiB);
    verdict(c.peakMiB <= m.budgetMiB, "over budget");
  }

  const Child sc = Run(self, "scene-change");
  if (sc.ok && sc.values.count("decode") && sc.values.at("decode") > 0) {
    const double r = sc.values.at("change") / sc.values.at("decode");
    std::printf("scene change to start %.1f ms / decoding its %.0f pages alone %.1f ms = %.2f (budget <= 1.3)\n",
                sc.values.at("change") * 1e3, sc.values.at("pages"), sc.values.at("decode") * 1e3, r);
    verdict(r <= 1.3, "over budget");
  } else {
    missing("scene change");
  }
  return status;
}

}  // namespace
}  // namespace bs

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--case=", 0) == 0) {
      const auto it = bs::kCases.find(a.substr(7));
      return it == bs::kCases.end() ? 2 : it->second();
    }
  }
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return bs::Parent(ec ? std::string(argv[0]) : self.string());
}
