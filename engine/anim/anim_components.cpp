#include "engine/anim/anim_components.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace bs {
namespace {

using nlohmann::json;

bool ReadRange(const json& j, FloatRange& out) {
  if (j.is_number()) {
    out = FloatRange(j.get<float>());
    return std::isfinite(out.min);
  }
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = FloatRange(j[0].get<float>(), j[1].get<float>());
    if (out.min > out.max) std::swap(out.min, out.max);
    return std::isfinite(out.min) && std::isfinite(out.max);
  }
  return false;
}

bool ReadColors(const json& j, std::vector<ColorKey>& out) {
  if (!j.is_array() || j.empty()) return false;
  std::vector<ColorKey> keys;
  const std::size_t n = j.size();
  for (std::size_t i = 0; i < n; ++i) {
    const json& k = j[i];
    ColorKey key;
    if (k.is_array() && k.size() == 2 && k[0].is_number()) {
      key.time = Clamp01(k[0].get<float>());
      key.color = JsonColor(k[1]);
    } else {
      // plain colours spread evenly over the life
      key.time = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.f;
      key.color = JsonColor(k);
    }
    keys.push_back(key);
  }
  std::stable_sort(keys.begin(), keys.end(),
                   [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
  out = std::move(keys);
  return true;
}

void ReadAnimator(Component& c, const json& j, LoadContext& ctx) {
  auto& a = static_cast<Animator&>(c);
  try {
    ReadIf(j, "default", a.defaultState);
    ReadIf(j, "speed", a.speed);
    ReadIf(j, "unscaledTime", a.useUnscaledTime);
  } catch (const json::exception& e) {
    ctx.Warn(std::string("Animator: bad field: ") + e.what());
  }
  auto states = j.find("states");
  if (states == j.end()) return;
  if (!states->is_object()) {
    ctx.Warn("Animator: \"states\" is not an object");
    return;
  }
  for (auto it = states->begin(); it != states->end(); ++it) {
    const json& s = it.value();
    if (!s.is_object()) {
      ctx.Warn("Animator: state '" + it.key() + "' is not an object");
      continue;
    }
    AnimState st;
    st.name = it.key();
    try {
      ReadIf(s, "speed", st.speed);
      ReadIf(s, "next", st.next);
      if (auto clip = s.find("clip"); clip != s.end() && clip->is_string()) {
        st.clipName = clip->get<std::string>();
        if (auto loop = s.find("loop"); loop != s.end() && loop->is_boolean()) st.loop = loop->get<bool>();
      } else {
        st.clip = ParseAnimClip(s, st.name, ctx.source() + " " + ctx.current()->transform().Path());
      }
    } catch (const json::exception& e) {
      ctx.Warn("Animator: state '" + it.key() + "': " + e.what());
      continue;
    }
    if (!std::isfinite(st.speed) || st.speed < 0) {
      ctx.Warn("Animator: state '" + it.key() + "' has a bad speed; using 1");
      st.speed = 1;
    }
    a.AddState(std::move(st));
  }
  if (!a.defaultState.empty() && !a.HasState(a.defaultState))
    ctx.Warn("Animator: default state '" + a.defaultState + "' does not exist");
}

void ReadEmitter(Component& c, const json& j, LoadContext& ctx) {
  auto& e = static_cast<ParticleEmitter&>(c);
  ReadParticleSettings(j, e.settings, ctx.source() + " " + ctx.current()->transform().Path());
  try {
    ReadIf(j, "sortingLayer", e.sortingLayer);
    ReadIf(j, "sortingOrder", e.sortingOrder);
  } catch (const json::exception& ex) {
    ctx.Warn(std::string("ParticleEmitter: bad sorting field: ") + ex.what());
  }
}

}  // namespace

void ReadParticleSettings(const json& j, ParticleSettings& s, const std::string& where) {
  auto warn = [&where](const std::string& field) {
    LogWarning(where + ": ParticleEmitter: bad \"" + field + "\" ignored");
  };
  auto number = [&](const char* key, float& into, bool nonNegative) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number() || !std::isfinite(it->get<float>()) || (nonNegative && it->get<float>() < 0))
      return warn(key);
    into = it->get<float>();
  };
  auto flag = [&](const char* key, bool& into) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_boolean()) return warn(key);
    into = it->get<bool>();
  };
  auto range = [&](const char* key, FloatRange& into) {
    auto it = j.find(key);
    if (it != j.end() && !ReadRange(*it, into)) warn(key);
  };
  number("duration", s.duration, true);
  flag("looping", s.looping);
  number("startDelay", s.startDelay, true);
  flag("playOnEnable", s.playOnEnable);
  number("rate", s.rate, true);
  if (auto it = j.find("bursts"); it != j.end()) {
    if (!it->is_array()) {
      warn("bursts");
    } else {
      s.bursts.clear();
      for (const json& b : *it) {
        ParticleBurst burst;
        const json* t = nullptr;
        const json* n = nullptr;
        if (b.is_array() && b.size() == 2) t = &b[0], n = &b[1];
        if (b.is_object() && b.contains("time") && b.contains("count")) t = &b["time"], n = &b["count"];
        if (!t || !t->is_number() || !n || !n->is_number_integer() || t->get<float>() < 0 ||
            n->get<int>() < 0) {
          warn("bursts");
          continue;
        }
        burst.time = t->get<float>();
        burst.count = n->get<int>();
        s.bursts.push_back(burst);
      }
    }
  }
  if (auto it = j.find("maxParticles"); it != j.end()) {
    if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 1000000)
      s.maxParticles = it->get<int>();
    else
      warn("maxParticles");
  }
  range("lifetime", s.lifetime);
  range("speed", s.speed);
  range("startRotation", s.startRotation);
  range("rotationSpeed", s.rotationSpeed);
  if (auto it = j.find("shape"); it != j.end()) {
    const std::string v = it->is_string() ? it->get<std::string>() : "";
    if (v == "point") s.shape = EmitShape::Point;
    else if (v == "circle") s.shape = EmitShape::Circle;
    else if (v == "box") s.shape = EmitShape::Box;
    else if (v == "cone") s.shape = EmitShape::Cone;
    else warn("shape");
  }
  number("radius", s.radius, true);
  if (auto it = j.find("box"); it != j.end()) {
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
      s.box = JsonVec2(*it, s.box);
    else
      warn("box");
  }
  number("angle", s.coneAngle, true);
  if (auto it = j.find("gravity"); it != j.end()) {
    if (it->is_number())
      s.gravity = {0, it->get<float>()};
    else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
      s.gravity = JsonVec2(*it, s.gravity);
    else
      warn("gravity");
  }
  range("startSize", s.startSize);
  range("endSize", s.endSize);
  if (auto it = j.find("colors"); it != j.end() && !ReadColors(*it, s.colors)) warn("colors");
  if (auto it = j.find("sprite"); it != j.end()) {
    if (it->is_string()) s.sprites = {it->get<std::string>()};
    else warn("sprite");
  }
  if (auto it = j.find("sprites"); it != j.end()) {
    if (it->is_array() && std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_string(); }))
      s.sprites = it->get<std::vector<std::string>>();
    else
      warn("sprites");
  }
  if (auto it = j.find("space"); it != j.end()) {
    const std::string v = it->is_string() ? it->get<std::string>() : "";
    if (v == "world") s.space = SimulationSpace::World;
    else if (v == "local") s.space = SimulationSpace::Local;
    else warn("space");
  }
  flag("autoDestroy", s.autoDestroy);
}

void RegisterAnimComponents() {
  auto& reg = ComponentRegistry::Get();
  reg.Register<Animator>(ReadAnimator);
  reg.Register<ParticleEmitter>(ReadEmitter);
}

}  // namespace bs
