// navtap-ais's command line: which options it takes, where files stand, and what wins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/ais/options.h"

namespace {

using navtap::ais_tool::Options;
using navtap::ais_tool::readOptions;

TEST(AisOptions, Table) {
  struct Case {
    std::vector<std::string> args;
    Options::Outcome outcome;
    bool unscaled, summary;
    // With no file named, the list is expected to hold just "-", even in the error row.
    std::vector<std::string> files;
  };
  // Help wins over an unknown option before it, but an unknown option wins over an earlier
  // --version. Only the first -- ends the options, so the -u and -- after it are files.
  const Case cases[] = {
      {{}, Options::Outcome::kRun, false, false, {"-"}},
      {{"a.nmea", "-u", "-", "b"}, Options::Outcome::kRun, true, false, {"a.nmea", "-", "b"}},
      {{"--unscaled", "--summary"}, Options::Outcome::kRun, true, true, {"-"}},
      {{"-s", "--", "-u", "--"}, Options::Outcome::kRun, false, true, {"-u", "--"}},
      {{"-x", "-h"}, Options::Outcome::kHelp, false, false, {}},
      {{"--version", "a"}, Options::Outcome::kVersion, false, false, {"a"}},
      {{"--version", "-su"}, Options::Outcome::kError, false, false, {"-"}},
  };
  for (const Case& c : cases) {
    const Options o = readOptions(c.args);
    EXPECT_EQ(o.outcome, c.outcome) << testing::PrintToString(c.args);
    // The help row's flags and empty file list are placeholders; version and error rows are
    // compared in full.
    if (o.outcome == Options::Outcome::kHelp) continue;
    EXPECT_EQ(o.unscaled, c.unscaled) << testing::PrintToString(c.args);
    EXPECT_EQ(o.summary, c.summary) << testing::PrintToString(c.args);
    EXPECT_EQ(o.files, c.files) << testing::PrintToString(c.args);
  }
  // Short options do not bundle: -su is refused and quoted whole, setting neither flag.
  EXPECT_EQ(readOptions({"-su"}).error,
            "navtap-ais: unknown option '-su'\nTry 'navtap-ais --help' for more information.\n");
}

}  // namespace
