// The physics world of a World: runs Box2D in the Physics phase, tracks trigger
// overlaps and answers shape queries.
//
// Each physics frame: colliders and bodies take their objects' current world
// transforms, Box2D steps by the frame's game time, dynamic bodies (and
// kinematic ones with a velocity) write back, then sensor overlaps are measured
// against the previous frame and the enter and exit notices are queued and
// delivered (TriggerListener on both objects).
//
// Sensor overlaps are measured by exact shape tests on the current transforms,
// not by Box2D contacts: Box2D never pairs two non-dynamic bodies, yet our
// drag-and-drop pieces are plain colliders moved by their transforms. Any pair
// in which one collider is a sensor counts, whatever the body kinds; colliders
// of the same object never pair with each other. A collider that leaves the
// physics world (disabled, deactivated, destroyed) delivers its exits at once,
// while both colliders still exist.
//
// Queries compute shapes from the transforms as they are at the call, include
// sensors, skip disabled colliders and inactive objects, test exact shapes
// (edges count as inside), and return colliders ordered by world z ascending
// (nearest the camera first; it looks along +z), then newest first.
//
// Needs: Box2D 2.4. Limits: queries and trigger tracking test every collider
// (fine for the few hundred a screen holds); kinematic bodies are teleported to
// their transforms, so they push dynamic bodies only by overlap resolution.
#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

class b2World;

namespace bs {

/// Every layer (bit 1 << layer is a layer's bit).
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

/// World z interval a query accepts (both ends included).
struct DepthRange {
  float min = -std::numeric_limits<float>::infinity();
  float max = std::numeric_limits<float>::infinity();
};

/// Settings of the simulation.
struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;
};

class PhysicsWorld final : public Service {
 public:
  /// Creates the simulation and adds its Physics-phase system.
  explicit PhysicsWorld(World& world);
  /// Frees the simulation and unlinks every component still registered.
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Changes gravity and solver iterations.
  void Configure(const PhysicsSettings& s);
  /// Current settings.
  const PhysicsSettings& settings() const { return settings_; }

  /// Colliders containing `point`.
  std::vector<Collider*> OverlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers,
                                      DepthRange depth = {}) const;
  /// Colliders overlapping the circle.
  std::vector<Collider*> OverlapCircle(Vec2 center, float radius,
                                       std::uint32_t layerMask = kAllLayers,
                                       DepthRange depth = {}) const;
  /// Colliders overlapping a box of full size `size` rotated by `angleDeg`.
  std::vector<Collider*> OverlapBox(Vec2 center, Vec2 size, float angleDeg,
                                    std::uint32_t layerMask = kAllLayers,
                                    DepthRange depth = {}) const;
  /// Colliders touched by the segment from `origin` along `direction` for
  /// `distance`; a zero length (or zero direction) is a point query.
  std::vector<Collider*> RaycastAll(Vec2 origin, Vec2 direction,
                                    float distance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layerMask = kAllLayers,
                                    DepthRange depth = {}) const;

  /// One physics frame of `dt` game seconds (the Physics phase calls it).
  void Step(float dt);

  /// Number of sensor pairs overlapping now.
  std::size_t overlapCount() const { return pairs_.size(); }

 private:
  friend class Collider;
  friend class Body;
  struct PairState {
    Collider* a;
    Collider* b;
    bool announced = false;  // enter was delivered, so an exit is owed
  };
  struct Notice {
    Ref<Collider> a, b;
    std::pair<std::uint64_t, std::uint64_t> key;
    bool enter;
  };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;

  void Register(Collider* c);
  void Unregister(Collider* c, bool notify);
  void Register(Body* b);
  void Unregister(Body* b);

  void SyncToBox2D();
  void SyncBody(Body& b);
  void SyncCollider(Collider& c);
  void DropFixture(Collider& c);
  void WriteBack();
  void TrackTriggers();
  void Deliver(std::vector<Notice>& notices);
  static void Notify(Collider& self, Collider& other, bool enter);
  template <class Test>
  std::vector<Collider*> Collect(std::uint32_t mask, DepthRange depth, Test test) const;

  World& world_;
  PhysicsSettings settings_;
  std::unique_ptr<b2World> b2_;
  std::vector<Collider*> colliders_;
  std::vector<Body*> bodies_;
  std::map<PairKey, PairState> pairs_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace bs
