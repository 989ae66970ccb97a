/*
 * Runs posted jobs on a fixed set of threads that share one queue under a mutex, each job running
 * with the lock released.
 */
#include "engine/core/work_pool.h"

#include <algorithm>

namespace bs {

WorkPool& WorkPool::Shared() {
  // hardware_concurrency() may return 0 when the count is unknown; 0 - 1 = -1 is then clamped to
  // 1.
  static WorkPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4));
  return pool;
}

WorkPool::WorkPool(int threads) {
  for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { Loop(); });
}

WorkPool::~WorkPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock so that a thread about to sleep cannot miss the wake-up.
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkPool::Post(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkPool::Loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and the queue is done
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace bs
