// ParticleEmitter: emission counts, bursts per loop, lifetimes, caps,
// simulation space, auto-destroy and seeded replay.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/anim_components.h"
#include "engine/anim/particles.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/render/renderer.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

using nlohmann::json;

// Builds emitters from JSON, the way templates do, so settings parsing is exercised along with the
// simulation. Component types must be registered before Make can instantiate them by name.
class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderComponents();
    RegisterAnimComponents();
  }
  // Takes the settings by value because it adds the type key to its own copy; a caller can pass
  // the same JSON again. The returned pointer belongs to the world and dies with its object.
  ParticleEmitter* Make(json settings) {
    settings["type"] = "ParticleEmitter";
    // json::array is spelled out because plain braces round a single json value do not reliably
    // wrap it in a list.
    json node = {{"name", "fx"}, {"components", json::array({settings})}};
    GameObject* go = InstantiateJson(h.world(), node, nullptr, "test");
    EXPECT_TRUE(go);
    return go ? go->GetComponent<ParticleEmitter>() : nullptr;
  }
  test::Harness h;
};

TEST_F(ParticlesTest, RateTimesTimeEmitsThatMany) {
  struct Row { float rate, delay; double seconds; };
  const Row rows[] = {{10, 0, 2}, {30, 0, 1}, {45.5f, 0.5f, 1.5}, {7, 1, 0.5}};
  for (const Row& r : rows) {
    auto* e = Make({{"rate", r.rate}, {"startDelay", r.delay}, {"duration", 10},
                    {"lifetime", 100}, {"maxParticles", 10000}});
    h.Run(r.seconds);
    // The delay comes off the running time and is clamped at zero. For 45.5 per second with a 0.5
    // s delay over 1.5 s, 45.5 are expected, so the tolerance of 1 admits 45 or 46. In the last
    // row the delay outlasts the run, giving 0.
    const double expected = r.rate * std::max(0.0, r.seconds - r.delay);
    EXPECT_NEAR(static_cast<double>(e->emittedTotal()), expected, 1.0) << "rate " << r.rate;
    // Lifetime 100 and the large cap mean nothing dies or is refused, so live and emitted counts
    // must agree.
    EXPECT_EQ(e->particleCount(), static_cast<int>(e->emittedTotal()));
    h.world().DestroyImmediate(&e->gameObject());
  }
}

TEST_F(ParticlesTest, BurstsFireOncePerLoop) {
  struct Row { bool looping; double seconds; int expected; };
  // bursts of 5 at 0 and 3 at 0.5 in a 1 s cycle
  const Row rows[] = {{true, 2.25, 5 + 3 + 5 + 3 + 5}, {false, 2.25, 8}, {true, 0.25, 5}};
  for (const Row& r : rows) {
    // Shows both accepted burst forms: a [time, count] pair and an object with named fields.
    // Looping for 2.25 s fires at 0, 0.5, 1, 1.5 and 2, which makes 21; without looping the total
    // stops at 8.
    auto* e = Make({{"rate", 0}, {"duration", 1}, {"looping", r.looping}, {"lifetime", 100},
                    {"bursts", json::array({json::array({0, 5}), {{"time", 0.5}, {"count", 3}}})}});
    h.Run(r.seconds);
    EXPECT_EQ(static_cast<int>(e->emittedTotal()), r.expected) << "looping " << r.looping;
    h.world().DestroyImmediate(&e->gameObject());
  }
}

TEST_F(ParticlesTest, ParticlesDieAtTheirLifetime) {
  auto* e = Make({{"rate", 0}, {"duration", 0.1}, {"looping", false}, {"lifetime", {0.5, 1.0}},
                  {"bursts", json::array({json::array({0, 10})})}});
  // 0.45 s is just short of the shortest possible life, so all ten must still be there.
  h.Run(0.45);
  EXPECT_EQ(e->particleCount(), 10);
  for (const auto& p : e->particles()) {
    EXPECT_GE(p.life, 0.5f);
    EXPECT_LE(p.life, 1.0f);
  }
  h.Run(0.3);  // 0.75 s: only those with longer lives remain
  for (const auto& p : e->particles()) EXPECT_GT(p.life, p.age);
  EXPECT_TRUE(e->isAlive());
  // At 1.05 s the longest possible life has passed, and the 0.1 s cycle does not repeat, so the
  // effect counts as finished.
  h.Run(0.3);
  EXPECT_EQ(e->particleCount(), 0);
  EXPECT_FALSE(e->isAlive());
}

TEST_F(ParticlesTest, AutoDestroyRemovesTheObjectOnlyWhenTheEffectIsDone) {
  struct Row { bool looping, autoDestroy, stopAt1s; bool goneAt2s; };
  const Row rows[] = {
      {false, true, false, true},
      {false, false, false, false},
      {true, true, false, false},
      {true, true, true, true},  // a looping effect ends once stopped and empty
  };
  for (const Row& r : rows) {
    auto* e = Make({{"rate", 0}, {"duration", 0.5}, {"looping", r.looping}, {"lifetime", 0.3},
                    {"autoDestroy", r.autoDestroy}, {"bursts", json::array({json::array({0, 3})})}});
    // The reference turns false once the object is destroyed, while e is a raw pointer that would
    // dangle. Test go before touching e.
    Ref<GameObject> go(&e->gameObject());
    // At 0.4 s the particles, which live 0.3 s, are gone but the 0.5 s cycle is not over. Having
    // no particles must not be enough to trigger destruction.
    h.Run(0.4);
    ASSERT_TRUE(go) << "still emitting at 0.4 s";
    h.Run(0.6);
    if (r.stopAt1s) {
      ASSERT_TRUE(go);
      e->Stop();
    }
    h.Run(1.0);
    EXPECT_EQ(!go, r.goneAt2s) << "looping " << r.looping << " auto " << r.autoDestroy;
    if (go) h.world().DestroyImmediate(go.get());
  }
}

