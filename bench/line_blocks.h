// The block reader that the file benchmarks share: a file read in large blocks and cut into lines
// the way the line scanner cuts them (LF ends a line; one CR before it is dropped).
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace bench {

inline constexpr std::size_t kBlock = 1 << 20;  // bytes per read(2)

// user + system CPU seconds of this process so far, from getrusage.
inline double cpuSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Calls onLine(line) for every line of the file at path, the last one too if it has no LF, and
// stops early when onLine returns false. Returns false, with the reason on standard error, when
// the file cannot be read or holds a line longer than a block.
template <class OnLine>
bool forEachLine(const char* path, OnLine&& onLine) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "%s: %s\n", path, std::strerror(errno));
    return false;
  }
  std::vector<char> buffer(2 * kBlock);
  std::size_t held = 0;  // bytes of an unfinished line at the front of buffer
  for (;;) {
    ssize_t n = ::read(fd, buffer.data() + held, buffer.size() - held);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::fprintf(stderr, "%s: %s\n", path, std::strerror(errno));
      ::close(fd);
      return false;
    }
    const char* p = buffer.data();
    const char* end = p + held + static_cast<std::size_t>(n);
    if (n == 0) {  // end of file: what is held is the final line
      ::close(fd);
      if (held == 0) return true;
      std::size_t len = held;
      if (p[len - 1] == '\r') --len;
      onLine(std::string_view(p, len));
      return true;
    }
    for (;;) {
      auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      if (!lf) break;
      std::size_t len = static_cast<std::size_t>(lf - p);
      if (len > 0 && p[len - 1] == '\r') --len;
      if (!onLine(std::string_view(p, len))) {
        ::close(fd);
        return true;
      }
      p = lf + 1;
    }
    held = static_cast<std::size_t>(end - p);
    if (held > kBlock) {
      std::fprintf(stderr, "%s: a line longer than %zu bytes\n", path, kBlock);
      ::close(fd);
      return false;
    }
    std::memmove(buffer.data(), p, held);
  }
}

}  // namespace bench
