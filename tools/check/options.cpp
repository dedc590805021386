#include "tools/check/options.h"

namespace navtap::check {

Options readOptions(const std::vector<std::string>& args) {
  Options options;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      options.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-s" || arg == "--summary") {
      options.summary = true;
    } else if (arg == "-h" || arg == "--help") {
      // Help wins over anything else on the line, as the user asked for it.
      options.outcome = Options::Outcome::kHelp;
      return options;
    } else if (arg == "--version") {
      if (options.outcome == Options::Outcome::kRun) options.outcome = Options::Outcome::kVersion;
    } else if (options.outcome != Options::Outcome::kError) {
      options.outcome = Options::Outcome::kError;
      options.error = "navtap-check: unknown option '" + arg +
                      "'\nTry 'navtap-check --help' for more information.\n";
    }
  }
  if (options.files.empty()) options.files.push_back("-");
  return options;
}

std::string_view helpText() {
  return "usage: navtap-check [-s] [--] [FILE...]\n"
         "Checks every line of each FILE (standard input when none is given, or for -) with\n"
         "navtap's sentence parser, and prints each refused line as FILE:LINE: MESSAGE.\n"
         "\n"
         "  -s, --summary  afterwards, print the counts of lines, accepted sentences by data\n"
         "                 type and refused lines by kind on standard error\n"
         "  -h, --help     print this help and exit\n"
         "      --version  print the version and exit\n"
         "  --             end of the options: every later argument is a FILE\n"
         "\n"
         "Exit status: 0 when every line was accepted, 1 when a line was refused, 2 for a\n"
         "command-line error, a file that could not be read or output that could not be\n"
         "written.\n";
}

}  // namespace navtap::check
