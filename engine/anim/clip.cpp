/*
 * Builds animation clips from JSON, samples their tracks and stores shared clips by name. Parsing
 * is forgiving: a bad key, event or track is logged and dropped while the rest of the clip loads.
 * ParseTrack keeps only tracks that have a known property and at least one key, sorted by time,
 * and StepKeyIndex and SampleTrack rely on exactly that without testing it. Library clips go
 * through the same parser and are stored as "library/clip".
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace bs {
namespace {

using nlohmann::json;

bool ReadTime(const json& j, float& out) {
  if (!j.is_number()) return false;
  // out is written even when the value is then rejected, so callers must go by the result.
  out = j.get<float>();
  return std::isfinite(out) && out >= 0;
}

// Fills key.value / key.name from a JSON value for the given property.
bool ReadKeyValue(const json& v, const AnimatableProperty& p, AnimKey& key) {
  if (p.kind == AnimatableProperty::Kind::Name) {
    // null is a valid key that sets an empty name.
    if (v.is_null()) { key.name.clear(); return true; }
    if (!v.is_string()) return false;
    key.name = v.get<std::string>();
    return true;
  }
  // Starting from the defaults lets a short array set only its leading components: [0.5] on a
  // three-part property changes the first and leaves the other two at their defaults.
  for (int i = 0; i < 4; ++i) key.value[i] = p.defaults[i];
  if (v.is_boolean()) {
    key.value[0] = v.get<bool>() ? 1.f : 0.f;
    return p.size == 1;
  }
  if (v.is_number()) {
    // One number fills every component, so 2 on a three-part property means 2, 2, 2.
    for (int i = 0; i < p.size; ++i) key.value[i] = v.get<float>();
    return std::isfinite(key.value[0]);
  }
  if (v.is_string() && p.size >= 3) {
    Color c = JsonColor(v, Color{p.defaults[0], p.defaults[1], p.defaults[2], p.defaults[3]});
    key.value[0] = c.r, key.value[1] = c.g, key.value[2] = c.b;
    // A three-part property has no place for alpha, so it is copied only when there are four.
    if (p.size == 4) key.value[3] = c.a;
    return true;
  }
  if (v.is_array() && !v.empty() && static_cast<int>(v.size()) <= p.size) {
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return false;
      key.value[i] = v[i].get<float>();
      if (!std::isfinite(key.value[i])) return false;
    }
    return true;
  }
  return false;
}

void ParseTrack(const json& t, AnimClip& clip, const std::string& where) {
  if (!t.is_object()) { LogWarning(where + ": track is not an object"); return; }
  AnimTrack track;
  if (auto it = t.find("path"); it != t.end() && it->is_string()) track.path = it->get<std::string>();
  std::string prop;
  if (auto it = t.find("property"); it != t.end() && it->is_string()) prop = it->get<std::string>();
  track.property = AnimatableProperties::Get().Find(prop);
  const std::string here = where + " track '" + track.path + "' " + prop;
  // The property decides how key values are read, so without one the keys cannot be parsed at all.
  if (!track.property) { LogWarning(here + ": unknown property, track dropped"); return; }
  auto keys = t.find("keys");
  if (keys == t.end() || !keys->is_array()) { LogWarning(here + ": no keys, track dropped"); return; }
  for (const json& k : *keys) {
    AnimKey key;
    if (!k.is_array() || k.size() != 2 || !ReadTime(k[0], key.time) ||
        !ReadKeyValue(k[1], *track.property, key)) {
      LogWarning(here + ": bad key " + k.dump() + " dropped");
      continue;
    }
    track.keys.push_back(std::move(key));
  }
  // A track without keys must not reach the clip: ParseAnimClip calls keys.back() and SampleTrack
  // reads the key at index 0.
  if (track.keys.empty()) { LogWarning(here + ": no usable keys, track dropped"); return; }
  // Stability matters for two keys at the same time, which make a jump: values run towards the
  // first, and from that moment the second holds.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
  clip.tracks.push_back(std::move(track));
}

void ParseEvent(const json& e, AnimClip& clip, const std::string& where) {
  AnimEvent ev;
  bool ok = false;
  if (e.is_array() && e.size() == 2 && e[1].is_string()) {
    ok = ReadTime(e[0], ev.time);
    ev.name = e[1].get<std::string>();
  } else if (e.is_object() && e.contains("time") && e.contains("name") && e["name"].is_string()) {
    ok = ReadTime(e["time"], ev.time);
    ev.name = e["name"].get<std::string>();
  }
  if (!ok || ev.name.empty()) { LogWarning(where + ": bad event " + e.dump() + " dropped"); return; }
  clip.events.push_back(std::move(ev));
}

}  // namespace

AnimClipRef ParseAnimClip(const json& j, const std::string& name, const std::string& source) {
  auto clip = std::make_shared<AnimClip>();
  clip->name = name;
  const std::string where = source + " clip '" + name + "'";
  if (!j.is_object()) {
    LogWarning(where + ": not an object");
    // The result is an empty clip of length 0, not null, so callers need no special case.
    return clip;
  }
  if (auto it = j.find("loop"); it != j.end() && it->is_boolean()) clip->loop = it->get<bool>();
  if (auto it = j.find("tracks"); it != j.end()) {
    if (it->is_array())
      for (const json& t : *it) ParseTrack(t, *clip, where);
    else
      LogWarning(where + ": \"tracks\" is not an array");
  }
  if (auto it = j.find("events"); it != j.end()) {
    if (it->is_array())
      for (const json& e : *it) ParseEvent(e, *clip, where);
    else
      LogWarning(where + ": \"events\" is not an array");
  }
  // Animator::FireEvents walks this list in order, so sorting makes events of one pass fire by
  // time.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  float last = 0;
  // Without a usable "length" the clip ends at its last key or event: keys up to 1.5 and an event
  // at 2 give 2.
  for (auto& t : clip->tracks) last = std::max(last, t.keys.back().time);
  for (auto& e : clip->events) last = std::max(last, e.time);
  clip->length = last;
  if (auto it = j.find("length"); it != j.end()) {
    // Read into a separate variable because ReadTime may store a rejected value, which would
    // overwrite the fallback.
    float len = 0;
    if (ReadTime(*it, len))
      clip->length = len;
    else
      LogWarning(where + ": bad length, using " + std::to_string(last));
  }
  return clip;
}

std::size_t StepKeyIndex(const AnimTrack& track, float t) {
  // Finds the first key later than t; the one before it is in effect. With keys at 0, 1 and 2, t =
  // 1 gives index 1. A time before the first key gives 0.
  auto it = std::upper_bound(track.keys.begin(), track.keys.end(), t,
                             [](float v, const AnimKey& k) { return v < k.time; });
  return it == track.keys.begin() ? 0 : static_cast<std::size_t>(it - track.keys.begin()) - 1;
}

void SampleTrack(const AnimTrack& track, float t, float* out) {
  const int n = track.property->size;
  const std::size_t i = StepKeyIndex(track, t);
  const AnimKey& a = track.keys[i];
  // Values are held, not blended, for stepped properties, after the last key and up to the first.
  if (track.property->stepped || i + 1 >= track.keys.size() || t <= a.time) {
    std::copy_n(a.value, n, out);
    return;
  }
  const AnimKey& b = track.keys[i + 1];
  const float span = b.time - a.time;
  // Between 10 at 1 second and 20 at 3 seconds, t = 1.5 gives f = 0.25 and a value of 12.5.
  const float f = span > 0 ? Clamp01((t - a.time) / span) : 1.f;
  for (int c = 0; c < n; ++c) out[c] = Lerp(a.value[c], b.value[c], f);
}

int AnimClipLibrary::AddLibrary(const std::string& library, const json& doc) {
  auto clips = doc.is_object() ? doc.find("clips") : doc.end();
  if (!doc.is_object() || clips == doc.end() || !clips->is_object()) {
    LogWarning("clip library '" + library + "': no \"clips\" object");
    return 0;
  }
  int added = 0;
  for (auto it = clips->begin(); it != clips->end(); ++it) {
    const std::string full = library + "/" + it.key();
    Add(full, ParseAnimClip(it.value(), full, "clip library '" + library + "'"));
    // The count includes entries that parsed to an empty clip, since ParseAnimClip returns one
    // even for bad input.
    ++added;
  }
  return added;
}

int AnimClipLibrary::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogWarning("clip library: cannot read " + path);
    return 0;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions turned off, malformed text yields a discarded value, tested next.
  json doc = json::parse(ss.str(), nullptr, false);
  if (doc.is_discarded()) {
    LogWarning("clip library: malformed JSON in " + path);
    return 0;
  }
  // The file name without folder and extension becomes the library name: "data/avatar.json" gives
  // "avatar". A dot in first place is not taken as the start of an extension.
  std::string stem = path.substr(path.find_last_of("/\\") == std::string::npos
                                     ? 0 : path.find_last_of("/\\") + 1);
  if (auto dot = stem.find_last_of('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
  return AddLibrary(stem, doc);
}

void AnimClipLibrary::Add(const std::string& name, AnimClipRef clip) {
  // A null clip is ignored and an existing name is replaced. States that already resolved the old
  // clip keep it through their own reference.
  if (clip) clips_[name] = std::move(clip);
}

AnimClipRef AnimClipLibrary::Find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

}  // namespace bs
