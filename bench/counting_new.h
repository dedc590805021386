// The global operator new and delete replaced by ones that count every heap allocation, so that a
// program can tell how many a piece of code made: read bench::allocationCount() before and after.
// Used by the parse driver and by the tests that check a parse allocates nothing (the benchmarks
// build without the tests, so it lives here).
//
// The replacements are definitions, not inline: include this header in one source file of a
// program only.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {

// Relaxed: the count must only be cheap and exact; its users read it on the thread that
// allocates.
inline std::atomic<std::uint64_t> allocations{0};

inline std::uint64_t allocationCount() { return allocations.load(std::memory_order_relaxed); }

// Out of line, so that g++ does not pair a new-expression with the free() inside and warn.
[[gnu::noinline]] inline void* counted(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

// Over-aligned blocks from malloc, so that one code serves every platform (mingw-w64 has no
// std::aligned_alloc): the block is padded, and the pointer malloc gave is kept just before the
// aligned address, where releaseAligned finds it.
[[gnu::noinline]] inline void* countedAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t a = static_cast<std::size_t>(align);
  void* raw = std::malloc(size + a + sizeof(void*));
  if (raw == nullptr) throw std::bad_alloc();
  std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*) + a - 1) & ~(a - 1);
  reinterpret_cast<void**>(at)[-1] = raw;
  return reinterpret_cast<void*>(at);
}

[[gnu::noinline]] inline void release(void* p) noexcept { std::free(p); }

[[gnu::noinline]] inline void releaseAligned(void* p) noexcept {
  if (p != nullptr) std::free(static_cast<void**>(p)[-1]);
}

}  // namespace bench

void* operator new(std::size_t size) { return bench::counted(size); }
void* operator new[](std::size_t size) { return bench::counted(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  return bench::countedAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return bench::countedAligned(size, align);
}
void operator delete(void* p) noexcept { bench::release(p); }
void operator delete[](void* p) noexcept { bench::release(p); }
void operator delete(void* p, std::size_t) noexcept { bench::release(p); }
void operator delete[](void* p, std::size_t) noexcept { bench::release(p); }
void operator delete(void* p, std::align_val_t) noexcept { bench::releaseAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { bench::releaseAligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { bench::releaseAligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  bench::releaseAligned(p);
}
