// Physics components read from templates: shapes, offsets, sensors and body
// settings take effect in queries, triggers and the simulation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

class ZoneLog : public Component, public TriggerListener {
  BS_COMPONENT(ZoneLog)
 public:
  std::vector<std::string> log;
  void OnTriggerEnter(Collider& o) override { log.push_back("enter " + o.gameObject().name()); }
  void OnTriggerExit(Collider& o) override { log.push_back("exit " + o.gameObject().name()); }
};

constexpr const char* kStage = R"({"name":"stage","children":[
  {"name":"zone","components":[{"type":"BoxCollider","size":[2,1],"offset":[1,0],"isTrigger":true},
                               {"type":"ZoneLog"}]},
  {"name":"post","position":[6,0,0],"components":[{"type":"CircleCollider","radius":0.5,"offset":[0,2]}]},
  {"name":"ball","position":[-3,0,0],"components":[
    {"type":"Body","kind":"kinematic","gravityScale":0.25,"fixedRotation":true},
    {"type":"CircleCollider","radius":0.1}]},
  {"name":"crate","position":[0,10,0],"components":[
    {"type":"Body","gravityScale":0},{"type":"BoxCollider","size":[1,1]}]}]})";

std::vector<std::string> Names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (Collider* c : cs) out.push_back(c->gameObject().name());
  return out;
}

TEST(PhysicsTemplate, ShapesSensorsAndBodiesComeFromTheTemplate) {
  RegisterPhysicsComponents();
  // The stage names ZoneLog as a component type, so it has to be registered before the template is
  // instantiated.
  ComponentRegistry::Get().Register<ZoneLog>();
  for (const char* type : {"BoxCollider", "CircleCollider", "Body"}) {
    EXPECT_TRUE(ComponentRegistry::Get().Has(type)) << type;
    EXPECT_NE(ComponentRegistry::Get().Reader(type), nullptr) << type;
  }
  test::Harness h;
  // Capturing starts before parsing, so complaints from both Parse and Instantiate end up in it.
  LogCapture log;
  auto t = Template::Parse("stage.json", kStage);
  ASSERT_TRUE(t);
  GameObject* root = Instantiate(h.world(), t);
  ASSERT_TRUE(root);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  h.Frame();
  PhysicsWorld& pw = h.world().Service<PhysicsWorld>();

  // Size and offset: the zone spans x 0..2, y -0.5..0.5.
  struct Probe {
    Vec2 at;
    std::vector<std::string> hits;
  };
  // Hits and misses lie close to either side of a limit: the ball's edges are at x = -3.1 and
  // -2.9, so -3.05 hits and -2.85 misses.
  const Probe probes[] = {
      {{1.9f, 0.4f}, {"zone"}},  {{-0.1f, 0}, {}},         {{1, 0.6f}, {}},
      {{6, 2.4f}, {"post"}},     {{6, 0}, {}},             // the post's circle sits 2 above it
      {{-3.05f, 0}, {"ball"}},   {{-2.85f, 0}, {}},        // radius 0.1
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << p.at.x << "," << p.at.y);
    EXPECT_EQ(Names(pw.OverlapPoint(p.at)), p.hits);
  }

  auto* ball = root->Find("ball")->GetComponent<Body>();
  EXPECT_EQ(ball->kind(), BodyKind::Kinematic);
  EXPECT_FLOAT_EQ(ball->gravityScale(), 0.25f);
  EXPECT_TRUE(ball->fixedRotation());
  EXPECT_TRUE(root->Find("zone")->GetComponent<BoxCollider>()->isSensor());
  EXPECT_FALSE(root->Find("post")->GetComponent<CircleCollider>()->isSensor());

  // The crate is dynamic without gravity: it stays put.
  h.Run(1);
  // A full second has passed, long enough for a falling crate to move far beyond the tolerance.
  EXPECT_NEAR(root->Find("crate")->transform().position().y, 10, 1e-4);

  // The kinematic ball crosses the sensor by its velocity: one enter, one exit.
  ball->setVelocity({6, 0});
  // At 6 units a second the ball goes from x = -3 to about 9 in two seconds. With radius 0.1 it
  // touches the zone from about x = -0.1 to 2.1, so it has left well before the end.
  h.Run(2);
  EXPECT_EQ(root->Find("zone")->GetComponent<ZoneLog>()->log,
            (std::vector<std::string>{"enter ball", "exit ball"}));
}

TEST(PhysicsTemplate, UnknownBodyKindIsLoggedAndTheRestLoads) {
  RegisterPhysicsComponents();
  test::Harness h;
  LogCapture log;
  auto t = Template::Parse("odd.json", R"({"name":"odd","components":[{"type":"Body","kind":"floaty"},
      {"type":"BoxCollider","size":[3,3]}]})");
  ASSERT_TRUE(t);
  GameObject* go = Instantiate(h.world(), t);
  ASSERT_TRUE(go);
  // The log has to carry the rejected value and a name to find it by; "odd" matches the object's
  // name as well as the file name.
  EXPECT_TRUE(log.Contains("floaty"));
  EXPECT_TRUE(log.Contains("odd"));
  // The unknown kind falls back to dynamic and the component is still created.
  EXPECT_EQ(go->GetComponent<Body>()->kind(), BodyKind::Dynamic);
  h.Frame();
  // A 3x3 box reaches 1.5 from its centre, which leaves 0.1 of room for what the dynamic body
  // moves in that one frame.
  EXPECT_EQ(Names(h.world().Service<PhysicsWorld>().OverlapPoint({1.4f, 1.4f})),
            (std::vector<std::string>{"odd"}));
}

}  // namespace
}  // namespace bs
