// Clock text, events, input frames and the random source.
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/input.h"
#include "engine/core/random.h"

namespace bs {
namespace {

// Drives the clock, the events, the input state and the random source through their public calls,
// with no world or frame loop. Dates are judged by their formatted text, seconds and day numbers.
// WallClock and Random are used through static calls, so what a test sets there outlasts it: the
// clock test ends by returning to system time, and the random test seeds before each sequence.
// Event and Input are local objects, and EndFrame stands for the frame boundary.
TEST(DateTimeTest, ParsesAndFormatsTheStoredText) {
  struct Case {
    const char* text;
    bool ok;
    const char* formatted;
  };
  const Case cases[] = {
      {"2026/12/22 21:05:09", true, "2026/12/22 21:05:09"},
      {"2024/2/29 1:2:3", true, "2024/02/29 01:02:03"},
      {"2026-01-05 00:00:00", true, "2026/01/05 00:00:00"},
      {"2023/02/29 10:00:00", false, ""},
      {"2026/13/01 10:00:00", false, ""},
      {"2026/12/22 24:00:00", false, ""},
      {"2026/12/22", false, ""},
      {"", false, ""},
      {"2026/12/22 10:00:00 junk", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto d = DateTime::Parse(c.text);
    // Asserted, because the text is read through d only when it holds a value.
    ASSERT_EQ(d.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(d->Format(), c.formatted);
    }
  }
}

TEST(DateTimeTest, DifferencesAreExactAcrossMonthsYearsAndLeapDays) {
  auto a = *DateTime::Parse("2024/02/28 23:59:59");
  auto b = *DateTime::Parse("2024/03/01 00:00:00");
  // 2024 is a leap year: one second reaches 29 February, and a whole day of 86400 seconds then
  // reaches 1 March. The day number likewise steps twice.
  EXPECT_EQ(b.ToSeconds() - a.ToSeconds(), 86400 + 1);
  EXPECT_EQ(b.DayNumber() - a.DayNumber(), 2);
  auto y = *DateTime::Parse("2026/12/31 23:00:00");
  EXPECT_EQ(y.AddSeconds(3600).Format(), "2027/01/01 00:00:00");
  EXPECT_EQ(DateTime::FromSeconds(y.ToSeconds()), y);
}

TEST(WallClockTest, FixedClockMovesOnlyWhenAdvanced) {
  WallClock::SetFixed(*DateTime::Parse("2026/01/01 10:00:00"));
  EXPECT_EQ(WallClock::Now().Format(), "2026/01/01 10:00:00");
  WallClock::Advance(0.5);
  // 0.5 + 0.6 is 1.1 seconds, so the fractions must add up across calls: one whole second shows in
  // the text and 100 ms remain.
  WallClock::Advance(0.6);
  EXPECT_EQ(WallClock::Now().Format(), "2026/01/01 10:00:01");
  EXPECT_EQ(WallClock::NowMillis(), 100);
  WallClock::UseSystem();
  EXPECT_FALSE(WallClock::IsFixed());
}

TEST(EventTest, ListenersAddedOrRemovedDuringACallTakeEffectNextCall) {
  Event<int> e;
  std::vector<int> got;
  // Captured by reference, since the first listener is written before the second one has its id.
  Event<int>::Id second = 0;
  e.Add([&](int v) {
    got.push_back(v);
    if (v == 1) e.Add([&](int w) { got.push_back(100 + w); });
    e.Remove(second);
  });
  second = e.Add([&](int v) { got.push_back(-v); });
  // The first listener removes the second before its turn, so -1 is not recorded, and the one it
  // adds sits this call out. The next call gives 2, then 100 + 2.
  e(1);
  e(2);
  EXPECT_EQ(got, (std::vector<int>{1, 2, 102}));
}

TEST(EventTest, OwnedListenerGoesAwayWithItsOwner) {
  Event<> e;
  int calls = 0;
  auto owner = std::make_shared<bool>(true);
  e.Add([&] { ++calls; }, owner);
  e();
  owner.reset();
  e();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(e.Empty());
}

TEST(InputTest, TapWithinOneFrameShowsDownAndUp) {
  Input in;
  in.InjectPointerDown({10, 20});
  in.InjectPointerUp({10, 20});
  EXPECT_TRUE(in.PointerDown());
  EXPECT_TRUE(in.PointerUp());
  // Held stays true until EndFrame even though the pointer is already up, so a tap shorter than a
  // frame can still be seen.
  EXPECT_TRUE(in.PointerHeld());
  in.EndFrame();
  EXPECT_FALSE(in.PointerDown());
  EXPECT_FALSE(in.PointerUp());
  EXPECT_FALSE(in.PointerHeld());
}

TEST(InputTest, HeldPointerAndKeysLastAcrossFrames) {
  Input in;
  in.InjectPointerDown({1, 1});
  in.InjectKey("Escape", true);
  in.InjectText("ab");
  in.EndFrame();
  in.InjectPointerMove({5, 6});
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_FALSE(in.PointerDown());
  EXPECT_EQ(in.PointerPosition(), (Vec2{5, 6}));
  EXPECT_TRUE(in.KeyHeld("Escape"));
  EXPECT_FALSE(in.KeyDown("Escape"));
  EXPECT_EQ(in.TextTyped(), "");
  in.InjectPointerUp({5, 6});
  in.InjectKey("Escape", false);
  EXPECT_TRUE(in.PointerUp());
  EXPECT_TRUE(in.KeyUp("Escape"));
}

TEST(RandomTest, SameSeedSameDrawsAndRangesHold) {
  Random::Seed(42);
  std::vector<int> a;
  for (int i = 0; i < 50; ++i) a.push_back(Random::Range(1, 10));
  Random::Seed(42);
  for (int i = 0; i < 50; ++i) {
    int v = Random::Range(1, 10);
    EXPECT_EQ(v, a[static_cast<std::size_t>(i)]);
    EXPECT_GE(v, 1);
    EXPECT_LT(v, 10);
  }
  // The upper bound is normally left out; equal bounds return that bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace bs
