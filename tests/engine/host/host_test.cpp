/*
 * Checks that a headless host gives a world its screen size and renderer and passes SDL events on
 * to it. One host serves both tests, and each test attaches it to the world of its own harness.
 * Events are pushed on SDL's queue, then PumpEvents carries them to the attached world, where the
 * results are read from its input state or from a probe component that records focus and pause
 * calls in order.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/host/host.h"
#include "engine/render/device.h"
#include "engine/render/renderer.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

class FocusProbe final : public Component {
  BS_COMPONENT(FocusProbe)
 public:
  std::vector<std::string> seen;

 protected:
  void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

// Built on the first call and shared from then on. It is not deleted, so no host destructor runs
// while the process exits.
Host& TheHost() {
  static Host* h = new Host(HostConfig{.headless = true, .width = 640, .height = 360});
  return *h;
}

void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

// SDL_Event is a union, so only the member that belongs to the type may be filled: motion for
// moves, button for presses and releases.
SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

TEST(Host, HeadlessStartsWithAGlesDeviceAndSizesTheWorld) {
  Host& host = TheHost();
  ASSERT_TRUE(host.ok());
  ASSERT_NE(RenderDevice::Current(), nullptr);
  test::Harness h;
  host.Attach(h.world());
  EXPECT_EQ(h.world().screenSize(), (Vec2{640, 360}));
  EXPECT_NE(h.world().FindService<Renderer>(), nullptr);
}

TEST(Host, WindowEventsReachTheWorld) {
  Host& host = TheHost();
  ASSERT_TRUE(host.ok());
  test::Harness h;
  host.Attach(h.world());
  auto* probe = h.world().CreateObject("probe")->AddComponent<FocusProbe>();
  SDL_PumpEvents();
  // Starting the host can leave window events of its own in the queue. Pumping first and then
  // flushing removes them, so the probe's list can be compared exactly.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  Push(key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "Звёзды");
  Push(text);
  SDL_Event ret{};
  ret.type = SDL_KEYDOWN;
  ret.key.keysym.sym = SDLK_RETURN;
  Push(ret);
  for (Uint8 ev : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                   SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = ev;
    Push(w);
  }
  EXPECT_TRUE(host.PumpEvents());
  const Input& in = h.world().input();
  EXPECT_TRUE(in.PointerDown());
  EXPECT_EQ(in.PointerPosition(), (Vec2{100, 50}));
  EXPECT_TRUE(in.KeyDown("Escape"));
  EXPECT_EQ(in.TextTyped(), "Звёзды");
  EXPECT_TRUE(in.TextSubmitted());
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

  h.Frame();
  Push(Mouse(SDL_MOUSEMOTION, 200, 80));
  Push(Mouse(SDL_MOUSEBUTTONUP, 200, 80));
  EXPECT_TRUE(host.PumpEvents());
  EXPECT_TRUE(h.world().input().PointerUp());
  EXPECT_EQ(h.world().input().PointerPosition(), (Vec2{200, 80}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(host.PumpEvents());
  EXPECT_TRUE(host.quitRequested());
}

}  // namespace
}  // namespace bs
