// The allocations a fuzz target's code under test makes, counted through the sanitizers' hook:
// set `counting` around the calls that must not allocate, and check `allocations` at the end when
// `allocationsHooked` says the hook is in (a build without AddressSanitizer links all the same,
// and does without the check).
#pragma once

#include <cstddef>

// The sanitizers' allocator calls this hook on every allocation, operator new's included; weak, so
// that a build without AddressSanitizer links.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*,
                                                                          std::size_t),
                                                         void (*onFree)(const volatile void*))
    __attribute__((weak));

namespace fuzz {

// Per thread: the hook sees every thread's allocations, and libFuzzer's own threads allocate at
// times of their own.
inline thread_local bool counting = false;
inline thread_local std::size_t allocations = 0;

inline void countAllocation(const volatile void*, std::size_t) {
  if (counting) ++allocations;
}
inline void ignoreFree(const volatile void*) {}

inline const bool allocationsHooked =
    __sanitizer_install_malloc_and_free_hooks != nullptr &&
    __sanitizer_install_malloc_and_free_hooks(countAllocation, ignoreFree) != 0;

}  // namespace fuzz
