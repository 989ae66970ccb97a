/*
 * Advances tweens and sequences once per frame and writes their values. A handle carries an id
 * that the manager resolves through its slot table to a node, while Tick walks running_ and adds
 * elapsed time to each top-level node's position through Goto. Goto deals with delay, loops and
 * callbacks and calls Render, which eases and applies a track in a value node and calls Goto on
 * the children in a sequence. Killing a node just sets a flag; the memory goes in the sweep that
 * ends Tick, so a callback may kill the very node that is calling it.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/tween/path_track.h"

namespace bs {

namespace {
// Fixed steps of 1/60 s summed in floats land a hair short of round times; a
// tween due "now" must still finish on this frame.
constexpr double kEps = 1e-6;
// A huge time step over a tiny endless loop must not spin for ever.
constexpr long long kMaxLoopsPerUpdate = 1000;
}  // namespace

// fmod keeps the sign of its dividend, so d lies between -360 and 360 and one correction is
// enough. From 350 to 10 it gives -340, then +20. Exact half turns come out as +180, whichever way
// they were asked.
float tween_detail::DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

// ---------------------------------------------------------------- nodes --

using tween_detail::Node;


// One tween or sequence. Its position `pos` runs from 0 over the delay and
// every loop; Goto moves it there and writes the values. Callbacks fire only
// while moving forward.
struct tween_detail::Node {
  virtual ~Node() = default;

  std::uint64_t id = 0;
  Node* parent = nullptr;
  const Object* target = nullptr;
  // Tells whether the target still exists without touching the target pointer, which may dangle by
  // then.
  std::weak_ptr<bool> targetAlive;
  bool hasTarget = false;

  double delay = 0;
  double duration = 0;  // one loop
  long long loops = 1;  // -1 endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool relative = false, from = false, realTime = false;
  bool paused = false, dead = false;
  bool finishing = false;  // Complete() under way: its own callbacks must not restart it

  double pos = 0;
  // Clock readings at the last tick. Both are kept up to date whichever one is in use, so
  // switching realTime midway causes no jump.
  double lastGame = 0, lastReal = 0;
  bool prepared = false;  // first update done (from-mode applied, sequence locked)
  bool begun = false;     // start value captured
  bool started = false, completed = false;
  // The loop the node is in; in forward play the loops before it have already been ended.
  long long loopIndex = 0;
  std::function<void()> onStart, onStep, onLoop, onComplete;

  bool TargetAlive() const {
    if (!hasTarget) return true;
    auto t = targetAlive.lock();
    // The order matters: target is dereferenced only after the token has shown that the object
    // still exists.
    return t && *t && target->IsAlive();
  }
  // A loop of zero length can never advance time, so an endless one is treated as a single pass
  // and completes.
  bool Endless() const { return loops < 0 && duration > 0; }
  long long LoopCount() const { return loops < 1 ? 1 : loops; }
  /// Whole length; for endless nodes, the length of one pass.
  double Total() const { return delay + duration * static_cast<double>(LoopCount()); }

  virtual void Die() { dead = true; }
  virtual void Prepare() {}
  virtual void Begin() {}
  /// Writes the state at `t` seconds into loop `loop`.
  virtual void Render(long long loop, double t, bool forward) = 0;
  // Leaves prepared and begun alone, so a child replayed in a later loop of its sequence reuses
  // the start value it captured the first time.
  virtual void ResetRun() {
    started = completed = false;
    loopIndex = 0;
    pos = 0;
  }
  virtual void Children(std::vector<Node*>& /*out*/) const {}

  // Runs fn unless the node is gone; false when the node must stop.
  bool Fire(const std::function<void()>& fn) {
    if (!fn || dead) return !dead;
    // Checked again for each callback, because an earlier one in the same move may have destroyed
    // the target.
    if (!TargetAlive()) { Die(); return false; }
    auto call = fn;  // the callback may replace or free the original
    call();
    return !dead;
  }

  // Ends every loop passed over in one step, writing its end value before onLoop fires. With loops
  // of 0.25 s, a move from 0.2 to 0.6 ends loops 0 and 1 here, and Goto then renders loop 2 at
  // 0.1. Past the limit the oldest loops are skipped without a render or a callback.
  bool FinishLoopsUpTo(long long li) {
    if (li - loopIndex > kMaxLoopsPerUpdate) loopIndex = li - kMaxLoopsPerUpdate;
    while (loopIndex < li) {
      Render(loopIndex, duration, true);
      if (dead) return false;
      // Advanced before the callback, since FinishNode reads loopIndex: completing an endless
      // tween from onLoop then ends it with the loop about to begin.
      ++loopIndex;
      if (!Fire(onLoop)) return false;
    }
    return true;
  }

  // Moves to position p; returns false once the node died on the way.
  bool Goto(double p, bool forward) {
    if (dead) return false;
    if (!TargetAlive()) { Die(); return false; }
    pos = p;
    if (!prepared) {
      prepared = true;
      // Runs on the first move even if the delay is still pending, which is what lets from-mode
      // show its value early.
      Prepare();
      if (dead) return false;
    }
    if (p < delay - kEps) {
      // Reached when a yoyo sequence plays back past the child's start. The start value is written
      // once and the flags are cleared, so the next forward pass fires onStart again.
      if (!forward && started) {
        Render(0, 0, false);
        started = completed = false;
        loopIndex = 0;
      }
      return !dead;
    }
    if (!begun) {
      begun = true;
      Begin();
    }
    if (forward && !started) {
      started = true;
      if (!Fire(onStart)) return false;
    }
    const double t = std::max(0.0, p - delay);
    // With a delay of 0.5, a duration of 1 and 3 loops this holds from position 3.5. Loops 0 and 1
    // end with onLoop, the last one with onComplete instead. A zero-length tween comes here on its
    // first move past the delay.
    if (!Endless() && t >= duration * static_cast<double>(LoopCount()) - kEps) {
      const long long last = LoopCount() - 1;
      if (forward && !FinishLoopsUpTo(last)) return false;
      loopIndex = last;
      Render(last, duration, forward);  // end of the last loop: exact values
      if (!Fire(onStep)) return false;
      if (forward && !completed) {
        completed = true;
        if (!Fire(onComplete)) return false;
      }
      return true;
    }
    // A child moved back from its end must be able to complete again, and a sequence skips
    // completed children on its forward pass.
    completed = false;
    // The tolerance counts a loop as over when rounding falls just short. With a duration of 0.5
    // and t at 0.9999999, li is 2 and the slightly negative remainder is clamped to 0.
    long long li = duration > 0 ? static_cast<long long>(std::floor((t + kEps) / duration)) : 0;
    double lt = std::max(0.0, t - static_cast<double>(li) * duration);
    if (forward) {
      if (!FinishLoopsUpTo(li)) return false;
    } else {
      // Moving backward fires no onLoop; the index just follows the position.
      loopIndex = li;
    }
    Render(li, lt, forward);
    if (dead) return false;
    return Fire(onStep);
  }
};


