// Routines: C++20 coroutines driven by the main loop.
//
//   Routine Blink() {
//     co_await Wait(0.5);                 // game seconds (scaled by time scale)
//     co_await WaitReal(1);               // real seconds
//     co_await NextFrame();
//     co_await Until([&] { return done; });
//     co_await OtherRoutine();            // runs a nested routine to its end
//   }
//   StartRoutine(Blink());               // from a component: owned by it
//
// A wait of S seconds resumes on the first frame whose time is at least S past
// the moment of the wait. A wait for the next frame resumes one frame after the
// frame it was made in, wherever in that frame the routine was running. A routine whose owner is destroyed or deactivated is
// dropped without resuming.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace bs {

class Routine;

namespace detail {
enum class WaitKind { Frame, Seconds, RealSeconds, Until, Child };
struct WaitRequest {
  WaitKind kind = WaitKind::Frame;
  double amount = 0;
  std::function<bool()> pred;
  std::coroutine_handle<> child;  // owned by the scheduler once awaited
};
}  // namespace detail

/// Coroutine type of routines. Move-only; hand it to StartRoutine.
class Routine {
 public:
  struct promise_type {
    detail::WaitRequest wait;
    bool waiting = false;  // set by an awaiter, cleared by the scheduler
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); h_ = o.h_; o.h_ = {}; }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  /// Takes ownership of the coroutine frame away from this object.
  Handle Release() { auto h = h_; h_ = {}; return h; }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it as a child; the parent resumes when it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> parent) {
    auto& p = parent.promise();
    p.wait = {detail::WaitKind::Child, 0, {}, Release()};
    p.waiting = true;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() { if (h_) { h_.destroy(); h_ = {}; } }
  Handle h_;
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    h.promise().wait = std::move(request);
    h.promise().waiting = true;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits S seconds of game time.
inline detail::WaitAwaiter Wait(double seconds) { return {{detail::WaitKind::Seconds, seconds, {}, {}}}; }
/// Waits S seconds of real time (ignores the time scale).
inline detail::WaitAwaiter WaitReal(double seconds) {
  return {{detail::WaitKind::RealSeconds, seconds, {}, {}}};
}
/// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() { return {{detail::WaitKind::Frame, 0, {}, {}}}; }
/// Resumes on the first frame on which pred() is true (checked once a frame).
inline detail::WaitAwaiter Until(std::function<bool()> pred) {
  return {{detail::WaitKind::Until, 0, std::move(pred), {}}};
}

/// Identifies a started routine; 0 is none.
using RoutineHandle = std::uint64_t;

/// Runs the routines of a world. Owned by the World; components reach it
/// through StartRoutine.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// The moment routines are started or resumed at: game and real seconds and
  /// the number of the frame (the frame under way, or the last one between frames).
  struct Moment {
    double time = 0;
    double real = 0;
    std::uint64_t frame = 0;
  };

  /// Starts r now (runs to its first wait). `owner` may be null for routines
  /// owned by nobody; `ownerActive` (optional) is asked each frame, and a
  /// false answer drops the routine.
  RoutineHandle Start(Routine r, std::weak_ptr<bool> ownerAlive, const void* owner,
                      std::function<bool()> ownerActive, Moment at);
  void Stop(RoutineHandle h);
  void StopOwnedBy(const void* owner);
  void StopAll();
  bool IsRunning(RoutineHandle h) const;
  std::size_t Count() const { return entries_.size(); }

  /// Resumes every routine whose wait is over.
  void Tick(Moment at);

 private:
  struct Entry {
    RoutineHandle id = 0;
    std::coroutine_handle<Routine::promise_type> h;
    std::vector<std::coroutine_handle<Routine::promise_type>> stack;  // children, innermost last
    std::weak_ptr<bool> ownerAlive;
    bool hasOwner = false;
    const void* owner = nullptr;
    std::function<bool()> ownerActive;
    double resumeAt = 0;
    std::uint64_t waitFrame = 0;  // frame in which a wait for the next frame began
    bool real = false;
    bool dead = false;
  };
  // Resumes the innermost coroutine until it waits on something not yet due.
  void Advance(Entry& e, const Moment& at);
  bool Due(Entry& e, const Moment& at);
  static void Destroy(Entry& e);

  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineHandle next_ = 1;
  bool ticking_ = false;
};

}  // namespace bs
