// navtap-ais: the AIS messages of a capture or a feed as gpsd's JSON, one object a line.
//
//   navtap-ais [-u] [-s] [--] [FILE...]
//
// Reads each file (standard input when none is given, or for -) with navtap's sentence parser,
// puts the VDM and VDO fragments together, decodes each message and prints it. Exit status 0
// when every line was read and every message decoded, 1 when a line was refused or a message
// broken or not decoded, 2 for a command-line error, an input that could not be read, or
// output that could not be written.
#include <string>
#include <vector>

#include "navtap/version.h"
#include "platform/arguments.h"
#include "platform/output.h"
#include "tools/ais/feed.h"
#include "tools/ais/options.h"
#include "tools/check/names.h"

namespace {

using navtap::platform::Stream;

int after(const navtap::Result<void>& written, int status) {
  return navtap::platform::statusAfter("navtap-ais", written, status);
}

}  // namespace

int main(int argc, char** argv) {
  using navtap::ais_tool::Options;
  const Options options =
      navtap::ais_tool::readOptions(navtap::platform::commandLineArguments(argc, argv));
  switch (options.outcome) {
    case Options::Outcome::kHelp:
      return after(navtap::platform::write(Stream::kOut, navtap::ais_tool::helpText()), 0);
    case Options::Outcome::kVersion:
      return after(navtap::platform::write(Stream::kOut,
                                           "navtap-ais " + std::string(navtap::kVersion) + "\n"),
                   0);
    case Options::Outcome::kError:
      return after(navtap::platform::write(Stream::kErr, options.error), 2);
    case Options::Outcome::kRun:
      break;
  }

  navtap::ais_tool::Feed feed(
      navtap::ais_tool::aisParser(),
      options.unscaled ? navtap::ais_tool::Scale::kUnscaled : navtap::ais_tool::Scale::kScaled);
  for (const std::string& file : navtap::check::expandWildcards(options.files)) {
    if (auto read = feed.read(file); !read) return after(read, 2);
  }
  const navtap::ais_tool::Totals& totals = feed.totals();
  int status = totals.anyFault() ? 1 : 0;
  if (totals.unreadable > 0) status = 2;
  if (!options.summary) return status;
  return after(navtap::platform::write(Stream::kErr, navtap::ais_tool::summaryText(totals)),
               status);
}
