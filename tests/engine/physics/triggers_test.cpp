/*
 * Follows the enter and exit events between a sensor zone and a solid mover, with a recorder on
 * both objects. MakeScene builds the pair three units apart; the tests then move, disable or
 * destroy one of them, step the harness and compare the logs. Events are delivered while a frame
 * runs, so a change shows in the logs after the next Frame call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

class Recorder : public Component, public TriggerListener {
  BS_COMPONENT(Recorder)
 public:
  std::vector<std::string> log;
  void OnTriggerEnter(Collider& o) override { log.push_back("enter " + o.gameObject().name()); }
  void OnTriggerExit(Collider& o) override { log.push_back("exit " + o.gameObject().name()); }
};

// Plain pointers to objects that live in the world. Once an object's destruction has been carried
// out, its pointer and its recorder must not be used.
struct Scene {
  GameObject* zone;
  GameObject* mover;
  Recorder* zoneLog;
  Recorder* moverLog;
};

// A sensor zone at the origin and a solid box to the left of it.
Scene MakeScene(World& w, bool moverHasBody) {
  Scene s;
  s.zone = w.CreateObject("zone");
  // The third setting makes the box a sensor; it spans -1..1 on both axes.
  s.zone->AddComponent<BoxCollider>(BoxColliderSettings{{2, 2}, {}, true});
  s.zoneLog = s.zone->AddComponent<Recorder>();
  s.mover = w.CreateObject("mover");
  s.mover->transform().setPosition({-3, 0, 0});
  if (moverHasBody) s.mover->AddComponent<Body>(BodySettings{BodyKind::Kinematic});
  s.mover->AddComponent<BoxCollider>(BoxColliderSettings{{0.5f, 0.5f}});
  s.moverLog = s.mover->AddComponent<Recorder>();
  return s;
}

TEST(Triggers, CrossingReportsEnterAndExitOnceOnBothSides) {
  struct Case {
    const char* name;
    bool moverHasBody;
  };
  for (const Case& c : {Case{"kinematic body", true}, Case{"plain collider", false}}) {
    SCOPED_TRACE(c.name);
    test::Harness h;
    Scene s = MakeScene(h.world(), c.moverHasBody);
    h.Frame();
    EXPECT_TRUE(s.zoneLog->log.empty());
    // Cross from x = -3 to x = +3 in small steps, moving the transform only.
    std::vector<std::size_t> enteredAtFrame;
    for (int i = 1; i <= 60; ++i) {
      // Computed from i instead of adding up steps, so rounding does not build up and shift the
      // frame numbers. At i = 18 the mover is at -1.2 and its right edge at -0.95 is inside the
      // zone; at i = 43 its left edge is at 1.05, past it.
      s.mover->transform().setPosition({-3 + 0.1f * i, 0, 0});
      const std::size_t before = s.zoneLog->log.size();
      h.Frame();
      if (s.zoneLog->log.size() != before) enteredAtFrame.push_back(static_cast<std::size_t>(i));
    }
    EXPECT_EQ(s.zoneLog->log, (std::vector<std::string>{"enter mover", "exit mover"}));
    EXPECT_EQ(s.moverLog->log, (std::vector<std::string>{"enter zone", "exit zone"}));
    // Edges touch at x = -1.25 (frame 18) and part after x = +1.25 (frame 43).
    EXPECT_EQ(enteredAtFrame, (std::vector<std::size_t>{18, 43}));
    h.Run(0.5);
    EXPECT_EQ(s.zoneLog->log.size(), 2u);
  }
}

TEST(Triggers, LeavingThePhysicsWorldEndsOngoingContacts) {
  struct Case {
    const char* name;
    void (*leave)(World&, Scene&);
    // False for the destroyed cases, where the mover or its collider no longer exists and must not
    // be touched.
    bool canReturn;
  };
  const Case cases[] = {
      {"collider disabled",
       [](World&, Scene& s) { s.mover->GetComponent<BoxCollider>()->setEnabled(false); }, true},
      {"object deactivated", [](World&, Scene& s) { s.mover->SetActive(false); }, true},
      {"collider destroyed",
       [](World& w, Scene& s) { w.Destroy(s.mover->GetComponent<BoxCollider>()); }, false},
      {"object destroyed", [](World& w, Scene& s) { w.Destroy(s.mover); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h;
    Scene s = MakeScene(h.world(), true);
    s.mover->transform().setPosition({0, 0, 0});
    h.Frame();
    ASSERT_EQ(s.zoneLog->log, std::vector<std::string>{"enter mover"});
    c.leave(h.world(), s);
    h.Frame();
    // A second frame would show an exit that is reported twice.
    h.Frame();
    EXPECT_EQ(s.zoneLog->log, (std::vector<std::string>{"enter mover", "exit mover"}));
    EXPECT_EQ(h.world().Service<PhysicsWorld>().overlapCount(), 0u);
    if (c.canReturn) {
      // Both switches are turned on, whichever of them the case turned off.
      s.mover->SetActive(true);
      s.mover->GetComponent<BoxCollider>()->setEnabled(true);
      h.Frame();
      EXPECT_EQ(s.zoneLog->log.size(), 3u);
      EXPECT_EQ(s.zoneLog->log.back(), "enter mover");
    }
  }
}

TEST(Triggers, DestroyingTheSensorNotifiesTheOtherSideAndNothingDangles) {
  test::Harness h;
  Scene s = MakeScene(h.world(), true);
  s.mover->transform().setPosition({0, 0, 0});
  h.Frame();
  h.world().Destroy(s.zone);
  h.Frame();
  // The recorder reads the zone's name inside the exit call, so the zone's collider must still be
  // alive when the event is delivered.
  EXPECT_EQ(s.moverLog->log, (std::vector<std::string>{"enter zone", "exit zone"}));
  s.mover->transform().setPosition({0.5f, 0, 0});
  h.Run(0.2);
  EXPECT_EQ(s.moverLog->log.size(), 2u);
  EXPECT_EQ(h.world().Service<PhysicsWorld>().OverlapPoint({0.5f, 0}),
            std::vector<Collider*>{s.mover->GetComponent<BoxCollider>()});
}

}  // namespace
}  // namespace bs
