// The lock that each parse of the process parser holds. The reading loop is navtap's only
// parser, so the lock is never contended there, and taking it should cost next to nothing: an
// exchange to take it, a store and a look for sleepers to give it back. A second thread that
// finds it held sleeps until it is given back (std::atomic's wait and notify), as it would on a
// mutex, rather than spinning.
#pragma once

#include <atomic>

namespace navtap::app {

class ParseLock {
 public:
  void lock() noexcept {
    while (held_.exchange(1, std::memory_order_acquire) != 0) {
      held_.wait(1, std::memory_order_relaxed);
    }
  }
  void unlock() noexcept {
    held_.store(0, std::memory_order_release);
    held_.notify_one();
  }

 private:
  // An int, which the wait sleeps on directly (a futex on Linux), with no proxy in between.
  std::atomic<int> held_{0};
};

}  // namespace navtap::app