namespace {

struct ValueNode final : Node {
  std::unique_ptr<tween_detail::Track> track;

  void Prepare() override {
    // From-mode shows the `to` value at once, even during the delay.
    if (from) {
      track->Begin(relative, true);
      track->Apply(0, 0);
    }
  }
  // Either Prepare or Begin reads the start, not both, as From() is refused once prepared is set.
  // A second read in from-mode would take the `to` value just written as the place to return to.
  void Begin() override {
    if (!from) track->Begin(relative, false);
  }
  void Render(long long loop, double t, bool /*forward*/) override {
    // A zero duration counts as finished, which also avoids dividing by it.
    double p = duration > 0 ? std::min(1.0, t / duration) : 1.0;
    // Progress is flipped before easing, so an odd loop retraces the same curve: a quarter into
    // loop 1 shows the value from three quarters into loop 0. Incremental passes the loop number
    // as an offset: from 0 to 10, halfway through loop 2 with k at 0.5, the value is 25.
    bool backwards = loopType == LoopType::Yoyo && (loop % 2 == 1);
    double k = EaseValue(ease, backwards ? 1 - p : p);
    track->Apply(loopType == LoopType::Incremental ? loop : 0, k);
  }
};

// A timeline of child nodes and calls. Children capture their start values
// when the sequence first reaches them and keep them for later loops.
struct SequenceNode final : Node {
  // Holds either a child node or a call. The node pointer does not own: the child stays in its
  // manager slot.
  struct Item {
    double at = 0;
    Node* node = nullptr;
    std::function<void()> call;
    bool fired = false;
  };
  std::vector<Item> items;  // sorted by `at`, ties in order of adding
  // Start of the item added last, in order of the calls and not of the timeline; Join uses it.
  double lastStart = 0;
  // No loop has this number, so the first Render always sets up its loop.
  long long renderedLoop = -1;
  double prevLocal = 0;

