// Routines and delayed calls on the harness's fixed-step fake clocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

class Owner : public Component {
  BS_COMPONENT(Owner)
};

// The coroutine frame keeps the two references, not copies, so the log and the world must outlive
// the routine.
Routine Steps(std::vector<std::string>& log, World& w) {
  log.push_back("begin@" + std::to_string(w.time().frameCount));
  co_await Wait(0.5);
  log.push_back("half@" + std::to_string(w.time().frameCount));
  co_await NextFrame();
  log.push_back("next@" + std::to_string(w.time().frameCount));
  co_await WaitReal(0.25);
  log.push_back("real@" + std::to_string(w.time().frameCount));
}

TEST(RoutineTest, WaitsResumeOnTheFrameTheirTimeIsReached) {
  test::Harness h;
  std::vector<std::string> log;
  h.world().StartRoutine(Steps(log, h.world()));
  EXPECT_EQ(log, (std::vector<std::string>{"begin@0"})) << "the body runs at once up to its first wait";
  h.Run(2);
  // 0.5 s at 60 fps is 30 frames; a frame later; then 15 frames of real time.
  EXPECT_EQ(log, (std::vector<std::string>{"begin@0", "half@30", "next@31", "real@46"}));
}

// Half speed gives 1/120 s of game time per 1/60 s frame, so 0.5 s of game time takes 60 frames,
// while 0.5 s of real time still takes 30.
TEST(RoutineTest, TimeScaleStretchesGameWaitsButNotRealOnes) {
  test::Harness h;
  h.world().setTimeScale(0.5f);
  int game = -1, real = -1;
  // What the body uses comes in as parameters: those are kept in the coroutine's frame, while
  // captures belong to the lambda object, which is gone at the end of this statement, before the
  // first wait is over.
  h.world().StartRoutine([](World& w, int& out) -> Routine {
    co_await Wait(0.5);
    out = static_cast<int>(w.time().frameCount);
  }(h.world(), game));
  h.world().StartRoutine([](World& w, int& out) -> Routine {
    co_await WaitReal(0.5);
    out = static_cast<int>(w.time().frameCount);
  }(h.world(), real));
  h.Run(2);
  EXPECT_EQ(game, 60);
  EXPECT_EQ(real, 30);
}

TEST(RoutineTest, RoutineOfADestroyedComponentNeverResumes) {
  test::Harness h;
  GameObject* go = h.world().CreateObject("o");
  auto* owner = go->AddComponent<Owner>();
  int resumed = 0;
  owner->StartRoutine([](int& n) -> Routine {
    co_await Wait(1);
    ++n;
  }(resumed));
  // Stops half-way through the 1 s wait, so the destruction meets a suspended routine. The count
  // of 0 at the end shows that it was dropped and not left waiting.
  h.Run(0.5);
  h.world().Destroy(go);
  h.Run(2);
  EXPECT_EQ(resumed, 0);
  EXPECT_EQ(h.world().routines().Count(), 0u);
}

TEST(RoutineTest, DeactivatingTheOwnerStopsItsRoutines) {
  test::Harness h;
  GameObject* go = h.world().CreateObject("o");
  auto* owner = go->AddComponent<Owner>();
  int ticks = 0;
  owner->StartRoutine([](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame();
    }
  }(ticks));
  h.Run(0.1);
  go->SetActive(false);
  const int at = ticks;
  h.Run(0.5);
  // Switching the object on again must not revive the loop: deactivating ends routines rather than
  // pausing them, so a caller has to start them anew.
  go->SetActive(true);
  h.Run(0.5);
  EXPECT_EQ(ticks, at);
}

TEST(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  test::Harness h;
  std::vector<int> order;
  auto child = [](std::vector<int>& o) -> Routine {
    o.push_back(2);
    co_await Wait(0.1);
    o.push_back(3);
  };
  h.world().StartRoutine([](std::vector<int>& o, auto makeChild) -> Routine {
    o.push_back(1);
    co_await makeChild(o);
    o.push_back(4);
    // Still waiting at four entries; the 5 pushed from outside makes the condition hold, and one
    // frame is enough for the routine to end and leave the count.
    co_await Until([&o] { return o.size() >= 5; });
  }(order, child));
  h.Run(0.2);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  order.push_back(5);
  h.Frame();
  EXPECT_EQ(h.world().routines().Count(), 0u);
}

TEST(RoutineTest, StoppingARoutineFromItsOwnBodyIsSafe) {
  test::Harness h;
  GameObject* go = h.world().CreateObject("o");
  auto* owner = go->AddComponent<Owner>();
  int after = 0;
  owner->StartRoutine([](Owner* self, int& n) -> Routine {
    co_await NextFrame();
    // The routine is stopped while its body is running, so it goes on to the next co_await. It
    // must not be resumed from there, which keeps the increment out of reach.
    self->StopAllRoutines();
    co_await NextFrame();
    ++n;
  }(owner, after));
  h.Run(0.2);
  EXPECT_EQ(after, 0);
}

