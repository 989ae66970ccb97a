/*
 * Plays named states by sampling the current state's clip and writing the values to the bound
 * objects. Play and CrossFade select a state through Enter, which resolves its clip and binds each
 * track to an object; Tick then moves time on, fires the events passed and writes the pose. Events
 * and property writes can run code that switches state again. Enter therefore bumps serial_, and
 * the loops that call out compare it with a saved copy before going on.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/anim_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace bs {
namespace {
constexpr int kMaxTransitionsPerTick = 8;  // guards against chains of empty states
constexpr int kMaxLoopsPerTick = 64;       // events of tiny looping clips on a long frame
const std::string kNoState;
}  // namespace

void Animator::AddState(AnimState state) {
  const std::string name = state.name;
  // Assigning to an existing map node leaves current_ pointing at it, but bindings_ still refers
  // to tracks of the replaced clip. Entering the state again rebuilds them.
  const bool wasCurrent = current_ && current_->name == name;
  states_[name] = std::move(state);
  if (wasCurrent) Enter(states_[name]);
}

bool Animator::HasState(std::string_view name) const { return states_.find(name) != states_.end(); }

void Animator::Play(std::string_view state) {
  auto it = states_.find(state);
  if (it == states_.end()) {
    LogWarning("Animator on " + transform().Path() + ": no state '" + std::string(state) + "'");
    return;
  }
  fadeDuration_ = fadeElapsed_ = 0;
  Enter(it->second);
  // The first pose is written at once rather than on the next Tick. Events at time 0 still wait
  // for that Tick.
  ApplyPose();
}

void Animator::CrossFade(std::string_view state, float seconds) {
  // Written as a negation so that NaN also ends up in Play.
  if (!(seconds > 0)) {
    Play(state);
    return;
  }
  auto it = states_.find(state);
  if (it == states_.end()) {
    LogWarning("Animator on " + transform().Path() + ": no state '" + std::string(state) + "'");
    return;
  }
  // A state that has ended does not count as running and is started again.
  if (current_ == &it->second && !finished_) return;
  Enter(it->second);
  // Blend from what is on screen now, whatever produced it.
  for (Binding& b : bindings_) {
    const AnimatableProperty& p = *b.track->property;
    GameObject* go = b.target.get();
    // The values must be read before ApplyPose overwrites them. Where reading is impossible
    // haveFrom stays false, and that property takes the new pose without a blend.
    b.haveFrom = go && p.kind == AnimatableProperty::Kind::Number && !p.stepped && p.get &&
                 p.get(*go, b.from);
  }
  // Enter clears the fade, so it can only be set up afterwards. With fadeElapsed_ at 0 the first
  // ApplyPose writes the captured values back and nothing jumps.
  fadeDuration_ = seconds;
  fadeElapsed_ = 0;
  ApplyPose();
}

void Animator::CrossFadeNormalized(std::string_view state, float fraction) {
  float length = Length();
  if (!current_)
    if (auto it = states_.find(state); it != states_.end() && it->second.clip)
      length = it->second.clip->length;
  // During a 2 second clip, a fraction of 0.25 gives a fade of 0.5 seconds.
  CrossFade(state, fraction * length);
}

const std::string& Animator::currentState() const { return current_ ? current_->name : kNoState; }

float Animator::normalizedTime() const {
  if (!current_) return 0;
  const float len = Length();
  // A state without length counts as complete, which also avoids dividing by zero.
  if (len <= 0) return 1;
  return Looping() ? time_ / len : std::min(time_ / len, 1.f);
}

bool Animator::IsPlaying(std::string_view state) const {
  return current_ && current_->name == state && !finished_;
}

bool Animator::Looping() const {
  if (!current_) return false;
  if (current_->loop) return *current_->loop;
  return current_->clip && current_->clip->loop;
}

float Animator::Length() const { return current_ && current_->clip ? current_->clip->length : 0; }

float Animator::LocalTime() const {
  const float len = Length();
  if (len <= 0) return 0;
  if (!Looping()) return std::min(time_, len);
  // Five seconds into a looping 2 second clip this gives 1, while time_ itself keeps growing so
  // that loops can be counted.
  return std::fmod(time_, len);
}

void Animator::Enter(AnimState& state) {
  ++serial_;
  current_ = &state;
  time_ = 0;
  finished_ = false;
  entryPending_ = true;
  fadeDuration_ = fadeElapsed_ = 0;
  // The clip found is stored in the state, so later entries skip the lookup. A missing one is
  // searched for, and logged, at each entry.
  if (!state.clip && !state.clipName.empty()) {
    state.clip = world().Service<AnimClipLibrary>().Find(state.clipName);
    if (!state.clip)
      LogWarning("Animator on " + transform().Path() + ": state '" + state.name +
                 "' names missing clip '" + state.clipName + "'");
  }
  // Cleared before the return below, so a state without a clip does not go on writing the previous
  // state's tracks.
  bindings_.clear();
  if (!state.clip) return;
  for (const AnimTrack& t : state.clip->tracks) {
    Binding b;
    b.track = &t;
    GameObject* go = t.path.empty() ? &gameObject() : gameObject().Find(t.path);
    // Each track is reported once per animator, however often its state is entered. Its binding is
    // kept with no target, and ApplyPose passes over it.
    if (!go && std::find(warned_.begin(), warned_.end(), &t) == warned_.end()) {
      warned_.push_back(&t);
      LogWarning("Animator on " + transform().Path() + ": state '" + state.name +
                 "' has no object at '" + t.path + "'");
    }
    b.target = go;
    bindings_.push_back(b);
  }
}

void Animator::FireEvents(float from, float to) {
  // Fires events with time in (from, to] on the unwrapped timeline.
  if (!current_ || !current_->clip || current_->clip->events.empty()) return;
  const AnimClipRef clip = current_->clip;  // a callback may replace the state
  const unsigned serial = serial_;
  const float len = clip->length;
  // The interval leaves out its start, so an event at 0 would be missed when playback starts from
  // 0. Moving the start to -1 on the first call lets it in.
  if (entryPending_) {
    from = -1;
    entryPending_ = false;
  }
  // Names are gathered before any callback runs, and delivery stops as soon as one switches the
  // state or disables the animator.
  std::vector<std::string> due;
  if (!Looping() || len <= 0) {
    for (const AnimEvent& e : clip->events)
      if (e.time > from && e.time <= to && (e.time <= len || len <= 0)) due.push_back(e.name);
  } else {
    // With a length of 2, moving from 3 to 4.5 starts at cycle 1. An event at 0.5 falls at 2.5,
    // already past, then at 4.5 in cycle 2, where it fires.
    int cycle = from < 0 ? 0 : static_cast<int>(std::floor(from / len));
    for (int n = 0; n < kMaxLoopsPerTick; ++n, ++cycle) {
      const float base = cycle * len;
      if (base > to) break;
      for (const AnimEvent& e : clip->events) {
        const float at = base + e.time;
        if (e.time < len && at > from && at <= to) due.push_back(e.name);
      }
    }
  }
  for (const std::string& name : due) {
    SendMessage(gameObject(), name);
    onEvent(name);
    if (serial != serial_ || !isActiveAndEnabled()) return;
  }
}

void Animator::Tick(float dt) {
  // The negated test turns away NaN as well as negative steps.
  if (!current_ || !(dt >= 0)) return;
  if (finished_) return;
  if (fadeDuration_ > 0) {
    // The fade follows the animator's speed but not the state's own.
    fadeElapsed_ += dt * speed;
    if (fadeElapsed_ >= fadeDuration_) fadeDuration_ = fadeElapsed_ = 0;
  }
  float step = dt * speed * current_->speed;
  for (int hop = 0; hop < kMaxTransitionsPerTick; ++hop) {
    const unsigned serial = serial_;
    const float prev = time_;
    const float len = Length();
    time_ += step;
    if (!Looping() && time_ >= len) {
      FireEvents(prev, len);
      if (serial != serial_ || !isActiveAndEnabled()) return;  // a callback took over
      // At 0.9 in a clip of length 1, a step of 0.3 leaves 0.2, which becomes the step for the
      // next state.
      const float overflow = time_ - len;
      auto next = current_->next.empty() ? states_.end() : states_.find(current_->next);
      if (next == states_.end()) {
        if (!current_->next.empty())
          LogWarning("Animator on " + transform().Path() + ": next state '" + current_->next +
                     "' does not exist");
        time_ = len;
        ApplyPose();
        finished_ = true;
        return;
      }
      ApplyPose();  // the end pose, so stepped keys at the very end are seen
      Enter(next->second);
      step = overflow;
      continue;
    }
    FireEvents(prev, time_);
    if (serial != serial_ || !isActiveAndEnabled()) return;
    break;
  }
  ApplyPose();
}

void Animator::ApplyPose() {
  if (!current_) return;
  const float t = LocalTime();
  const float w = fadeDuration_ > 0 ? Clamp01(fadeElapsed_ / fadeDuration_) : 1.f;
  const unsigned serial = serial_;
  for (std::size_t i = 0; i < bindings_.size() && serial == serial_; ++i) {
    // (activating an object may run code that switches this animator's state)
    Binding& b = bindings_[i];
    GameObject* go = b.target.get();
    if (!go) continue;
    const AnimatableProperty& p = *b.track->property;
    if (p.kind == AnimatableProperty::Kind::Name || p.stepped) {
      const std::size_t k = StepKeyIndex(*b.track, t);
      // lastKey starts at the largest size_t, so the first pass after Enter writes the key. Later
      // passes write only on a change of key, leaving alone what other code sets in between.
      if (k == b.lastKey) continue;
      b.lastKey = k;
      const AnimKey& key = b.track->keys[k];
      if (p.kind == AnimatableProperty::Kind::Name) {
        if (p.setName) p.setName(*go, key.name);
      } else if (p.set) {
        p.set(*go, key.value);
      }
      continue;
    }
    float v[4];
    SampleTrack(*b.track, t, v);
    // Halfway through a fade, a captured 0 and a sampled 8 give 4.
    if (b.haveFrom && w < 1)
      for (int c = 0; c < p.size; ++c) v[c] = Lerp(b.from[c], v[c], w);
    if (p.set) p.set(*go, v);
  }
}

void Animator::OnEnable() {
  world().Service<AnimationSystem>().Add(this);
  if (!defaultState.empty()) Play(defaultState);
}

void Animator::OnDisable() {
  if (auto* sys = world().FindService<AnimationSystem>()) sys->Remove(this);
}

void Animator::DescribeState(nlohmann::json& out) const {
  out["animator"] = {{"state", currentState()}, {"normalizedTime", normalizedTime()}};
}

}  // namespace bs
