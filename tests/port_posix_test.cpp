// The serial port against real pseudo-terminals: the settings the slave ends up with, exclusive
// use, the read's time-out, bound and hang-up, and the opens that must fail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/system_error.h"
#include "serial/port.h"
#include "support/pty.h"

namespace {

using namespace std::chrono_literals;

// The kernel's speed code for "the rate is in the speed fields"; the C library does not name it.
constexpr tcflag_t kBother = 0010000;

constexpr std::chrono::nanoseconds kShortTimeout = 50ms;
constexpr std::chrono::nanoseconds kLongTimeout = 10s;

navtap::serial::Settings settingsFor(const std::string& device, std::int64_t baudRate = 4800,
                                     std::chrono::nanoseconds timeout = kLongTimeout) {
  navtap::serial::Settings s;
  s.deviceName = device;
  s.baudRate = baudRate;
  s.readTimeout = timeout;
  return s;
}

navtap::serial::Port openOrFail(const navtap::serial::Settings& s) {
  auto port = navtap::serial::Port::open(s);
  if (!port) throw std::runtime_error("open failed: " + port.error().message);
  return std::move(*port);
}

std::string openError(const navtap::serial::Settings& s) {
  auto port = navtap::serial::Port::open(s);
  return port ? "(opened)" : port.error().message;
}

// Reads until want bytes have come, or a read gives none.
std::string readBytes(navtap::serial::Port& port, std::size_t want) {
  std::string got;
  char buffer[512];
  while (got.size() < want) {
    navtap::serial::ReadResult r = port.read(buffer);
    if (r.error || r.count == 0) break;
    got.append(buffer, r.count);
  }
  return got;
}

// Everything a terminal can do to a byte stream, switched on, so that the open must undo it.
void makeCooked(int fd) {
  termios t{};
  ASSERT_EQ(tcgetattr(fd, &t), 0);
  t.c_iflag |= ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF | IXANY | PARMRK | INPCK | BRKINT;
  t.c_oflag |= OPOST | ONLCR;
  t.c_lflag |= ICANON | ECHO | ECHOE | ISIG | IEXTEN;
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CLOCAL);
  t.c_cflag |= CS7 | PARENB | PARODD | CSTOPB | CRTSCTS;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 5;
  ASSERT_EQ(cfsetspeed(&t, B38400), 0);
  ASSERT_EQ(tcsetattr(fd, TCSANOW, &t), 0);
}

struct RateCase {
  std::int64_t baudRate;
  std::uint32_t wantSpeed;
  tcflag_t wantCode;
};

TEST(Port, SettingsSeenFromTheOtherSide) {
  const RateCase cases[] = {
      {4800, 4800, B4800},
      {9600, 9600, B9600},
      {115200, 115200, B115200},
      {250000, 250000, kBother},   // no speed code: the arbitrary-rate interface
      {-1, 4294967295u, kBother},  // the low 32 bits as unsigned
      {(1LL << 32) + 9600, 9600, B9600},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.baudRate);
    test::Pty pty = test::Pty::open();
    makeCooked(pty.slaveFd());
    navtap::serial::Port port = openOrFail(settingsFor(pty.slavePath(), c.baudRate));
    test::TermSettings t = pty.slaveSettings();

    EXPECT_EQ(t.ospeed, c.wantSpeed);
    EXPECT_EQ(t.ispeed, c.wantSpeed);
    EXPECT_EQ(t.cflag & CBAUD, c.wantCode);
    EXPECT_EQ(t.cflag & CIBAUD, 0u) << "input rate follows the output rate";
    EXPECT_EQ(t.cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.cflag & (PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.cflag & (CREAD | CLOCAL), static_cast<tcflag_t>(CREAD | CLOCAL));
    EXPECT_EQ(t.iflag & (IGNBRK | BRKINT | PARMRK | INPCK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC |
                         IXON | IXANY | IXOFF),
              0u);
    EXPECT_EQ(t.oflag & OPOST, 0u);
    EXPECT_EQ(t.lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.vmin, 1);
    EXPECT_EQ(t.vtime, 0);
  }
}

TEST(Port, EveryByteValuePassesUnchanged) {
  test::Pty pty = test::Pty::open();
  makeCooked(pty.slaveFd());
  navtap::serial::Port port = openOrFail(settingsFor(pty.slavePath()));
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  all += "\r\n\r\r\n\n\x03\x11\x13\x16\xff\xff";
  pty.write(all);
  EXPECT_EQ(readBytes(port, all.size()), all);
}

