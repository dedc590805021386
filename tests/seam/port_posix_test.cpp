// The POSIX serial backend with its system calls made to fail one at a time, on real
// pseudo-terminals: every failing step of the open releases the device, and the read's failure
// branches that a working terminal never takes give the right error.
#include "seam/posix_calls.h"
// The backend itself, its calls routed to the stand-ins above.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "serial/port_posix.cpp"
#include "support/pty.h"

namespace {

using fake::Call;

navtap::serial::Settings settingsFor(const std::string& device, std::int64_t baudRate = 4800) {
  navtap::serial::Settings s;
  s.deviceName = device;
  s.baudRate = baudRate;
  s.readTimeout = std::chrono::seconds(10);
  return s;
}

std::vector<std::string> names(const std::vector<Call>& calls) {
  std::vector<std::string> n;
  for (const Call& c : calls) n.push_back(c.name);
  return n;
}

// Starts a fresh record with the stand-in in place (or none).
void record(fake::StandIn standIn = {}) {
  fake::calls().made.clear();
  fake::calls().standIn = std::move(standIn);
}

// A stand-in that fails the call with index `at` (0-based, in the order made) with errno code.
fake::StandIn failCall(std::size_t at, int code) {
  return [at, code, n = std::size_t{0}](const Call&) mutable -> std::optional<long> {
    if (n++ != at) return std::nullopt;
    errno = code;
    return -1;
  };
}

std::size_t openDescriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// The steps of an open that succeeds, in order.
const std::vector<std::string> kOpenSteps = {
    "open",          "flock",         "ioctl TIOCEXCL", "ioctl TCGETS2",
    "ioctl TCSETS2", "ioctl TCGETS2", "ioctl TIOCMBIS", "ioctl TIOCMBIC",
};

TEST(PortSeam, OpenMakesItsStepsInOrder) {
  test::Pty pty = test::Pty::open();
  record();
  auto port = navtap::serial::Port::open(settingsFor(pty.slavePath()));
  ASSERT_TRUE(port.has_value()) << port.error().message;
  EXPECT_EQ(names(fake::calls().made), kOpenSteps);
}

TEST(PortSeam, EachFailingStepReleasesTheDevice) {
  for (std::size_t step = 0; step < kOpenSteps.size(); ++step) {
    SCOPED_TRACE(kOpenSteps[step]);
    test::Pty pty = test::Pty::open();
    const std::size_t descriptors = openDescriptors();
    record(failCall(step, EIO));
    auto port = navtap::serial::Port::open(settingsFor(pty.slavePath()));
    fake::calls().standIn = nullptr;
    ASSERT_FALSE(port.has_value());
    EXPECT_EQ(port.error().message, "Input/output error");

    const std::vector<Call>& made = fake::calls().made;
    std::vector<std::string> want(kOpenSteps.begin(), kOpenSteps.begin() + step + 1);
    // What was taken is given back: the exclusive mode once set, and the descriptor once open.
    if (step >= 3) want.push_back("ioctl TIOCNXCL");
    if (step >= 1) want.push_back("close");
    EXPECT_EQ(names(made), want);
    if (step >= 1) {
      EXPECT_EQ(made.back().fd, made.front().result) << "the descriptor open gave is closed";
    }
    EXPECT_EQ(openDescriptors(), descriptors);
    EXPECT_FALSE(pty.exclusive());
    EXPECT_EQ(::flock(pty.slaveFd(), LOCK_EX | LOCK_NB), 0) << "the lock was left behind";
  }
}

TEST(PortSeam, DeviceWithoutModemLinesStillOpens) {
  // A pseudo-terminal or a USB bridge without the lines refuses TIOCMBIS and TIOCMBIC with
  // ENOTTY or EINVAL: nothing to set, no reason to fail.
  for (int code : {ENOTTY, EINVAL}) {
    SCOPED_TRACE(code);
    test::Pty pty = test::Pty::open();
    record([code](const Call& c) -> std::optional<long> {
      if (c.name != "ioctl TIOCMBIS" && c.name != "ioctl TIOCMBIC") return std::nullopt;
      errno = code;
      return -1;
    });
    auto port = navtap::serial::Port::open(settingsFor(pty.slavePath()));
    fake::calls().standIn = nullptr;
    EXPECT_TRUE(port.has_value()) << port.error().message;
  }
}

TEST(PortSeam, DriverThatChangedTheRateRefusesTheSettings) {
  // The read-back after TCSETS2 shows another rate than asked for: the driver could not make it.
  test::Pty pty = test::Pty::open();
  int gets = 0;
  record([&gets](const Call& c) -> std::optional<long> {
    if (c.name != "ioctl TCGETS2" || ++gets != 2) return std::nullopt;
    auto* t = static_cast<termios2*>(c.arg);
    if (::ioctl(c.fd, TCGETS2, t) != 0) return -1;
    t->c_ospeed = 9600;
    return 0;
  });
  auto port = navtap::serial::Port::open(settingsFor(pty.slavePath(), 250000));
  fake::calls().standIn = nullptr;
  ASSERT_FALSE(port.has_value());
  EXPECT_EQ(port.error().message, "Invalid argument");
  std::vector<std::string> want = kOpenSteps;
  want.resize(6);
  want.insert(want.end(), {"ioctl TIOCNXCL", "close"});
  EXPECT_EQ(names(fake::calls().made), want);
  EXPECT_FALSE(pty.exclusive());
}

TEST(PortSeam, FrameFollowsTheSettings) {
  // What TCSETS2 is handed: a pseudo-terminal itself keeps only 8 bits without parity.
  struct FrameCase {
    const char* text;
    std::uint8_t dataBits;
    char parity;
    std::uint8_t stopBits;
    tcflag_t want;  // of CSIZE, PARENB, PARODD, CMSPAR and CSTOPB
  };
  const FrameCase cases[] = {
      {"8N1", 8, 'N', 1, CS8},
      {"7E1", 7, 'E', 1, CS7 | PARENB},
      {"7O2", 7, 'O', 2, CS7 | PARENB | PARODD | CSTOPB},
      {"6M1", 6, 'M', 1, CS6 | PARENB | PARODD | CMSPAR},
      {"5S2", 5, 'S', 2, CS5 | PARENB | CMSPAR | CSTOPB},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.text);
    test::Pty pty = test::Pty::open();
    navtap::serial::Settings s = settingsFor(pty.slavePath());
    s.dataBits = c.dataBits;
    s.parity = c.parity;
    s.stopBits = c.stopBits;
    termios2 handed{};
    record([&handed](const Call& call) -> std::optional<long> {
      if (call.name == "ioctl TCSETS2") handed = *static_cast<termios2*>(call.arg);
      return std::nullopt;
    });
    auto port = navtap::serial::Port::open(s);
    fake::calls().standIn = nullptr;
    ASSERT_TRUE(port.has_value()) << port.error().message;
    EXPECT_EQ(handed.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB), c.want);
    EXPECT_EQ(handed.c_iflag & (INPCK | PARMRK | IGNPAR), 0u) << "a parity bit is not checked";
    EXPECT_EQ(handed.c_ospeed, 4800u);
  }
}

