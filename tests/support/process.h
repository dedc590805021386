// Runs the built navtap as a child process for the tests: arguments, extra environment, and its
// standard output and error captured in temporary files (so a flood of output never blocks it).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace test {

struct RunResult {
  int status = -1;  // exit status, or 128 + signal number when a signal ended it
  bool timedOut = false;
  std::string out;
  std::string err;
};

// For stdoutFd and stderrFd below: the child starts with that stream closed.
inline constexpr int kClosedStream = -2;

class NavtapProcess {
 public:
  // Starts build/navtap (or navtap.exe under Wine, support/wine.h) with args (not counting the
  // program's name). extraEnv holds NAME=value entries added to (or replacing in) the test's own
  // environment. Standard input is /dev/null. Standard output goes to stdoutFd when one is given
  // (a pipe, say), else to a file; standard error likewise to stderrFd.
  static NavtapProcess start(const std::vector<std::string>& args,
                             const std::vector<std::string>& extraEnv = {}, int stdoutFd = -1,
                             int stderrFd = -1);
  // The same for any program: command holds its name (looked for in PATH unless it has a
  // slash) and its arguments.
  static NavtapProcess startProgram(const std::vector<std::string>& command,
                                    const std::vector<std::string>& extraEnv = {},
                                    int stdoutFd = -1, int stderrFd = -1);
  NavtapProcess(NavtapProcess&& other) noexcept;
  NavtapProcess& operator=(NavtapProcess&&) = delete;
  ~NavtapProcess();

  pid_t pid() const { return pid_; }
  // What the process has written to standard output, and to standard error, so far.
  std::string outSoFar() const;
  std::string errSoFar() const;
  // Waits until standard output contains text, or the timeout passes; true if it appeared.
  bool waitForOut(const std::string& text, std::chrono::milliseconds timeout) const;
  // Waits for the end of the process (killing it with SIGKILL after the timeout).
  RunResult wait(std::chrono::milliseconds timeout = std::chrono::seconds(30));

 private:
  NavtapProcess() = default;
  pid_t pid_ = -1;
  std::string outPath_;
  std::string errPath_;
};

// start(args, extraEnv).wait(timeout)
RunResult runNavtap(const std::vector<std::string>& args,
                    const std::vector<std::string>& extraEnv = {},
                    std::chrono::milliseconds timeout = std::chrono::seconds(30));

// startProgram(command).wait(timeout)
RunResult runProgram(const std::vector<std::string>& command,
                     std::chrono::milliseconds timeout = std::chrono::seconds(30));

std::string readFile(const std::string& path);

}  // namespace test
