/*
 * Simulates and draws one particle effect on the CPU. Tick first ages and moves the live
 * particles, then walks the emission cycle, where the rate and the bursts both end in Emit, which
 * enforces the cap and fills in the new particles. Draw turns each particle into a textured quad
 * and looks up the sprites when it first needs them. Whether a particle is stored in world or
 * local space is decided in Emit and must be matched in Draw, which applies the object's matrix
 * for local particles. Play has to run before anything is emitted, because it sizes the burst
 * flags and resets the cycle.
 */
#include "engine/anim/particles.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/anim_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/sprite_library.h"

namespace bs {
namespace {
// Bounds the loop over cycles in Tick. With a duration of 0.001 s, a 2 s frame would need about
// 2000 passes; after 1000 the time left over is dropped.
constexpr int kMaxCyclesPerTick = 1000;  // a tiny duration on a long frame
// Limits the up-front reservation, not the number of particles: a cap of 50000 reserves 10000 and
// the vector grows past that if needed.
constexpr int kReserveCap = 10000;       // templates may ask for absurd caps

float Pick(FloatRange r) { return Random::Range(r.min, r.max); }
}  // namespace

// Finds the first key at or after t and blends from the one before it. With keys at 0, 0.5 and 1,
// t = 0.75 lies in the last span and mixes its two colours half and half. Outside the keys the end
// colours hold, and no keys means white. Two keys at the same time make a hard switch just after
// that time.
Color SampleGradient(const std::vector<ColorKey>& keys, float t) {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().time) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.f;
      return Lerp(keys[i - 1].color, keys[i].color, f);
    }
  }
  return keys.back().color;
}

void ParticleEmitter::Play() {
  if (emitting_) return;
  emitting_ = true;
  everPlayed_ = true;
  // While the delay runs the emitter already counts as emitting, so autoDestroy does not remove it
  // before its first particle.
  delayLeft_ = std::max(0.f, settings.startDelay);
  time_ = 0;
  emitCarry_ = 0;
  // One flag per burst. Tick indexes these flags by burst number, so the burst list must not grow
  // while the emitter is emitting.
  burstFired_.assign(settings.bursts.size(), false);
  particles_.reserve(static_cast<std::size_t>(std::clamp(settings.maxParticles, 0, kReserveCap)));
}

void ParticleEmitter::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
}

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Tick(float dt) {
  // Written as a negated test so that NaN is rejected along with negative steps. A step of 0
  // passes and can still fire bursts set at time 0.
  if (!(dt >= 0)) return;
  // Age and move what is alive; dead particles are swapped out.
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The last particle takes this slot and i stays put, so the moved one is aged in this same
      // pass.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Velocity changes before position, so gravity already counts in the first step: from rest
    // with gravity -10 and dt 0.1, velocity becomes -1 and the particle moves by -0.1.
    p.vel += settings.gravity * dt;
    p.pos += p.vel * dt;
    p.rot += p.rotSpeed * dt;
    ++i;
  }

  // Emission follows the ageing loop, so new particles are first drawn at age 0 and at their spawn
  // point.
  if (emitting_) {
    float remaining = dt;
    if (delayLeft_ > 0) {
      // The delay uses up part of the step and the cycle gets the rest: 0.3 s of delay in a 0.5 s
      // step leaves 0.2 s.
      const float take = std::min(delayLeft_, remaining);
      delayLeft_ -= take;
      remaining -= take;
    }
    if (delayLeft_ <= 0) {
      const float duration = settings.duration;
      for (int cycle = 0; cycle < kMaxCyclesPerTick; ++cycle) {
        // Each pass runs to the end of the step or of the cycle. With duration 1, time_ 0.9 and
        // 0.3 s remaining, the first pass covers 0.1 s, and a looping effect then restarts and
        // covers 0.2 s. A duration of 0 or less fires the bursts due at 0, emits nothing by rate,
        // and stops even when looping.
        const float end = duration > 0 ? std::min(time_ + remaining, duration) : 0.f;
        for (std::size_t b = 0; b < settings.bursts.size(); ++b) {
          if (!burstFired_[b] && settings.bursts[b].time <= end) {
            burstFired_[b] = true;
            Emit(settings.bursts[b].count);
          }
        }
        if (settings.rate > 0) {
          // The fraction carries over between ticks. Rate 10 at 0.016 s adds 0.16 a tick, so the
          // seventh tick reaches 1.12, emits one particle and keeps 0.12.
          emitCarry_ += settings.rate * (end - time_);
          const float whole = std::floor(emitCarry_);
          emitCarry_ -= whole;
          Emit(static_cast<int>(whole));
        }
        remaining -= end - time_;
        time_ = end;
        if (time_ < duration) break;
        if (!settings.looping || duration <= 0) {
          emitting_ = false;
          break;
        }
        time_ = 0;
        std::fill(burstFired_.begin(), burstFired_.end(), false);
        if (remaining <= 0) break;  // bursts at 0 of the next pass fire next frame
      }
    }
  }

  // everPlayed_ keeps an emitter that is still waiting for its first Play from destroying its
  // object.
  if (settings.autoDestroy && everPlayed_ && !isAlive()) world().Destroy(&gameObject());
}

