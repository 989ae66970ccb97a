/*
 * Checks the physics world's point, circle, box and ray queries against small scenes whose
 * geometry can be worked out by hand. Helpers place box and circle colliders, a query runs through
 * PhysicsWorld, and the returned colliders are turned into object names in the order they came.
 * That order matters as much as the names: lower z comes first, then the newer object. Further
 * tests cover layer masks, removed colliders and transforms changed since the last frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

std::vector<std::string> Names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (Collider* c : cs) out.push_back(c->gameObject().name());
  return out;
}

// The collider's size is in local units and the scale multiplies it: "big" is 1x1 with scale 2, so
// it covers 2x2 in the world.
GameObject* AddBox(World& w, const char* name, Vec3 pos, Vec2 size, float rotDeg = 0,
                   Vec3 scale = {1, 1, 1}) {
  GameObject* go = w.CreateObject(name);
  go->transform().setPosition(pos);
  go->transform().setRotationZ(rotDeg);
  go->transform().setLocalScale(scale);
  go->AddComponent<BoxCollider>(BoxColliderSettings{size});
  return go;
}

GameObject* AddCircle(World& w, const char* name, Vec3 pos, float r) {
  GameObject* go = w.CreateObject(name);
  go->transform().setPosition(pos);
  go->AddComponent<CircleCollider>(CircleColliderSettings{r});
  return go;
}

using Names_ = std::vector<std::string>;

class Queries : public ::testing::Test {
 protected:
  void SetUp() override {
    World& w = h.world();
    AddBox(w, "square", {0, 0, 0}, {2, 2});                 // x, y in -1..1
    AddCircle(w, "disc", {1.5f, 0, -1}, 1);                 // nearer the camera
    AddBox(w, "diamond", {0, 3, 0}, {2, 2}, 45);            // |dx| + |dy| <= 1.414 around (0, 3)
    AddBox(w, "big", {6, 0, 0}, {1, 1}, 0, {2, 2, 1});      // scaled to x in 5..7
    h.Frame();
  }
  PhysicsWorld& physics() { return h.world().Service<PhysicsWorld>(); }
  test::Harness h;
};

TEST_F(Queries, PointReturnsExactlyTheCollidersContainingIt) {
  struct Case {
    Vec2 p;
    Names_ want;
  };
  // Several points separate the true shape from its bounds. At (0.9, 3.9) the offsets from the
  // diamond's centre add up to 1.8, more than 1.414, although the point lies within the bounds; at
  // (0, 4.3) they add up to 1.3, so it hits.
  const Case cases[] = {
      {{0, 0}, {"square"}},
      {{1.2f, 0}, {"disc"}},
      {{0.8f, 0.1f}, {"disc", "square"}},  // both: nearer z first
      {{1, 0}, {"disc", "square"}},        // on the square's edge
      {{10, 10}, {}},
      {{0, 4.3f}, {"diamond"}},            // beyond an unrotated box's top
      {{0.9f, 3.9f}, {}},                  // inside the diamond's bounds, outside its shape
      {{6.9f, 0.9f}, {"big"}},             // only inside because of the scale
      {{1.5f, 1.1f}, {}},                  // just outside the disc
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(Names(physics().OverlapPoint(c.p)), c.want);
    // A zero-length ray is the same query.
    EXPECT_EQ(Names(physics().RaycastAll(c.p, {1, 0}, 0)), c.want);
    // A direction of zero has nothing to travel along, so the length 5 is ignored and the ray acts
    // as a point.
    EXPECT_EQ(Names(physics().RaycastAll(c.p, {0, 0}, 5)), c.want);
  }
}

TEST_F(Queries, CircleAndRotatedBoxUseExactShapes) {
  EXPECT_EQ(Names(physics().OverlapCircle({3, 0}, 0.6f)), Names_{"disc"});  // square is 2 away
  EXPECT_EQ(Names(physics().OverlapCircle({-1.5f, 1.5f}, 0.6f)), Names_{});  // misses the corner
  // The corner (-1, 1) is 0.4 * 1.414 = 0.57 away, within 0.6. From (-1.5, 1.5) it was 0.71,
  // though the circle's bounds overlapped the square.
  EXPECT_EQ(Names(physics().OverlapCircle({-1.4f, 1.4f}, 0.6f)), Names_{"square"});
  EXPECT_EQ(Names(physics().OverlapCircle({0.9f, 3.9f}, 0.3f)), Names_{"diamond"});

  World& w = h.world();
  // Both boxes are queried without a frame in between, so the results also depend on new colliders
  // being found at once.
  AddBox(w, "tip", {-11.3f, 0, 0}, {0.2f, 0.2f});        // on the axis, beyond 1.0
  AddBox(w, "corner", {-8.95f, 1.05f, 0}, {0.2f, 0.2f});  // near the corner of an upright box
  // A 2x2 box around (-10, 0): upright it covers "corner" only; turned 45 degrees
  // its tip reaches "tip" while its sides clear "corner".
  EXPECT_EQ(Names(physics().OverlapBox({-10, 0}, {2, 2}, 0)), Names_{"corner"});
  EXPECT_EQ(Names(physics().OverlapBox({-10, 0}, {2, 2}, 45)), Names_{"tip"});
}

TEST_F(Queries, RaysHitAlongTheirLengthOnly) {
  struct Case {
    Vec2 origin, dir;
    float dist;
    Names_ want;
  };
  // Hits are sorted as in the other queries, not by distance along the ray: big at x 5 precedes
  // square at x -1. The 3.9 ray ends at x = -1.1 and would hit if the direction's length of 2
  // stretched it; length 4 ends exactly on the edge at -1, which counts.
  const Case cases[] = {
      {{-5, 0}, {1, 0}, 20, {"disc", "big", "square"}},  // z, then newest
      {{-5, 0}, {2, 0}, 3.9f, {}},  // stops short of the square; direction length ignored
      {{-5, 0}, {1, 0}, 4, {"square"}},
      {{-5, 0}, {-1, 0}, 100, {}},
      {{0, 10}, {0, -1}, 7.5f, {"diamond"}},  // diamond tip at y = 4.414
      {{-1.3f, 3.5f}, {1, 1}, 10, {}},  // along the diamond's side, inside its bounds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.origin.x << "," << c.origin.y << " d=" << c.dist);
    EXPECT_EQ(Names(physics().RaycastAll(c.origin, c.dir, c.dist)), c.want);
  }
}

TEST(QueryOrder, NearerFirstThenNewestFirst) {
  test::Harness h;
  World& w = h.world();
  AddBox(w, "old", {0, 0, 0}, {1, 1});
  AddBox(w, "front", {0, 0, -2}, {1, 1});
  AddBox(w, "back", {0, 0, 3}, {1, 1});
  AddBox(w, "new", {0, 0, 0}, {1, 1});
  auto& pw = w.Service<PhysicsWorld>();
  const Names_ want{"front", "new", "old", "back"};
  EXPECT_EQ(Names(pw.OverlapPoint({0, 0})), want);
  EXPECT_EQ(Names(pw.OverlapCircle({0, 0}, 0.1f)), want);
  EXPECT_EQ(Names(pw.OverlapBox({0, 0}, {0.1f, 0.1f}, 30)), want);
  EXPECT_EQ(Names(pw.RaycastAll({0, -5}, {0, 1}, 10)), want);
  // The last argument is a z range, and -1..1 leaves out front at -2 and back at 3.
  EXPECT_EQ(Names(pw.OverlapPoint({0, 0}, kAllLayers, {-1, 1})), (Names_{"new", "old"}));
}

TEST(QueryFilter, LayerMasksAndLiveness) {
  test::Harness h;
  World& w = h.world();
  GameObject* a = AddBox(w, "a", {0, 0, 0}, {1, 1});
  GameObject* b = AddBox(w, "b", {0, 0, 0}, {1, 1});
  // The other object stays on layer 0, which is why the mask 1 << 0 finds it below.
  b->setLayer(5);
  auto& pw = w.Service<PhysicsWorld>();
  struct Mask {
    std::uint32_t mask;
    Names_ want;
  };
  for (const Mask& m : {Mask{kAllLayers, {"b", "a"}}, Mask{1u << 5, {"b"}}, Mask{1u << 0, {"a"}},
                        Mask{(1u << 3) | (1u << 31), {}}, Mask{0, {}}})
    EXPECT_EQ(Names(pw.OverlapPoint({0, 0}, m.mask)), m.want) << m.mask;

  struct Gone {
    const char* name;
    void (*remove)(World&, GameObject*);
    // True where the removal is checked after one more frame; in the other cases the collider must
    // be gone from queries straight away.
    bool frame;
  };
  const Gone gone[] = {
      {"disabled", [](World&, GameObject* g) { g->GetComponent<BoxCollider>()->setEnabled(false); }, false},
      {"inactive", [](World&, GameObject* g) { g->SetActive(false); }, false},
      {"destroy requested", [](World& wd, GameObject* g) { wd.Destroy(g->GetComponent<BoxCollider>()); }, false},
      {"destroyed", [](World& wd, GameObject* g) { wd.Destroy(g); }, true},
  };
  for (const Gone& g : gone) {
    SCOPED_TRACE(g.name);
    test::Harness h2;
    GameObject* keep = AddBox(h2.world(), "keep", {0, 0, 0}, {1, 1});
    // Made second at the same z, so it would be listed first if it were still found.
    GameObject* drop = AddBox(h2.world(), "drop", {0, 0, 0}, {1, 1});
    h2.Frame();
    g.remove(h2.world(), drop);
    if (g.frame) h2.Frame();
    EXPECT_EQ(Names(h2.world().Service<PhysicsWorld>().OverlapPoint({0, 0})), Names_{"keep"});
    (void)keep;
  }
  (void)a;
}

TEST(QueryFreshness, QueriesSeeTransformsMovedThisFrame) {
  test::Harness h;
  GameObject* parent = h.world().CreateObject("parent");
  GameObject* child = h.world().CreateObject("child", &parent->transform());
  child->transform().setLocalPosition({1, 0, 0});
  child->AddComponent<CircleCollider>(CircleColliderSettings{0.25f});
  h.Frame();
  auto& pw = h.world().Service<PhysicsWorld>();
  ASSERT_EQ(Names(pw.OverlapPoint({1, 0})), Names_{"child"});
  // Move and turn the parent without a frame in between.
  parent->transform().setPosition({5, 5, 0});
  // Turning by 90 degrees takes the child's local (1, 0) to (0, 1), so it lands at (5, 6); with
  // the move alone it would be at (6, 5).
  parent->transform().setRotationZ(90);
  EXPECT_EQ(Names(pw.OverlapPoint({1, 0})), Names_{});
  EXPECT_EQ(Names(pw.OverlapPoint({5, 6})), Names_{"child"});
}

}  // namespace
}  // namespace bs