TEST(PortSeam, RefusedSettingsFailAfterTheOpen) {
  // The device is opened and taken first, whatever the settings, then given back: so a device
  // that does not exist is reported as such, and one that does is never left held.
  struct RefusedCase {
    const char* text;
    navtap::serial::Settings settings;
  };
  test::Pty pty = test::Pty::open();
  auto with = [&pty](auto change) {
    navtap::serial::Settings s = settingsFor(pty.slavePath());
    change(s);
    return s;
  };
  const RefusedCase cases[] = {
      {"rate 0", with([](navtap::serial::Settings& s) { s.baudRate = 0; })},
      {"low 32 bits 0", with([](navtap::serial::Settings& s) { s.baudRate = 1LL << 32; })},
      {"9 data bits", with([](navtap::serial::Settings& s) { s.dataBits = 9; })},
      {"4 data bits", with([](navtap::serial::Settings& s) { s.dataBits = 4; })},
      {"parity X", with([](navtap::serial::Settings& s) { s.parity = 'X'; })},
      {"parity n", with([](navtap::serial::Settings& s) { s.parity = 'n'; })},
      {"0 stop bits", with([](navtap::serial::Settings& s) { s.stopBits = 0; })},
      {"3 stop bits", with([](navtap::serial::Settings& s) { s.stopBits = 3; })},
  };
  const std::vector<std::string> want = {"open", "flock", "ioctl TIOCEXCL", "ioctl TIOCNXCL",
                                         "close"};
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.text);
    record();
    auto port = navtap::serial::Port::open(c.settings);
    ASSERT_FALSE(port.has_value());
    EXPECT_EQ(port.error().message, "Invalid argument");
    EXPECT_EQ(names(fake::calls().made), want);
  }
  EXPECT_FALSE(pty.exclusive());
}

