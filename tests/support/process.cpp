/*
 * Launches a child with posix_spawnp, then polls for its output and its end. Each start creates
 * two temporary files that the NavtapProcess object owns; the child writes to them by descriptor
 * while the parent rereads them by path, so output can be inspected during the run. wait() reaps
 * the child and sets pid_ to -1, which tells the destructor there is nothing left to kill, so call
 * it at most once per object.
 */
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "wine.h"

extern char** environ;

namespace test {
namespace {

// mkstemp creates the file and fills in the X's of path in place. The file must exist before the
// spawn, because the child opens it without O_CREAT.
std::string makeTempFile(const char* tag) {
  std::string path = std::string("/tmp/navtap-test-") + tag + "-XXXXXX";
  int fd = ::mkstemp(path.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  ::close(fd);
  return path;
}

// An inherited HOME=/a with HOME=/b in extra leaves only HOME=/b: names are compared up to the
// '='.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto& x : extra) replaced |= x.substr(0, x.find('=')) == name;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// The result points into texts, which must stay alive and unchanged while it is used. The closing
// null marks the end of the array for exec.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> p;
  for (auto& t : texts) p.push_back(t.data());
  p.push_back(nullptr);
  return p;
}

}  // namespace

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

NavtapProcess NavtapProcess::start(const std::vector<std::string>& args,
                                   const std::vector<std::string>& extraEnv, int stdoutFd,
                                   int stderrFd) {
  std::vector<std::string> command = navtapCommand();
  command.insert(command.end(), args.begin(), args.end());
  return startProgram(command, extraEnv, stdoutFd, stderrFd);
}

NavtapProcess NavtapProcess::startProgram(const std::vector<std::string>& command,
                                          const std::vector<std::string>& extraEnv, int stdoutFd,
                                          int stderrFd) {
  NavtapProcess p;
  p.outPath_ = makeTempFile("out");
  p.errPath_ = makeTempFile("err");

  std::vector<std::string> argv = command;
  std::vector<std::string> env = mergedEnvironment(extraEnv);
  auto argvp = pointers(argv);
  auto envp = pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // A stream that is closed or sent to a given descriptor leaves its temporary file empty, so
  // outSoFar() or errSoFar() then gives "".
  auto output = [&actions](int fd, int given, const std::string& file) {
    if (given == kClosedStream) {
      posix_spawn_file_actions_addclose(&actions, fd);
    } else if (given >= 0) {
      posix_spawn_file_actions_adddup2(&actions, given, fd);
    } else {
      posix_spawn_file_actions_addopen(&actions, fd, file.c_str(), O_WRONLY | O_TRUNC, 0);
    }
  };
  // The child performs these in order: a stderrFd of 1 would follow its already redirected
  // standard output.
  output(1, stdoutFd, p.outPath_);
  output(2, stderrFd, p.errPath_);
  // The child gets default signal handling even where the test runner ignores SIGPIPE.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attr, &all);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  // Without these flags the spawn ignores both signal sets above.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  int rc = posix_spawnp(&p.pid_, argvp[0], &actions, &attr, argvp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawnp returns its error number, so rc is read here, not errno.
  if (rc != 0) throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(rc));
  return p;
}

NavtapProcess::NavtapProcess(NavtapProcess&& other) noexcept
    : pid_(other.pid_), outPath_(std::move(other.outPath_)), errPath_(std::move(other.errPath_)) {
  // Emptied so that the destructor of other neither kills the child nor unlinks the files.
  other.pid_ = -1;
  other.outPath_.clear();
  other.errPath_.clear();
}

NavtapProcess::~NavtapProcess() {
  // The guard matters: kill with pid -1 would signal every process the user may signal.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (!outPath_.empty()) ::unlink(outPath_.c_str());
  if (!errPath_.empty()) ::unlink(errPath_.c_str());
}

std::string NavtapProcess::outSoFar() const { return readFile(outPath_); }

std::string NavtapProcess::errSoFar() const { return readFile(errPath_); }

bool NavtapProcess::waitForOut(const std::string& text, std::chrono::milliseconds timeout) const {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (outSoFar().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last look, for text that arrived during the final sleep.
  return outSoFar().find(text) != std::string::npos;
}

RunResult NavtapProcess::wait(std::chrono::milliseconds timeout) {
  RunResult r;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (true) {
    // Checked before the deadline, so a child that has already ended is not reported as timed out.
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      r.timedOut = true;
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  pid_ = -1;
  // Exit code 3 gives 3; death by SIGKILL (9) gives 137.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = readFile(outPath_);
  r.err = readFile(errPath_);
  return r;
}

RunResult runNavtap(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                    std::chrono::milliseconds timeout) {
  // The temporary process object lives until wait() has copied the output, then removes its files.
  return NavtapProcess::start(args, extraEnv).wait(timeout);
}

RunResult runProgram(const std::vector<std::string>& command, std::chrono::milliseconds timeout) {
  return NavtapProcess::startProgram(command).wait(timeout);
}

}  // namespace test