void ParticleEmitter::Emit(int count) {
  // Particles over the cap are dropped, not postponed: with a cap of 100 and 95 alive, a burst of
  // 30 yields 5. Lowering the cap below the live count makes room negative, and nothing is
  // emitted.
  const int room = settings.maxParticles - static_cast<int>(particles_.size());
  count = std::min(count, room);
  if (count <= 0) return;
  const Affine2D& m = transform().localToWorld();
  const bool world = settings.space == SimulationSpace::World;
  const int spriteCount = static_cast<int>(settings.sprites.size());
  for (int n = 0; n < count; ++n) {
    Vec2 pos, dir{0, 1};
    switch (settings.shape) {
      case EmitShape::Point: {
        const float a = Random::Range(0.f, 360.f) * kDegToRad;
        dir = {std::cos(a), std::sin(a)};
        break;
      }
      case EmitShape::Circle: {
        const float a = Random::Range(0.f, 360.f) * kDegToRad;
        dir = {std::cos(a), std::sin(a)};
        // The root makes a quarter of the particles land within half the radius, which holds a
        // quarter of the area.
        pos = dir * (settings.radius * std::sqrt(Random::Value()));  // even over the disc
        break;
      }
      case EmitShape::Box:
        pos = {(Random::Value() - 0.5f) * settings.box.x, (Random::Value() - 0.5f) * settings.box.y};
        break;
      case EmitShape::Cone: {
        const float half = settings.coneAngle * 0.5f;
        // Centred on 90 degrees, which is up: an angle of 30 gives directions from 75 to 105.
        const float a = (90.f + Random::Range(-half, half)) * kDegToRad;
        dir = {std::cos(a), std::sin(a)};
        if (settings.radius > 0) pos = {Random::Range(-settings.radius, settings.radius), 0};
        break;
      }
    }
    Particle p;
    const float speed = Pick(settings.speed);
    if (world) {
      pos = m.Apply(pos);
      Vec2 d = m.ApplyVector(dir);
      const float len = d.Length();
      dir = len > 0 ? d / len : Vec2{0, 1};  // speed stays in world units under scale
    }
    p.pos = pos;
    p.vel = dir * speed;
    p.age = 0;
    p.life = Pick(settings.lifetime);
    p.size0 = Pick(settings.startSize);
    p.size1 = Pick(settings.endSize);
    p.rot = Pick(settings.startRotation);
    p.rotSpeed = Pick(settings.rotationSpeed);
    p.sprite = spriteCount > 1 ? Random::Range(0, spriteCount) : 0;
    particles_.push_back(p);
    ++emittedTotal_;
  }
}

// A missing sprite is stored as null so that indices keep matching settings.sprites, which
// Particle::sprite refers to. The lookup runs on the first draw and again when the number of names
// changes.
void ParticleEmitter::ResolveSprites() {
  spritesResolved_ = true;
  resolved_.clear();
  auto& lib = world().Service<SpriteLibrary>();
  for (const std::string& name : settings.sprites) {
    SpriteRef s = lib.Find(name);
    if (!s)
      LogWarning("ParticleEmitter on " + transform().Path() + ": no sprite '" + name + "'");
    resolved_.push_back(std::move(s));
  }
}

void ParticleEmitter::Draw(DrawBatch& batch) {
  if (particles_.empty()) return;
  if (!spritesResolved_ || resolved_.size() != settings.sprites.size()) ResolveSprites();
  const bool local = settings.space == SimulationSpace::Local;
  const Affine2D& m = transform().localToWorld();
  for (const Particle& p : particles_) {
    const float t = p.life > 0 ? Clamp01(p.age / p.life) : 1.f;
    const float size = Lerp(p.size0, p.size1, t);
    if (size <= 0) continue;
    const Color c = SampleGradient(settings.colors, t);
    // The index is clamped because a particle may have been emitted while the sprite list was
    // longer.
    const SpriteRef* sp = resolved_.empty() ? nullptr : &resolved_[std::min<std::size_t>(p.sprite, resolved_.size() - 1)];
    const Sprite* s = sp ? sp->get() : nullptr;
    float hw = size * 0.5f, hh = size * 0.5f;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // A sprite of 200 by 100 at size 1 gets half extents of 0.5 and 0.25.
    if (s && s->rect.width > 0 && s->rect.height > 0) {
      // size is the longer side; the other follows the sprite's aspect
      if (s->rect.width >= s->rect.height)
        hh = hw * s->rect.height / s->rect.width;
      else
        hw = hh * s->rect.width / s->rect.height;
      s->Uvs(u0, v0, u1, v1);
    }
    const float r = p.rot * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    const Vec2 corner[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      Vec2 q{p.pos.x + corner[i].x * cs - corner[i].y * sn, p.pos.y + corner[i].x * sn + corner[i].y * cs};
      // Local particles go through the object's current matrix here, which is what makes them
      // follow it.
      v[i] = {local ? m.Apply(q) : q, uv[i], c};
    }
    batch.Quad(s ? s->texture : TextureRef{}, v);
  }
}

// Disabling keeps the particles and the emitting state, so an effect interrupted midway carries on
// when enabled again; Play then does nothing.
void ParticleEmitter::OnEnable() {
  SortedRenderer::OnEnable();
  world().Service<AnimationSystem>().Add(this);
  if (settings.playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
  SortedRenderer::OnDisable();
  if (auto* sys = world().FindService<AnimationSystem>()) sys->Remove(this);
}

void ParticleEmitter::DescribeState(nlohmann::json& out) const {
  out["particles"] = {{"count", particleCount()}, {"emitting", emitting_}};
}

}  // namespace bs