  // The child's length is read once, here, so its delay, loops and duration must be final. A 1 s
  // child with a 0.5 s delay added at 2 makes the sequence at least 3.5 s long; a shorter item
  // never shrinks it.
  void Add(Item item) {
    auto it = std::upper_bound(items.begin(), items.end(), item.at,
                               [](double v, const Item& i) { return v < i.at; });
    double end = item.at + (item.node ? item.node->Total() : 0);
    lastStart = item.at;
    items.insert(it, std::move(item));
    duration = std::max(duration, end);
  }

  void Die() override {
    dead = true;
    for (auto& it : items)
      if (it.node) it.node->Die();
  }
  void Children(std::vector<Node*>& out) const override {
    for (auto& it : items)
      if (it.node) out.push_back(it.node);
  }
  void ResetRun() override {
    Node::ResetRun();
    // Makes a nested sequence treat its next Render as a new loop and re-arm its own items.
    renderedLoop = -1;
    prevLocal = 0;
  }

  void Render(long long loop, double t, bool forward) override {
    // Incremental makes no sense for a timeline of unrelated values: it
    // repeats like Restart.
    const bool backwards = loopType == LoopType::Yoyo && (loop % 2 == 1);
    const double local = backwards ? duration - t : t;
    if (loop != renderedLoop) {
      // Backward loops do not reset the children, because they play them back from the state the
      // previous loop left.
      if (forward && !backwards) {
        for (auto& it : items) {
          it.fired = false;
          if (it.node) it.node->ResetRun();
        }
      }
      // Sets the edge from which the loop is entered: 0 for a normal loop played forward or an odd
      // yoyo loop played in reverse, the full duration in the other two cases.
      prevLocal = (forward == backwards) ? duration : 0;
      renderedLoop = loop;
    }
    // Equality counts as forward, so items at time 0 run on the first render of a loop.
    if (local >= prevLocal) {
      for (std::size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (it.at > local + kEps) break;
        if (it.node) {
          Node* c = it.node;
          // A completed child is not written again, so a later child that tweens the same value
          // keeps control of it.
          if (c->dead || c->completed) continue;
          c->Goto(std::min(local - it.at, c->Total()), true);
        } else if (!it.fired) {
          it.fired = true;
          if (!Fire(it.call)) return;
        }
        if (dead) return;
      }
    } else {
      // Goes from last to first, so where children share a value the earliest one has the final
      // word. Calls do not fire on the way back.
      for (std::size_t i = items.size(); i-- > 0;) {
        Item& it = items[i];
        Node* c = it.node;
        if (!c || c->dead) continue;
        // Skips children outside the stretch just crossed. Going back from 2.0 to 1.5, a 1 s child
        // at 0 is left alone, while a 1 s child at 1 moves to 0.5.
        if (it.at > prevLocal + kEps || it.at + c->Total() < local - kEps) continue;
        c->Goto(std::clamp(local - it.at, 0.0, c->Total()), false);
        if (dead) return;
      }
    }
    prevLocal = local;
  }
};

// Gives null for a null node as well as for a plain tween, so callers need one check.
SequenceNode* AsSequence(Node* n) { return dynamic_cast<SequenceNode*>(n); }

}  // namespace

// The generation is part of a node's id and rises when the slot is freed, so a handle to the old
// node cannot reach the next one stored there.
struct TweenManager::Slot {
  std::uint32_t generation = 1;
  std::unique_ptr<Node> node;
};

