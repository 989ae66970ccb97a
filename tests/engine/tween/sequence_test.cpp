/*
 * Checks tween sequences, which place tweens, pauses and callbacks on one timeline. Most tests
 * build a sequence through the manager, step the world and compare a log of named events, each
 * stamped with the frame it happened on, with the expected list. That pins both the times and the
 * order of events sharing a frame. The rest cover loops, killing, completing, nesting and the
 * death of a target or owner. A frame lasts 1/60 second, so 0.25 seconds are 15 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

using Events = std::vector<std::pair<std::string, int>>;

struct SequenceTest : ::testing::Test {
  test::Harness h;
  World& world = h.world();
  TweenManager& tweens = world.Service<TweenManager>();
  GameObject* go = world.CreateObject("box");
  // Counts only the frames stepped through Frames; calling the harness directly leaves it
  // unchanged.
  int frame = 0;
  Events events;

  void Note(const std::string& what) { events.emplace_back(what, frame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the step, so callbacks run by the first step are noted as frame 1.
      ++frame;
      h.Frame();
    }
  }
  // The getter and setter hold v by reference, so the variable must outlive the tween. Start and
  // completion are logged under the given name.
  TweenHandle Float(float& v, float to, float duration, const std::string& name) {
    return tweens.To<float>(go, [&v] { return v; }, [&v](float x) { v = x; }, to, duration)
        .SetEase(Ease::Linear)
        .OnStart([this, name] { Note(name + " start"); })
        .OnComplete([this, name] { Note(name + " done"); });
  }
};

TEST_F(SequenceTest, RunsTweenIntervalCallbackAndJoinInOrder) {
  float a = 0, b = 0, c = 0;
  auto seq = tweens.Sequence();
  // Append places an item at the current end, while Join starts it together with the item appended
  // before. So c starts with b at 0.75 seconds, frame 45, and the length is 0.5 + 0.25 + 0.5 =
  // 1.25 seconds, or 75 frames.
  seq.Append(Float(a, 1, 0.5f, "a"))
      .AppendInterval(0.25f)
      .AppendCallback([&] { Note("call"); })
      .Append(Float(b, 1, 0.5f, "b"))
      .Join(Float(c, 1, 0.25f, "c"));
  seq.OnComplete([&] { Note("seq done"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
  Frames(100);
  const Events want = {{"a start", 1},  {"a done", 30}, {"call", 45},  {"b start", 45},
                       {"c start", 45}, {"c done", 60}, {"b done", 75}, {"seq done", 75}};
  EXPECT_EQ(events, want);
  EXPECT_EQ(a, 1.f);
  EXPECT_EQ(b, 1.f);
  EXPECT_EQ(c, 1.f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ChainedTweensOfOneValueStartWhereTheLastEnded) {
  // Eyes glancing aside and back: each move starts from where the last ended.
  go->transform().setLocalPosition({0, 0, 0});
  auto seq = tweens.Sequence();
  seq.Append(TweenLocalPositionX(go->transform(), -0.037f, 0.2f))
      .Append(TweenLocalPositionX(go->transform(), 0.046f, 0.5f).SetEase(Ease::Linear))
      .Append(TweenLocalPositionX(go->transform(), 0, 0.2f).SetEase(Ease::Linear));
  Frames(12);
  EXPECT_NEAR(go->transform().localPosition().x, -0.037f, 1e-5);
  Frames(15);  // half-way through the second move
  EXPECT_NEAR(go->transform().localPosition().x, (-0.037f + 0.046f) / 2, 1e-4);
  // The second move has 15 frames left and the third takes 12, which makes 27.
  Frames(27);
  EXPECT_EQ(go->transform().localPosition().x, 0.f);
}

TEST_F(SequenceTest, InsertPlacesItemsAtTheirTimes) {
  float a = 0, b = 0;
  auto seq = tweens.Sequence();
  // Items are added out of time order on purpose: b comes first in the code but starts at 0.5
  // seconds, frame 30.
  seq.Insert(0.5f, Float(b, 1, 0.25f, "b"))
      .Insert(0, Float(a, 1, 0.25f, "a"))
      .InsertCallback(0.25f, [&] { Note("call"); });
  Frames(60);
  const Events want = {{"a start", 1}, {"a done", 15}, {"call", 15}, {"b start", 30},
                       {"b done", 45}};
  EXPECT_EQ(events, want);
}

TEST_F(SequenceTest, CallbacksAtOneInstantRunInTheOrderAdded) {
  auto seq = tweens.Sequence();
  // The callback inserted at time 0 was added last, so it runs after 1 and 2, which share that
  // time, but before 3, which waits 0.1 seconds or 6 frames.
  seq.AppendCallback([&] { Note("1"); })
      .AppendCallback([&] { Note("2"); })
      .AppendInterval(0.1f)
      .AppendCallback([&] { Note("3"); })
      .InsertCallback(0, [&] { Note("0b"); });
  Frames(10);
  const Events want = {{"1", 1}, {"2", 1}, {"0b", 1}, {"3", 6}};
  EXPECT_EQ(events, want);
}

TEST_F(SequenceTest, LoopsRepeatTheTimeline) {
  struct Case {
    LoopType type;
    int loops;
    float end;
    int calls;
  };
  // One tween 0 -> 1 then a callback; restart lands on 1, back-and-forth on
  // 0 for even counts. Calls only fire while running forwards.
  const Case cases[] = {{LoopType::Restart, 3, 1, 3}, {LoopType::Yoyo, 2, 0, 1},
                        {LoopType::Yoyo, 3, 1, 2}};
  // Three back-and-forth loops run forwards, backwards, forwards, so the callback fires twice and
  // v ends on 1. OnLoop fires between loops and not after the last, hence one call fewer than
  // loops.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loops) + " loops, type " + std::to_string(int(c.type)));
    float v = 0;
    int calls = 0, loops = 0, completes = 0;
    auto seq = tweens.Sequence();
    seq.Append(tweens.To<float>(go, [&] { return v; }, [&](float x) { v = x; }, 1, 0.25f))
        .AppendCallback([&] { ++calls; });
    seq.SetLoops(c.loops, c.type).OnLoop([&] { ++loops; }).OnComplete([&] { ++completes; });
    h.Run(0.25 * c.loops + 0.1);
    EXPECT_EQ(v, c.end);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(loops, c.loops - 1);
    EXPECT_EQ(completes, 1);
  }
}

// The second loop must reuse the start value 0 read in the first. Reading it again would give 1,
// the value the first loop ended on, and v would stay at 1 instead of being 0.5 half-way through.
TEST_F(SequenceTest, RestartingLoopRunsFromTheFirstStartAgain) {
  float v = 0;
  auto seq = tweens.Sequence();
  seq.Append(tweens.To<float>(go, [&] { return v; }, [&](float x) { v = x; }, 1, 0.5f)
                 .SetEase(Ease::Linear));
  seq.SetLoops(2);
  h.Run(0.75);
  EXPECT_NEAR(v, 0.5f, 1e-4);
}

TEST_F(SequenceTest, KillingASequenceKillsItsChildren) {
  float a = 0, b = 0;
  int sets = 0;
  auto child = tweens.To<float>(go, [&] { return a; },
                                [&](float x) {
                                  a = x;
                                  ++sets;
                                },
                                1, 1);
  auto seq = tweens.Sequence();
  seq.Append(child).Append(Float(b, 1, 1, "b")).AppendCallback([&] { Note("call"); });
  h.Run(0.5);
  ASSERT_TRUE(child.IsActive());
  seq.Kill();
  // The count is taken after Kill and compared after three more seconds, long enough for the whole
  // sequence to have played.
  const int setsAtKill = sets;
  h.Run(3);
  EXPECT_EQ(sets, setsAtKill);
  EXPECT_FALSE(child.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(events, (Events{}));
  EXPECT_EQ(b, 0.f);
}

TEST_F(SequenceTest, CompletingASequenceRunsEverythingToTheEnd) {
  float a = 0, b = 0;
  auto seq = tweens.Sequence();
  seq.Append(Float(a, 1, 1, "a")).AppendCallback([&] { Note("call"); }).Append(Float(b, 2, 1, "b"));
  // Stepped directly rather than through Frames, so the counter stays 0. The later events come
  // from inside Complete, in timeline order, and carry that same 0.
  h.Frame();
  seq.Complete();
  EXPECT_EQ(a, 1.f);
  EXPECT_EQ(b, 2.f);
  const Events want = {{"a start", 0}, {"a done", 0}, {"call", 0}, {"b start", 0}, {"b done", 0}};
  EXPECT_EQ(events, want);
}

TEST_F(SequenceTest, ChildWhoseTargetDiesGoesQuietButTheSequenceGoesOn) {
  GameObject* other = world.CreateObject("other");
  int sets = 0;
  float b = 0;
  auto seq = tweens.Sequence();
  seq.Append(tweens.To<float>(other, [] { return 0.f; }, [&](float) { ++sets; }, 1, 0.5f))
      .Append(Float(b, 1, 0.5f, "b"));
  h.Run(0.25);
  // Only the first child loses its target. It keeps its place on the timeline, and b still runs
  // from 0.5 to 1 second.
  world.Destroy(other);
  const int setsAtDestroy = sets;
  h.Run(1);
  EXPECT_EQ(sets, setsAtDestroy);
  EXPECT_EQ(b, 1.f);
}

TEST_F(SequenceTest, KillTweensOfSilencesChildrenOfThatTarget) {
  GameObject* other = world.CreateObject("other");
  go->transform().setLocalScale({1, 1, 1});
  other->transform().setLocalScale({1, 1, 1});
  auto seq = tweens.Sequence();
  seq.Append(TweenScale(go->transform(), {2, 2, 2}, 1))
      .Join(TweenScale(other->transform(), {3, 3, 3}, 1))
      .AppendCallback([&] { Note("call"); });
  Frames(30);
  // The return value counts tweens outside sequences, so it is 0 here although the child scaling
  // this object does stop. Its partner reaches full scale, and the callback still comes at 1
  // second, frame 60.
  EXPECT_EQ(tweens.KillTweensOf(go), 0);  // no top-level tween of its own
  const Vec3 stopped = go->transform().localScale();
  Frames(40);
  EXPECT_EQ(go->transform().localScale(), stopped);
  EXPECT_EQ(other->transform().localScale(), Vec3(3, 3, 3));
  EXPECT_EQ(events, (Events{{"call", 60}}));
}

TEST_F(SequenceTest, SequenceBoundToAnOwnerDiesWithIt) {
  float a = 0;
  auto seq = tweens.Sequence(go);
  // The child has no target of its own, so what stops it below is the death of the sequence's
  // owner.
  seq.Append(tweens.To<float>(nullptr, [&] { return a; }, [&](float x) { a = x; }, 1, 1))
      .AppendCallback([&] { Note("call"); });
  h.Run(0.5);
  world.Destroy(go);
  const float atDestroy = a;
  h.Run(1);
  EXPECT_EQ(a, atDestroy);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, RefusesToChangeOnceRunningOrToTakeATweenTwice) {
  float a = 0, b = 0;
  auto t = Float(a, 1, 0.5f, "a");
  auto seq = tweens.Sequence();
  auto other = tweens.Sequence();
  // A tween belongs to the first sequence that takes it, and a sequence is fixed once it has begun
  // to run. Refused calls leave the durations as they were, 0 and 0.5.
  seq.Append(t);
  other.Append(t);  // already taken: ignored
  EXPECT_FLOAT_EQ(other.Duration(), 0);
  h.Frame();
  seq.Append(Float(b, 1, 0.5f, "b"));  // too late: ignored
  EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
  h.Run(1);
  EXPECT_EQ(a, 1.f);
}

TEST_F(SequenceTest, NestedSequenceRunsInsideItsParent) {
  float a = 0, b = 0;
  auto inner = tweens.Sequence();
  inner.Append(Float(a, 1, 0.25f, "a")).AppendCallback([&] { Note("inner call"); });
  auto outer = tweens.Sequence();
  // The inner timeline is shifted by the interval: its tween runs from frame 15 to 30, and its
  // callback fires before b starts on that same frame.
  outer.AppendInterval(0.25f).Append(inner).Append(Float(b, 1, 0.25f, "b"));
  Frames(60);
  const Events want = {{"a start", 15}, {"a done", 30}, {"inner call", 30}, {"b start", 30},
                       {"b done", 45}};
  EXPECT_EQ(events, want);
}

}  // namespace
}  // namespace bs
