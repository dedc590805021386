// The standard output and error of the companion programs (navtap-check, navtap-sim). Unlike
// navtap's own writes, which go on whatever happens, a write here that fails is an error: output
// that never reached its reader must not pass for output that did, as with cat or grep. The
// backend is output_posix.cpp or output_win32.cpp, chosen by the build.
#pragma once

#include <string_view>

#include "navtap/result.h"

namespace navtap::platform {

enum class Stream { kOut, kErr };

// Writes all of text: on a console as wide characters (Windows), else its bytes unchanged. The
// error holds the system's text. SIGPIPE keeps its action: where it is not ignored, a write to a
// pipe without a reader ends the process, as it ends cat.
navtap::Result<void> write(Stream stream, std::string_view text);

// The exit status once a program's output has been written: status if it was, else 2, after
// "PROGRAM: write error: TEXT" on standard error (as far as that can still be written).
int statusAfter(std::string_view program, const navtap::Result<void>& written, int status);

}  // namespace navtap::platform
