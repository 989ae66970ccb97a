/*
 * Maps template JSON onto the Animator and ParticleEmitter components through field lists handed
 * to the component registry. Plain settings bind straight to members; irregular ones pair a reader
 * with a check that returns an empty string for good input or the message to report. The readers
 * lean on those checks for the shape of the JSON, so the two must be changed together. Animator
 * states take a longer path: each entry becomes an AnimState, with its clip parsed inline or left
 * as a name, and goes to Animator::AddState.
 */
#include "engine/anim/anim_components.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace bs {
namespace {

using nlohmann::json;

// ---- Animator ----

void ReadStates(Animator& a, const json& states, LoadContext& ctx) {
  // One faulty state costs only itself: it is reported and skipped, and the loop goes on to the
  // next name.
  for (auto it = states.begin(); it != states.end(); ++it) {
    const json& s = it.value();
    if (!s.is_object()) {
      ctx.Problem("", "state '" + it.key() + "' is not an object");
      continue;
    }
    AnimState st;
    st.name = it.key();
    // A value of the wrong type makes get throw. The catch then drops the whole state, because
    // AddState is reached only after the try block.
    try {
      if (auto v = s.find("speed"); v != s.end()) st.speed = v->get<float>();
      if (auto v = s.find("next"); v != s.end()) st.next = v->get<std::string>();
      // With a string here only the name is kept, and Animator::Enter looks the clip up later. The
      // loop override is set in this branch alone; an inline clip takes "loop" from the same
      // object in ParseAnimClip, so st.loop stays empty and the clip's own flag decides.
      if (auto clip = s.find("clip"); clip != s.end() && clip->is_string()) {
        st.clipName = clip->get<std::string>();
        if (auto loop = s.find("loop"); loop != s.end() && loop->is_boolean()) st.loop = loop->get<bool>();
      } else {
        // The state object itself serves as the clip, so tracks, events and length sit beside
        // speed and next.
        st.clip = ParseAnimClip(s, st.name, ctx.source() + " " + ctx.current()->transform().Path());
      }
    } catch (const json::exception& e) {
      ctx.Problem("", "state '" + it.key() + "': " + e.what());
      continue;
    }
    // Animator::Tick looks for the end of a clip only in the forward direction, so a negative
    // speed is replaced. Zero is accepted and keeps the state's time still.
    if (!std::isfinite(st.speed) || st.speed < 0) {
      ctx.Problem("", "state '" + it.key() + "' has a bad speed; using 1");
      st.speed = 1;
    }
    a.AddState(std::move(st));
  }
}

FieldList AnimatorFields() {
  return Fields<Animator>()
      .Text("default", &Animator::defaultState)
      .Number("speed", &Animator::speed, NumberRange::AtLeast(0))
      .Bool("unscaledTime", &Animator::useUnscaledTime)
      .Custom("states", ReadStates, [](const json& v, const NameLookups&) {
        return v.is_object() ? "" : "\"states\" must be an object of named states";
      })
      .AfterRead([](Animator& a, LoadContext& ctx) {
        // This test needs the finished set of states, so it cannot be part of reading "default".
        // An empty default is fine: OnEnable then plays nothing.
        if (!a.defaultState.empty() && !a.HasState(a.defaultState))
          ctx.Problem("Animator.default", "default state '" + a.defaultState + "' does not exist");
      });
}

// ---- ParticleEmitter ----

bool IsRange(const json& j) {
  // The order of the two numbers is not tested here, because ToRange puts them right.
  if (j.is_number()) return std::isfinite(j.get<double>());
  return j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number() &&
         std::isfinite(j[0].get<double>()) && std::isfinite(j[1].get<double>());
}

FloatRange ToRange(const json& j) {
  // Expects JSON that passed IsRange, since the elements are read without another test. A single
  // number gives a range built from that one value, and [5, 2] becomes 2 to 5.
  if (j.is_number()) return FloatRange(j.get<float>());
  FloatRange r(j[0].get<float>(), j[1].get<float>());
  if (r.min > r.max) std::swap(r.min, r.max);
  return r;
}

std::string CheckRange(const json& j, const NameLookups&) {
  return IsRange(j) ? "" : "expected a number or [min, max], got " + j.dump();
}

// [time, count] or {"time": t, "count": n}; the good entries load, the others are reported.
bool BurstOf(const json& b, ParticleBurst& out) {
  // Both pointers stay null when neither spelling matches, and the test below turns that into a
  // rejection.
  const json* t = nullptr;
  const json* n = nullptr;
  if (b.is_array() && b.size() == 2) t = &b[0], n = &b[1];
  if (b.is_object() && b.contains("time") && b.contains("count")) t = &b["time"], n = &b["count"];
  // The type tests come before the get calls so that these cannot throw on a string. The count
  // must be an integer: [0.5, 10] passes, [0.5, 2.5] does not. On false, out is left untouched.
  if (!t || !t->is_number() || !n || !n->is_number_integer() || t->get<float>() < 0 || n->get<int>() < 0)
    return false;
  out.time = t->get<float>();
  out.count = n->get<int>();
  return true;
}

std::string CheckBursts(const json& j, const NameLookups&) {
  if (!j.is_array()) return "expected a list of [time, count], got " + j.dump();
  ParticleBurst b;
  for (const json& e : j)
    if (!BurstOf(e, b)) return "bad burst " + e.dump() + " (a time and a count, neither below 0)";
  return "";
}

// Colour keys: [time, colour] pairs, or plain colours spread evenly over the life.
std::string CheckColourKeys(const json& j, const NameLookups&) {
  if (!j.is_array() || j.empty()) return "expected a list of colours, got " + j.dump();
  for (const json& k : j) {
    // A pair is recognised by having exactly two elements with a number first. Anything else, such
    // as an array of three numbers, is passed to CheckColour whole. ToColourKeys repeats this test
    // and must stay in step with it.
    const json& c = k.is_array() && k.size() == 2 && k[0].is_number() ? k[1] : k;
    if (std::string why = CheckColour(c); !why.empty()) return why;
  }
  return "";
}

std::vector<ColorKey> ToColourKeys(const json& j) {
  std::vector<ColorKey> keys;
  const std::size_t n = j.size();
  for (std::size_t i = 0; i < n; ++i) {
    const json& k = j[i];
    ColorKey key;
    if (k.is_array() && k.size() == 2 && k[0].is_number()) {
      // Key times are fractions of a particle's life, so values outside 0 to 1 are pulled to the
      // nearest end.
      key.time = Clamp01(k[0].get<float>());
      key.color = JsonColor(k[1]);
    } else {
      // Three plain colours land at 0, 0.5 and 1. A single colour gets 0, which also avoids
      // dividing by zero. In a mixed list the index counts the timed pairs too.
      key.time = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.f;
      key.color = JsonColor(k);
    }
    keys.push_back(key);
  }
  // Keys with equal times keep their written order because the sort is stable.
  std::stable_sort(keys.begin(), keys.end(), [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
  return keys;
}

std::string CheckSprites(const json& j, const NameLookups& names) {
  if (!j.is_array()) return "expected a list of sprite names, got " + j.dump();
  for (const json& v : j) {
    if (!v.is_string()) return "expected a sprite name, got " + v.dump();
    // Existence is tested only when a sprite lookup was supplied, and an empty name is let
    // through.
    if (names.sprite && !v.get<std::string>().empty() && !names.sprite(v.get<std::string>()))
      return "no sprite \"" + v.get<std::string>() + "\"";
  }
  return "";
}

// EmitterFields passes the ends of these arrays as kShapes + 4 and kSpaces + 2, so a new name also
// needs a new count there.
constexpr const char* kShapes[] = {"point", "circle", "box", "cone"};
constexpr const char* kSpaces[] = {"world", "local"};

template <class V>
Access<V> Setting(V ParticleSettings::*m) {
  return Nested(&ParticleEmitter::settings, m);
}

Fields<ParticleEmitter>& RangeField(Fields<ParticleEmitter>& f, const char* key, FloatRange ParticleSettings::*m) {
  // The writer gives back [min, max] even when the template held a single number. The member
  // pointer is captured by value, so the lambdas do not depend on this call's arguments.
  return f.Custom(
      key, [m](ParticleEmitter& e, const json& v, LoadContext&) { e.settings.*m = ToRange(v); }, CheckRange,
      [m](const ParticleEmitter& e) { return json::array({(e.settings.*m).min, (e.settings.*m).max}); });
}

FieldList EmitterFields() {
  const NumberRange kNonNegative = NumberRange::AtLeast(0);
  Fields<ParticleEmitter> f;
  f.Number("duration", Setting(&ParticleSettings::duration), kNonNegative)
      .Bool("looping", Setting(&ParticleSettings::looping))
      .Number("startDelay", Setting(&ParticleSettings::startDelay), kNonNegative)
      .Bool("playOnEnable", Setting(&ParticleSettings::playOnEnable))
      .Number("rate", Setting(&ParticleSettings::rate), kNonNegative)
      .Custom("bursts", [](ParticleEmitter& e, const json& v, LoadContext&) {
        // The reader tests the list and its entries again, since with KeepGoodParts it has to cope
        // with a list that CheckBursts faulted.
        if (!v.is_array()) return;
        // The template's list replaces the bursts already present instead of adding to them.
        e.settings.bursts.clear();
        for (const json& b : v) {
          ParticleBurst burst;
          if (BurstOf(b, burst)) e.settings.bursts.push_back(burst);
        }
      }, CheckBursts)
      .KeepGoodParts()
      .Number("maxParticles", Setting(&ParticleSettings::maxParticles), NumberRange{0, 1000000});
  RangeField(f, "lifetime", &ParticleSettings::lifetime);
  RangeField(f, "speed", &ParticleSettings::speed);
  RangeField(f, "startRotation", &ParticleSettings::startRotation);
  RangeField(f, "rotationSpeed", &ParticleSettings::rotationSpeed);
  f.Enum("shape", Setting(&ParticleSettings::shape), {kShapes, kShapes + 4})
      .Number("radius", Setting(&ParticleSettings::radius), kNonNegative)
      .Vector2("box", Setting(&ParticleSettings::box))
      .Number("angle", Setting(&ParticleSettings::coneAngle), kNonNegative)
      .Custom("gravity", [](ParticleEmitter& e, const json& v, LoadContext&) {
        // A lone number sets only the vertical part: 5 becomes (0, 5).
        e.settings.gravity = v.is_number() ? Vec2{0, v.get<float>()} : JsonVec2(v, e.settings.gravity);
      }, [](const json& v, const NameLookups&) {
        const bool ok = (v.is_number() && std::isfinite(v.get<double>())) ||
                        (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number());
        return ok ? "" : "expected a number (downwards) or [x, y], got " + v.dump();
      });
  RangeField(f, "startSize", &ParticleSettings::startSize);
  RangeField(f, "endSize", &ParticleSettings::endSize);
  f.Custom("colors", [](ParticleEmitter& e, const json& v, LoadContext&) { e.settings.colors = ToColourKeys(v); },
           CheckColourKeys)
      .Name("sprite", NameKind::Sprite, Access<std::string>{
          [](const Component& c) {
            // "sprite" and "sprites" share one list. Setting "sprite" replaces the whole list with
            // a single name, so when a template has both, the one applied last wins; reading it
            // gives the first name.
            const auto& s = static_cast<const ParticleEmitter&>(c).settings.sprites;
            return s.empty() ? std::string() : s.front();
          },
          [](Component& c, std::string n) { static_cast<ParticleEmitter&>(c).settings.sprites = {std::move(n)}; }})
      .Custom("sprites", [](ParticleEmitter& e, const json& v, LoadContext&) {
        // The conversion would throw on an element that is not a string; CheckSprites refuses such
        // lists.
        e.settings.sprites = v.get<std::vector<std::string>>();
      }, CheckSprites)
      .Enum("space", Setting(&ParticleSettings::space), {kSpaces, kSpaces + 2})
      .Bool("autoDestroy", Setting(&ParticleSettings::autoDestroy))
      .Text("sortingLayer", &ParticleEmitter::sortingLayer)
      .Number("sortingOrder", &ParticleEmitter::sortingOrder);
  return f;
}

}  // namespace

void RegisterAnimComponents() {
  auto& reg = ComponentRegistry::Get();
  reg.Register<Animator>(AnimatorFields());
  reg.Register<ParticleEmitter>(EmitterFields());
}

}  // namespace bs
