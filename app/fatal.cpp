/*
 * Formats the timestamped line apart from writing it, so that fatal alone touches the clock and
 * the process.
 */
#include "app/fatal.h"

#include <cstdio>

#include "platform/console.h"

namespace navtap::app {

std::string fatalLine(const navtap::platform::LocalTime& t, std::string_view message) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d ", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  std::string line = stamp;
  line += message;
  // The stamp keeps line non-empty, so back() is valid even for an empty message.
  if (line.back() != '\n') line += '\n';
  return line;
}

void fatal(std::string_view message) {
  navtap::platform::writeErr(fatalLine(navtap::platform::localTimeNow(), message));
  navtap::platform::exitNow(1);
}

}  // namespace navtap::app
