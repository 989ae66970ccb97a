/*
 * Checks single tweens, which read a start value through a getter and write eased values through a
 * setter on each frame. A test starts a tween on a local variable or a transform, advances the
 * harness by frames or seconds, then compares values, callback counts and the state of the
 * returned handle. Together they fix the rules callers rely on: exact end values, the frame of
 * completion, loops, pausing, killing, time scale and what happens when a target dies. A frame
 * lasts 1/60 second, so 0.5 seconds are 30 frames.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/transform_tweens.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

// Runs a replaceable function from its Update, which lets a test create tweens in the middle of a
// frame. It also serves as a component to bind tweens to.
class Probe final : public Component {
  BS_COMPONENT(Probe)
 public:
  float value = 0;
  std::function<void(Probe&)> onUpdate;

 protected:
  void Update() override {
    if (!onUpdate) return;
    // Running a copy keeps the callable alive if the call assigns to onUpdate, which would
    // otherwise destroy the function while it runs.
    auto fn = onUpdate;  // it may clear itself
    fn(*this);
  }
};

struct TweenTest : ::testing::Test {
  // The harness is declared first because the members after it are initialised from it.
  test::Harness h;
  World& world = h.world();
  TweenManager& tweens = world.Service<TweenManager>();
  GameObject* go = world.CreateObject("box");

  // A float tween on `value`, bound to `go`.
  TweenHandle FloatTo(float& value, float to, float duration) {
    return tweens.To<float>(go, [&value] { return value; }, [&value](float v) { value = v; }, to,
                            duration);
  }
};

TEST_F(TweenTest, EndValueIsExactForEveryEase) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(e));
    float value = 0.1f;
    // The lengths 0.37 and 0.41 are 22.2 and 24.6 frames, so the last step overshoots them. The
    // end value must still be exact, without rounding left from the interpolation.
    FloatTo(value, 0.7f, 0.37f).SetEase(e);
    go->transform().setPosition({0.3f, -1.1f, 0});
    TweenPosition(go->transform(), {2.9f, 0.13f, 0.5f}, 0.41f).SetEase(e);
    h.Run(0.5);
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(go->transform().position(), Vec3(2.9f, 0.13f, 0.5f));
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  float value = 0;
  FloatTo(value, 1, 1);
  h.Run(0.5);  // 30 frames: progress 0.5 of out-quad
  // Out-quad at 0.5 is 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
  EXPECT_NEAR(value, 0.75f, 1e-5);
}

// The frame a tween finishes on: created before any frame, or inside a
// component update (then it counts from that frame's time).
TEST_F(TweenTest, CompletesOnTheFrameItsTimeIsReached) {
  struct Case {
    float duration, delay;
    int frame;  // frames after the one it was created in
  };
  // Delay and duration add up, so 0.25 + 0.25 seconds also end on frame 30.
  const Case cases[] = {{0.5f, 0, 30}, {1.f, 0, 60}, {0.25f, 0.25f, 30}, {0.1f, 0, 6}, {0, 0, 0}};
  for (bool insideFrame : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("duration " + std::to_string(c.duration) + " delay " + std::to_string(c.delay) +
                   (insideFrame ? " (made in Update)" : ""));
      float value = 0;
      int completedOn = -1, frame = 0;
      auto start = [&] {
        FloatTo(value, 5, c.duration).SetDelay(c.delay).OnComplete([&] {
          EXPECT_EQ(value, 5.f);  // end value set before complete fires
          completedOn = frame;
        });
      };
      auto* probe = go->AddComponent<Probe>();
      if (insideFrame) {
        probe->onUpdate = [&](Probe& p) {
          start();
          p.onUpdate = nullptr;
        };
        h.Frame();  // created here: counts as frame 0
      } else {
        start();
      }
      // The limit of 200 turns a tween that does not complete into a failed check instead of an
      // endless loop. A zero-length tween made inside Update has completed already, so the loop is
      // then skipped.
      while (completedOn < 0 && frame < 200) {
        ++frame;
        h.Frame();
      }
      // Made between frames, even a zero-length tween waits for the next one.
      EXPECT_EQ(completedOn, (c.frame == 0 && !insideFrame) ? 1 : c.frame);
      world.Destroy(probe);
      h.Frame();
    }
  }
}

TEST_F(TweenTest, NotDoneOneFrameBeforeItsTime) {
  float value = 0;
  bool done = false;
  auto t = FloatTo(value, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  // 29 frames are about 0.483 seconds, just short of the 0.5 the tween needs.
  for (int i = 0; i < 29; ++i) h.Frame();
  EXPECT_FALSE(done);
  EXPECT_TRUE(t.IsActive());
  EXPECT_LT(value, 1.f);
  h.Frame();
  EXPECT_TRUE(done);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
  struct Case {
    int loops;
    LoopType type;
    float want;
  };
  // Each run starts at 2 and goes to 10. Incremental loops add the distance 8 again, giving 18
  // after two and 26 after three, while an even number of back-and-forth loops returns to 2.
  const Case cases[] = {
      {1, LoopType::Yoyo, 10},        {2, LoopType::Yoyo, 2},        {3, LoopType::Yoyo, 10},
      {4, LoopType::Yoyo, 2},         {3, LoopType::Restart, 10},    {2, LoopType::Incremental, 18},
      {3, LoopType::Incremental, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loops) + " loops of type " + std::to_string(int(c.type)));
    float value = 2;
    int loopCalls = 0, completeCalls = 0;
    FloatTo(value, 10, 0.25f)
        .SetLoops(c.loops, c.type)
        .OnLoop([&] { ++loopCalls; })
        .OnComplete([&] { ++completeCalls; });
    h.Run(0.25 * c.loops + 0.1);
    EXPECT_EQ(value, c.want);
    EXPECT_EQ(loopCalls, c.loops - 1);
    EXPECT_EQ(completeCalls, 1);
  }
}

TEST_F(TweenTest, YoyoRunsBackwardsInItsSecondLoop) {
  float value = 0;
  FloatTo(value, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  // 0.25 seconds into the way back, half of the second loop, the value is 0.5. At 0.85 seconds it
  // is 1 - 0.35 / 0.5 = 0.3.
  h.Run(0.75);
  EXPECT_NEAR(value, 0.5f, 1e-4);
  h.Run(0.1);
  EXPECT_NEAR(value, 0.3f, 1e-4);
}

TEST_F(TweenTest, EndlessLoopsKeepRunning) {
  float value = 0;
  int loops = 0;
  auto t = FloatTo(value, 1, 0.1f).SetLoops(-1).OnLoop([&] { ++loops; });
  h.Run(10);
  EXPECT_TRUE(t.IsActive());
  // Ten seconds hold 100 loops of 0.1, and the check allows one fewer for the loop that may end
  // right at the edge.
  EXPECT_GE(loops, 99);
  t.Complete();  // ends at the end of the loop it is in
  EXPECT_EQ(value, 1.f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillStopsEveryCallbackAndSetter) {
  float value = 0;
  int sets = 0, steps = 0, completes = 0;
  auto t = tweens
               .To<float>(go, [&] { return value; },
                          [&](float v) {
                            value = v;
                            ++sets;
                          },
                          1, 1)
               .OnStep([&] { ++steps; })
               .OnComplete([&] { ++completes; });
  h.Run(0.5);
  t.Kill();
  // Counts are compared with this moment and not with 0, since half a second of normal running
  // came before the kill.
  const int setsAtKill = sets, stepsAtKill = steps;
  const float valueAtKill = value;
  h.Run(1);
  EXPECT_EQ(sets, setsAtKill);
  EXPECT_EQ(steps, stepsAtKill);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(value, valueAtKill);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  float value = 0;
  int completes = 0;
  auto t = FloatTo(value, 3, 1).OnComplete([&] { ++completes; });
  h.Run(0.2);
  // Passing true sets the end value and fires the complete callback before the tween ends; the run
  // afterwards shows that it does not fire again.
  t.Kill(true);
  EXPECT_EQ(value, 3.f);
  EXPECT_EQ(completes, 1);
  h.Run(1);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CompleteFiresOnce) {
  // Complete() from outside, twice; from inside its own step; from inside its
  // own complete callback.
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    float value = 0;
    int completes = 0;
    // Declared before it is assigned, so the callbacks below can capture the handle by reference
    // and call it later.
    TweenHandle t;
    t = FloatTo(value, 2, 1).OnComplete([&] {
      ++completes;
      if (how == 2) t.Complete();
    });
    if (how == 1) t.OnStep([&] { t.Complete(); });
    h.Frame();
    if (how != 1) {
      t.Complete();
      t.Complete();
    }
    h.Run(1.5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(value, 2.f);
    EXPECT_FALSE(t.IsActive());
  }
}

// Whatever kind of object the tween is bound to, destroying it stops the
// setter at once, even before the end of the frame.
TEST_F(TweenTest, DestroyedTargetGetsNoFurtherCalls) {
  for (bool component : {false, true}) {
    SCOPED_TRACE(component ? "component" : "object");
    GameObject* obj = world.CreateObject("target");
    Probe* probe = obj->AddComponent<Probe>();
    // The cast gives both branches of the conditional one common pointer type.
    Object* target = component ? static_cast<Object*>(probe) : obj;
    int sets = 0, callbacks = 0;
    bool destroyed = false;
    // The getter returns a constant, so nothing in the test itself touches the target after it is
    // destroyed.
    auto t = tweens.To<float>(target, [] { return 0.f; },
                              [&](float) {
                                EXPECT_FALSE(destroyed);
                                ++sets;
                              },
                              1, 1);
    t.OnStep([&] { EXPECT_FALSE(destroyed); ++callbacks; })
        .OnComplete([&] { ++callbacks; });
    h.Run(0.3);
    ASSERT_GT(sets, 0);
    if (component) world.Destroy(probe);
    else world.Destroy(obj);
    // From here on a call to the setter or the step callback fails inside that call, besides
    // showing up in the counts below.
    destroyed = true;
    const int setsBefore = sets, callbacksBefore = callbacks;
    h.Run(1.5);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(callbacks, callbacksBefore);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, TargetDestroyedByAnotherTweensCallbackInTheSameFrame) {
  GameObject* other = world.CreateObject("other");
  int sets = 0;
  float a = 0;
  FloatTo(a, 1, 0.5f).OnComplete([&] { world.Destroy(other); });
  // Two seconds outlast the 1.5 that the test runs, so the setter falls silent because its target
  // died and not because the tween ended.
  tweens.To<float>(other, [] { return 0.f; }, [&](float) { ++sets; }, 1, 2);
  h.Run(0.5);
  const int setsAtDestroy = sets;
  h.Run(1);
  EXPECT_EQ(sets, setsAtDestroy);
}

TEST_F(TweenTest, RotationGoesTheShortestWay) {
  struct Case {
    float from, to, mid, end;
    bool relative;
  };
  // Mid is the angle half-way and end the final one. From 350 to 10 the tween counts up through
  // 360, yet it must finish on the 10 that was asked for and not on 370.
  const Case cases[] = {
      {350, 10, 360, 10, false},   // +20 through 360
      {10, 350, 0, 350, false},    // -20 through 0
      {90, -90, 180, -90, false},  // exactly half a turn: either way is short
      {0, 720, 360, 720, true},    // relative turns are taken as asked
      {-170, 170, -180, 170, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    go->transform().setRotationZ(c.from);
    TweenRotationZ(go->transform(), c.to, 1).SetEase(Ease::Linear).SetRelative(c.relative);
    h.Run(0.5);
    const float mid = go->transform().rotationZ();
    // The row starting at 90 is the half turn, where the middle may be 180 or 0 depending on the
    // direction, so its mid value is not used.
    if (c.from == 90) EXPECT_TRUE(std::abs(mid - 180) < 0.01f || std::abs(mid) < 0.01f) << mid;
    else EXPECT_NEAR(mid, c.mid, 0.01f);
    h.Run(0.6);
    EXPECT_EQ(go->transform().rotationZ(), c.end);
  }
}

TEST_F(TweenTest, LocalEulerTurnsEachAngleTheShortWay) {
  go->transform().setLocalEulerAngles({0, 0, 340});
  TweenLocalEuler(go->transform(), {0, 0, 20}, 1).SetEase(Ease::Linear);
  h.Run(0.5);
  // From 340 the short way to 20 is 40 degrees up, so half-way is 360. The long way would pass
  // 180.
  EXPECT_NEAR(go->transform().localEulerAngles().z, 360, 0.01f);
  h.Run(0.6);
  EXPECT_EQ(go->transform().localEulerAngles(), Vec3(0, 0, 20));
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensOnly) {
  float game = 0, real = 0;
  bool realDone = false;
  FloatTo(game, 1, 0.5f);
  FloatTo(real, 1, 0.5f).SetRealTime().OnComplete([&] { realDone = true; });
  world.setTimeScale(0);
  // The real-time tween ends on its normal frame 30 while game time stands still.
  for (int i = 0; i < 29; ++i) h.Frame();
  EXPECT_FALSE(realDone);
  h.Frame();
  EXPECT_TRUE(realDone);
  EXPECT_EQ(real, 1.f);
  h.Run(2);
  EXPECT_EQ(game, 0.f);
  world.setTimeScale(1);
  // The frozen tween lost none of its time, so it needs its full 0.5 seconds after the scale
  // returns to 1.
  h.Run(0.5);
  EXPECT_EQ(game, 1.f);
}

TEST_F(TweenTest, TimeScaleSpeedsUpGameTimeTweens) {
  float value = 0;
  bool done = false;
  // At double speed one second of game time passes in 30 frames.
  world.setTimeScale(2);
  FloatTo(value, 1, 1).OnComplete([&] { done = true; });
  for (int i = 0; i < 29; ++i) h.Frame();
  EXPECT_FALSE(done);
  h.Frame();
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, StartModes) {
  struct Case {
    const char* name;
    bool relative, from;
    float firstFrame, end;  // value after the first frame, at the end
  };
  // Start value 4, tween "to" 10.
  const Case cases[] = {
      {"plain", false, false, 4, 10},
      {"relative", true, false, 4, 14},
      {"from", false, true, 10, 4},
      {"from relative", true, true, 14, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float value = 4;
    auto t = FloatTo(value, 10, 0.5f).SetEase(Ease::Linear).SetRelative(c.relative);
    // From swaps the ends: the tween starts at its target and finishes on the value found, 4. With
    // relative set, that start is 4 + 10 = 14.
    if (c.from) t.From();
    h.Frame();
    // One frame is 1/30 of a linear 0.5 second tween, so plain gives 4 + 6 / 30 = 4.2 and from
    // gives 10 - 6 / 30 = 9.8.
    EXPECT_NEAR(value, c.firstFrame + (c.end - c.firstFrame) / 30, 1e-4);
    h.Run(0.5);
    EXPECT_EQ(value, c.end);
  }
}

TEST_F(TweenTest, FromToWithFixedStart) {
  std::vector<float> seen;
  TweenValue(*go, 2.f, 6.f, 0.1f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  h.Run(0.2);
  ASSERT_GE(seen.size(), 6u);
  EXPECT_NEAR(seen.front(), 2 + 4.f / 6, 1e-4);  // one frame of six in
  EXPECT_EQ(seen.back(), 6.f);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItEnds) {
  float value = 0;
  int starts = 0;
  FloatTo(value, 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
  h.Run(0.25);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(value, 0.f);
  value = 6;  // moved by someone else during the delay
  h.Run(0.25);
  EXPECT_EQ(starts, 1);
  h.Run(0.25);
  // Half-way from 6 to 10 is 8. A start value read at creation would give 5 here.
  EXPECT_NEAR(value, 8, 1e-3);
  h.Run(0.3);
  EXPECT_EQ(value, 10.f);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, PausedTimeDoesNotCount) {
  float value = 0;
  bool done = false;
  auto t = FloatTo(value, 1, 0.5f).OnComplete([&] { done = true; });
  h.Run(0.25);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  const float paused = value;
  h.Run(1);
  EXPECT_EQ(value, paused);
  t.Resume();
  // 15 frames passed before the pause, so 14 more make 29 and the next one completes the tween.
  for (int i = 0; i < 14; ++i) h.Frame();
  EXPECT_FALSE(done);
  h.Frame();
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTarget) {
  GameObject* other = world.CreateObject("other");
  go->transform().setLocalPosition({0, 0, 0});
  other->transform().setLocalPosition({0, 0, 0});
  TweenLocalPosition(go->transform(), {5, 0, 0}, 1);
  TweenScale(go->transform(), {2, 2, 2}, 1);
  TweenLocalPosition(other->transform(), {5, 0, 0}, 1);
  h.Run(0.5);
  // Both tweens were made from the transform, yet killing by its object finds them, and the result
  // is the number stopped.
  EXPECT_EQ(tween::Kill(*go), 2);
  const Vec3 stopped = go->transform().localPosition();
  h.Run(1);
  EXPECT_EQ(go->transform().localPosition(), stopped);
  EXPECT_EQ(other->transform().localPosition(), Vec3(5, 0, 0));
  // By 1.5 seconds the tween on the other object has ended by itself, so nothing may be left
  // running.
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfWithCompleteLandsOnTheEnd) {
  TweenLocalPosition(go->transform(), {5, 1, 0}, 1);
  h.Run(0.2);
  EXPECT_EQ(tweens.KillTweensOf(go, true), 1);
  EXPECT_EQ(go->transform().localPosition(), Vec3(5, 1, 0));
}

TEST_F(TweenTest, HandlesStayInertAfterTheEnd) {
  float value = 0;
  auto t = FloatTo(value, 1, 0.1f);
  h.Run(0.2);
  EXPECT_FALSE(t.IsActive());
  // A new tween may reuse the slot; the old handle must not reach it.
  float other = 0;
  auto u = FloatTo(other, 1, 1);
  t.Kill();
  t.Pause();
  // On a finished tween the chained setters do nothing, so the failing callback must not end up on
  // the new tween.
  t.SetEase(Ease::InBack).OnComplete([] { FAIL(); });
  EXPECT_TRUE(u.IsActive());
  EXPECT_TRUE(u.IsPlaying());
  h.Run(1.1);
  EXPECT_EQ(other, 1.f);
  TweenHandle empty;
  EXPECT_FALSE(empty.IsActive());
  // A handle that was not given a tween accepts calls without effect.
  empty.Complete();
}

// Uses a plain TEST, because the world has to die inside the block while the handle lives on. The
// calls after it must not reach into the destroyed manager.
TEST(TweenHandleLifetime, HandleOutlivesItsWorld) {
  TweenHandle t;
  {
    test::Harness h;
    GameObject* go = h.world().CreateObject("x");
    t = TweenScale(go->transform(), {2, 2, 2}, 1);
    h.Run(0.1);
    EXPECT_TRUE(t.IsActive());
  }
  EXPECT_FALSE(t.IsActive());
  t.Kill();
  t.Complete();
  t.SetLoops(3);
}

TEST_F(TweenTest, TweenStartedFromACompleteCallbackRunsOnTime) {
  float value = 0;
  int completedOn = -1, frame = 0;
  FloatTo(value, 1, 0.5f).OnComplete([&] {
    // Created while frame 30 is processed, the second tween counts from that frame and ends on 60;
    // counting from the next frame would give 61.
    FloatTo(value, 0, 0.5f).OnComplete([&] { completedOn = frame; });
  });
  while (completedOn < 0 && frame < 100) {
    ++frame;
    h.Frame();
  }
  EXPECT_EQ(completedOn, 60);
  EXPECT_EQ(value, 0.f);
}

TEST_F(TweenTest, ColorAndAlphaTweens) {
  Color c{1, 0, 0, 1};
  tweens.To<Color>(go, [&] { return c; }, [&](Color v) { c = v; }, Color{0, 0, 1, 0.5f}, 0.5f);
  h.Run(0.5);
  EXPECT_EQ(c, Color(0, 0, 1, 0.5f));
  // Alpha is tweened through a getter and setter for the whole color, so the blue from the first
  // tween must come out unchanged.
  TweenAlpha(*go, [&] { return c; }, [&](Color v) { c = v; }, 0, 0.5f);
  h.Run(0.5);
  EXPECT_EQ(c, Color(0, 0, 1, 0));
}

TEST_F(TweenTest, FluentFacadeBuildsAWorkingTween) {
  bool done = false;
  // The chosen ease overshoots its target on the way, but the final position must still be exact.
  tween::MoveTo(go->transform(), {1, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] {
    done = true;
  });
  // The single number 3 scales all three axes.
  tween::ScaleTo(go->transform(), 3, 0.5f);
  h.Run(0.5);
  EXPECT_TRUE(done);
  EXPECT_EQ(go->transform().position(), Vec3(1, 2, 0));
  EXPECT_EQ(go->transform().localScale(), Vec3(3, 3, 3));
}

}  // namespace
}  // namespace bs
