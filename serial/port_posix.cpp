// The serial port on Linux: termios2 for the line settings, poll for the read time-out.
//
// The kernel's own termios2 interface (<asm/termbits.h>) is used for every rate, standard or not,
// so that one ioctl puts the whole setting in force. That header cannot be combined with
// <termios.h>, which this file therefore does not include.
#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <optional>

#include "platform/system_call.h"
#include "platform/system_error.h"
#include "serial/port.h"

namespace navtap::serial {
namespace {

navtap::Error errorFor(int code) { return navtap::Error{navtap::platform::systemErrorText(code)}; }

// ttyUSB0 means /dev/ttyUSB0; a name with a slash in it is a path already.
std::string devicePath(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  return "/dev/" + name;
}

struct Speed {
  std::uint32_t rate;
  tcflag_t code;
};

// The rates the classic speed codes name. Any other rate goes through BOTHER.
constexpr Speed kStandardSpeeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

tcflag_t speedCode(std::uint32_t rate) {
  for (const Speed& s : kStandardSpeeds) {
    if (s.rate == rate) return s.code;
  }
  return BOTHER;
}

// The character size, parity and stop bits of the settings as control flags; false for values
// the line cannot take.
bool frameFlags(const Settings& settings, tcflag_t& flags) {
  constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  if (settings.dataBits < 5 || settings.dataBits > 8) return false;
  flags = kSizes[settings.dataBits - 5];

  struct ParityFlags {
    char letter;
    tcflag_t flags;
  };
  constexpr ParityFlags kParities[] = {{'N', 0},
                                       {'O', PARENB | PARODD},
                                       {'E', PARENB},
                                       {'M', PARENB | CMSPAR | PARODD},
                                       {'S', PARENB | CMSPAR}};
  const ParityFlags* parity = nullptr;
  for (const ParityFlags& p : kParities) {
    if (p.letter == settings.parity) parity = &p;
  }
  if (parity == nullptr) return false;
  flags |= parity->flags;

  if (settings.stopBits != 1 && settings.stopBits != 2) return false;
  if (settings.stopBits == 2) flags |= CSTOPB;
  return true;
}

// Raw at rate with the frame of frame (frameFlags), receiver on, modem status lines ignored, no
// flow control, and no input or output processing at all: every byte, CR, NUL, 0xFF and a break's
// NUL included, arrives as sent. A parity bit, if any, is sent and not checked.
void makeRaw(termios2& t, std::uint32_t rate, tcflag_t frame) {
  t.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | IGNPAR | PARMRK | INPCK | ISTRIP | INLCR | IGNCR |
                             ICRNL | IUCLC | IXON | IXANY | IXOFF | IMAXBEL | IUTF8);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHONL | ECHOCTL |
                                      ECHOPRT | ECHOKE | IEXTEN | TOSTOP | XCASE);
  // HUPCL is left as the driver has it: DTR is asserted while the port is open, and what happens
  // to it when the process ends is not navtap's setting.
  t.c_cflag &=
      ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CBAUD | CIBAUD);
  t.c_cflag |= frame | CREAD | CLOCAL | speedCode(rate);
  // With CIBAUD zero the input rate follows the output rate.
  t.c_ispeed = rate;
  t.c_ospeed = rate;
  // Reads here are non-blocking after a poll and take whatever is waiting. VMIN 1 matters even
  // so: with VMIN and VTIME both 0 a non-blocking read of an empty queue returns 0 instead of
  // failing with EAGAIN, and 0 must mean only one thing, a hang-up.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
}

// Sets a modem control line (TIOCMBIS) or clears it (TIOCMBIC). A device without modem lines,
// such as a pseudo-terminal, refuses with ENOTTY or EINVAL; that is no reason to fail the open.
int setModemLine(int fd, unsigned long request, int line) {
  if (NAVTAP_SYSTEM(ioctl(fd, request, &line)) == 0) return 0;
  if (errno == ENOTTY || errno == EINVAL) return 0;
  return errno;
}

// Takes the device for this program alone; the errno of the step that failed, or 0.
int takeExclusive(int fd) {
  // TIOCEXCL makes further opens fail with EBUSY, but not for root; the advisory lock stops
  // every program that takes it, root included. A held lock is reported as EBUSY too, whose text
  // ("Device or resource busy") says what happened better than EWOULDBLOCK's.
  if (NAVTAP_SYSTEM(flock(fd, LOCK_EX | LOCK_NB)) != 0) return errno == EWOULDBLOCK ? EBUSY : errno;
  if (NAVTAP_SYSTEM(ioctl(fd, TIOCEXCL)) != 0) return errno;
  return 0;
}

// Closes a device taken with takeExclusive. Exclusive mode belongs to the terminal, not to the
// descriptor: left set, it would outlive the close for as long as any other program keeps the
// terminal open, and keep everyone but root out.
void release(int fd) {
  NAVTAP_SYSTEM(ioctl(fd, TIOCNXCL));
  NAVTAP_SYSTEM(close(fd));
}

