// navtap-check: every bad line of a capture, with where and why.
//
//   navtap-check [-s] [--] [FILE...]
//
// Reads each file (standard input when none is given, or for -) with navtap's own sentence
// parser and prints FILE:LINE: MESSAGE for each line navtap would stop at, then goes on. Exit
// status 0 when every line was accepted, 1 when any was refused, 2 for a command-line error or an
// input that could not be read.
#include <string>
#include <vector>

#include "app/arguments.h"
#include "app/console.h"
#include "navtap/nmea/parser.h"
#include "navtap/version.h"
#include "tools/check/checker.h"
#include "tools/check/options.h"

int main(int argc, char** argv) {
  using navtap::check::Options;
  const Options options = navtap::check::readOptions(navtap::app::commandLineArguments(argc, argv));
  switch (options.outcome) {
    case Options::Outcome::kHelp:
      navtap::app::writeOut(navtap::check::helpText());
      return 0;
    case Options::Outcome::kVersion:
      navtap::app::writeOut("navtap-check " + std::string(navtap::kVersion) + "\n");
      return 0;
    case Options::Outcome::kError:
      navtap::app::writeErr(options.error);
      return 2;
    case Options::Outcome::kRun:
      break;
  }

  // Exactly navtap's configuration: the built-in types and MediaTek's PMTK001.
  navtap::check::Checker checker(navtap::nmea::navtapParser());
  for (const std::string& file : options.files) checker.check(file);
  checker.flush();
  const navtap::check::Totals& totals = checker.totals();
  if (options.summary) navtap::app::writeErr(navtap::check::summaryText(totals));
  if (totals.unreadable > 0) return 2;
  return totals.refused > 0 ? 1 : 0;
}
