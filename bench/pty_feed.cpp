// The end-to-end benchmark: a reader program on the slave of a pseudo-terminal, and the corpus
// written into the master as fast as the reader takes it.
//
//   pty_feed [--repeat N] [--out FILE] FILE -- PROGRAM ARG...    (an ARG "{}" is the slave's path)
//   pty_feed --silent SECONDS [--strace FILE] -- PROGRAM ARG...
//
// The pty is put in raw mode before the program starts, and the clock starts once the program
// has the slave open. After the last byte the feeder waits until the slave's input queue is
// empty, then closes the master: the program's next read fails, it ends, and the clock stops at
// its exit. Standard output goes to /dev/null (or to --out FILE, for a check of the output);
// standard error is kept and its last line shown, so a run that ended on anything but the
// closed master is seen as such.
//
// --silent: nothing is written; after SECONDS the CPU time the program used is read from
// /proc/PID/stat, then it is ended. With --strace, strace -f is attached to it for that time.
//
// Prints one line: key value pairs (seconds, lines, bytes, status, peak_rss_kib, user, sys) and
// then "stderr:" with the last line of the program's standard error.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "pty_feed: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(2);
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Starts argv with stdout to outPath and stderr to errFd; returns its pid.
pid_t spawn(const std::vector<std::string>& args, const char* outPath, int errFd) {
  pid_t pid = ::fork();
  if (pid < 0) die("fork");
  if (pid == 0) {
    int out = ::open(outPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(errFd, 2) < 0) _exit(127);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    std::fprintf(stderr, "exec %s: %s\n", argv[0], std::strerror(errno));
    _exit(127);
  }
  return pid;
}

// True when a process other than this one has path open.
bool openedElsewhere(const std::string& path) {
  DIR* proc = ::opendir("/proc");
  if (!proc) die("/proc");
  std::string self = std::to_string(::getpid());
  bool found = false;
  while (dirent* p = ::readdir(proc)) {
    if (p->d_name[0] < '0' || p->d_name[0] > '9' || self == p->d_name) continue;
    std::string fdDir = std::string("/proc/") + p->d_name + "/fd";
    DIR* fds = ::opendir(fdDir.c_str());
    if (!fds) continue;
    while (dirent* f = ::readdir(fds)) {
      char target[256];
      ssize_t n = ::readlink((fdDir + "/" + f->d_name).c_str(), target, sizeof target - 1);
      if (n > 0 && path.compare(0, std::string::npos, target, static_cast<std::size_t>(n)) == 0) {
        found = true;
        break;
      }
    }
    ::closedir(fds);
    if (found) break;
  }
  ::closedir(proc);
  return found;
}

// Waits until the program has the slave open; false when it exited first or took over 10 s.
bool waitForOpen(pid_t pid, const std::string& slave) {
  for (int i = 0; i < 10000; ++i) {
    if (openedElsewhere(slave)) return true;
    int status;
    if (::waitpid(pid, &status, WNOHANG) == pid) return false;
    pause(1);
  }
  return false;
}

bool alive(pid_t pid) { return ::kill(pid, 0) == 0; }

