#include <unistd.h>

#include <cerrno>

#include "serial/port.h"
#include "tools/output/output.h"

namespace navtap::tools {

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
    return navtap::Error{navtap::serial::systemErrorText(n == 0 ? ENOSPC : errno)};
  }
  return {};
}

}  // namespace navtap::tools