// -------------------------------------------------------------- manager --

TweenManager::TweenManager(World& world) : world_(world) {
  world.AddSystem(Phase::Animate, SystemOrder::kTweens, [this](World&) { Tick(); });
}

// Runs before the members are destroyed, so a handle used while the callbacks' captures are being
// torn down already finds no manager.
TweenManager::~TweenManager() { *alive_ = false; }

TweenHandle TweenManager::Add(const Object* target, std::unique_ptr<tween_detail::Track> track,
                              float duration) {
  auto n = std::make_unique<ValueNode>();
  n->track = std::move(track);
  // A negative duration becomes 0, so the tween ends on its first move past the delay.
  n->duration = std::max(0.f, duration);
  if (target) {
    n->target = target;
    n->targetAlive = target->AliveToken();
    n->hasTarget = true;
  }
  return Register(std::move(n));
}

TweenHandle TweenManager::Path(const Object* target, std::function<Vec3()> get,
                               std::function<void(Vec3)> set, std::vector<Vec3> waypoints,
                               float duration, PathOptions options,
                               std::function<void(float)> orient) {
  return Add(target,
             tween_detail::MakePathTrack(std::move(get), std::move(set), std::move(waypoints),
                                         options, std::move(orient)),
             duration);
}

SequenceHandle TweenManager::Sequence(const Object* target) {
  auto n = std::make_unique<SequenceNode>();
  if (target) {
    n->target = target;
    n->targetAlive = target->AliveToken();
    n->hasTarget = true;
  }
  TweenHandle h = Register(std::move(n));
  SequenceHandle s;
  s.mgr_ = h.mgr_;
  s.mgrAlive_ = h.mgrAlive_;
  s.id_ = h.id_;
  return s;
}

TweenHandle TweenManager::Register(std::unique_ptr<Node> node) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  // The low half stores index + 1, which keeps 0 free for the empty handle: slot 0 in generation 1
  // gets the id 4294967297.
  node->id = (static_cast<std::uint64_t>(slot.generation) << 32) | (index + 1ull);
  node->ease = defaults_.ease;
  // Counting starts from the time of the frame the tween was made in.
  node->lastGame = world_.time().time;
  node->lastReal = world_.time().realtimeSinceStart;
  Node* raw = node.get();
  // Nodes live on the heap, so raw pointers to them stay valid when slots_ grows.
  slot.node = std::move(node);
  running_.push_back(raw);
  return TweenHandle(this, alive_, raw->id);
}

// Undoes the packing done in Register; an id whose generation no longer matches gives null.
Node* TweenManager::Find(std::uint64_t id) const {
  if (id == 0) return nullptr;
  std::uint64_t index = (id & 0xffffffffull) - 1;
  auto generation = static_cast<std::uint32_t>(id >> 32);
  if (index >= slots_.size()) return nullptr;
  const Slot& s = slots_[index];
  return (s.generation == generation) ? s.node.get() : nullptr;
}

void TweenManager::Free(Node* node) {
  std::vector<Node*> children;
  node->Children(children);
  for (Node* c : children) Free(c);
  // The index comes from the node's id, so it has to be read before the node is reset.
  std::uint32_t index = static_cast<std::uint32_t>((node->id & 0xffffffffull) - 1);
  Slot& s = slots_[index];
  s.node.reset();
  ++s.generation;
  freeSlots_.push_back(index);
}

// The flag stops a callback fired by the jump from finishing the node a second time. The jump
// takes the normal path through Goto, so a tween that has not started fires onStart, and the
// remaining finite loops fire onLoop, before onComplete.
void TweenManager::FinishNode(Node* n, bool complete) {
  if (n->dead || n->finishing) return;
  n->finishing = true;
  if (complete) {
    // An endless tween completes at the end of the loop it is in.
    if (n->loops < 0) n->loops = n->loopIndex + 1;
    n->Goto(n->Total(), true);
  }
  n->Die();
}

