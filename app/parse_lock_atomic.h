// navtap's own lock for each parse of the process parser, in place of std::mutex. The reading
// loop is navtap's only parser, so the lock is never contended there: a free lock is taken with
// one compare-and-swap and given back with one exchange, and nothing else is touched.
// scripts/bench's row 'navtap with std::mutex' shows what it saves. A thread that finds it held
// sleeps on a condition variable until it is given back, as it would on a mutex, rather than
// spinning.
//
// The sleep is a mutex and a condition variable, not std::atomic's wait: the libstdc++ of this
// toolchain implements that wait, where it has no futex (Windows), by testing the value before it
// takes its own mutex, so a wake-up given in between is lost and the waiter sleeps for ever.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace navtap::app {

class ParseLock {
 public:
  void lock() noexcept {
    int free = kFree;
    if (!state_.compare_exchange_strong(free, kHeld, std::memory_order_acquire)) lockSlowly();
  }
  void unlock() noexcept {
    if (state_.exchange(kFree, std::memory_order_release) == kHeldWithSleepers) wakeOne();
  }

 private:
  static constexpr int kFree = 0, kHeld = 1, kHeldWithSleepers = 2;

  void lockSlowly() noexcept;
  void wakeOne() noexcept;

  std::atomic<int> state_{kFree};
  // A sleeper marks the state while it holds sleep_, and sleeps in the same step as it lets it
  // go; so a holder that sees the mark and then takes sleep_ wakes it, and no wake-up is lost.
  std::mutex sleep_;
  std::condition_variable woken_;
};

}  // namespace navtap::app
