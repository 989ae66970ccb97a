// The frame runs its steps and systems in one fixed order, whatever order the
// services behind the systems were created in, and a system added while its
// list is being walked waits for the walk to end. This file is also built with
// AddressSanitizer, where a list changed under its walk shows up at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

std::vector<std::string>* gLog = nullptr;
void Note(std::string s) {
  if (gLog) gLog->push_back(std::move(s));
}

// Four made-up modules, each adding its systems when its service is created.
struct Drawing : Service {
  explicit Drawing(World& w) {
    w.AddSystem(Phase::Draw, 100, [](World&) { Note("draw"); });
    w.AddSystem(Phase::Layout, 100, [](World&) { Note("layout"); });
  }
};
struct Animating : Service {
  explicit Animating(World& w) { w.AddSystem(Phase::Animate, 200, [](World&) { Note("animate200"); }); }
};
struct Pointing : Service {
  explicit Pointing(World& w) {
    w.AddSystem(Phase::Input, 100, [](World&) { Note("input"); });
    w.AddSystem(Phase::Animate, 100, [](World&) { Note("animate100"); });
  }
};
struct Colliding : Service {
  explicit Colliding(World& w) { w.AddSystem(Phase::Physics, 100, [](World&) { Note("physics"); }); }
};

class Updater : public Component {
  BS_COMPONENT(Updater)
 protected:
  void Update() override { Note("update"); }
};
class Doomed : public Component {
  BS_COMPONENT(Doomed)
 protected:
  void OnDestroy() override { Note("destroy"); }
};

using Maker = std::function<void(World&)>;

TEST(FrameOrderTest, StepsAndSystemsRunInOneOrderWhateverTheCreationOrder) {
  std::vector<std::pair<std::string, Maker>> makers = {
      {"drawing", [](World& w) { w.Service<Drawing>(); }},
      {"animating", [](World& w) { w.Service<Animating>(); }},
      {"pointing", [](World& w) { w.Service<Pointing>(); }},
      {"colliding", [](World& w) { w.Service<Colliding>(); }},
  };
  const std::vector<std::string> expected = {"input",      "update",  "routine", "delayed", "animate100",
                                             "animate200", "physics", "destroy", "layout",  "draw"};
  std::vector<int> order = {0, 1, 2, 3};
  do {
    std::string names;
    for (int i : order) names += makers[static_cast<std::size_t>(i)].first + " ";
    SCOPED_TRACE("created: " + names);
    test::Harness h;
    h.world().setDrawing(true);
    for (int i : order) makers[static_cast<std::size_t>(i)].second(h.world());
    h.world().CreateObject("u")->AddComponent<Updater>();
    GameObject* doomed = h.world().CreateObject("d");
    doomed->AddComponent<Doomed>();
    h.world().StartRoutine([]() -> Routine {
      co_await NextFrame();
      Note("routine");
    }());
    h.world().Delay(0, [] { Note("delayed"); });
    h.world().Destroy(doomed);
    std::vector<std::string> log;
    gLog = &log;
    h.Frame();
    gLog = nullptr;
    EXPECT_EQ(log, expected);
  } while (std::next_permutation(order.begin(), order.end()));
}

// A service created by a system while its phase runs (the first tween,
// started by a button's click) adds systems to lists being walked.
struct Late : Service {
  explicit Late(World& w) {
    w.AddSystem(Phase::Animate, 50, [](World&) { Note("late-animate50"); });
    w.AddSystem(Phase::Animate, 150, [](World&) { Note("late-animate150"); });
    w.AddSystem(Phase::Input, 100, [](World&) { Note("late-input"); });
    w.AddSystem(Phase::Layout, 100, [](World&) { Note("late-layout"); });
  }
};

TEST(FrameOrderTest, SystemsAddedWhileAPhaseRunsJoinAfterIt) {
  struct Case {
    const char* where;
    Phase phase;
    int order;
    std::vector<std::string> firstFrame;
  };
  const std::vector<Case> cases = {
      {"input", Phase::Input, 100,
       {"input", "maker", "late-animate50", "animate100", "late-animate150", "animate200", "late-layout"}},
      {"animate", Phase::Animate, 120, {"input", "animate100", "maker", "animate200", "late-layout"}},
      {"layout", Phase::Layout, 50, {"input", "animate100", "animate200", "maker"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    test::Harness h;
    h.world().Service<Pointing>();
    h.world().Service<Animating>();
    // Enough neighbours that an append would move the list under the walk.
    for (int i = 0; i < 6; ++i) h.world().AddSystem(c.phase, c.order + 1, [](World&) {});
    h.world().AddSystem(c.phase, c.order, [](World& w) {
      Note("maker");
      w.Service<Late>();
    });
    std::vector<std::string> log;
    gLog = &log;
    h.Frame();
    EXPECT_EQ(log, c.firstFrame) << "joined only after the phase it was added in";
    log.clear();
    h.Frame();
    gLog = nullptr;
    // From the next frame on, each runs in its place.
    const auto at = [&log](const char* name) { return std::find(log.begin(), log.end(), name) - log.begin(); };
    EXPECT_LT(at("late-input"), at("animate100"));
    EXPECT_LT(at("late-animate50"), at("animate100"));
    EXPECT_LT(at("animate100"), at("late-animate150"));
    EXPECT_LT(at("late-animate150"), at("animate200"));
    EXPECT_LT(at("late-layout"), static_cast<long>(log.size()));
  }
}

}  // namespace
}  // namespace bs
