// The end-to-end benchmark: a reader program on the slave of a pseudo-terminal, and the corpus
// written into the master as fast as the reader takes it.
//
//   pty_feed [--repeat N] [--out FILE] FILE -- PROGRAM ARG...    (an ARG "{}" is the slave's path)
//   pty_feed --silent SECONDS [--strace FILE] -- PROGRAM ARG...
//
// The pty is put in raw mode before the program starts, and the clock starts once the program
// has the slave open. After the last byte the feeder waits until the program has read every byte
// (its read count in /proc/PID/io; the slave's input queue staying empty where that count is not
// the reader's, as under strace), then closes the master: the program's next read fails, it ends,
// and the clock stops at its exit. Standard output goes to /dev/null (or to --out FILE, for a
// check of the output); standard error is kept and its last line shown, so a run that ended on
// anything but the closed master is seen as such.
//
// The figure is the reader's only when the reader, not the feeder, set the pace: the reader must
// have been on a CPU for nearly all of the wall time. So the feeder writes the corpus, held in
// memory, in writes as large as the pty takes, and runs at a real-time priority where it may
// (the program itself at the normal one), so that it is never the one that waits for a CPU; and
// it reports the reader's CPU time within the clock's span and its share of the wall time
// ("busy"), for the caller to tell a valid run from one that measured the feeder.
//
// --silent: nothing is written; after SECONDS the CPU time the program used is read from
// /proc/PID/stat, then it is ended. With --strace, strace -f is attached to it for that time.
//
// Prints one line: key value pairs (seconds, lines, bytes, status, peak_rss_kib, user, sys: the
// program's whole CPU time; cpu: its CPU time within the clock's span; busy: cpu / seconds;
// feeder_cpu: the feeder's own; realtime: 1 when the feeder ran at a real-time priority) and then
// "stderr:" with the last line of the program's standard error.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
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

std::string exeOf(const std::string& pid) {
  char target[4096];
  ssize_t n = ::readlink(("/proc/" + pid + "/exe").c_str(), target, sizeof target);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

// The process other than this one that has path open, or 0. A child that has not yet called
// exec holds this one's descriptor of the slave until it does: it runs this very program still,
// and does not count.
pid_t openerOf(const std::string& path) {
  DIR* proc = ::opendir("/proc");
  if (!proc) die("/proc");
  const std::string self = std::to_string(::getpid());
  const std::string selfExe = exeOf("self");
  pid_t found = 0;
  while (dirent* p = ::readdir(proc)) {
    if (p->d_name[0] < '0' || p->d_name[0] > '9' || self == p->d_name) continue;
    if (exeOf(p->d_name) == selfExe) continue;
    std::string fdDir = std::string("/proc/") + p->d_name + "/fd";
    DIR* fds = ::opendir(fdDir.c_str());
    if (!fds) continue;
    while (dirent* f = ::readdir(fds)) {
      char target[256];
      ssize_t n = ::readlink((fdDir + "/" + f->d_name).c_str(), target, sizeof target - 1);
      if (n > 0 && path.compare(0, std::string::npos, target, static_cast<std::size_t>(n)) == 0) {
        found = static_cast<pid_t>(std::atoi(p->d_name));
        break;
      }
    }
    ::closedir(fds);
    if (found) break;
  }
  ::closedir(proc);
  return found;
}

// Waits until the program (or a process it started) has the slave open and gives that reader's
// pid; 0 when the program exited first or took over 10 s.
pid_t waitForOpen(pid_t pid, const std::string& slave) {
  for (int i = 0; i < 10000; ++i) {
    if (pid_t reader = openerOf(slave)) return reader;
    int status;
    if (::waitpid(pid, &status, WNOHANG) == pid) return 0;
    pause(1);
  }
  return 0;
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

// The number after "key: " in /proc/PID/io (rchar: the bytes pid's reads have returned), or -1.
long long ioCountOf(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/io");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key + ":", 0) == 0)
      return std::strtoll(line.c_str() + key.size() + 1, nullptr, 10);
  }
  return -1;
}

// The state letter of pid (R running or runnable, S sleeping, ...), from /proc/PID/stat; '?'
// when it cannot be read.
char stateOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto paren = stat.rfind(')');
  return paren != std::string::npos && paren + 2 < stat.size() ? stat[paren + 2] : '?';
}

