#include "platform/process.h"
#include "platform/win32/windows_api.h"

namespace navtap::platform {

// A standard handle that is missing is NULL, and no handle the program opens takes its place.
void openMissingStandardStreams() {}

// A write to a closed pipe fails with an error code on Windows and raises nothing, and no
// handler for Ctrl+C or Ctrl+Break is installed: there is nothing to prepare.
void prepareProcess() {}

// The system's own clock and zone. The C runtime's localtime is not used: msvcrt reads a TZ
// variable of its own, and navtap takes no configuration from the environment.
LocalTime localTimeNow() {
  SYSTEMTIME t{};
  ::GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

// TerminateProcess rather than ExitProcess: no DLL is told of the end, no runtime cleanup runs.
// Everything written so far went out through WriteFile or WriteConsoleW and is not lost.
void exitNow(int status) {
  ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(status));
  ::ExitProcess(static_cast<UINT>(status));  // not reached: a process does not outlive that call
}

}  // namespace navtap::platform
