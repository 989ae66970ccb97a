// Animator: named states on one object, each playing a clip (see clip.h)
// whose tracks drive properties of the object and its descendants.
//
// Template JSON:
//   { "type": "Animator", "default": "normal", "speed": 1, "unscaledTime": false,
//     "states": {
//       "normal": { "loop": true, "length": 2.0, "tracks": [...], "events": [...] },
//       "play":   { "clip": "avatar/laugh", "speed": 1.5, "next": "normal" } } }
// A state either holds its clip inline (clip fields directly in the state) or
// names a clip of the world's AnimClipLibrary ("clip"), resolved the first
// time the state is entered; then "loop" on the state overrides the clip's.
//
// Playback, in Phase::Animate, with game time (or unscaled time):
//   - enabling the component enters the default state from its start;
//   - numeric tracks are written every frame while the state runs; stepped
//     tracks (sprite, active) only when the key in effect changes, so code may
//     change those between keys;
//   - a looping state wraps; a once state holds its last pose, then moves to
//     its "next" state if it has one (leftover time carries over), else stops
//     writing (IsPlaying false, the pose stays);
//   - an event fires when playback reaches its time: SendMessage(name) to the
//     animator's object and onEvent(name). Events at time 0 fire on the first
//     frame after the state is entered;
//   - CrossFade captures the current values of the new state's numeric
//     properties and blends from them to the new state's pose over the fade;
//     stepped tracks switch at once, and properties only the old state drives
//     stay where they are.
// Limits: one layer; no blend trees or parameter-driven transitions.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/events.h"
#include "engine/core/object.h"

namespace bs {

struct AnimState {
  std::string name;
  AnimClipRef clip;           ///< inline clip, or the library clip once resolved
  std::string clipName;       ///< library clip to resolve when clip is null
  std::optional<bool> loop;   ///< overrides the clip's loop flag
  float speed = 1;
  std::string next;           ///< entered when a once clip ends
};

class Animator final : public Component {
  BS_COMPONENT(Animator)
 public:
  std::string defaultState;
  /// Multiplies every state's speed.
  float speed = 1;
  /// Runs on real time, so it keeps moving while the game is paused.
  bool useUnscaledTime = false;
  /// Raised with the name of every clip event reached.
  Event<std::string> onEvent;

  /// Adds or replaces a state (replacing the current one restarts it).
  void AddState(AnimState state);
  /// True when a state of that name exists.
  bool HasState(std::string_view name) const;

  /// Enters a state from its start (also when it is the current one).
  /// Unknown names are logged and ignored.
  void Play(std::string_view state);
  /// Blends into a state over `seconds`; zero or less acts like Play. When the
  /// state already runs (and has not ended) it keeps running undisturbed.
  void CrossFade(std::string_view state, float seconds);
  /// CrossFade with the fade given as a fraction of the current state's
  /// length (of the new state's when nothing plays).
  void CrossFadeNormalized(std::string_view state, float fraction);

  /// Name of the state in effect ("" before any).
  const std::string& currentState() const;
  /// Time in the state over its length: counts loops for looping states
  /// (2.5 = halfway through the third pass), at most 1 for once states.
  float normalizedTime() const;
  /// True when `state` is current and still running (looping, or before its end).
  bool IsPlaying(std::string_view state) const;
  /// True while a cross-fade blends.
  bool isFading() const { return fadeDuration_ > 0; }

  /// Advances by dt seconds and writes the pose; the animation system calls it.
  void Tick(float dt);
  /// "animator": {state, normalizedTime}.
  void DescribeState(nlohmann::json& out) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Binding {
    const AnimTrack* track = nullptr;
    Ref<GameObject> target;
    std::size_t lastKey = static_cast<std::size_t>(-1);
    float from[4] = {0, 0, 0, 0};
    bool haveFrom = false;
  };
  void Enter(AnimState& state);
  bool Looping() const;
  float Length() const;
  float LocalTime() const;
  void FireEvents(float from, float to);
  void ApplyPose();

  std::map<std::string, AnimState, std::less<>> states_;
  AnimState* current_ = nullptr;  // map nodes are stable
  std::vector<Binding> bindings_;
  std::vector<const AnimTrack*> warned_;
  float time_ = 0;  // seconds in the current state, not wrapped
  bool entryPending_ = false;  // events at 0 still to fire
  bool finished_ = false;
  float fadeDuration_ = 0, fadeElapsed_ = 0;
  unsigned serial_ = 0;  // bumped on every state entry (callbacks may switch states)
};

}  // namespace bs