// The CPU time pid has used so far, in seconds, from /proc/PID/schedstat (nanoseconds on a CPU,
// exact for a task that is not running, unlike the clock ticks of /proc/PID/stat); -1 when it
// cannot be read.
double cpuSecondsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = -1;
  if (!(in >> ns)) return -1;
  return static_cast<double>(ns) / 1e9;
}

double seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// user + system CPU seconds of this process so far.
double ownCpuSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// The lowest real-time priority for the feeder, so that it takes a CPU at once whenever the pty
// has room, ahead of anything else the machine runs; its children (the program) start at the
// normal priority. False when the system does not allow it (not root, no RLIMIT_RTPRIO).
bool feedAtRealTimePriority() {
  sched_param p{};
  p.sched_priority = 1;
  return ::sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &p) == 0;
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
    int in = ::open(corpusPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (in < 0 || ::fstat(in, &st) != 0) die(corpusPath);
    corpus.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < corpus.size()) {
      ssize_t n = ::read(in, corpus.data() + got, corpus.size() - got);
      if (n <= 0) die(corpusPath);
      got += static_cast<std::size_t>(n);
    }
    ::close(in);
  }
  const long long linesPerCopy = std::count(corpus.begin(), corpus.end(), '\n');
  const bool realTime = silent < 0 && feedAtRealTimePriority();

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
  const pid_t reader = waitForOpen(pid, slavePath);
  if (reader == 0) {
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
  // What the program used before the clock started (start-up, opening the port) is not its
  // reading; it is blocked in its first read now, so the figure is exact.
  const double cpuBefore = cpuSecondsOf(pid);
  const long long readBefore = ioCountOf(reader, "rchar");
  const double feederBefore = ownCpuSeconds();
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
  // Everything is written; wait, at the normal priority again so as not to take the CPU from the
  // reader, until it has read it all and waits for more: until its read count has grown by every
  // byte written and it sleeps (in its next read), so that the close makes that read fail as a
  // hang-up does. Only where the count cannot be read, until the slave's input queue has stayed
  // empty for a second: FIONREAD counts only the line discipline's queue, and bytes still on
  // their way from the master reach it meanwhile, late on a loaded machine.
  if (realTime) {
    sched_param normal{};
    ::sched_setscheduler(0, SCHED_OTHER, &normal);
  }
  const long long written = static_cast<long long>(corpus.size()) * repeat;
  for (int emptyChecks = 0; !died;) {
    long long read = ioCountOf(reader, "rchar");
    if (read >= 0 && readBefore >= 0) {
      if (read - readBefore >= written && stateOf(reader) == 'S') break;
    } else {
      int queued = 0;
      if (::ioctl(slave, FIONREAD, &queued) != 0) die("FIONREAD");
      emptyChecks = queued == 0 ? emptyChecks + 1 : 0;
      if (emptyChecks >= 10000) break;
    }
    if (ended()) died = true;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  const double feederCpu = ownCpuSeconds() - feederBefore;
  // Taken before the end of input, so the fatal report that follows is not part of it.
  long peakRss = died ? -1 : peakRssOf(pid);
  ::close(master);
  if (!died) ::wait4(pid, &status, 0, &usage);
  auto end = Clock::now();
  ::close(slave);
  const double wall = std::chrono::duration<double>(end - begin).count();
  const double user = seconds(usage.ru_utime);
  const double sys = seconds(usage.ru_stime);
  const double cpu = user + sys - (cpuBefore > 0 ? cpuBefore : 0);
  std::printf(
      "seconds %.6f lines %lld bytes %lld status %d peak_rss_kib %ld user %.3f sys %.3f "
      "cpu %.6f busy %.3f feeder_cpu %.3f realtime %d stderr: %s\n",
      wall, linesPerCopy * repeat, written,
      WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), peakRss, user, sys, cpu,
      cpu / wall, feederCpu, realTime ? 1 : 0, lastLine(errFd).c_str());
  return died ? 1 : 0;
}
