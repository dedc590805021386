// The command line: the option b (baud rate), the help request and the port name.
//
// Reading it is a pure function of the arguments; main writes what the outcome calls for.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "serial/port.h"

namespace navtap::app {

// The baud rate when the command line sets none (the port's own default); the option listing
// shows it.
inline constexpr std::int64_t kDefaultBaudRate = serial::kDefaultBaudRate;

// First line of the usage output (standard output); the option listing follows it.
inline constexpr std::string_view kUsageLine = "Usage: ./navtap port [-b]\n";
// The one line written (to standard output) when no port name was given.
inline constexpr std::string_view kMissingPortLine = "Usage: ./navtap port [-b baud rate]\n";

struct CommandLine {
  enum class Outcome {
    kRun,          // open port at baudRate
    kHelp,         // -h, -help, --h or --help: usage output, status 0
    kOptionError,  // errorLine on standard error, usage output, status 2
    kMissingPort,  // no positional argument, or an empty one: kMissingPortLine, status 1
  };
  Outcome outcome = Outcome::kRun;
  std::string port;
  std::int64_t baudRate = kDefaultBaudRate;
  std::string errorLine;  // the option error message with its line break
};

// Reads args, the arguments after the program's name. Options are read from the left up to the
// first positional argument (a lone "-", an empty argument, anything not starting with a dash, or
// whatever follows "--"); the first positional is the port and the rest are ignored. The last b
// wins. The first option error or help request ends the reading. Option error messages:
//   bad flag syntax: ---b
//   flag provided but not defined: -x
//   flag needs an argument: -b
//   invalid value "08" for flag -b: parse error        (or: value out of range)
CommandLine readCommandLine(std::span<const std::string_view> args);

// The option listing written to standard error after kUsageLine, in one piece with its closing
// line break: "  -b int\n    \tBaud rate (default 4800) (default 4800)\n", 4800 being
// kDefaultBaudRate.
std::string optionListing();

}  // namespace navtap::app