TEST(DelayTest, FiresOnceAtItsTimeAndCancelledNeverFires) {
  test::Harness h;
  int fired = 0, cancelled = 0;
  std::uint64_t firedFrame = 0;
  h.world().Delay(0.5, [&] {
    ++fired;
    firedFrame = h.world().time().frameCount;
  });
  auto c = h.world().Delay(0.5, [&] { ++cancelled; });
  h.Run(0.25);
  // Comes at 0.25 s, before the call is due at 0.5 s. The run that follows goes well past that
  // time, so a call that was merely late would show.
  c->Cancel();
  h.Run(1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(firedFrame, 30u);
  EXPECT_EQ(cancelled, 0);
}

TEST(DelayTest, CallWithAGoneOwnerIsDropped) {
  test::Harness h;
  GameObject* go = h.world().CreateObject("o");
  int fired = 0;
  h.world().Delay(0.2, [&] { ++fired; }, go);
  h.world().Destroy(go);
  h.Run(1);
  EXPECT_EQ(fired, 0);
}


// Destruction asked for in the very frame a wait or a delayed call falls due:
// the owner reads as gone at once, so nothing of it may run any more, even
// though its memory lives until the end of the frame.
class Killer : public Component {
  BS_COMPONENT(Killer)
 public:
  GameObject* victim = nullptr;
  std::uint64_t atFrame = 0;

 protected:
  // The tests rely on updates running before waits and delayed calls are served in the same frame.
  // The exact comparison makes it strike in one frame only.
  void Update() override {
    if (victim && world().time().frameCount == atFrame) world().Destroy(victim);
  }
};

TEST(RoutineTest, OwnerDestroyedInTheFrameItsWaitEndsDoesNotResume) {
  struct Case {
    const char* what;
    bool destroyObject;  // else only the component
  };
  // Two routes to the same end: the object goes from inside the frame in which the wait ends, the
  // component goes between frames, just before it.
  for (const Case c : {Case{"object", true}, Case{"component", false}}) {
    SCOPED_TRACE(c.what);
    test::Harness h;
    GameObject* go = h.world().CreateObject("o");
    auto* owner = go->AddComponent<Owner>();
    int resumed = 0;
    owner->StartRoutine([](int& n) -> Routine {
      co_await Wait(0.5);
      ++n;
    }(resumed));
    h.Run(0.5 - h.step());  // the wait falls due on the next frame (30)
    ASSERT_EQ(resumed, 0);
    if (c.destroyObject) {
      auto* k = h.world().CreateObject("killer")->AddComponent<Killer>();
      k->victim = go;
      // 29 frames have run, so this is frame 30, where the 0.5 s wait ends.
      k->atFrame = h.world().time().frameCount + 1;
      h.Frame();
    } else {
      h.world().Destroy(owner);
      h.Frame();
    }
    EXPECT_EQ(resumed, 0);
    h.Run(1);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(h.world().routines().Count(), 0u);
  }
}

// The component is not destroyed by itself here: it goes with its object, and a call owned by it
// has to be dropped as well.
TEST(DelayTest, CallWhoseOwnerIsBeingDestroyedThisFrameIsDropped) {
  test::Harness h;
  GameObject* go = h.world().CreateObject("o");
  auto* owner = go->AddComponent<Owner>();
  int byObject = 0, byComponent = 0, unowned = 0;
  h.world().Delay(0.5, [&] { ++byObject; }, go);
  h.world().Delay(0.5, [&] { ++byComponent; }, owner);
  h.world().Delay(0.5, [&] { ++unowned; });
  h.Run(0.5 - h.step());
  auto* k = h.world().CreateObject("killer")->AddComponent<Killer>();
  k->victim = go;
  k->atFrame = h.world().time().frameCount + 1;
  h.Frame();
  EXPECT_EQ(byObject, 0);
  EXPECT_EQ(byComponent, 0);
  EXPECT_EQ(unowned, 1) << "the control: calls without an owner fire on time";
}

// A wait for the next frame resumes exactly one frame after the frame it was
// made in, wherever in that frame the routine was started.
enum class StartPlace { ComponentStart, Update, InputEvent, UpdateEvent, FromRoutine, AwaitedByRoutine, DelayedCall };

// Begins one routine from the chosen place and notes the frames in which it began and went on.
// place is read in Start, so it has to be set after AddComponent and before the first frame.
class Starter : public Component {
  BS_COMPONENT(Starter)
 public:
  StartPlace place = StartPlace::Update;
  Event<> poke;
  std::uint64_t begun = 0, resumed = 0;

  // Update and the input system ask again in each frame from 5 on; without the flag, a later
  // launch would overwrite begun and resumed.
  void Launch() {
    if (launched_) return;
    launched_ = true;
    StartRoutine(WaitOneFrame());
  }
  Routine WaitOneFrame() {
    begun = world().time().frameCount;
    co_await NextFrame();
    resumed = world().time().frameCount;
  }

 protected:
  void Start() override {
    poke.Add([this] { Launch(); });
    switch (place) {
      case StartPlace::ComponentStart: Launch(); break;
      case StartPlace::FromRoutine:
        StartRoutine([](Starter* self) -> Routine {
          co_await Wait(0.1);
          self->Launch();
        }(this));
        break;
      case StartPlace::AwaitedByRoutine:
        StartRoutine([](Starter* self) -> Routine {
          co_await Wait(0.1);
          self->launched_ = true;
          // Awaited directly instead of going through Launch, which would start a separate
          // routine.
          co_await self->WaitOneFrame();
        }(this));
        break;
      case StartPlace::DelayedCall: world().Delay(0.1, [this] { Launch(); }, this); break;
      default: break;
    }
  }
  void Update() override {
    // The launch has to come later than frame 0, since begun == 0 is read as "never started".
    if (world().time().frameCount < 5) return;
    if (place == StartPlace::Update) Launch();
    if (place == StartPlace::UpdateEvent) poke();
  }

 private:
  bool launched_ = false;
};

TEST(RoutineTest, WaitForTheNextFrameResumesOneFrameLaterWhereverItStarted) {
  struct Case {
    const char* where;
    StartPlace place;
  };
  const Case cases[] = {
      {"a component's start", StartPlace::ComponentStart},
      {"an update", StartPlace::Update},
      {"an event handler raised by an input system", StartPlace::InputEvent},
      {"an event handler raised from an update", StartPlace::UpdateEvent},
      {"another routine", StartPlace::FromRoutine},
      {"a routine awaiting it", StartPlace::AwaitedByRoutine},
      {"a delayed call", StartPlace::DelayedCall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    test::Harness h;
    auto* s = h.world().CreateObject("o")->AddComponent<Starter>();
    s->place = c.place;
    if (c.place == StartPlace::InputEvent)
      h.world().AddSystem(Phase::Input, 0, [s](World& w) {
        if (w.time().frameCount >= 5) s->poke();
      });
    h.Run(0.5);
    ASSERT_GT(s->begun, 0u) << "the routine never started";
    EXPECT_EQ(s->resumed, s->begun + 1);
  }
}

TEST(RoutineTest, WaitForTheNextFrameStartedBetweenFramesResumesInTheNextOne) {
  test::Harness h;
  auto* s = h.world().CreateObject("o")->AddComponent<Starter>();
  s->place = StartPlace::InputEvent;  // nothing pokes it: launched by hand
  h.Run(0.1);
  // Runs the body up to its wait at once, so begun is the last finished frame, and the wait may
  // end only in the next one.
  s->Launch();
  const std::uint64_t last = h.world().time().frameCount;
  EXPECT_EQ(s->resumed, 0u);
  h.Frame();
  EXPECT_EQ(s->resumed, last + 1);
}

// Long fake runs read the exact wall-clock second: a 50-minute cool-down at
// 60 frames a second, a week of daily bonus at a coarse step, and jumps of
// the clock in between.
TEST(HarnessClockTest, LongRunsReadTheExactSecond) {
  struct Case {
    const char* what;
    double step;
    double seconds;
    double jump;  // moved forward half-way through
    std::int64_t expected;
  };
  // The steps add up to many: 3,000 s at 1/60 is 180,000 frames and 7 days at 1/3 is 1,814,400, so
  // a tiny error per step could show as a wrong second. The 0.75 s jump leaves the expected second
  // unchanged, as the fraction does not show in the formatted time.
  const Case cases[] = {
      {"3,000 s at 1/60", 1.0 / 60, 3000, 0, 3000},
      {"7 days at 1/3", 1.0 / 3, 7 * 86400, 0, 7 * 86400},
      {"3,000 s at 1/60 with a day's jump", 1.0 / 60, 3000, 86400, 86400 + 3000},
      {"7 days at 1/3 with a jump of a fraction", 1.0 / 3, 7 * 86400, 0.75, 7 * 86400 + 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DateTime start{2026, 1, 1, 12, 0, 0};
    test::Harness h(c.step, start);
    h.Run(c.seconds / 2);
    WallClock::Advance(c.jump);
    h.Run(c.seconds / 2);
    EXPECT_EQ(WallClock::Now().Format(), start.AddSeconds(c.expected).Format());
  }
}

}  // namespace
}  // namespace bs
