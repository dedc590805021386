#include <cstring>
#include <string>

#include "platform/system_error.h"

namespace navtap::platform {

namespace {

// strerror_r comes in two forms: GNU's returns the text, the XSI one fills the buffer and returns
// a status. These overloads take whichever the C library declares.
[[maybe_unused]] const char* pickText(const char* text, const char*) { return text; }
[[maybe_unused]] const char* pickText(int status, const char* buffer) {
  return status == 0 ? buffer : nullptr;
}

}  // namespace

std::string systemErrorText(long code) {
  char buffer[256] = {};
  const char* text = pickText(::strerror_r(static_cast<int>(code), buffer, sizeof buffer), buffer);
  if (text == nullptr || *text == '\0') return "system error #" + std::to_string(code);
  return text;
}

}  // namespace navtap::platform
