// The process parser's lock keeps parses apart when threads share it, and a thread that finds it
// held goes on once it is given back.
#include "app/parse_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(ParseLock, KeepsHoldersApart) {
  navtap::app::ParseLock lock;
  long count = 0;  // no atomic: only the lock keeps the increments whole
  int inside = 0;
  bool overlapped = false;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        std::lock_guard held(lock);
        overlapped = overlapped || ++inside != 1;
        ++count;
        --inside;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_FALSE(overlapped);
  EXPECT_EQ(count, 8 * 20000);
}

TEST(ParseLock, AWaitingThreadTakesItWhenGivenBack) {
  navtap::app::ParseLock lock;
  lock.lock();
  std::atomic<bool> taken = false;
  std::thread waiter([&] {
    std::lock_guard held(lock);
    taken = true;
  });
  // The waiter cannot take the lock while it is held, however long it tries.
  std::this_thread::yield();
  EXPECT_FALSE(taken);
  lock.unlock();
  waiter.join();
  EXPECT_TRUE(taken);
}

}  // namespace