TEST(Port, SecondOpenFailsWhileTheFirstKeepsWorking) {
  test::Pty pty = test::Pty::open();
  {
    navtap::serial::Port first = openOrFail(settingsFor(pty.slavePath()));
    EXPECT_EQ(openError(settingsFor(pty.slavePath())), "Device or resource busy");
    EXPECT_TRUE(pty.exclusive()) << "the failed open must leave the first one's hold alone";
    pty.write("ok");
    EXPECT_EQ(readBytes(first, 2), "ok");
  }
  // Closing the first releases the device, for programs other than root as well: the terminal
  // (which the test still has open) is out of exclusive mode.
  EXPECT_FALSE(pty.exclusive());
  EXPECT_EQ(openError(settingsFor(pty.slavePath())), "(opened)");
}

TEST(Port, ShortTimeoutGivesAnEmptyRead) {
  test::Pty pty = test::Pty::open();
  navtap::serial::Port port = openOrFail(settingsFor(pty.slavePath(), 4800, kShortTimeout));
  char buffer[16];
  navtap::serial::ReadResult r = port.read(buffer);
  EXPECT_EQ(r.count, 0u);
  EXPECT_FALSE(r.error.has_value());
}

TEST(Port, ReadIsBoundedByTheBufferAndTakesAllThatWaits) {
  test::Pty pty = test::Pty::open();
  navtap::serial::Port port = openOrFail(settingsFor(pty.slavePath()));
  pty.write("abcdefghij");
  char small[4];
  navtap::serial::ReadResult r = port.read(small);
  ASSERT_FALSE(r.error.has_value());
  EXPECT_EQ(std::string(small, r.count), "abcd");
  char big[64];
  r = port.read(big);
  ASSERT_FALSE(r.error.has_value());
  EXPECT_EQ(std::string(big, r.count), "efghij");
}

TEST(Port, HangUpIsAReadErrorEveryTime) {
  test::Pty pty = test::Pty::open();
  navtap::serial::Port port = openOrFail(settingsFor(pty.slavePath()));
  pty.closeMaster();
  char buffer[16];
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    navtap::serial::ReadResult r = port.read(buffer);
    EXPECT_EQ(r.count, 0u);
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->message, "Input/output error");
  }
}

void ignoreSignal(int) {}

TEST(Port, InterruptedReadWaitsOn) {
  struct sigaction action {};
  action.sa_handler = ignoreSignal;  // no SA_RESTART: the wait really is interrupted
  struct sigaction old {};
  ASSERT_EQ(sigaction(SIGUSR1, &action, &old), 0);

  test::Pty pty = test::Pty::open();
  navtap::serial::Port port = openOrFail(settingsFor(pty.slavePath()));
  pthread_t reader = pthread_self();
  std::thread other([&] {
    std::this_thread::sleep_for(50ms);
    pthread_kill(reader, SIGUSR1);
    std::this_thread::sleep_for(100ms);
    pty.write("z");
  });
  char buffer[16];
  navtap::serial::ReadResult r = port.read(buffer);
  other.join();
  sigaction(SIGUSR1, &old, nullptr);
  EXPECT_FALSE(r.error.has_value());
  EXPECT_EQ(std::string(buffer, r.count), "z");
}

TEST(Port, OpenFailures) {
  test::Pty pty = test::Pty::open();
  struct OpenCase {
    const char* text;
    navtap::serial::Settings settings;
    std::string want;
  };
  const OpenCase cases[] = {
      // Speed code B0 would mean "hang up": refused, once the device is open, before any
      // setting reaches it.
      {"rate 0", settingsFor(pty.slavePath(), 0), "Invalid argument"},
      {"low 32 bits 0", settingsFor(pty.slavePath(), 1LL << 32), "Invalid argument"},
      {"no such device", settingsFor("/dev/navtap-no-such-port"), "No such file or directory"},
      // A name without a slash is looked up under /dev: /dev/null is there, and no terminal.
      {"name under /dev", settingsFor("null"), "Inappropriate ioctl for device"},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(openError(c.settings), c.want);
  }
  EXPECT_FALSE(std::filesystem::exists("/dev/navtap-no-such-port"));
  // None of the failures left the pty held.
  EXPECT_EQ(openError(settingsFor(pty.slavePath())), "(opened)");
}

std::size_t openDescriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

TEST(Port, FailureAfterTheOpenReleasesTheDevice) {
  char path[] = "/tmp/navtap-port-test-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  std::size_t before = openDescriptors();
  // A plain file opens and locks, then fails as a terminal.
  EXPECT_EQ(openError(settingsFor(path)), "Inappropriate ioctl for device");
  EXPECT_EQ(openDescriptors(), before);
  EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "the lock was left behind";
  close(fd);
  unlink(path);
}

TEST(Port, SystemErrorText) {
  EXPECT_EQ(navtap::platform::systemErrorText(EIO), "Input/output error");
  EXPECT_EQ(navtap::platform::systemErrorText(EBUSY), "Device or resource busy");
  EXPECT_EQ(navtap::platform::systemErrorText(123456), "Unknown error 123456");
}

}  // namespace
