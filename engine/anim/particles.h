// ParticleEmitter: a small CPU particle effect drawn as sprite quads in the
// world pass, sorted with sprites by its sorting layer and order.
//
// Template JSON (every field optional; ranges are a number or [min, max]):
//   { "type": "ParticleEmitter",
//     "duration": 5, "looping": true, "startDelay": 0, "playOnEnable": true,
//     "rate": 10,                          // particles per second
//     "bursts": [[0, 30], {"time": 0.5, "count": 10}],
//     "maxParticles": 200,
//     "lifetime": [1, 2], "speed": [1, 3], "startRotation": 0,
//     "rotationSpeed": [-90, 90],          // degrees per second
//     "shape": "point" | "circle" | "box" | "cone",
//     "radius": 0.5, "box": [w, h], "angle": 30,   // cone: full opening, degrees
//     "gravity": [0, -9.8],                // world units per second squared
//     "startSize": [0.1, 0.2], "endSize": 0,       // world units (sprite's longer side)
//     "colors": ["#ffffff", "#ffff0000"] or [[0, "#fff"], [0.5, "#ff0"], [1, "#f000"]],
//     "sprites": ["spark1", "spark2"] (or "sprite": "spark"),
//     "sortingLayer": "Default", "sortingOrder": 0,
//     "space": "world" | "local", "autoDestroy": false }
// Shapes emit from the object's origin: point and circle in all directions
// (circle from a random spot within the radius, moving outward), box from a
// random spot moving up (+y), cone up (+y) within the opening angle (from the
// radius when given). Directions follow the object's rotation.
// In world space particles stay where they were emitted when the object
// moves; in local space they move with it (and gravity acts in local axes).
// Randomness comes from the engine's Random, so a seed replays an effect.
// Limits: at most maxParticles live at once (emission beyond is dropped); a
// sprite name missing from the SpriteLibrary is logged once and draws as a
// tinted square.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/batch.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace bs {

struct FloatRange {
  float min = 0, max = 0;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}
  FloatRange(float a, float b) : min(a), max(b) {}
};

struct ParticleBurst {
  float time = 0;
  int count = 0;
};

struct ColorKey {
  float time = 0;  ///< 0..1 of the particle's life
  Color color;
};

enum class EmitShape { Point, Circle, Box, Cone };
enum class SimulationSpace { World, Local };

struct ParticleSettings {
  float duration = 5;
  bool looping = true;
  float startDelay = 0;
  bool playOnEnable = true;
  float rate = 10;
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  FloatRange lifetime{5};
  FloatRange speed{5};
  FloatRange startRotation{0};
  FloatRange rotationSpeed{0};
  EmitShape shape = EmitShape::Point;
  float radius = 0;
  Vec2 box{1, 1};
  float coneAngle = 30;
  Vec2 gravity{0, 0};
  FloatRange startSize{0.1f};
  FloatRange endSize{0.1f};
  std::vector<ColorKey> colors{{0, Color::White()}, {1, Color::White()}};
  std::vector<std::string> sprites;
  SimulationSpace space = SimulationSpace::World;
  bool autoDestroy = false;
};

/// Colour of a gradient (keys sorted by time) at t in 0..1.
Color SampleGradient(const std::vector<ColorKey>& keys, float t);

class ParticleEmitter final : public SortedRenderer {
  BS_COMPONENT(ParticleEmitter)
 public:
  /// One live particle; pos and vel are in world or local space per settings.
  struct Particle {
    Vec2 pos, vel;
    float age, life;
    float size0, size1;
    float rot, rotSpeed;
    int sprite;
  };
  ParticleSettings settings;

  /// Starts emitting from the start of the cycle (after the start delay);
  /// live particles stay. Does nothing while already emitting.
  void Play();
  /// Stops emitting; live particles finish their lives (or vanish with clear).
  void Stop(bool clear = false);
  /// Removes every live particle.
  void Clear();
  /// The effect, not the component: emitting or still showing particles.
  /// (Object::IsAlive is the component's own liveness.)
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// The live particles (order changes as particles die).
  const std::vector<Particle>& particles() const { return particles_; }
  /// Particles emitted since the component was created.
  std::uint64_t emittedTotal() const { return emittedTotal_; }
  /// Seconds into the current cycle (start delay excluded).
  float cycleTime() const { return time_; }

  /// Advances by dt seconds; the animation system calls it.
  void Tick(float dt);
  /// Emits the live particles into the batch (the world pass calls it).
  void Draw(DrawBatch& batch);
  /// "particles": count, emitting.
  void DescribeState(nlohmann::json& out) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Emit(int count);
  void ResolveSprites();

  std::vector<Particle> particles_;  // reserved to maxParticles: no allocation per particle
  std::vector<SpriteRef> resolved_;
  bool spritesResolved_ = false;
  bool emitting_ = false;
  bool everPlayed_ = false;
  float delayLeft_ = 0;
  float time_ = 0;
  float emitCarry_ = 0;
  std::vector<bool> burstFired_;
  std::uint64_t emittedTotal_ = 0;
};

}  // namespace bs
