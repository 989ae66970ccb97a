// Physics components: box and circle colliders, the Body that lets the
// simulation move an object, and the listener interface for trigger crossings.
//
// Colliders follow their object's world transform every frame (position,
// rotation z, lossy scale applied to the shape sizes). A collider joins the
// Body on its own object; without one it is a static collider that still
// follows its object when the object is moved.
//
// Trigger notices go to every live component of both objects that implements
// TriggerListener (enabled or not, so an object being deactivated still hears
// its own exits). See physics_world.h for when they are delivered.
//
// Needs: a World; components register with its PhysicsWorld service while
// enabled and active. Limits: colliders on children of a Body do not join it
// (they are separate static colliders); a skewed object (non-uniform scale under
// a rotated parent) gets an unskewed shape.
#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"

class b2Body;
class b2Fixture;

namespace bs {

class PhysicsWorld;
class Collider;

/// Implemented by components that want to hear when colliders of their object
/// start or stop overlapping another collider (one of the two a sensor).
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  /// `other` began to overlap a collider of this object.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  /// `other` stopped overlapping; it may be on its way to destruction, so do
  /// not keep it.
  virtual void OnTriggerExit(Collider& other) { (void)other; }
};

/// Shape of a collider in its object's local space (before scale).
struct LocalShape {
  bool circle = false;
  Vec2 halfSize{};   ///< box only
  float radius = 0;  ///< circle only
  Vec2 offset{};
};

/// Base of the collider components.
class Collider : public Component {
 public:
  /// Takes the next creation number.
  Collider();
  /// Leaves the physics world without notices if the hooks did not run.
  ~Collider() override;

  /// Centre of the shape in the object's local space.
  Vec2 offset() const { return offset_; }
  /// Moves the shape's centre in local space.
  void setOffset(Vec2 o) { offset_ = o; shapeDirty_ = true; }
  /// Sensors report overlaps and never push anything.
  bool isSensor() const { return isSensor_; }
  /// Makes the collider a sensor (trigger) or a solid one.
  void setSensor(bool s) { isSensor_ = s; shapeDirty_ = true; }
  /// Creation order, unique in the process; a later collider has a larger one.
  std::uint64_t serial() const { return serial_; }
  /// Whether the collider takes part in physics and queries now.
  bool inPhysics() const { return registeredIn_ != nullptr; }
  /// The shape as the physics world reads it.
  virtual LocalShape localShape() const = 0;

  /// Adds the shape to the state dump.
  void DescribeState(nlohmann::json& out) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void MarkShapeDirty() { shapeDirty_ = true; }

 private:
  friend class PhysicsWorld;
  void Leave();
  Vec2 offset_{};
  bool isSensor_ = false;
  std::uint64_t serial_;
  PhysicsWorld* registeredIn_ = nullptr;
  // Box2D side, owned by PhysicsWorld
  b2Body* ownBody_ = nullptr;   // static body when the object has no Body
  b2Fixture* fixture_ = nullptr;
  class Body* attachedTo_ = nullptr;
  bool shapeDirty_ = true;
  bool synced_ = false;
  unsigned syncedVersion_ = 0;
  Vec2 syncedScale_{};
};

/// Settings of a box collider.
struct BoxColliderSettings {
  Vec2 size{1, 1};
  Vec2 offset{};
  bool isSensor = false;
};

/// Rectangle collider centred on offset.
class BoxCollider final : public Collider {
  BS_COMPONENT(BoxCollider)
 public:
  /// A 1x1 solid box.
  BoxCollider() : BoxCollider(BoxColliderSettings{}) {}
  /// A box from settings.
  explicit BoxCollider(const BoxColliderSettings& s);
  /// Full width and height in local units.
  Vec2 size() const { return size_; }
  /// Changes the width and height.
  void setSize(Vec2 s) { size_ = s; MarkShapeDirty(); }
  /// Box shape for the physics world.
  LocalShape localShape() const override;

 private:
  Vec2 size_;
};

/// Settings of a circle collider.
struct CircleColliderSettings {
  float radius = 0.5f;
  Vec2 offset{};
  bool isSensor = false;
};

/// Circle collider centred on offset.
class CircleCollider final : public Collider {
  BS_COMPONENT(CircleCollider)
 public:
  /// A solid circle of radius 0.5.
  CircleCollider() : CircleCollider(CircleColliderSettings{}) {}
  /// A circle from settings.
  explicit CircleCollider(const CircleColliderSettings& s);
  /// Radius in local units (scaled by the larger of the object's x and y scale).
  float radius() const { return radius_; }
  /// Changes the radius.
  void setRadius(float r) { radius_ = r; MarkShapeDirty(); }
  /// Circle shape for the physics world.
  LocalShape localShape() const override;

 private:
  float radius_;
};

enum class BodyKind { Static, Kinematic, Dynamic };

/// Settings of a body.
struct BodySettings {
  BodyKind kind = BodyKind::Dynamic;
  float gravityScale = 1;
  bool fixedRotation = false;
};

/// Makes the colliders of its object one simulated body. Static and kinematic
/// bodies follow the object's transform; dynamic ones are moved by the
/// simulation and write their position and rotation back after each step (as
/// do kinematic bodies given a velocity).
class Body final : public Component {
  BS_COMPONENT(Body)
 public:
  /// A dynamic body with normal gravity.
  Body() = default;
  /// A body from settings.
  explicit Body(const BodySettings& s) : settings_(s) {}
  /// Leaves the physics world if the hooks did not run.
  ~Body() override;

  /// Static, kinematic or dynamic.
  BodyKind kind() const { return settings_.kind; }
  /// Changes the kind (takes effect at the next physics step).
  void setKind(BodyKind k) { settings_.kind = k; dirty_ = true; }
  /// How strongly gravity pulls a dynamic body.
  float gravityScale() const { return settings_.gravityScale; }
  /// Changes the gravity factor.
  void setGravityScale(float g) { settings_.gravityScale = g; dirty_ = true; }
  bool fixedRotation() const { return settings_.fixedRotation; }
  /// Keeps the body from turning (takes effect at the next physics step).
  void setFixedRotation(bool f) { settings_.fixedRotation = f; dirty_ = true; }
  /// Linear velocity in world units per second.
  Vec2 velocity() const;
  /// Sets the linear velocity (dynamic and kinematic bodies).
  void setVelocity(Vec2 v);

  /// Adds kind and velocity to the state dump.
  void DescribeState(nlohmann::json& out) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void Leave();
  BodySettings settings_;
  Vec2 velocity_{};
  bool velocityDirty_ = false;
  bool dirty_ = true;
  PhysicsWorld* registeredIn_ = nullptr;
  b2Body* body_ = nullptr;
  bool synced_ = false;
  unsigned syncedVersion_ = 0;
};

/// Registers Body, BoxCollider and CircleCollider with their template readers.
void RegisterPhysicsComponents();

}  // namespace bs
