// The Windows stage's check build (NAVTAP_WINDOWS_MINMAX_CHECK) puts this before everything in
// every file. It notes whether the build itself defines NOMINMAX, as MSVC would see it: with
// mingw-w64, libstdc++'s first header defines NOMINMAX for every file that includes one, which
// MSVC's library never does. platform/win32/windows_api.h then defines min and max as MSVC's
// <windows.h> does when the build did not.
#pragma once

#define NAVTAP_WINDOWS_MINMAX_CHECK 1
#ifdef NOMINMAX
#define NAVTAP_BUILD_DEFINES_NOMINMAX 1
#endif