// A stand-in for the read: answers for poll and read in turn from a script, then lets the real
// calls through.
struct Answer {
  const char* call;  // "poll" or "read"
  long result;
  int error;          // errno when result is -1
  short revents = 0;  // for poll
};

fake::StandIn scripted(std::vector<Answer> script) {
  return [script, next = std::size_t{0}](const Call& c) mutable -> std::optional<long> {
    if (next == script.size() || c.name != script[next].call) return std::nullopt;
    const Answer& a = script[next++];
    if (a.result < 0) errno = a.error;
    if (c.name == "poll") static_cast<pollfd*>(c.arg)->revents = a.revents;
    return a.result;
  };
}

TEST(PortSeam, ReadFailures) {
  struct ReadCase {
    const char* text;
    std::vector<Answer> script;
    std::string written;  // to the master before the read
    std::string wantBytes;
    std::string wantError;  // empty: none
  };
  const ReadCase cases[] = {
      {"poll fails", {{"poll", -1, ENOMEM}}, "", "", "Cannot allocate memory"},
      {"poll interrupted, then data", {{"poll", -1, EINTR}}, "ab", "ab", ""},
      {"descriptor not open", {{"poll", 1, 0, POLLNVAL}}, "", "", "Bad file descriptor"},
      {"end of file", {{"poll", 1, 0, POLLIN}, {"read", 0, 0}}, "", "", "Input/output error"},
      {"nothing there after a hang-up",
       {{"poll", 1, 0, POLLIN | POLLHUP}, {"read", -1, EAGAIN}},
       "",
       "",
       "Input/output error"},
      {"nothing there after an error",
       {{"poll", 1, 0, POLLERR}, {"read", -1, EWOULDBLOCK}},
       "",
       "",
       "Input/output error"},
      {"taken by someone else, then data",
       {{"poll", 1, 0, POLLIN}, {"read", -1, EAGAIN}},
       "cd",
       "cd",
       ""},
      {"read interrupted, then data",
       {{"poll", 1, 0, POLLIN}, {"read", -1, EINTR}},
       "ef",
       "ef",
       ""},
      {"read fails",
       {{"poll", 1, 0, POLLIN}, {"read", -1, ENXIO}},
       "",
       "",
       "No such device or address"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    test::Pty pty = test::Pty::open();
    auto port = navtap::serial::Port::open(settingsFor(pty.slavePath()));
    ASSERT_TRUE(port.has_value()) << port.error().message;
    pty.write(c.written);
    record(scripted(c.script));
    char buffer[16];
    navtap::serial::ReadResult r = port->read(buffer);
    fake::calls().standIn = nullptr;
    EXPECT_EQ(std::string(buffer, r.count), c.wantBytes);
    EXPECT_EQ(r.error ? r.error->message : "", c.wantError);
  }
}

TEST(PortSeam, ReadTimeoutAsPollsWait) {
  using std::chrono::nanoseconds;
  struct TimeoutCase {
    const char* text;
    std::optional<nanoseconds> timeout;
    int wantMs;
  };
  const TimeoutCase cases[] = {
      {"no limit", navtap::serial::kNoReadLimit, -1},
      {"longer than the clock reaches: no limit", nanoseconds::max(), -1},
      {"longer than poll can wait: its longest", std::chrono::hours(24 * 30), INT_MAX},
      {"zero: what is waiting, at once", nanoseconds(0), 0},
      {"below zero: the same", nanoseconds(-1), 0},
      {"the shortest duration: the same", nanoseconds::min(), 0},
  };
  for (const TimeoutCase& c : cases) {
    SCOPED_TRACE(c.text);
    test::Pty pty = test::Pty::open();
    navtap::serial::Settings s = settingsFor(pty.slavePath());
    s.readTimeout = c.timeout;
    auto port = navtap::serial::Port::open(s);
    ASSERT_TRUE(port.has_value()) << port.error().message;
    // The first poll fails, so the read ends there, whatever its wait.
    record(scripted({{"poll", -1, ENOMEM}}));
    char buffer[16];
    navtap::serial::ReadResult r = port->read(buffer);
    fake::calls().standIn = nullptr;
    ASSERT_TRUE(r.error.has_value());
    ASSERT_FALSE(fake::calls().made.empty());
    EXPECT_EQ(fake::calls().made.front().name, "poll");
    EXPECT_EQ(fake::calls().made.front().timeout, c.wantMs);
  }
}

}  // namespace
