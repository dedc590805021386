// navtap-check: every bad line of a capture, with where and why.
//
//   navtap-check [-s] [--] [FILE...]
//
// Reads each file (standard input when none is given, or for -) with navtap's own sentence
// parser and prints FILE:LINE: MESSAGE for each line navtap would stop at, then goes on. Exit
// status 0 when every line was accepted, 1 when any was refused, 2 for a command-line error, an
// input that could not be read, or output that could not be written.
#include <string>
#include <vector>

#include "navtap/nmea/parser.h"
#include "navtap/version.h"
#include "platform/arguments.h"
#include "platform/output.h"
#include "tools/check/checker.h"
#include "tools/check/names.h"
#include "tools/check/options.h"

namespace {

using navtap::platform::Stream;

int after(const navtap::Result<void>& written, int status) {
  return navtap::platform::statusAfter("navtap-check", written, status);
}

}  // namespace

int main(int argc, char** argv) {
  using navtap::check::Options;
  const Options options =
      navtap::check::readOptions(navtap::platform::commandLineArguments(argc, argv));
  switch (options.outcome) {
    case Options::Outcome::kHelp:
      return after(navtap::platform::write(Stream::kOut, navtap::check::helpText()), 0);
    case Options::Outcome::kVersion:
      return after(navtap::platform::write(Stream::kOut,
                                           "navtap-check " + std::string(navtap::kVersion) + "\n"),
                   0);
    case Options::Outcome::kError:
      return after(navtap::platform::write(Stream::kErr, options.error), 2);
    case Options::Outcome::kRun:
      break;
  }

  // Exactly navtap's configuration: the built-in types and MediaTek's PMTK001.
  navtap::check::Checker checker(navtap::nmea::navtapParser());
  for (const std::string& file : navtap::check::expandWildcards(options.files)) {
    if (auto checked = checker.check(file); !checked) return after(checked, 2);
  }
  const navtap::check::Totals& totals = checker.totals();
  int status = totals.refused > 0 ? 1 : 0;
  if (totals.unreadable > 0) status = 2;
  if (!options.summary) return status;
  return after(navtap::platform::write(Stream::kErr, navtap::check::summaryText(totals)), status);
}
