// Stand-ins for the system calls of the POSIX serial backend. A test includes this header, then
// serial/port_posix.cpp itself: every NAVTAP_SYSTEM(call) there becomes fake::call here, which
// records the call and makes the real one, unless the test's stand-in answers in its place. So
// the backend runs on a real pseudo-terminal, and any one call can fail or give an odd result.
#pragma once

#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fake {

// One call of the backend.
struct Call {
  std::string name;     // "open", "close", "flock", "poll", "read", "ioctl TCGETS2", ...
  int fd = -1;          // the descriptor it was made on; -1 for open
  void* arg = nullptr;  // ioctl's argument, poll's pollfd; else nothing
  long result = 0;      // what the backend got back
  int timeout = 0;      // poll's, in milliseconds
};

// Given a call about to be made: a result to give instead (with errno set, for a failure), or
// nothing to make the real call.
using StandIn = std::function<std::optional<long>(const Call&)>;

struct Calls {
  std::vector<Call> made;  // every call, in order
  StandIn standIn;
};

inline Calls& calls() {
  static Calls c;
  return c;
}

template <class Real>
long through(Call call, Real real) {
  Calls& c = calls();
  std::optional<long> instead = c.standIn ? c.standIn(call) : std::nullopt;
  long result = instead ? *instead : static_cast<long>(real());
  const int error = errno;
  call.result = result;
  c.made.push_back(std::move(call));
  errno = error;  // the record keeping must not change what the backend reads
  return result;
}

inline std::string ioctlName(unsigned long request) {
  switch (request) {
    case TCGETS2:
      return "ioctl TCGETS2";
    case TCSETS2:
      return "ioctl TCSETS2";
    case TIOCEXCL:
      return "ioctl TIOCEXCL";
    case TIOCNXCL:
      return "ioctl TIOCNXCL";
    case TIOCMBIS:
      return "ioctl TIOCMBIS";
    case TIOCMBIC:
      return "ioctl TIOCMBIC";
    default:
      return "ioctl " + std::to_string(request);
  }
}

inline int open(const char* path, int flags) {
  return static_cast<int>(through({"open"}, [&] { return ::open(path, flags); }));
}
inline int close(int fd) {
  return static_cast<int>(through({"close", fd}, [&] { return ::close(fd); }));
}
inline int flock(int fd, int operation) {
  return static_cast<int>(through({"flock", fd}, [&] { return ::flock(fd, operation); }));
}
inline int ioctl(int fd, unsigned long request) {
  return static_cast<int>(through({ioctlName(request), fd}, [&] { return ::ioctl(fd, request); }));
}
inline int ioctl(int fd, unsigned long request, void* arg) {
  return static_cast<int>(
      through({ioctlName(request), fd, arg}, [&] { return ::ioctl(fd, request, arg); }));
}
inline int poll(pollfd* fds, nfds_t count, int timeout) {
  return static_cast<int>(
      through({"poll", fds->fd, fds, 0, timeout}, [&] { return ::poll(fds, count, timeout); }));
}
inline ssize_t read(int fd, void* buffer, size_t size) {
  return through({"read", fd}, [&] { return ::read(fd, buffer, size); });
}

}  // namespace fake

#define NAVTAP_SYSTEM(call) fake::call
