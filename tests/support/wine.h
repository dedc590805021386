// navtap.exe under Wine, for the whole-program tests. scripts/lib/windows.sh runs the native test
// programs again with NAVTAP_EXE naming the cross-built navtap.exe, NAVTAP_WINE the wine64 loader,
// NAVTAP_SYSTEM_TEXT the cross-built helper that prints the system's error texts, and WINEPREFIX
// the prefix whose server it started. The tables stay the same; what differs there comes from
// here.
#pragma once

#include <string>
#include <vector>

namespace test {

// Windows error codes the tests meet.
constexpr unsigned long kErrorFileNotFound = 2;
constexpr unsigned long kErrorPathNotFound = 3;
constexpr unsigned long kErrorInvalidHandle = 6;
constexpr unsigned long kErrorBrokenPipe = 109;

// Whether the program under test is navtap.exe under Wine.
bool underWine();

// The command that starts navtap: the native build's navtap, or wine64 and navtap.exe.
std::vector<std::string> navtapCommand();

// The system's message for a Windows error code as navtap.exe shows it, taken at run time from
// the helper under the same prefix, never written out in a test.
std::string windowsErrorText(unsigned long code);

// A port name that no device answers to: COM3 natively (looked for as /dev/COM3); under Wine
// COM77, a name Wine never gives a serial port of the machine by itself (a fresh prefix maps COM1
// to /dev/ttyS0, and so on), so that no test opens a port it did not map.
std::string missingPortName();

// COM<number> in the prefix's dosdevices, linked to target (a pty's slave, /dev/null) for as
// long as this lives.
class ComPort {
 public:
  ComPort(int number, const std::string& target);
  ComPort(const ComPort&) = delete;
  ComPort& operator=(const ComPort&) = delete;
  ~ComPort();

  // COM<number>, as navtap is given it.
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::string link_;
};

}  // namespace test