// The line settings and modem lines; the errno of the first step that fails, or 0.
int configure(int fd, const Settings& settings) {
  // The rate is the low 32 bits taken as unsigned, so -1 asks the driver for 4294967295. A rate
  // of 0 is refused: B0 means "hang up", which would drop DTR instead of setting a speed. Like
  // every refused setting it fails here, after the open, so that a device that does not exist
  // is reported as such whatever the rate.
  auto rate = static_cast<std::uint32_t>(static_cast<std::uint64_t>(settings.baudRate));
  tcflag_t frame = 0;
  if (rate == 0 || !frameFlags(settings, frame)) return EINVAL;

  termios2 t{};
  if (NAVTAP_SYSTEM(ioctl(fd, TCGETS2, &t)) != 0) return errno;
  makeRaw(t, rate, frame);
  if (NAVTAP_SYSTEM(ioctl(fd, TCSETS2, &t)) != 0) return errno;
  // Drivers do not fail a rate they cannot make: they put another in force (often the old one,
  // or 9600) and write it back. A line silently at the wrong speed is a refused setting.
  termios2 now{};
  if (NAVTAP_SYSTEM(ioctl(fd, TCGETS2, &now)) != 0) return errno;
  if (now.c_ospeed != rate) return EINVAL;

  if (int e = setModemLine(fd, TIOCMBIS, TIOCM_DTR)) return e;
  if (int e = setModemLine(fd, TIOCMBIC, TIOCM_RTS)) return e;

  // Reads stay non-blocking: the wait is poll's, so a read that follows it takes what is there
  // and nothing else can make it block.
  return 0;
}

// poll's time-out in milliseconds for the time left, rounded up so that a wait never ends early;
// -1 (no limit) when the read has none.
int pollTimeout(std::chrono::nanoseconds left, bool unlimited) {
  if (unlimited) return -1;
  if (left <= std::chrono::nanoseconds::zero()) return 0;
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

}  // namespace

// The descriptor of an open port, and the longest wait of one read (none: no limit).
struct Port::Device {
  int fd;
  std::optional<std::chrono::nanoseconds> readTimeout;
  ~Device() { release(fd); }
};

navtap::Result<Port> Port::open(const Settings& settings) {
  // Read-only: navtap never writes to the device, and a descriptor that cannot write makes sure
  // of it. Every setting below still takes on it: the terminal ioctls (TCGETS2/TCSETS2,
  // TIOCMBIS/TIOCMBIC, TIOCEXCL/TIOCNXCL) act on the terminal and look at no access mode, and flock
  // takes any descriptor. O_NONBLOCK: the open must not wait for carrier detect. Never O_CREAT.
  int fd = NAVTAP_SYSTEM(
      open(devicePath(settings.deviceName).c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (fd < 0) return errorFor(errno);
  // Another holder's lock or exclusive mode is not this program's to undo.
  if (int e = takeExclusive(fd)) {
    NAVTAP_SYSTEM(close(fd));
    return errorFor(e);
  }
  if (int e = configure(fd, settings)) {
    release(fd);
    return errorFor(e);
  }
  return Port(std::unique_ptr<Device>(new Device{fd, settings.readTimeout}));
}

Port::Port(std::unique_ptr<Device> device) : device_(std::move(device)) {}
Port::Port(Port&& other) noexcept = default;
Port& Port::operator=(Port&& other) noexcept = default;
Port::~Port() = default;

ReadResult Port::read(std::span<char> buffer) {
  using Clock = std::chrono::steady_clock;
  const int fd = device_->fd;
  const std::optional<std::chrono::nanoseconds> timeout = device_->readTimeout;
  const auto start = Clock::now();
  // A time-out too long for the clock to reach is no limit either; one below zero is zero, which
  // keeps the deadline from wrapping around.
  const bool unlimited = !timeout || *timeout > Clock::time_point::max() - start;
  const auto deadline =
      unlimited ? start : start + std::max(*timeout, std::chrono::nanoseconds::zero());

  while (true) {
    auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
    pollfd p{fd, POLLIN, 0};
    int ready = NAVTAP_SYSTEM(poll(&p, 1, pollTimeout(left, unlimited)));
    if (ready < 0) {
      if (errno == EINTR) continue;  // a signal is no failure; wait out the time that is left
      return {0, errorFor(errno)};
    }
    if (ready == 0) {
      // poll rounds to milliseconds and may wake a little early; only a deadline really passed
      // makes an empty read.
      if (!unlimited && Clock::now() >= deadline) return {};
      continue;
    }
    if (p.revents & POLLNVAL) return {0, errorFor(EBADF)};

    ssize_t n = NAVTAP_SYSTEM(read(fd, buffer.data(), buffer.size()));
    if (n > 0) return {static_cast<std::size_t>(n), std::nullopt};
    // A terminal that was hung up (the device unplugged, the far end of a pseudo-terminal
    // closed) reads as 0 for ever, or fails with EIO. Either way the port is gone; say so once
    // instead of giving a stream of empty reads.
    if (n == 0) return {0, errorFor(EIO)};
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (p.revents & (POLLHUP | POLLERR)) return {0, errorFor(EIO)};
      continue;  // readable a moment ago, taken or flushed since: keep waiting
    }
    return {0, errorFor(errno)};
  }
}

}  // namespace navtap::serial
