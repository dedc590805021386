/*
 * Sorts the arguments into files, the caller's flags and the built-in options in one pass from
 * left to right. Flags are written through their pointers at once, so those met before an unknown
 * option or --help stay set.
 */
#include "tools/check/file_arguments.h"

namespace navtap::check {

FileArguments readFileArguments(const std::vector<std::string>& args, std::string_view program,
                                std::span<const Flag> flags) {
  FileArguments out;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      out.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    bool known = false;
    for (const Flag& flag : flags) {
      if (arg == flag.shortName || arg == flag.longName) *flag.value = known = true;
    }
    if (known) continue;
    if (arg == "-h" || arg == "--help") {
      // Help wins over anything else on the line, as the user asked for it.
      out.outcome = Outcome::kHelp;
      // Later arguments stay unread, and files may be empty, as the "-" below is not added.
      return out;
    }
    if (arg == "--version") {
      // An unknown option beats --version in either order: "--version --bad" and "--bad --version"
      // both end as kError.
      if (out.outcome == Outcome::kRun) out.outcome = Outcome::kVersion;
    } else if (out.outcome != Outcome::kError) {
      out.outcome = Outcome::kError;
      out.error = std::string(program) + ": unknown option '" + arg + "'\nTry '" +
                  std::string(program) + " --help' for more information.\n";
    }
  }
  if (out.files.empty()) out.files.push_back("-");
  return out;
}

}  // namespace navtap::check