bool TweenManager::AdoptChild(Node* seqNode, std::uint64_t childId, double at) {
  auto* seq = AsSequence(seqNode);
  Node* child = Find(childId);
  const char* problem = nullptr;
  if (!seq || seq->dead) problem = "the sequence is gone";
  else if (seq->prepared) problem = "the sequence already started";
  else if (!child || child->dead) problem = "the tween is gone";
  else if (child->parent) problem = "the tween is already in a sequence";
  // Climbs from the sequence through its parents. If A holds B, adding A to B is refused at the
  // second step; such a ring would make Goto call itself without end.
  for (Node* p = seq; !problem && p; p = p->parent)
    if (p == child) problem = "a sequence cannot contain itself";
  if (problem) {
    LogWarning(std::string("tween: cannot add to sequence: ") + problem);
    return false;
  }
  if (child->loops < 0) {
    LogWarning("tween: endless loops inside a sequence run once");
    // Done before Add reads the child's length, which must cover the single pass it will play.
    child->loops = 1;
  }
  // The tween may already have run on its own, so it is rewound and its start value is read again
  // when the sequence reaches it.
  child->ResetRun();
  child->prepared = child->begun = false;
  // From here on Tick no longer advances the child itself; only the sequence's Render moves it.
  child->parent = seq;
  seq->Add({std::max(0.0, at), child, {}, false});
  return true;
}

void TweenManager::Tick() {
  const FrameTime& ft = world_.time();
  ticking_ = true;
  // Index loop: callbacks may start new tweens, which run from this frame on.
  for (std::size_t i = 0; i < running_.size(); ++i) {
    Node* n = running_[i];
    double dGame = ft.time - n->lastGame, dReal = ft.realtimeSinceStart - n->lastReal;
    // Updated before the skip below, so time spent paused is dropped and Resume continues without
    // a jump.
    n->lastGame = ft.time;
    n->lastReal = ft.realtimeSinceStart;
    if (n->dead || n->parent || n->paused) continue;
    // A clock that steps back holds the tween still and does not rewind it.
    double dt = std::max(0.0, n->realTime ? dReal : dGame);
    n->Goto(n->pos + dt, true);
    // Completion ends top-level nodes here and not in Goto, because a child must outlive its end
    // to be replayed or played back.
    if (n->completed && !n->dead) n->Die();
  }
  ticking_ = false;
  std::size_t keep = 0;
  for (Node* n : running_) {
    if (n->parent) continue;  // now driven by its sequence
    if (n->dead) {
      Free(n);
      continue;
    }
    running_[keep++] = n;
  }
  running_.resize(keep);
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  std::vector<Node*> matches;
  for (auto& s : slots_) {
    Node* n = s.node.get();
    // The liveness check also rules out an old tween whose dead target had the same address as
    // this object.
    if (n && !n->dead && n->hasTarget && n->target == target && n->TargetAlive()) matches.push_back(n);
  }
  // Matches are collected first, because callbacks run by FinishNode may create tweens and grow
  // slots_.
  for (Node* n : matches) {
    if (n->parent) {
      n->Die();  // inert inside its sequence; the sequence keeps its timing
    } else if (!n->dead) {
      FinishNode(n, complete);
      ++count;
    }
  }
  return count;
}

void TweenManager::KillAll(bool complete) {
  // Works on a copy, since completion callbacks may add to running_; tweens they start are not
  // killed.
  std::vector<Node*> top(running_.begin(), running_.end());
  for (Node* n : top)
    if (!n->parent) FinishNode(n, complete);
}

std::size_t TweenManager::ActiveCount() const {
  std::size_t n = 0;
  // Dead and adopted nodes stay listed until the next sweep, so they are filtered out here.
  for (Node* node : running_) n += (!node->dead && !node->parent) ? 1 : 0;
  return n;
}

// -------------------------------------------------------------- handles --

TweenManager* TweenHandle::Manager() const {
  // The flag is tested before mgr_ is handed out, as that pointer may dangle once the world is
  // gone.
  auto alive = mgrAlive_.lock();
  return (alive && *alive) ? mgr_ : nullptr;
}

// A killed node counts as gone at once, although its slot stays filled until the sweep. The
// setters go through here, which is why calls on an ended tween do nothing.
Node* TweenHandle::LiveNode() const {
  TweenManager* mgr = Manager();
  Node* n = mgr ? mgr->Find(id_) : nullptr;
  return (n && !n->dead) ? n : nullptr;
}

