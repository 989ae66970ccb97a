#include "engine/host/host.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/device.h"
#include "engine/render/renderer.h"

namespace bs {

namespace {
SDL_Window* Win(void* w) { return static_cast<SDL_Window*>(w); }
}  // namespace

Host::Host(HostConfig config) : config_(std::move(config)) {
  if (config_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    LogError(std::string("host: SDL video does not start: ") + SDL_GetError());
    return;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config_.headless) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* w = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, config_.width), std::max(1, config_.height), flags);
  if (!w) {
    LogError(std::string("host: no window: ") + SDL_GetError());
    return;
  }
  window_ = w;
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    LogError(std::string("host: no OpenGL ES 3.0 context: ") + SDL_GetError());
    return;
  }
  context_ = ctx;
  SDL_GL_MakeCurrent(w, ctx);
  // Headless runs as fast as the script allows; a desktop waits for the display.
  vsyncActive_ = !config_.headless && config_.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (config_.headless || !config_.vsync) SDL_GL_SetSwapInterval(0);
  device_ = std::make_unique<RenderDevice>();
  if (!device_->ok()) {
    LogError("host: the renderer cannot start on this GL");
    device_.reset();
    return;
  }
  Log("host: " + device_->Describe() + (config_.headless ? " (headless)" : ""));
  lastTicks_ = lastPresent_ = SDL_GetPerformanceCounter();
  ok_ = true;
}

Host::~Host() {
  if (inFlight_) glDeleteSync(static_cast<GLsync>(inFlight_));
  device_.reset();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(Win(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 Host::drawableSize() const {
  if (!window_) return {float(config_.width), float(config_.height)};
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(Win(window_), &w, &h);
  if (w <= 0 || h <= 0) SDL_GetWindowSize(Win(window_), &w, &h);
  return {float(std::max(1, w)), float(std::max(1, h))};
}

void Host::Attach(World& world) {
  world_ = &world;
  world.setScreenSize(drawableSize());
  // Headless frames are only ever captured, so skip copying them to the hidden window.
  world.Service<Renderer>().setPresentToWindow(!config_.headless);
}

bool Host::PumpEvents() {
  if (!ok_) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(&e);
  // Minimised: nothing to show, so sleep in the event queue instead of spinning.
  while (minimised_ && !quit_ && !config_.headless) {
    if (SDL_WaitEventTimeout(&e, 500)) HandleEvent(&e);
  }
  return !quit_;
}

void Host::HandleEvent(const void* p) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(p);
  World* w = world_;
  // Window coordinates to drawable pixels (they differ on high-DPI screens).
  auto toPixels = [this](float x, float y) {
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(Win(window_), &ww, &wh);
    const Vec2 d = drawableSize();
    return Vec2{ww > 0 ? x * d.x / ww : x, wh > 0 ? y * d.y / wh : y};
  };
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          if (w) w->setScreenSize(drawableSize());
          [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
          // The window's pixels may be gone: draw the next frame even if unchanged.
          if (w)
            if (auto* r = w->FindService<Renderer>()) r->Invalidate();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: if (w) w->NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: if (w) w->NotifyFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!minimised_ && w) w->NotifyPause(true);
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          if (minimised_ && w) w->NotifyPause(false);
          minimised_ = false;
          if (w)
            if (auto* r = w->FindService<Renderer>()) r->Invalidate();
          break;
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (w && e.button.button == SDL_BUTTON_LEFT) w->input().InjectPointerDown(toPixels(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (w && e.button.button == SDL_BUTTON_LEFT) w->input().InjectPointerUp(toPixels(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (w) w->input().InjectPointerMove(toPixels(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL also turns the first finger into mouse events: that is the primary
      // pointer. Fingers are reported as touches so multi-touch can be seen.
      if (!w) break;
      const Vec2 d = drawableSize();
      const TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                            : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                     : TouchPhase::Moved;
      w->input().InjectTouch(static_cast<int>(e.tfinger.fingerId), {e.tfinger.x * d.x, e.tfinger.y * d.y}, ph);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (!w || e.key.repeat) break;
      const std::string name = SDL_GetKeyName(e.key.keysym.sym);
      if (name.empty()) break;
      const bool down = e.type == SDL_KEYDOWN;
      w->input().InjectKey(name, down);
      if (down && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
        w->input().InjectSubmit();
      break;
    }
    case SDL_TEXTINPUT:
      if (w) w->input().InjectText(e.text.text);
      break;
    default: break;
  }
}

double Host::RefreshSeconds() const {
  int hz = 60;
  SDL_DisplayMode mode;
  if (window_ && SDL_GetWindowDisplayMode(Win(window_), &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
  return 1.0 / hz;
}

void Host::Present() {
  if (!ok_) return;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  if (config_.headless) {
    lastPresent_ = SDL_GetPerformanceCounter();
    return;
  }
  // Only a changed picture is swapped in; an unchanged one stays on screen.
  Renderer* r = world_ ? world_->FindService<Renderer>() : nullptr;
  const bool fresh = !r || r->TakeNewWindowFrame();
  if (fresh) {
    SDL_GL_SwapWindow(Win(window_));
    // At most one frame queued behind the one drawing: a driver that lets
    // frames pile up (software GL rasterises on its own threads) keeps every
    // queued frame's geometry alive, and a frame shown late helps nobody.
    if (inFlight_) {
      glClientWaitSync(static_cast<GLsync>(inFlight_), GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1'000'000'000));
      glDeleteSync(static_cast<GLsync>(inFlight_));
    }
    inFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }
  // Frames follow the display's refresh. A vsynced swap already waited for
  // it; a swap that returned at once (some drivers) or no swap at all sleeps
  // to the next refresh. Deadlines are counted from the last one, not from
  // now, so rounding never adds up to a slower or faster rate.
  const double period = RefreshSeconds();
  const Uint64 now = SDL_GetPerformanceCounter();
  const double spent = double(now - lastPresent_) / double(freq);
  if (fresh && vsyncActive_ && spent >= period * 0.75) {
    lastPresent_ = now;
    return;
  }
  if (spent >= period * 2) {  // fell behind (a slow frame): start over from now
    lastPresent_ = now;
    return;
  }
  const Uint64 deadline = lastPresent_ + Uint64(period * double(freq));
  if (deadline > now) {
    const auto wait = std::chrono::nanoseconds(static_cast<long long>(double(deadline - now) * 1e9 / double(freq)));
    std::this_thread::sleep_for(wait);
  }
  lastPresent_ = deadline;
}

float Host::FrameSeconds() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const double s = double(now - lastTicks_) / double(SDL_GetPerformanceFrequency());
  lastTicks_ = now;
  return static_cast<float>(std::min(s, 0.1));
}

void Host::Run(World& world) {
  if (world_ != &world) Attach(world);
  FrameSeconds();
  while (PumpEvents()) {
    const float dt = FrameSeconds();
    world.Step(dt, dt);
    Present();
  }
}

}  // namespace bs
