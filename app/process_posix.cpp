/*
 * Signal setup, local time and immediate exit through POSIX calls.
 */
#include <unistd.h>

#include <csignal>
#include <ctime>

#include "app/process.h"

namespace navtap::app {

void prepareProcess() { std::signal(SIGPIPE, SIG_IGN); }

LocalTime localTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm counts years from 1900 and months from 0: 124 and 2 mean March 2024.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void exitNow(int status) { ::_exit(status); }

}  // namespace navtap::app
