// Uses the kernel's termios2 (<asm/termbits.h>) to give the line any baud rate, which the C
// library's termios cannot for rates outside the classic speed codes; the two headers do not
// mix, so <termios.h> stays out of this file.
#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "tools/sim/pseudo_terminal.h"

namespace navtap::sim {
namespace {

navtap::Error systemError(const std::string& what) {
  return navtap::Error{what + ": " + std::strerror(errno)};
}

// No processing either way, 8N1 at the given rate: the reader gets the bytes exactly as sent,
// CR LF included (a cooked line would turn CR into LF and cut long lines), from the first one.
bool makeRaw(int fd, std::int64_t baud) {
  termios2 t{};
  if (::ioctl(fd, TCGETS2, &t) != 0) return false;
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                      IXON | IXOFF | IXANY | IUTF8 | INPCK);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | CBAUD);
  t.c_cflag |= CS8 | CLOCAL | CREAD | BOTHER;
  t.c_ispeed = t.c_ospeed = static_cast<speed_t>(baud);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return ::ioctl(fd, TCSETS2, &t) == 0;
}

}  // namespace

navtap::Result<PseudoTerminal> PseudoTerminal::create(std::int64_t baud) {
  PseudoTerminal p;
  p.master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (p.master_ < 0) return systemError("posix_openpt");
  if (::grantpt(p.master_) != 0 || ::unlockpt(p.master_) != 0) return systemError("grantpt");
  char name[128];
  if (::ptsname_r(p.master_, name, sizeof name) != 0) return systemError("ptsname_r");
  p.path_ = name;
  // Writes never block: a full queue is waited for with poll, beside the open and close events.
  if (::fcntl(p.master_, F_SETFL, O_NONBLOCK) != 0) return systemError("fcntl");
  p.slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (p.slave_ < 0) return systemError(std::string("open ") + name);
  if (!makeRaw(p.slave_, baud)) return systemError("TCSETS2");
  // Watched after the simulator's own open, which therefore does not count as a reader.
  p.watch_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (p.watch_ < 0) return systemError("inotify_init1");
  if (::inotify_add_watch(p.watch_, name, IN_OPEN | IN_CLOSE) < 0) {
    return systemError(std::string("inotify_add_watch ") + name);
  }
  return p;
}

PseudoTerminal::PseudoTerminal(PseudoTerminal&& other) noexcept
    : master_(other.master_),
      slave_(other.slave_),
      watch_(other.watch_),
      readers_(other.readers_),
      path_(std::move(other.path_)) {
  other.master_ = other.slave_ = other.watch_ = -1;
}

PseudoTerminal::~PseudoTerminal() { close(); }

std::optional<navtap::Error> PseudoTerminal::takeEvents(int timeoutMs) {
  if (timeoutMs != 0) {
    pollfd p{watch_, POLLIN, 0};
    while (::poll(&p, 1, timeoutMs) < 0) {
      if (errno != EINTR) return systemError("poll");
    }
  }
  alignas(inotify_event) char buffer[4096];
  while (true) {
    ssize_t n = ::read(watch_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return std::nullopt;
    if (n <= 0) return systemError("read inotify");
    for (char* at = buffer; at < buffer + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(at);
      if (e->mask & IN_OPEN) ++readers_;
      if ((e->mask & IN_CLOSE) && readers_ > 0) --readers_;
      if (e->mask & IN_IGNORED) return navtap::Error{path_ + " is gone"};
      at += sizeof(inotify_event) + e->len;
    }
  }
}

navtap::Result<bool> PseudoTerminal::waitForReader(std::optional<double> seconds) {
  using Steady = std::chrono::steady_clock;
  auto deadline = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                      std::chrono::duration<double>(seconds.value_or(0)));
  if (auto e = takeEvents(0)) return *e;
  while (readers_ == 0) {
    int timeout = -1;
    if (seconds) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Steady::now());
      if (left.count() <= 0) return false;
      timeout = static_cast<int>(std::min<std::int64_t>(left.count(), 60'000));
    }
    if (auto e = takeEvents(timeout)) return *e;
  }
  return true;
}

void PseudoTerminal::forgetReader() {
  // What is left in the queue is the tail of a line; the next reader starts at a whole one.
  ::ioctl(slave_, TCFLSH, TCIFLUSH);
  ::ioctl(slave_, TIOCNXCL);
}

navtap::Result<Sink::Outcome> PseudoTerminal::write(std::string_view bytes) {
  while (true) {
    if (auto e = takeEvents(0)) return *e;
    if (readers_ == 0) return Outcome::kHungUp;
    if (bytes.empty()) return Outcome::kWritten;
    ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return systemError("write " + path_);
    // The reader's queue is full: wait for room, or for the reader to go.
    pollfd p[2] = {{master_, POLLOUT, 0}, {watch_, POLLIN, 0}};
    if (::poll(p, 2, -1) < 0 && errno != EINTR) return systemError("poll");
  }
}

void PseudoTerminal::drain(std::chrono::milliseconds limit) {
  // Bytes written to the master pass through a kernel buffer before they reach the queue the
  // reader reads, so one empty look proves nothing: the queue must stay empty for a while.
  using Steady = std::chrono::steady_clock;
  const auto quiet = std::chrono::milliseconds(100);
  auto deadline = Steady::now() + limit;
  auto emptySince = Steady::now();
  while (Steady::now() < deadline) {
    if (takeEvents(0) || readers_ == 0) return;
    pollfd p{slave_, POLLIN, 0};
    auto now = Steady::now();
    if (::poll(&p, 1, 0) != 0) emptySince = now;
    if (now - emptySince >= quiet) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void PseudoTerminal::close() {
  for (int* fd : {&master_, &slave_, &watch_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

}  // namespace navtap::sim
