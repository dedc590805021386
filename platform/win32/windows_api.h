// The Windows API, for every file of navtap's that needs it: include this, never <windows.h>
// itself. Every Windows target is built with NOMINMAX and WIN32_LEAN_AND_MEAN (CMakeLists.txt):
// without NOMINMAX, MSVC's <windows.h> defines min and max as macros, which break std::min,
// numeric_limits<...>::max() and nanoseconds::min() in every file that includes it first.
//
// mingw-w64's header defines neither macro in C++, and libstdc++ defines NOMINMAX itself, so its
// build cannot show such a break. The Windows stage builds with platform/win32/minmax_check.h
// before every file, and then this header defines them as MSVC's does unless the build defines
// NOMINMAX: a file that MSVC would break on fails there too.
#pragma once

#include <windows.h>

#if defined(NAVTAP_WINDOWS_MINMAX_CHECK) && !defined(NAVTAP_BUILD_DEFINES_NOMINMAX)
#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#endif
