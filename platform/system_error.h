// The operating system's own message for an error code, as every error of navtap's reaches the
// user: strerror_r's on POSIX systems, FormatMessageW's in US English (else the system's language)
// on Windows. The backend is system_error_posix.cpp or system_error_win32.cpp.
#pragma once

#include <string>

namespace navtap::platform {

// The text for an errno or GetLastError value, without a line break at its end.
std::string systemErrorText(long code);

}  // namespace navtap::platform
