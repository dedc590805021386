// navtap-sim's command line: GNU-style long options, each value as the next argument or after
// "=", no arguments besides.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "navtap/result.h"
#include "tools/sim/fault.h"

namespace navtap::sim {

struct Options {
  bool help = false;
  std::int64_t baud = 4800;
  double latitude = 48.1173;  // degrees
  double longitude = 11.516667;
  std::optional<std::int64_t> startUtc;  // default: now
  std::optional<std::uint64_t> seed;     // default: a new one each run
  double speed = 1;                      // epochs per wall-clock second
  std::int64_t epochs = 0;               // 0: until stopped
  std::string replay;                    // a capture file, instead of the simulated receiver
  double linesPerSecond = 0;             // 0: back to back at the baud rate
  bool loop = false;
  std::vector<Fault> faults;
};

// The options of the arguments (the program's name not among them); the error is one line that
// says what is wrong.
navtap::Result<Options> parseOptions(const std::vector<std::string_view>& args);

// The text of --help.
std::string helpText();

}  // namespace navtap::sim
