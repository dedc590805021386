#include <unistd.h>

#include <cerrno>

#include "platform/output.h"
#include "platform/system_error.h"

namespace navtap::platform {

navtap::Result<void> write(Stream stream, std::string_view text) {
  const int fd = stream == Stream::kOut ? STDOUT_FILENO : STDERR_FILENO;
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n > 0) {
      text.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing and names no error has found no room: a full device.
    return navtap::Error{systemErrorText(n == 0 ? ENOSPC : errno)};
  }
  return {};
}

}  // namespace navtap::platform
