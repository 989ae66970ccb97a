// Host: the desktop backend. Starts SDL2 video, opens the program's window
// (or SDL's off-screen driver when headless), makes an OpenGL ES 3.0 context
// and the RenderDevice, feeds window events into a World (pointer, touch, keys,
// text, focus, minimise, quit) and presents frames paced to the display.
// Shape of a backend: construct (init), PumpEvents (new frame), Present,
// destroy (shutdown).
// Needs: SDL2, libepoxy. Limits: one Host per process; one window.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace bs {

class World;
class RenderDevice;

struct HostConfig {
  bool headless = false;  ///< SDL's offscreen driver, no pacing
  int width = 1280;
  int height = 720;
  bool vsync = true;
  std::string title;  ///< window title, given by the program
};

class Host {
 public:
  /// Starts SDL and GL; check ok() (failures are logged).
  explicit Host(HostConfig config = {});
  ~Host();
  Host(const Host&) = delete;

  bool ok() const { return ok_; }
  const HostConfig& config() const { return config_; }
  RenderDevice* device() const { return device_.get(); }

  /// Attaches a world: sets its screen size and makes its Renderer.
  void Attach(World& world);
  /// Feeds pending window events into the attached world; false once the
  /// player asked to quit.
  bool PumpEvents();
  /// Shows the frame when the renderer drew a new one (an unchanged screen
  /// swaps nothing), then waits for the display's next refresh (vsync, or a
  /// sleep to the refresh deadline when the swap does not wait or there was
  /// nothing to swap); headless it returns at once.
  void Present();
  /// Seconds since the previous Present (real time, capped at 0.1 s).
  float FrameSeconds();
  /// Runs frames until quit: pump, world.Step, present.
  void Run(World& world);
  bool quitRequested() const { return quit_; }
  /// Drawable size in pixels.
  Vec2 drawableSize() const;
  /// Seconds between two refreshes of the window's display (1/60 when unknown).
  double RefreshSeconds() const;

 private:
  void HandleEvent(const void* sdlEvent);
  HostConfig config_;
  bool ok_ = false;
  bool quit_ = false;
  bool minimised_ = false;
  bool vsyncActive_ = false;
  void* window_ = nullptr;
  void* context_ = nullptr;
  void* inFlight_ = nullptr;  // the fence of the last frame swapped
  std::unique_ptr<RenderDevice> device_;
  World* world_ = nullptr;
  unsigned long long lastTicks_ = 0;
  unsigned long long lastPresent_ = 0;
};

}  // namespace bs