// completed is set before onComplete fires, so the tween already reports inactive inside that
// callback.
bool TweenHandle::IsActive() const {
  Node* n = LiveNode();
  return n && !n->completed;
}

bool TweenHandle::IsPlaying() const {
  Node* n = LiveNode();
  return n && !n->completed && !n->paused;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  Node* n = LiveNode();
  if (n) n->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  Node* n = LiveNode();
  if (n) {
    n->loops = count < 0 ? -1 : std::max(1, count);
    // Mirrors the rule in AdoptChild: a child must have an end, so endless becomes one loop.
    if (n->parent && n->loops < 0) n->loops = 1;
    n->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  Node* n = LiveNode();
  // Open longer than From and SetRelative: the delay can still change while it is running, until
  // the tween starts.
  if (n && !n->started) n->delay = std::max(0.f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  Node* n = LiveNode();
  if (n && !n->prepared) n->relative = relative;
  return *this;
}

TweenHandle& TweenHandle::From() {
  Node* n = LiveNode();
  if (n && !n->prepared) n->from = true;
  return *this;
}

TweenHandle& TweenHandle::SetRealTime(bool real) {
  Node* n = LiveNode();
  if (n) n->realTime = real;
  return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
  Node* n = LiveNode();
  if (n) n->onStart = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::OnStep(std::function<void()> fn) {
  Node* n = LiveNode();
  if (n) n->onStep = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::OnLoop(std::function<void()> fn) {
  Node* n = LiveNode();
  if (n) n->onLoop = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  Node* n = LiveNode();
  if (n) n->onComplete = std::move(fn);
  return *this;
}

void TweenHandle::Pause() {
  Node* n = LiveNode();
  if (n) n->paused = true;
}

void TweenHandle::Resume() {
  Node* n = LiveNode();
  if (n) n->paused = false;
}

void TweenHandle::Kill(bool complete) {
  Node* n = LiveNode();
  if (!n) return;
  // A tween that has already completed is just marked dead, so onComplete cannot fire twice.
  if (complete && !n->completed) mgr_->FinishNode(n, true);
  else n->Die();
}

void TweenHandle::Complete() {
  Node* n = LiveNode();
  if (n && !n->completed) mgr_->FinishNode(n, true);
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
  Node* n = LiveNode();
  // An id means something only in its own manager, so a tween from another world is ignored.
  if (n && tween.Manager() == mgr_) mgr_->AdoptChild(n, tween.id(), n->duration);
  return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
  Node* n = LiveNode();
  auto* seq = AsSequence(n);
  // After appending A (1 s) and B (2 s), a joined tween starts at 1, together with B.
  if (seq && tween.Manager() == mgr_) mgr_->AdoptChild(n, tween.id(), seq->lastStart);
  return *this;
}

SequenceHandle& SequenceHandle::Insert(float seconds, const TweenHandle& tween) {
  Node* n = LiveNode();
  if (n && tween.Manager() == mgr_) mgr_->AdoptChild(n, tween.id(), seconds);
  return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  Node* n = LiveNode();
  // Adds no item, only length: the next Append starts after the wait and a trailing wait postpones
  // completion. Join still refers to the item before it.
  if (n && !n->prepared) n->duration += std::max(0.f, seconds);
  return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
  auto* seq = AsSequence(LiveNode());
  if (seq && !seq->prepared) seq->Add({seq->duration, nullptr, std::move(fn), false});
  return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float seconds, std::function<void()> fn) {
  Node* n = LiveNode();
  auto* seq = AsSequence(n);
  // A call placed beyond the current end lengthens the sequence: at 3 s in a 1 s sequence, the
  // duration becomes 3.
  if (seq && !seq->prepared) seq->Add({std::max(0.0, static_cast<double>(seconds)), nullptr, std::move(fn), false});
  return *this;
}

float SequenceHandle::Duration() const {
  Node* n = LiveNode();
  return n ? static_cast<float>(n->duration) : 0.f;
}

}  // namespace bs
