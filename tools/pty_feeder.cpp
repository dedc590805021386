// pty_feeder: plays a file of bytes into a new pseudo-terminal, for trying navtap without a
// receiver.
//
//   pty_feeder [--interval-ms N] [--repeat N] [--wait-ms N] [--hold] FILE
//
// Prints the slave's path on standard output (one line), waits until a reader has put the slave
// in exclusive mode (navtap does so when it opens a port) or --wait-ms passes, then writes the
// file: all at once, or line by line with N ms between lines, --repeat times. It then waits until
// the reader has taken every byte (at most --wait-ms) and closes the master, which the reader
// sees as a hang-up, like an unplugged receiver; with --hold it keeps the pseudo-terminal open
// until it is killed.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  long intervalMs = 0;
  long repeat = 1;
  long waitMs = 3000;
  bool hold = false;
  std::string file;
};

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "pty_feeder: %s\n", what.c_str());
  std::exit(1);
}

[[noreturn]] void dieErrno(const std::string& what) { die(what + ": " + std::strerror(errno)); }

[[noreturn]] void usage() {
  die("usage: pty_feeder [--interval-ms N] [--repeat N] [--wait-ms N] [--hold] FILE");
}

long number(const char* text) {
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || n < 0) usage();
  return n;
}

Options readOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&]() -> long {
      if (++i == argc) usage();
      return number(argv[i]);
    };
    if (a == "--interval-ms") {
      o.intervalMs = value();
    } else if (a == "--repeat") {
      o.repeat = value();
    } else if (a == "--wait-ms") {
      o.waitMs = value();
    } else if (a == "--hold") {
      o.hold = true;
    } else if (o.file.empty() && !a.starts_with("--")) {
      o.file = a;
    } else {
      usage();
    }
  }
  if (o.file.empty()) usage();
  return o;
}

// No processing on either side: the reader gets the file's bytes exactly.
void makeRaw(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) dieErrno("tcgetattr");
  cfmakeraw(&t);
  if (tcsetattr(fd, TCSANOW, &t) != 0) dieErrno("tcsetattr");
}

template <class Ready>
bool waitFor(long ms, Ready ready) {
  auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  while (!ready()) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) dieErrno("write");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o = readOptions(argc, argv);
  std::ifstream in(o.file, std::ios::binary);
  if (!in) die("cannot read " + o.file);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) dieErrno("posix_openpt");
  if (grantpt(master) != 0 || unlockpt(master) != 0) dieErrno("grantpt/unlockpt");
  char name[128];
  if (ptsname_r(master, name, sizeof name) != 0) dieErrno("ptsname_r");
  // Holding the slave open keeps bytes written before the reader arrives, and lets this program
  // see the slave's mode and input queue.
  int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (slave < 0) dieErrno(std::string("open ") + name);
  makeRaw(slave);
  makeRaw(master);

  std::printf("%s\n", name);
  std::fflush(stdout);

  waitFor(o.waitMs, [&] {
    int exclusive = 0;
    return ioctl(slave, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
  });

  for (long round = 0; round < o.repeat; ++round) {
    if (o.intervalMs == 0) {
      writeAll(master, bytes);
      continue;
    }
    for (std::size_t from = 0; from < bytes.size();) {
      std::size_t lf = bytes.find('\n', from);
      std::size_t to = lf == std::string::npos ? bytes.size() : lf + 1;
      writeAll(master, std::string_view(bytes).substr(from, to - from));
      from = to;
      std::this_thread::sleep_for(std::chrono::milliseconds(o.intervalMs));
    }
  }

  // A poll of the slave pushes bytes still on their way into its input queue first, so "nothing
  // to read" means the reader has them.
  waitFor(o.waitMs, [&] {
    pollfd p{slave, POLLIN, 0};
    return poll(&p, 1, 0) == 0;
  });

  if (o.hold) {
    while (true) pause();
  }
  close(master);
  close(slave);
  return 0;
}
