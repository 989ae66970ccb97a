// Tweens: values that move over time toward a goal, driven by the world's
// frame loop (phase Animate, after routines).
//
// The generic layer tweens a float, Vec2, Vec3 or Color through a getter and a
// setter bound to a target Object (a GameObject or Component). The tween dies
// with its target: once the target is destroyed (or its destruction was asked
// for) the tween makes no further setter call and fires no callback.
// Transform tweens built on it live in transform_tweens.h.
//
//   auto h = world.Service<TweenManager>().To<float>(image, getFill, setFill, 1.f, 4.f);
//   h.SetEase(Ease::Linear).OnComplete([] { ... });
//
// Timing: a tween of duration D created at game time t (the time of the frame
// it is created in, or of the last frame when created between frames) sets
// its end value and fires complete on the first frame whose time reaches
// t + delay + D (1e-6 s tolerance for the float sum of fixed steps).
// The start value is read when the delay ends; from-mode jumps to the `to`
// value on the first update, even during the delay.
//
// Needs: engine_core (World services and systems, Object liveness tokens).
// Limits: single-threaded like the rest of the world; a tween inside a
// sequence is driven by the sequence (its own pause and real-time flags are
// ignored, endless loops count as one) and must be fully set up before it
// is added; options that shape the start (From, SetRelative, SetDelay) take
// effect only before the tween starts. Create the manager at start-up: made
// for the first time inside another Animate/Physics system, it would add its
// system while the world walks that list.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"

namespace bs {

class TweenManager;
namespace tween_detail {
struct Node;
}

/// How a tween with several loops repeats.
enum class LoopType {
  Restart,      ///< each loop starts again from the start value
  Yoyo,         ///< back and forth: odd loops run backwards
  Incremental,  ///< each loop continues from where the last one ended
};

/// Defaults applied to every new tween of a manager.
struct TweenDefaults {
  Ease ease = Ease::OutQuad;
};

namespace tween_detail {

// Interpolated state of one tween: captures its start when the tween begins
// and writes the value for an eased progress.
class Track {
 public:
  virtual ~Track() = default;
  /// Reads the start (and resolves relative / from-mode); called once.
  virtual void Begin(bool relative, bool from) = 0;
  /// Writes start + (end - start) * (loopOffset + k); exact at 0 and 1.
  virtual void Apply(long long loopOffset, double k) = 0;
};

/// Component-wise sums, differences and scaling of the tweenable types.
inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Sub(float a, float b) { return a - b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Mul(float a, double k) { return static_cast<float>(a * k); }
inline Vec2 Mul(Vec2 a, double k) { return {Mul(a.x, k), Mul(a.y, k)}; }
inline Vec3 Mul(Vec3 a, double k) { return {Mul(a.x, k), Mul(a.y, k), Mul(a.z, k)}; }
inline Color Mul(Color a, double k) { return {Mul(a.r, k), Mul(a.g, k), Mul(a.b, k), Mul(a.a, k)}; }

/// Signed difference b - a of two angles in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
/// DeltaAngle of each Euler angle.
inline Vec3 DeltaAngle(Vec3 a, Vec3 b) {
  return {DeltaAngle(a.x, b.x), DeltaAngle(a.y, b.y), DeltaAngle(a.z, b.z)};
}

/// Track of a plain value read and written through functions.
template <class T>
class ValueTrack final : public Track {
 public:
  /// Starts from whatever `get` reads when the tween begins.
  ValueTrack(std::function<T()> get, std::function<void(T)> set, T to, bool angles)
      : get_(std::move(get)), set_(std::move(set)), to_(to), angles_(angles) {}
  /// Starts from a fixed value.
  ValueTrack(T from, std::function<void(T)> set, T to)
      : set_(std::move(set)), to_(to), fixedFrom_(from), hasFixedFrom_(true) {}

  void Begin(bool relative, bool from) override {
    T current = Current();
    landing_.reset();
    if (from) {
      // Start at `to` (or current + offset) and come back to where it was.
      start_ = hasFixedFrom_ ? to_ : (relative ? Add(current, to_) : to_);
      end_ = hasFixedFrom_ ? fixedFrom_ : current;
    } else {
      start_ = current;
      end_ = relative ? Add(current, to_) : to_;
      if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vec3>)
        if (angles_ && !relative) {
          // Turn the short way but land on the angle as asked (10, not 370).
          end_ = Add(start_, DeltaAngle(start_, to_));
          landing_ = to_;
        }
    }
  }
  void Apply(long long loopOffset, double k) override {
    if (loopOffset == 0 && k == 0) set_(start_);
    else if (loopOffset == 0 && k == 1) set_(landing_ ? *landing_ : end_);
    else set_(Add(start_, Mul(Sub(end_, start_), static_cast<double>(loopOffset) + k)));
  }

 private:
  T Current() const { return hasFixedFrom_ ? fixedFrom_ : get_(); }
  std::function<T()> get_;
  std::function<void(T)> set_;
  T to_{};
  T start_{}, end_{};
  std::optional<T> landing_;
  T fixedFrom_{};
  bool hasFixedFrom_ = false;
  bool angles_ = false;
};

}  // namespace tween_detail

/// Handle of a tween or sequence: an id into its manager. Cheap to copy and
/// safe to keep after the tween ended or the world went away (then inert).
/// The setters return the handle so calls chain.
class TweenHandle {
 public:
  /// An empty handle: every call on it does nothing.
  TweenHandle() = default;

  /// True while the tween exists and was neither killed nor completed.
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;
  /// Id inside the manager; 0 for an empty handle.
  std::uint64_t id() const { return id_; }
  /// The manager, or null once its world is gone.
  TweenManager* Manager() const;

