// navtap-ais's command line: [-u|--unscaled] [-s|--summary] [-h|--help] [--version] [--] [FILE...].
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/check/file_arguments.h"

namespace navtap::ais_tool {

struct Options {
  using Outcome = navtap::check::Outcome;

  Outcome outcome = Outcome::kRun;
  bool unscaled = false;           // -u, --unscaled: the numbers as sent
  bool summary = false;            // -s, --summary
  std::vector<std::string> files;  // "-" for standard input, which is also the one when none
  std::string error;               // for kError: the line to print, with its LF
};

// Reads the arguments after the program's name. Options may stand anywhere before "--"; after
// it every argument is a file. "-" alone is standard input.
Options readOptions(const std::vector<std::string>& args);

// The help, for standard output.
std::string_view helpText();

}  // namespace navtap::ais_tool
