/*
 * Mirrors registered colliders and bodies into a Box2D world, then runs its own shape tests for
 * triggers and queries. A registered component starts without Box2D objects; the next Step creates
 * them in SyncToBox2D, runs the solver, copies results to the transforms in WriteBack and compares
 * sensor pairs in TrackTriggers, in that order because the later stages read what the earlier ones
 * wrote. Raw pointers tie the two sides together, so code that destroys a b2Body or b2Fixture must
 * also clear the pointers to it. pairs_ carries sensor overlaps from frame to frame, and Deliver
 * turns its changes into listener calls.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/box2d_include.h"
#include "engine/physics/shape_math.h"

namespace bs {
namespace {

// Box2D turns degenerate polygons into a 1x1 box, so keep its copy just above
// its minimum size (our own tests use the true size).
constexpr float kMinHalf = b2_linearSlop;

// Reads the transform at the call, so the result is stale once the object moves. Absolute scale
// keeps sizes positive on mirrored objects: half size {0.5, 1} under scale {-2, 3} gives a full
// size of {2, 6}.
shape::WorldShape ShapeOf(const Collider& c) {
  const LocalShape ls = c.localShape();
  const Transform& t = c.transform();
  const Vec2 center = t.localToWorld().Apply(ls.offset);
  const Vec3 sc = t.lossyScale();
  if (ls.circle) return shape::Circle(center, ls.radius * std::max(std::fabs(sc.x), std::fabs(sc.y)));
  return shape::Box(center, {2 * ls.halfSize.x * std::fabs(sc.x), 2 * ls.halfSize.y * std::fabs(sc.y)},
                    t.rotationZ() * kDegToRad);
}

// Dynamic leaves the switch for the shared return, so a value outside the enum also becomes a
// dynamic body.
b2BodyType ToB2(BodyKind k) {
  switch (k) {
    case BodyKind::Static: return b2_staticBody;
    case BodyKind::Kinematic: return b2_kinematicBody;
    case BodyKind::Dynamic: break;
  }
  return b2_dynamicBody;
}

// Teleports the body without giving it speed. Its contact list still names the neighbours from the
// last step, which is how bodies resting on the old place are found.
void PlaceBody(b2Body* body, const Transform& t) {
  const Vec3 p = t.position();
  body->SetTransform({p.x, p.y}, t.rotationZ() * kDegToRad);
  // Something moved under resting bodies: let them notice.
  body->SetAwake(true);
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), b2_(std::make_unique<b2World>(b2Vec2(settings_.gravity.x, settings_.gravity.y))) {
  // The system captures this, so it first checks the flag that the destructor turns off. Holding
  // it weakly keeps the check valid after alive_ itself is gone.
  std::weak_ptr<bool> alive = alive_;
  world_.AddSystem(Phase::Physics, SystemOrder::kBodies, [this, alive](World& w) {
    if (auto a = alive.lock(); a && *a) Step(w.time().deltaTime);
  });
}

PhysicsWorld::~PhysicsWorld() {
  *alive_ = false;
  // Components may outlive us during world teardown; cut their links first.
  for (Collider* c : colliders_) {
    // The bodies and fixtures die with b2_, so pointers kept past this point would dangle.
    c->registeredIn_ = nullptr;
    c->fixture_ = nullptr;
    c->ownBody_ = nullptr;
    c->attachedTo_ = nullptr;
  }
  for (Body* b : bodies_) {
    b->registeredIn_ = nullptr;
    b->body_ = nullptr;
  }
}

void PhysicsWorld::Configure(const PhysicsSettings& s) {
  settings_ = s;
  // Box2D keeps its own copy of gravity, while the iteration counts are read from settings_ at
  // each step.
  b2_->SetGravity({s.gravity.x, s.gravity.y});
}

// ---- membership ----

void PhysicsWorld::Register(Collider* c) {
  if (c->registeredIn_ == this) return;
  c->registeredIn_ = this;
  // No Box2D object is made here. These two flags make the next SyncCollider place and build
  // everything afresh.
  c->synced_ = false;
  c->shapeDirty_ = true;
  colliders_.push_back(c);
}

// Removes the collider from the pairs, Box2D and the list before telling anyone. Listeners run
// from Deliver on the last line and may call back into this class, so its state must be consistent
// by then.
void PhysicsWorld::Unregister(Collider* c, bool notify) {
  if (c->registeredIn_ != this) return;
  std::vector<Notice> exits;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.a == c || it->second.b == c) {
      // An exit is owed only where the enter was announced; other pairs are dropped silently.
      if (notify && it->second.announced)
        exits.push_back({it->second.a, it->second.b, it->first, false});
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  DropFixture(*c);
  if (c->ownBody_) b2_->DestroyBody(c->ownBody_);
  c->ownBody_ = nullptr;
  c->registeredIn_ = nullptr;
  c->synced_ = false;
  std::erase(colliders_, c);
  Deliver(exits);
}

void PhysicsWorld::Register(Body* b) {
  if (b->registeredIn_ == this) return;
  b->registeredIn_ = this;
  b->synced_ = false;
  b->dirty_ = true;
  bodies_.push_back(b);
}

void PhysicsWorld::Unregister(Body* b) {
  if (b->registeredIn_ != this) return;
  if (b->body_) {
    // Keeps the current speed in the component, so a body registered again starts with it when
    // SyncBody fills the new definition.
    b->velocity_ = {b->body_->GetLinearVelocity().x, b->body_->GetLinearVelocity().y};
    // Destroying the body takes its fixtures; the colliders rebuild as static ones.
    for (Collider* c : colliders_)
      if (c->attachedTo_ == b) {
        c->fixture_ = nullptr;
        c->attachedTo_ = nullptr;
      }
    b2_->DestroyBody(b->body_);
  }
  b->body_ = nullptr;
  b->registeredIn_ = nullptr;
  std::erase(bodies_, b);
}

// ---- stepping ----

void PhysicsWorld::Step(float dt) {
  SyncToBox2D();
  // With no Body there is nothing for the solver to move, and a zero dt must not advance it.
  // Triggers are still tracked in both cases.
  if (dt > 0 && !bodies_.empty())
    b2_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
  WriteBack();
  TrackTriggers();
}

void PhysicsWorld::SyncToBox2D() {
  // Bodies go first because SyncCollider attaches a fixture only to a Body whose b2Body already
  // exists.
  for (Body* b : bodies_) SyncBody(*b);
  for (Collider* c : colliders_) SyncCollider(*c);
}

void PhysicsWorld::SyncBody(Body& b) {
  const Transform& t = b.transform();
  if (!b.body_) {
    b2BodyDef def;
    def.type = ToB2(b.settings_.kind);
    const Vec3 p = t.position();
    def.position.Set(p.x, p.y);
    def.angle = t.rotationZ() * kDegToRad;
    def.gravityScale = b.settings_.gravityScale;
    def.fixedRotation = b.settings_.fixedRotation;
    def.linearVelocity.Set(b.velocity_.x, b.velocity_.y);
    b.body_ = b2_->CreateBody(&def);
    // The definition carried every setting and the velocity, so nothing is left pending.
    b.dirty_ = b.velocityDirty_ = false;
    b.synced_ = true;
    b.syncedVersion_ = t.version();
    return;
  }
  if (b.dirty_) {
    b.body_->SetType(ToB2(b.settings_.kind));
    b.body_->SetGravityScale(b.settings_.gravityScale);
    b.body_->SetFixedRotation(b.settings_.fixedRotation);
    b.body_->SetAwake(true);
    b.dirty_ = false;
  }
  // WriteBack stores the version it produces, so a difference here means something else changed
  // the transform and the body has to follow.
  if (!b.synced_ || t.version() != b.syncedVersion_) {
    PlaceBody(b.body_, t);
    b.synced_ = true;
    b.syncedVersion_ = t.version();
  }
  // Must come after SetType: Box2D ignores a velocity given to a static body, so a body turned
  // dynamic and given a speed in the same frame would lose it.
  if (b.velocityDirty_) {
    b.body_->SetLinearVelocity({b.velocity_.x, b.velocity_.y});
    b.body_->SetAwake(true);
    b.velocityDirty_ = false;
  }
}

void PhysicsWorld::DropFixture(Collider& c) {
  if (!c.fixture_) return;
  c.fixture_->GetBody()->DestroyFixture(c.fixture_);
  c.fixture_ = nullptr;
  c.attachedTo_ = nullptr;
}

void PhysicsWorld::SyncCollider(Collider& c) {
  // Stays null when the object has no Body or one that is not registered here; the collider then
  // gets its own static body.
  Body* want = nullptr;
  if (Body* b = c.GetComponent<Body>(); b && b->registeredIn_ == this && b->body_) want = b;
  const Transform& t = c.transform();
  const Vec3 ls = t.lossyScale();
  const Vec2 scale{std::fabs(ls.x), std::fabs(ls.y)};

  // A fixture has its size baked in, so a change of scale, shape or host means a rebuild. A plain
  // move or turn only needs the body placed again.
  if (c.fixture_ && (c.attachedTo_ != want || c.shapeDirty_ || !(scale == c.syncedScale_)))
    DropFixture(c);
  if (want && c.ownBody_) {
    // The fixture goes before its body, otherwise fixture_ would point to memory that DestroyBody
    // has freed.
    DropFixture(c);
    b2_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  if (!want) {
    if (!c.ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      c.ownBody_ = b2_->CreateBody(&def);
      c.synced_ = false;
    }
    if (!c.synced_ || t.version() != c.syncedVersion_) {
      PlaceBody(c.ownBody_, t);
      c.synced_ = true;
      c.syncedVersion_ = t.version();
    }
  }
  if (c.fixture_) return;

  const LocalShape shp = c.localShape();
  const b2Vec2 center{shp.offset.x * scale.x, shp.offset.y * scale.y};
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef def;
  if (shp.circle) {
    circle.m_p = center;
    // A radius of 0.5 under scale {2, 3} becomes 1.5, the same rule as in ShapeOf.
    circle.m_radius = std::max(shp.radius * std::max(scale.x, scale.y), kMinHalf);
    def.shape = &circle;
  } else {
    box.SetAsBox(std::max(shp.halfSize.x * scale.x, kMinHalf),
                 std::max(shp.halfSize.y * scale.y, kMinHalf), center, 0);
    def.shape = &box;
  }
  def.isSensor = c.isSensor_;
  def.density = 1;
  def.friction = 0.4f;
  b2Body* host = want ? want->body_ : c.ownBody_;
  c.fixture_ = host->CreateFixture(&def);
  c.attachedTo_ = want;
  c.shapeDirty_ = false;
  c.syncedScale_ = scale;
}

void PhysicsWorld::WriteBack() {
  for (Body* b : bodies_) {
    // A body asked to go no longer moves its object, like colliders asked to
    // go are no longer hit.
    if (!b->body_ || !b->IsAlive() || !b->body_->IsAwake()) continue;
    if (b->settings_.kind == BodyKind::Static) continue;
    // A kinematic body moves on its own only when given a velocity; otherwise
    // its transform leads and writing back would only churn versions.
    if (b->settings_.kind == BodyKind::Kinematic && b->body_->GetLinearVelocity().LengthSquared() == 0 &&
        b->body_->GetAngularVelocity() == 0)
      continue;
    Transform& t = b->transform();
    const b2Vec2 p = b->body_->GetPosition();
    // The simulation is flat, so the object keeps its own z, which queries use for depth.
    t.setPosition({p.x, p.y, t.position().z});
    if (!b->settings_.fixedRotation) t.setRotationZ(b->body_->GetAngle() / kDegToRad);
    // Marks this write as known. Otherwise SyncBody would see a new version next frame, place the
    // body again and wake it, and it could never fall asleep.
    b->syncedVersion_ = t.version();
  }
}

// ---- triggers ----

void PhysicsWorld::TrackTriggers() {
  struct Entry {
    Collider* c;
    shape::WorldShape s;
  };
  std::vector<Entry> all;
  all.reserve(colliders_.size());
  bool anySensor = false;
  for (Collider* c : colliders_) {
    // A collider asked to go may still be registered; leaving it out here ends its pairs in this
    // frame.
    if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
    all.push_back({c, ShapeOf(*c)});
    anySensor = anySensor || c->isSensor();
  }
  std::map<PairKey, std::pair<Collider*, Collider*>> now;
  if (anySensor) {
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (!all[i].c->isSensor()) continue;
      for (std::size_t j = 0; j < all.size(); ++j) {
        // With sensors at 0 and 2 and a solid at 1, i = 0 tests 1 and 2, and i = 2 tests only 1,
        // so no pair is measured twice.
        if (j == i || (j < i && all[j].c->isSensor())) continue;  // sensor pairs once
        Collider* a = all[i].c;
        Collider* b = all[j].c;
        if (&a->gameObject() == &b->gameObject()) continue;
        if (!shape::Overlap(all[i].s, all[j].s)) continue;
        // The smaller serial goes first, so 7 meeting 3 gives key {3, 7} whichever was found
        // first, and next frame's lookup matches.
        if (a->serial() > b->serial()) std::swap(a, b);
        now.emplace(PairKey{a->serial(), b->serial()}, std::pair{a, b});
      }
    }
  }
  std::vector<Notice> notices;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (now.count(it->first)) { ++it; continue; }
    if (it->second.announced) notices.push_back({it->second.a, it->second.b, it->first, false});
    it = pairs_.erase(it);
  }
  // New pairs are stored unannounced before any listener runs. If an earlier listener removes one
  // of the colliders, Unregister erases the pair and sends neither enter nor exit for it.
  for (auto& [key, ab] : now) {
    if (pairs_.count(key)) continue;
    pairs_.emplace(key, PairState{ab.first, ab.second, false});
    notices.push_back({ab.first, ab.second, key, true});
  }
  // Comes last, when no loop over colliders_ or pairs_ is running, because listeners may register
  // and unregister components.
  Deliver(notices);
}

void PhysicsWorld::Deliver(std::vector<Notice>& notices) {
  for (Notice& n : notices) {
    Collider* a = n.a.get();
    Collider* b = n.b.get();
    if (!a || !b) continue;
    if (n.enter) {
      // A listener earlier in this batch may have ended the pair already.
      auto it = pairs_.find(n.key);
      if (it == pairs_.end() || it->second.announced) continue;
      // Set before the calls, so a collider that leaves inside OnTriggerEnter still has its exit
      // sent.
      it->second.announced = true;
    }
    Notify(*a, *b, n.enter);
    // Both ends are checked again because the first Notify may have destroyed either.
    if (n.b.get() && n.a.get()) Notify(*b, *a, n.enter);
  }
}

void PhysicsWorld::Notify(Collider& self, Collider& other, bool enter) {
  // Collect first: a listener may add or destroy components.
  std::vector<std::pair<Ref<Component>, TriggerListener*>> listeners;
  for (auto& comp : self.gameObject().components())
    if (comp->IsAlive())
      if (auto* l = dynamic_cast<TriggerListener*>(comp.get())) listeners.emplace_back(comp.get(), l);
  Ref<Collider> otherRef(&other);
  for (auto& [ref, l] : listeners) {
    // Checked before each call, since the previous listener may have removed this component or the
    // other collider.
    if (!ref || !ref->IsAlive() || !otherRef) continue;
    if (enter)
      l->OnTriggerEnter(other);
    else
      l->OnTriggerExit(other);
  }
}

// ---- queries ----

template <class Test>
std::vector<Collider*> PhysicsWorld::Collect(std::uint32_t mask, DepthRange depth, Test test) const {
  struct Hit {
    Collider* c;
    float z;
  };
  std::vector<Hit> hits;
  for (Collider* c : colliders_) {
    if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
    const int layer = c->gameObject().layer();
    // Layers outside 0 to 31 have no bit in the mask and never match; layer 3 needs bit 8.
    if (layer < 0 || layer > 31 || !(mask & (1u << layer))) continue;
    const float z = c->transform().position().z;
    if (z < depth.min || z > depth.max) continue;
    if (test(ShapeOf(*c))) hits.push_back({c, z});
  }
  // Serials are unique, so colliders at equal z still come out in a fixed order.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.z != b.z) return a.z < b.z;
    return a.c->serial() > b.c->serial();
  });
  std::vector<Collider*> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.c);
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vec2 point, std::uint32_t layerMask,
                                                  DepthRange depth) const {
  return Collect(layerMask, depth, [&](const shape::WorldShape& s) { return shape::Contains(s, point); });
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask,
                                                   DepthRange depth) const {
  const shape::WorldShape q = shape::Circle(center, radius);
  return Collect(layerMask, depth, [&](const shape::WorldShape& s) { return shape::Overlap(q, s); });
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDeg,
                                                std::uint32_t layerMask, DepthRange depth) const {
  const shape::WorldShape q = shape::Box(center, size, angleDeg * kDegToRad);
  return Collect(layerMask, depth, [&](const shape::WorldShape& s) { return shape::Overlap(q, s); });
}

std::vector<Collider*> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                std::uint32_t layerMask, DepthRange depth) const {
  const float len = direction.Length();
  // Written as a negated comparison so that a NaN distance also becomes a point query.
  if (len == 0 || !(distance > 0)) return OverlapPoint(origin, layerMask, depth);
  // RayHits needs a unit direction, so distance is in world units: {3, 4} with distance 10 becomes
  // {0.6, 0.8} and reaches {6, 8} from the origin.
  const Vec2 dir = direction / len;
  return Collect(layerMask, depth,
                 [&](const shape::WorldShape& s) { return shape::RayHits(s, origin, dir, distance); });
}

}  // namespace bs