  /// Easing curve (default from the manager, out-quad).
  TweenHandle& SetEase(Ease ease);
  /// Loop count (-1 endless, 0 counts as 1) and how loops repeat.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Seconds to wait before starting.
  TweenHandle& SetDelay(float seconds);
  /// Treats `to` as an offset from the start value.
  TweenHandle& SetRelative(bool relative = true);
  /// Runs from `to` to the current value instead.
  TweenHandle& From();
  /// Counts real time, unaffected by the time scale.
  TweenHandle& SetRealTime(bool real = true);
  /// Called once when the tween starts (after its delay).
  TweenHandle& OnStart(std::function<void()> fn);
  /// Called after every update that moved the value.
  TweenHandle& OnStep(std::function<void()> fn);
  /// Called each time a loop ends and the next one begins.
  TweenHandle& OnLoop(std::function<void()> fn);
  /// Called once when the tween reaches its end (or Complete() is called).
  TweenHandle& OnComplete(std::function<void()> fn);

  /// Stops updates (time spent paused does not count).
  void Pause();
  /// Continues after Pause.
  void Resume();
  /// Stops the tween; with complete=true it first jumps to the end and fires
  /// complete, otherwise no further callback runs.
  void Kill(bool complete = false);
  /// Jumps to the end (of the current loop for endless tweens), fires
  /// complete once and ends the tween.
  void Complete();

 protected:
  friend class TweenManager;
  TweenHandle(TweenManager* mgr, std::weak_ptr<bool> alive, std::uint64_t id)
      : mgr_(mgr), mgrAlive_(std::move(alive)), id_(id) {}
  tween_detail::Node* LiveNode() const;

  TweenManager* mgr_ = nullptr;
  std::weak_ptr<bool> mgrAlive_;
  std::uint64_t id_ = 0;
};

/// Handle of a sequence: tweens, waits and callbacks on one timeline. Add
/// everything before the first frame runs it.
class SequenceHandle : public TweenHandle {
 public:
  /// An empty handle: every call on it does nothing.
  SequenceHandle() = default;

  /// Adds a tween after everything added so far.
  SequenceHandle& Append(const TweenHandle& tween);
  /// Adds a tween that starts with the previously added item.
  SequenceHandle& Join(const TweenHandle& tween);
  /// Adds a tween at `seconds` from the start of the sequence.
  SequenceHandle& Insert(float seconds, const TweenHandle& tween);
  /// Adds a wait after everything added so far.
  SequenceHandle& AppendInterval(float seconds);
  /// Adds a call after everything added so far.
  SequenceHandle& AppendCallback(std::function<void()> fn);
  /// Adds a call at `seconds` from the start of the sequence.
  SequenceHandle& InsertCallback(float seconds, std::function<void()> fn);
  /// Length of one loop in seconds.
  float Duration() const;

 private:
  friend class TweenManager;
  using TweenHandle::TweenHandle;
};

/// Ways a path tween joins its waypoints.
enum class PathShape { Linear, CatmullRom };

/// Options of a path tween.
struct PathOptions {
  PathShape shape = PathShape::Linear;
  /// Turns the target (rotation z) to face along the path.
  bool orientToPath = false;
};

/// Per-world tween state: every running tween and sequence. Created on first
/// use through world.Service<TweenManager>(); it adds its own Animate system.
class TweenManager : public Service {
 public:
  /// Made by world.Service<TweenManager>(); registers the Animate system.
  explicit TweenManager(World& world);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// Tween of a value read by `get` and written by `set`, to `to` over
  /// `duration` seconds, bound to `target` (null: bound to nothing).
  /// `angles` makes float/Vec3 values go the shortest way around 360°.
  template <class T>
  TweenHandle To(const Object* target, std::function<T()> get, std::function<void(T)> set, T to,
                 float duration, bool angles = false) {
    return Add(target, std::make_unique<tween_detail::ValueTrack<T>>(std::move(get), std::move(set),
                                                                     to, angles),
               duration);
  }
  /// Tween of a value from `from` to `to`, written by `set`.
  template <class T>
  TweenHandle FromTo(const Object* target, T from, T to, float duration, std::function<void(T)> set) {
    return Add(target, std::make_unique<tween_detail::ValueTrack<T>>(from, std::move(set), to),
               duration);
  }
  /// Moves a point along `waypoints` (starting from the current value) at
  /// even speed; with orientToPath, `orient` gets the heading in degrees.
  TweenHandle Path(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                   std::vector<Vec3> waypoints, float duration, PathOptions options = {},
                   std::function<void(float)> orient = {});
  /// An empty sequence, bound to `target` when given.
  SequenceHandle Sequence(const Object* target = nullptr);
  /// Kills every tween bound to `target` (inside sequences too); returns how
  /// many top-level tweens ended.
  int KillTweensOf(const Object* target, bool complete = false);
  /// Kills every tween and sequence.
  void KillAll(bool complete = false);
  /// Top-level tweens and sequences still running.
  std::size_t ActiveCount() const;

  /// Defaults for tweens created from now on.
  TweenDefaults& defaults() { return defaults_; }

  /// Advances every tween to the world's current time (the Animate system).
  void Tick();

 private:
  friend class TweenHandle;
  friend class SequenceHandle;
  using Node = tween_detail::Node;
  struct Slot;
  TweenHandle Add(const Object* target, std::unique_ptr<tween_detail::Track> track, float duration);
  TweenHandle Register(std::unique_ptr<Node> node);
  Node* Find(std::uint64_t id) const;
  void Free(Node* node);
  void FinishNode(Node* n, bool complete);
  bool AdoptChild(Node* seq, std::uint64_t childId, double at);

  World& world_;
  TweenDefaults defaults_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Node*> running_;  // top-level, in creation order
  bool ticking_ = false;
};

}  // namespace bs
