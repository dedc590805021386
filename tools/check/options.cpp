/*
 * Turns navtap-check's arguments into its Options through readFileArguments, and holds the text
 * that main prints for help.
 */
#include "tools/check/options.h"

#include <utility>

#include "tools/check/file_arguments.h"

namespace navtap::check {

Options readOptions(const std::vector<std::string>& args) {
  Options options;
  // The entry carries the address of options.summary, which is how that flag gets back: the lines
  // below copy just outcome, files and error. options must therefore be declared before this
  // table.
  const navtap::check::Flag flags[] = {{"-s", "--summary", &options.summary}};
  navtap::check::FileArguments read = navtap::check::readFileArguments(args, "navtap-check", flags);
  options.outcome = read.outcome;
  // read is a local that is not used again, so its list and message are moved rather than copied.
  options.files = std::move(read.files);
  options.error = std::move(read.error);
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
