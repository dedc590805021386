#include "app/parse_lock_atomic.h"

namespace navtap::app {

// Marks the lock as having a sleeper and sleeps until a holder gives it back. The mark stays when
// the lock is taken here, since other sleepers may still wait: the next holder then wakes one.
void ParseLock::lockSlowly() noexcept {
  std::unique_lock guard(sleep_);
  while (state_.exchange(kHeldWithSleepers, std::memory_order_acquire) != kFree) woken_.wait(guard);
}

// Taking sleep_ first waits for a sleeper that has marked the state to be asleep.
void ParseLock::wakeOne() noexcept {
  { std::lock_guard wait_for_sleeper(sleep_); }
  woken_.notify_one();
}

}  // namespace navtap::app
