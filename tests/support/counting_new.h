// A global operator new that counts: the heap allocations, and the bytes they ask for, of the
// test program that includes this header (in one file only: it replaces the program's operator
// new). The counts are plain integers: the program must allocate from one thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace test {

inline std::uint64_t allocations = 0;
inline std::uint64_t bytesAsked = 0;

inline void* countedNew(std::size_t size) {
  ++allocations;
  bytesAsked += size;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace test

void* operator new(std::size_t size) { return test::countedNew(size); }
void* operator new[](std::size_t size) { return test::countedNew(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
