/*
 * Enters colliders and bodies into the world's PhysicsWorld service while they are enabled, and
 * takes them out when they are disabled or destroyed. Both keep registeredIn_, the service they
 * must leave, and the destructors check it once more. Each collider reduces its settings to a
 * LocalShape, which also feeds the state dump. RegisterPhysicsComponents lists the three component
 * types and their editable fields in the registry.
 */
#include "engine/physics/collider.h"

#include <atomic>

#include <nlohmann/json.hpp>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/box2d_include.h"
#include "engine/physics/physics_world.h"

namespace bs {
namespace {
// Starts at 1, so the first collider gets serial 1 and 0 is not handed out; being atomic, it gives
// distinct numbers even to colliders built on different threads.
std::atomic<std::uint64_t> gNextSerial{1};

const char* KindName(BodyKind k) {
  switch (k) {
    case BodyKind::Static: return "static";
    case BodyKind::Kinematic: return "kinematic";
    case BodyKind::Dynamic: break;
  }
  // Dynamic lands here, as would a value outside the enum, so a string is returned on every path.
  return "dynamic";
}
}  // namespace

// ---- Collider ----

Collider::Collider() : serial_(gNextSerial++) {}

Collider::~Collider() {
  // Safety net for teardown paths that skip the hooks: never leave a dangling
  // pointer behind, but do not call listeners with a half-destroyed object.
  if (registeredIn_) registeredIn_->Unregister(this, false);
}

void Collider::OnEnable() { world().Service<PhysicsWorld>().Register(this); }
void Collider::OnDisable() { Leave(); }
void Collider::OnDestroy() { Leave(); }

// Does nothing for a collider that is not registered. Passes true, unlike the destructor, because
// the object is still whole when the hooks run and listeners may be called.
void Collider::Leave() {
  if (registeredIn_) registeredIn_->Unregister(this, true);
}

void Collider::DescribeState(nlohmann::json& out) const {
  // Boxes are reported at full size, undoing the halving in BoxCollider::localShape: a size of 3
  // by 1 is held as 1.5 by 0.5 and written as 3 by 1.
  const LocalShape s = localShape();
  if (s.circle)
    out["radius"] = s.radius;
  else
    out["size"] = {s.halfSize.x * 2, s.halfSize.y * 2};
  out["offset"] = {offset_.x, offset_.y};
  out["isSensor"] = isSensor_;
}

BoxCollider::BoxCollider(const BoxColliderSettings& s) : size_(s.size) {
  setOffset(s.offset);
  setSensor(s.isSensor);
}

LocalShape BoxCollider::localShape() const {
  LocalShape s;
  s.halfSize = size_ / 2;
  s.offset = offset();
  return s;
}

CircleCollider::CircleCollider(const CircleColliderSettings& s) : radius_(s.radius) {
  setOffset(s.offset);
  setSensor(s.isSensor);
}

LocalShape CircleCollider::localShape() const {
  LocalShape s;
  s.circle = true;
  s.radius = radius_;
  s.offset = offset();
  return s;
}

// ---- Body ----

Body::~Body() {
  if (registeredIn_) registeredIn_->Unregister(this);
}

void Body::OnEnable() { world().Service<PhysicsWorld>().Register(this); }
void Body::OnDisable() { Leave(); }
void Body::OnDestroy() { Leave(); }

void Body::Leave() {
  if (registeredIn_) registeredIn_->Unregister(this);
}

// Once body_ exists its simulated velocity wins over the stored one, so a value just passed to
// setVelocity does not show here until it has been applied to body_.
Vec2 Body::velocity() const {
  if (body_) return {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
  return velocity_;
}

void Body::setVelocity(Vec2 v) {
  velocity_ = v;
  velocityDirty_ = true;
}

void Body::DescribeState(nlohmann::json& out) const {
  out["kind"] = KindName(settings_.kind);
  const Vec2 v = velocity();
  out["velocity"] = {v.x, v.y};
}

// ---- registration ----

namespace {
FieldList ColliderFields() {
  // "isTrigger" is the older name of "isSensor".
  return Fields<Collider>()
      .Vector2("offset", Prop(&Collider::offset, &Collider::setOffset))
      .Bool("isTrigger", Prop(&Collider::isSensor, &Collider::setSensor))
      .Bool("isSensor", Prop(&Collider::isSensor, &Collider::setSensor));
}

// The end pointer in RegisterPhysicsComponents is written as kBodyKinds + 3, so a new kind needs
// that count raised, and a case in KindName.
constexpr const char* kBodyKinds[] = {"static", "kinematic", "dynamic"};
}  // namespace

void RegisterPhysicsComponents() {
  auto& reg = ComponentRegistry::Get();
  reg.Register<BoxCollider>(Fields<BoxCollider>()
                                .Vector2("size", Prop(&BoxCollider::size, &BoxCollider::setSize))
                                .Include(ColliderFields()));
  reg.Register<CircleCollider>(
      Fields<CircleCollider>()
          .Number("radius", Prop(&CircleCollider::radius, &CircleCollider::setRadius), NumberRange::AtLeast(0))
          .Include(ColliderFields()));
  reg.Register<Body>(Fields<Body>()
                         .Enum("kind", Prop(&Body::kind, &Body::setKind), {kBodyKinds, kBodyKinds + 3})
                         .Number("gravityScale", Prop(&Body::gravityScale, &Body::setGravityScale))
                         .Bool("fixedRotation", Prop(&Body::fixedRotation, &Body::setFixedRotation)));
}

}  // namespace bs
