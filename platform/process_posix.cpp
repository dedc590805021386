#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/process.h"

namespace navtap::platform {

void openMissingStandardStreams() {
  // open gives the lowest free number, so going up from 0 fills exactly the missing ones. If
  // /dev/null cannot be opened the number stays free: there is nowhere yet to say so.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) ::close(opened);  // not where it was meant to go
  }
}

void prepareProcess() {
  openMissingStandardStreams();
  std::signal(SIGPIPE, SIG_IGN);
}

LocalTime localTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void exitNow(int status) { ::_exit(status); }

}  // namespace navtap::platform
