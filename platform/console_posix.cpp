#include <unistd.h>

#include "platform/console.h"

namespace navtap::platform {
namespace {

void writeAll(int fd, std::string_view text) {
  // A write to a pipe or terminal may take less than all; go on with the rest, but never
  // report or retry a failure.
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

void writeOut(std::string_view text) { writeAll(STDOUT_FILENO, text); }
void writeErr(std::string_view text) { writeAll(STDERR_FILENO, text); }

}  // namespace navtap::platform
