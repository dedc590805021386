/*
 * Turns navtap-ais's arguments into an Options and supplies its help text. The parsing is left to
 * the reader in tools/check, which sets the two switches through pointers and hands back the
 * outcome, files and error, moved across here. With "-s -- -u" the summary switch is set and "-u"
 * becomes a file.
 */
#include "tools/ais/options.h"

#include <utility>

#include "tools/check/file_arguments.h"

namespace navtap::ais_tool {

Options readOptions(const std::vector<std::string>& args) {
  Options options;
  // The flags point into options, so options must exist before this array and outlive the call
  // below. A switch met before an unknown option stays set, so callers look at outcome first.
  const navtap::check::Flag flags[] = {{"-s", "--summary", &options.summary},
                                       {"-u", "--unscaled", &options.unscaled}};
  navtap::check::FileArguments read = navtap::check::readFileArguments(args, "navtap-ais", flags);
  options.outcome = read.outcome;
  options.files = std::move(read.files);
  options.error = std::move(read.error);
  return options;
}

std::string_view helpText() {
  return "usage: navtap-ais [-u] [-s] [--] [FILE...]\n"
         "Decodes the AIS messages (!AIVDM, !AIVDO) of each FILE (standard input when none is\n"
         "given, or for -) and prints each as one JSON object a line, in gpsd's AIS JSON.\n"
         "Other sentences are passed over.\n"
         "\n"
         "  -u, --unscaled  print the numbers as sent (\"scaled\":false), as gpsdecode -u does\n"
         "  -s, --summary   afterwards, print the counts of messages by type, fragments, broken\n"
         "                  messages, decode failures and lines on standard error\n"
         "  -h, --help      print this help and exit\n"
         "      --version   print the version and exit\n"
         "  --              end of the options: every later argument is a FILE\n"
         "\n"
         "Exit status: 0 when every line was read and every message decoded, 1 when a line was\n"
         "refused or a message was broken or not decoded, 2 for a command-line error, a file\n"
         "that could not be read or output that could not be written.\n";
}

}  // namespace navtap::ais_tool
