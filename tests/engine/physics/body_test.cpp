/*
 * Runs the physics on a stepped harness world and checks object positions against simple sums of
 * box sizes. Colliders without a body are static; adding a body makes the object move, and
 * removing it makes the object static again. Data goes both ways: the simulation writes positions
 * to the transforms, and changes made to a transform by hand, in place or scale, must reach the
 * simulated shapes.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

TEST(Physics, DynamicBodyFallsAndRestsOnAStaticCollider) {
  test::Harness h;
  GameObject* ground = h.world().CreateObject("ground");
  ground->AddComponent<BoxCollider>(BoxColliderSettings{{10, 1}});  // top at y = 0.5
  GameObject* crate = h.world().CreateObject("crate");
  crate->transform().setPosition({0, 3, 2});
  crate->AddComponent<Body>();
  crate->AddComponent<BoxCollider>(BoxColliderSettings{{1, 1}});
  h.Run(0.3);
  EXPECT_LT(crate->transform().position().y, 3.f);
  h.Run(3);
  // The ground's top at 0.5 plus half of the crate's height, 0.5, puts its centre at 1.0.
  EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(crate->transform().position().z, 2.f);  // depth is ours, not the simulation's
  // The static ground follows its object: pull it away and the crate falls again.
  ground->transform().setPosition({0, -5, 0});
  h.Run(0.5);
  EXPECT_LT(crate->transform().position().y, 0.f);
}

TEST(Physics, BodiesCanComeAndGoUnderTheirColliders) {
  test::Harness h;
  GameObject* crate = h.world().CreateObject("crate");
  crate->transform().setPosition({0, 3, 0});
  crate->AddComponent<BoxCollider>(BoxColliderSettings{{1, 1}});
  h.Run(0.5);
  EXPECT_FLOAT_EQ(crate->transform().position().y, 3.f);  // a plain collider is static

  Body* body = crate->AddComponent<Body>();
  h.Run(0.5);
  const float fallen = crate->transform().position().y;
  EXPECT_LT(fallen, 2.f);

  h.world().Destroy(body);
  h.Run(0.5);
  EXPECT_FLOAT_EQ(crate->transform().position().y, fallen);  // static again, where it stopped
  // Exactly one hit: the shape that belonged to the body is gone, and a static one stands where
  // the crate stopped.
  EXPECT_EQ(h.world().Service<PhysicsWorld>().OverlapPoint({0, fallen}).size(), 1u);
}

TEST(Physics, ScaleChangesReachTheSimulatedShape) {
  test::Harness h;
  GameObject* ground = h.world().CreateObject("ground");
  ground->AddComponent<BoxCollider>(BoxColliderSettings{{10, 1}});
  GameObject* crate = h.world().CreateObject("crate");
  crate->transform().setPosition({0, 2, 0});
  crate->AddComponent<Body>(BodySettings{BodyKind::Dynamic, 1, true});
  crate->AddComponent<BoxCollider>(BoxColliderSettings{{1, 1}});
  h.Run(2);
  ASSERT_NEAR(crate->transform().position().y, 1.0f, 0.05f);
  ground->transform().setLocalScale({1, 3, 1});  // top now at 1.5
  h.Run(2);
  // The ground's height of 1 scaled by 3 puts its top at 1.5, and half a crate more gives 2.0.
  EXPECT_NEAR(crate->transform().position().y, 2.0f, 0.05f);
}

TEST(Physics, KinematicBodyMovesByVelocityOrByItsTransform) {
  test::Harness h;
  GameObject* lift = h.world().CreateObject("lift");
  Body* body = lift->AddComponent<Body>(BodySettings{BodyKind::Kinematic});
  lift->AddComponent<BoxCollider>();
  body->setVelocity({0, 2});
  h.Run(1);
  EXPECT_NEAR(lift->transform().position().y, 2.f, 0.05f);  // no gravity on kinematic bodies
  // With the velocity at zero, the position set by hand is the only thing that moves the lift, so
  // it must stay at exactly (4, 0).
  body->setVelocity({0, 0});
  lift->transform().setPosition({4, 0, 0});
  h.Run(0.5);
  EXPECT_FLOAT_EQ(lift->transform().position().x, 4.f);
  EXPECT_FLOAT_EQ(lift->transform().position().y, 0.f);
}

}  // namespace
}  // namespace bs
