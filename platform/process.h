// The process around the program: its standard streams, signals, the clock and the way out.
#pragma once

namespace navtap::platform {

struct LocalTime {
  int year, month, day, hour, minute, second;
};

// Opens each of the standard streams that the program was started without on the null device
// (input for reading, output and error for writing). Called before anything else is opened:
// otherwise the next open (the serial port, a pseudo-terminal) takes the lowest free number, 1
// say, and everything meant for standard output goes to the device. Windows handles never take a
// standard stream's place, so there this does nothing.
void openMissingStandardStreams();

// navtap's start: openMissingStandardStreams, and a failed write made only a failed write (a
// closed pipe must not end the process by signal). No interrupt handling is installed; Ctrl+C
// and SIGTERM keep their default action.
void prepareProcess();

// The current date and time in the machine's local time zone.
LocalTime localTimeNow();

// Ends the process at once with the status, without running destructors or flushing anything.
[[noreturn]] void exitNow(int status);

}  // namespace navtap::platform
