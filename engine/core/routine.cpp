/*
 * Runs coroutines cooperatively: Start carries a routine to its first wait at once, and each Tick
 * resumes those whose wait is over. An entry owns the frame of its routine and a stack of the
 * child frames it waits on, of which the last one runs. While ticking_ is set, stopping only marks
 * an entry dead, because its frame may be the one executing; the sweep at the end of the outermost
 * call destroys it.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace bs {
namespace {
constexpr double kEpsilon = 1e-6;  // fixed steps accumulate float error
using PHandle = std::coroutine_handle<Routine::promise_type>;
}  // namespace

// Swallows the exception after logging it, so the failed routine counts as finished and a parent
// waiting on it goes on.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    LogError(std::string("routine failed: ") + e.what());
  } catch (...) {
    LogError("routine failed with an unknown exception");
  }
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) Destroy(*e);
}

RoutineHandle RoutineScheduler::Start(Routine r, std::weak_ptr<bool> ownerAlive, const void* owner,
                                      std::function<bool()> ownerActive, Moment at) {
  if (!r.valid()) return 0;
  auto e = std::make_unique<Entry>();
  e->id = next_++;
  e->h = r.Release();
  e->hasOwner = owner != nullptr;
  e->ownerAlive = std::move(ownerAlive);
  e->owner = owner;
  e->ownerActive = std::move(ownerActive);
  Entry* raw = e.get();
  entries_.push_back(std::move(e));
  RoutineHandle id = raw->id;  // entries_ hold unique_ptrs, so raw stays valid
  // Stops requested from inside the body must not free the running frame.
  const bool wasTicking = ticking_;
  ticking_ = true;
  Advance(*raw, at);
  ticking_ = wasTicking;
  // A Start made from inside a running routine leaves the sweep to the outer call.
  if (!ticking_) {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& x) {
      if (x->dead) Destroy(*x);
      return x->dead;
    });
  }
  return id;  // stays valid for Stop (a no-op once the routine ended)
}

// Loops until the routine waits for something other than a child, or ends: entering a child and
// returning to its parent take no extra frame.
void RoutineScheduler::Advance(Entry& e, const Moment& at) {
  while (!e.dead) {
    PHandle cur = e.stack.empty() ? e.h : e.stack.back();
    cur.promise().waiting = false;
    cur.resume();
    if (e.dead) return;  // stopped from inside its own body
    if (cur.done()) {
      if (e.stack.empty()) {
        e.dead = true;
        return;
      }
      cur.destroy();
      e.stack.pop_back();
      continue;  // the parent goes on in this same frame
    }
    auto& w = cur.promise().wait;
    switch (w.kind) {
      case detail::WaitKind::Child:
        e.stack.push_back(PHandle::from_address(w.child.address()));
        w.child = {};
        continue;
      case detail::WaitKind::Seconds:
        e.resumeAt = at.time + w.amount;
        e.real = false;
        return;
      case detail::WaitKind::RealSeconds:
        e.resumeAt = at.real + w.amount;
        e.real = true;
        return;
      case detail::WaitKind::Frame:
        e.waitFrame = at.frame;
        return;
      case detail::WaitKind::Until:
        return;
    }
  }
}

bool RoutineScheduler::Due(Entry& e, const Moment& at) {
  PHandle cur = e.stack.empty() ? e.h : e.stack.back();
  auto& w = cur.promise().wait;
  switch (w.kind) {
    // Started during this frame's updates, a frame wait would otherwise end
    // in the same frame's tick.
    case detail::WaitKind::Frame: return at.frame > e.waitFrame;
    // Ten steps of 0.1 add up to 0.9999999999999999, which still ends a wait of 1 second.
    case detail::WaitKind::Seconds: return at.time + kEpsilon >= e.resumeAt;
    case detail::WaitKind::RealSeconds: return at.real + kEpsilon >= e.resumeAt;
    case detail::WaitKind::Until: return !w.pred || w.pred();
    case detail::WaitKind::Child: return true;
  }
  return true;
}

// Children go before the frames that started them. The handles are cleared, so a second call does
// nothing.
void RoutineScheduler::Destroy(Entry& e) {
  for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
  e.stack.clear();
  if (e.h) e.h.destroy();
  e.h = {};
}

void RoutineScheduler::Tick(Moment at) {
  ticking_ = true;
  // Fixed here, so routines started during the tick, which Start has already advanced, wait for
  // the next one.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead) continue;
    if (e.hasOwner) {
      auto alive = e.ownerAlive.lock();
      // A routine whose owner is gone or inactive is ended, not paused.
      if (!alive || !*alive || (e.ownerActive && !e.ownerActive())) {
        e.dead = true;
        continue;
      }
    }
    if (Due(e, at)) Advance(e, at);
  }
  ticking_ = false;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& x) {
    if (x->dead) Destroy(*x);
    return x->dead;
  });
}

void RoutineScheduler::Stop(RoutineHandle h) {
  for (auto& e : entries_)
    if (e->id == h) e->dead = true;
  if (!ticking_) {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& x) {
      if (x->dead) Destroy(*x);
      return x->dead;
    });
  }
}

void RoutineScheduler::StopOwnedBy(const void* owner) {
  bool any = false;
  // hasOwner keeps a null owner from matching the routines started without one.
  for (auto& e : entries_)
    if (e->owner == owner && e->hasOwner) e->dead = any = true;
  if (any && !ticking_) {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& x) {
      if (x->dead) Destroy(*x);
      return x->dead;
    });
  }
}

void RoutineScheduler::StopAll() {
  for (auto& e : entries_) e->dead = true;
  if (!ticking_) {
    for (auto& e : entries_) Destroy(*e);
    entries_.clear();
  }
}

// A stopped routine may still be listed until the sweep, so dead entries don't count.
bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  for (auto& e : entries_)
    if (e->id == h && !e->dead) return true;
  return false;
}

}  // namespace bs
