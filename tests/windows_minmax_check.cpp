// The uses that MSVC's <windows.h> breaks without NOMINMAX. cmake/expect_minmax_break.cmake
// compiles this file for Windows with the min and max macros of platform/win32/windows_api.h's
// check: with NOMINMAX it must compile, without it it must not, or the check shows nothing.
#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/win32/windows_api.h"

int smallest(int a, int b) { return std::min(a, b); }
long long largest() { return std::numeric_limits<long long>::max(); }
std::chrono::nanoseconds shortest() { return std::chrono::nanoseconds::min(); }
