// The process around the program: signals, the clock and the way out.
#pragma once

namespace navtap::app {

struct LocalTime {
  int year, month, day, hour, minute, second;
};

// Makes a failed write only a failed write: a closed pipe must not end the process by signal.
// No interrupt handling is installed; Ctrl+C and SIGTERM keep their default action.
void prepareProcess();

// The current date and time in the machine's local time zone.
LocalTime localTimeNow();

// Ends the process at once with the status, without running destructors or flushing anything.
[[noreturn]] void exitNow(int status);

}  // namespace navtap::app
