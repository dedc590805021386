// The command line that navtap-check and navtap-ais share: flags, -h/--help, --version, "--" and
// the files, standard input ("-") when none is given.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace navtap::check {

enum class Outcome { kRun, kHelp, kVersion, kError };

// A flag and the switch it sets: {"-s", "--summary", &options.summary}.
struct Flag {
  std::string_view shortName, longName;
  bool* value;
};

struct FileArguments {
  Outcome outcome = Outcome::kRun;
  std::vector<std::string> files;  // "-" for standard input, which is also the one when none
  std::string error;               // for kError: the lines to print, with their LF
};

// Reads the arguments after the program's name. Options may stand anywhere before "--"; after
// it every argument is a file. "-" alone is standard input. Help wins over anything else on the
// line; the first unknown option is the error, which names the program.
FileArguments readFileArguments(const std::vector<std::string>& args, std::string_view program,
                                std::span<const Flag> flags);

}  // namespace navtap::check