TEST_F(ParticlesTest, MaxParticlesCapsLiveParticles) {
  auto* e = Make({{"rate", 1000}, {"maxParticles", 50}, {"lifetime", 0.5},
                  {"bursts", json::array({json::array({0, 80})})}});
  // The burst of 80 meets a cap of 50. Refused particles are not counted as emitted, hence a total
  // of exactly 50.
  h.Run(0.3);
  EXPECT_EQ(e->particleCount(), 50);
  EXPECT_EQ(e->emittedTotal(), 50u);
  // At 0.6 s the burst has been dead for about 0.1 s, in which a rate of 1000 offers around 100
  // particles for 50 places.
  h.Run(0.3);  // the first ones died: room is refilled, never exceeded
  EXPECT_EQ(e->particleCount(), 50);
  EXPECT_GT(e->emittedTotal(), 50u);
}

TEST_F(ParticlesTest, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
  struct Row { const char* space; float rotation; Vec2 dir; float worldXAfterMove; };
  // An angle of 0 makes the cone emit straight along the emitter's up axis; a rotation of -90
  // degrees turns that to +X.
  const Row rows[] = {{"world", 0, {0, 1}, 0}, {"local", 0, {0, 1}, 5}, {"world", -90, {1, 0}, 0}};
  for (const Row& r : rows) {
    auto* e = Make({{"rate", 0}, {"shape", "cone"}, {"angle", 0}, {"speed", 2}, {"lifetime", 10},
                    {"space", r.space}, {"bursts", json::array({json::array({0, 1})})}});
    e->transform().setLocalEulerAngles({0, 0, r.rotation});
    h.Run(0.5);
    ASSERT_EQ(e->particleCount(), 1);
    const auto& p = e->particles()[0];
    // Local particles store positions relative to the emitter and must go through its transform;
    // world particles are already in world space.
    Vec2 world = std::string(r.space) == "local" ? e->transform().TransformPoint(Vec3(p.pos)).xy() : p.pos;
    EXPECT_NEAR(world.x, r.dir.x * 2 * p.age, 1e-3) << r.space;
    EXPECT_NEAR(world.y, r.dir.y * 2 * p.age, 1e-3) << r.space;

    // No time runs between the two checks, so ages stay equal and the shift comes from the
    // transform alone. Local particles are carried along by 5, while world particles stay put,
    // even when the rotation is undone.
    e->transform().setLocalEulerAngles({0, 0, 0});
    e->transform().setLocalPosition({5, 0, 0});
    const auto& q = e->particles()[0];
    world = std::string(r.space) == "local" ? e->transform().TransformPoint(Vec3(q.pos)).xy() : q.pos;
    EXPECT_NEAR(world.x - r.dir.x * 2 * q.age, r.worldXAfterMove, 1e-3) << r.space;
    h.world().DestroyImmediate(&e->gameObject());
  }
}

TEST_F(ParticlesTest, SameSeedReplaysTheSameEffect) {
  const json fx = {{"rate", 20}, {"shape", "circle"}, {"radius", 1}, {"speed", {1, 3}},
                   {"lifetime", {1, 2}}, {"gravity", {0, -9.8}}, {"rotationSpeed", {-90, 90}}};
  // Seeding comes before Make, so all random draws of the effect start from the same state.
  // Destroying the emitter afterwards keeps it from drawing numbers during the next run.
  auto run = [&](std::uint64_t seed) {
    Random::Seed(seed);
    auto* e = Make(fx);
    h.Run(0.5);
    std::vector<float> out;
    for (const auto& p : e->particles()) out.insert(out.end(), {p.pos.x, p.pos.y, p.life, p.rotSpeed});
    h.world().DestroyImmediate(&e->gameObject());
    return out;
  };
  const auto a = run(42), b = run(42), c = run(43);
  // Two empty results would also compare equal, so the replay must have produced particles.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(ParticlesTest, BadSettingsAreLoggedAndKeepDefaults) {
  LogCapture log;
  // The log capture already exists at this point, so it sees the messages written while parsing.
  // Each bad field falls back separately, and a bad burst is dropped without losing its valid
  // neighbour.
  auto* e = Make({{"maxParticles", 1e12}, {"shape", "hexagon"}, {"lifetime", "long"},
                  {"rate", -5}, {"bursts", json::array({json::array({-1, 3}), json::array({0.2, 4})})}});
  const ParticleSettings defaults;
  EXPECT_EQ(e->settings.maxParticles, defaults.maxParticles);
  EXPECT_EQ(e->settings.shape, defaults.shape);
  EXPECT_FLOAT_EQ(e->settings.lifetime.min, defaults.lifetime.min);
  EXPECT_FLOAT_EQ(e->settings.rate, defaults.rate);
  ASSERT_EQ(e->settings.bursts.size(), 1u);
  EXPECT_EQ(e->settings.bursts[0].count, 4);
  for (const char* field : {"maxParticles", "shape", "lifetime", "rate", "bursts"})
    EXPECT_TRUE(log.Contains(field)) << field;
}

}  // namespace
}  // namespace bs
