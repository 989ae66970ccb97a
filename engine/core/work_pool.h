// WorkPool: a few threads for work that must not stall a frame (decoding
// pictures of the next scene). Jobs run in the order posted; the pool's
// threads finish the queue and are joined when the process ends.
// Needs: nothing. Limits: jobs must not touch the World or GL (main thread
// only); a job that throws ends the process, like any uncaught exception.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bs {

class WorkPool {
 public:
  /// The process's pool: up to four threads, one fewer than the machine's
  /// cores (at least one), started on first use.
  static WorkPool& Shared();
  explicit WorkPool(int threads);
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;

  /// Queues a job for one of the threads.
  void Post(std::function<void()> job);
  int threads() const { return static_cast<int>(threads_.size()); }

 private:
  void Loop();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace bs