std::string lastLine(int fd) {
  std::string text;
  char buf[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
    text.append(buf, static_cast<std::size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  auto nl = text.rfind('\n');
  return nl == std::string::npos ? text : text.substr(nl + 1);
}

// The peak resident set of pid in KiB (VmHWM): of the program alone, unlike wait4's ru_maxrss,
// which also counts the feeder's pages that the child held between fork and exec.
long peakRssOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// user and system CPU seconds of pid, from /proc/PID/stat (fields 14 and 15, in clock ticks).
std::pair<double, double> cpuOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
  double user = 0, sys = 0;
  for (int i = 3; rest >> field; ++i) {
    if (i == 14) user = std::strtod(field.c_str(), nullptr) / ticks;
    if (i == 15) {
      sys = std::strtod(field.c_str(), nullptr) / ticks;
      break;
    }
  }
  return {user, sys};
}

int usage() {
  std::fprintf(stderr,
               "usage: pty_feed [--repeat N] [--out FILE] FILE -- PROGRAM ARG...\n"
               "       pty_feed --silent SECONDS [--strace FILE] -- PROGRAM ARG...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int repeat = 1;
  double silent = -1;
  std::string outPath = "/dev/null", tracePath, corpusPath;
  std::vector<std::string> program;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--") {
      program.assign(argv + i + 1, argv + argc);
      break;
    } else if (a == "--repeat" && i + 1 < argc) {
      repeat = std::atoi(argv[++i]);
    } else if (a == "--out" && i + 1 < argc) {
      outPath = argv[++i];
    } else if (a == "--silent" && i + 1 < argc) {
      silent = std::atof(argv[++i]);
    } else if (a == "--strace" && i + 1 < argc) {
      tracePath = argv[++i];
    } else if (a[0] != '-' && corpusPath.empty()) {
      corpusPath = a;
    } else {
      return usage();
    }
  }
  if (program.empty() || (silent < 0 && corpusPath.empty())) return usage();

  std::string corpus;
  if (silent < 0) {
    std::ifstream in(corpusPath, std::ios::binary);
    if (!in) die(corpusPath);
    corpus.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  long long linesPerCopy = 0;
  for (char c : corpus) linesPerCopy += c == '\n';

  int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) die("posix_openpt");
  std::string slavePath = ::ptsname(master);
  // Held open by the feeder too: it gives the raw mode to set before anything is written, and
  // the input queue's fill level (FIONREAD) to know when the program has taken everything.
  int slave = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) die(slavePath);
  termios t{};
  if (::tcgetattr(slave, &t) != 0) die("tcgetattr");
  ::cfmakeraw(&t);
  if (::tcsetattr(slave, TCSANOW, &t) != 0) die("tcsetattr");

  for (auto& a : program) {
    if (a == "{}") a = slavePath;
  }
  char errTemplate[] = "/tmp/pty_feed_stderr_XXXXXX";
  int errFd = ::mkstemp(errTemplate);
  if (errFd < 0) die("mkstemp");
  ::unlink(errTemplate);

  auto begin = Clock::now();
  pid_t pid = spawn(program, outPath.c_str(), errFd);
  bool opened = waitForOpen(pid, slavePath);
  if (!opened) {
    std::fprintf(stderr, "pty_feed: %s did not open %s; stderr: %s\n", program[0].c_str(),
                 slavePath.c_str(), lastLine(errFd).c_str());
    if (alive(pid)) ::kill(pid, SIGKILL);
    return 2;
  }

  if (silent >= 0) {
    pid_t tracer = -1;
    if (!tracePath.empty()) {
      int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
      tracer = spawn({"strace", "-f", "-tt", "-o", tracePath, "-p", std::to_string(pid)},
                     "/dev/null", devNull);
    }
    auto before = cpuOf(pid);
    pause(static_cast<int>(silent * 1000));
    auto after = cpuOf(pid);
    bool stillRunning = ::waitpid(pid, nullptr, WNOHANG) == 0;
    if (tracer > 0) {
      ::kill(tracer, SIGINT);  // strace detaches and writes what it has
      ::waitpid(tracer, nullptr, 0);
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    std::printf("silent_seconds %.1f user %.2f sys %.2f running %d stderr: %s\n", silent,
                after.first - before.first, after.second - before.second, stillRunning ? 1 : 0,
                lastLine(errFd).c_str());
    return 0;
  }

  begin = Clock::now();
  int flags = ::fcntl(master, F_GETFL);
  ::fcntl(master, F_SETFL, flags | O_NONBLOCK);
  bool died = false;
  int status = 0;
  rusage usage{};
  // Reaps the program if it has ended already (a reader that stopped early).
  auto ended = [&] { return ::wait4(pid, &status, WNOHANG, &usage) == pid; };
  for (int copy = 0; copy < repeat && !died; ++copy) {
    const char* p = corpus.data();
    std::size_t left = corpus.size();
    while (left > 0) {
      ssize_t n = ::write(master, p, left);
      if (n > 0) {
        p += n;
        left -= static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) die("write to master");
      // The queue is full: wait for room, but notice a reader that has ended.
      pollfd w{master, POLLOUT, 0};
      if (::poll(&w, 1, 100) == 0 && ended()) {
        died = true;
        break;
      }
    }
  }
  // Everything is written; wait until the program has read it all. FIONREAD counts only the
  // line discipline's queue, so it must stay empty for a moment: bytes still on their way from
  // the master would reach it meanwhile.
  for (int empty = 0; !died && empty < 2;) {
    int queued = 0;
    if (::ioctl(slave, FIONREAD, &queued) != 0) die("FIONREAD");
    empty = queued == 0 ? empty + 1 : 0;
    if (ended()) died = true;
    pause(1);
  }
  // Taken before the end of input, so the fatal report that follows is not part of it.
  long peakRss = died ? -1 : peakRssOf(pid);
  ::close(master);
  if (!died) ::wait4(pid, &status, 0, &usage);
  auto end = Clock::now();
  ::close(slave);
  double seconds = std::chrono::duration<double>(end - begin).count();
  std::printf(
      "seconds %.6f lines %lld bytes %lld status %d peak_rss_kib %ld user %.3f sys %.3f "
      "stderr: %s\n",
      seconds, linesPerCopy * repeat, static_cast<long long>(corpus.size()) * repeat,
      WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), peakRss,
      static_cast<double>(usage.ru_utime.tv_sec) +
          static_cast<double>(usage.ru_utime.tv_usec) / 1e6,
      static_cast<double>(usage.ru_stime.tv_sec) +
          static_cast<double>(usage.ru_stime.tv_usec) / 1e6,
      lastLine(errFd).c_str());
  return died ? 1 : 0;
}
