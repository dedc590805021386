// Uses the kernel's termios2 (<asm/termbits.h>) to see the real speed numbers, which the C
// library's termios cannot show for rates outside the classic speed codes; the two headers do
// not mix, so <termios.h> stays out of this file.
#include "pty.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace test {
namespace {

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// No processing either way: what the test writes is what the reader gets, byte for byte.
void makeRaw(int fd) {
  termios2 t{};
  if (::ioctl(fd, TCGETS2, &t) != 0) fail("TCGETS2");
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                      IXON | IXOFF | IXANY | IUTF8);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  if (::ioctl(fd, TCSETS2, &t) != 0) fail("TCSETS2");
}

template <class Ready>
bool waitFor(std::chrono::milliseconds timeout, Ready ready) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!ready()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace

Pty Pty::open() {
  Pty p;
  p.master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (p.master_ < 0) fail("posix_openpt");
  if (::grantpt(p.master_) != 0) fail("grantpt");
  if (::unlockpt(p.master_) != 0) fail("unlockpt");
  char name[128];
  if (::ptsname_r(p.master_, name, sizeof name) != 0) fail("ptsname_r");
  p.slavePath_ = name;
  p.slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (p.slave_ < 0) fail(std::string("open ") + name);
  makeRaw(p.slave_);
  makeRaw(p.master_);
  return p;
}

Pty::Pty(Pty&& other) noexcept
    : master_(other.master_), slave_(other.slave_), slavePath_(std::move(other.slavePath_)) {
  other.master_ = -1;
  other.slave_ = -1;
}

Pty::~Pty() {
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
}

void Pty::write(std::string_view bytes) const {
  while (!bytes.empty()) {
    ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("write to pty master");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string Pty::written() const {
  std::string bytes;
  char buffer[4096];
  pollfd p{master_, POLLIN, 0};
  while (::poll(&p, 1, 0) == 1 && (p.revents & POLLIN)) {
    ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

void Pty::closeMaster() {
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}

TermSettings Pty::slaveSettings() const {
  termios2 t{};
  if (::ioctl(slave_, TCGETS2, &t) != 0) fail("TCGETS2");
  return {t.c_iflag,    t.c_oflag,     t.c_cflag,  t.c_lflag,
          t.c_cc[VMIN], t.c_cc[VTIME], t.c_ispeed, t.c_ospeed};
}

bool Pty::exclusive() const {
  int exclusive = 0;
  if (::ioctl(slave_, TIOCGEXCL, &exclusive) != 0) fail("TIOCGEXCL");
  return exclusive != 0;
}

bool Pty::waitForExclusive(std::chrono::milliseconds timeout) const {
  return waitFor(timeout, [&] { return exclusive(); });
}

bool Pty::waitUntilTaken(std::chrono::milliseconds timeout) const {
  // Bytes written to the master pass through a kernel buffer that a worker moves into the slave's
  // input queue when there is room, so an empty queue for a moment proves nothing: it must stay
  // empty, with nothing readable, for a while.
  const auto quiet = std::chrono::milliseconds(100);
  auto emptySince = std::chrono::steady_clock::now();
  return waitFor(timeout, [&] {
    pollfd p{slave_, POLLIN, 0};
    auto now = std::chrono::steady_clock::now();
    if (::poll(&p, 1, 0) != 0) emptySince = now;
    return now - emptySince >= quiet;
  });
}

}  // namespace test
