/*
 * Reads a named file or standard input through POSIX descriptors, retrying calls that a signal
 * interrupts and closing only a descriptor that open obtained itself.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system_error.h"
#include "tools/check/input.h"

namespace navtap::check {

navtap::Result<Input> Input::open(const std::string& name) {
  if (name == "-") return Input(STDIN_FILENO, false);
  int fd;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return navtap::Error{navtap::platform::systemErrorText(errno)};
  return Input(fd, true);
}

// The moved-from object gives up ownership, so that the descriptor is closed once, by the object
// that holds it last.
Input::Input(Input&& other) noexcept : handle_(other.handle_), owned_(other.owned_) {
  other.owned_ = false;
}

Input::~Input() {
  if (owned_) ::close(static_cast<int>(handle_));
}

navtap::Result<std::size_t> Input::read(std::span<char> buffer) {
  while (true) {
    ssize_t n = ::read(static_cast<int>(handle_), buffer.data(), buffer.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    // A directory opens, and fails here: EISDIR is its "Is a directory".
    if (errno != EINTR) return navtap::Error{navtap::platform::systemErrorText(errno)};
  }
}

}  // namespace navtap::check
