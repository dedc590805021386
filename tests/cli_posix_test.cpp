// The whole program's command line and start-up, run as a child process: exit status, standard
// output and standard error, byte for byte. The same tables run against navtap.exe under Wine
// (support/wine.h), where the missing port is COM77 and the reports carry Windows' texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "support/process.h"
#include "support/wine.h"

namespace {

constexpr std::string_view kUsage = "Usage: ./navtap port [-b]\n";
constexpr std::string_view kListing = "  -b int\n    \tBaud rate (default 4800) (default 4800)\n";
constexpr std::string_view kMissingPort = "Usage: ./navtap port [-b baud rate]\n";
// What opening a device that does not exist reports (COM3 is looked for as /dev/COM3). A rate
// is checked only once the device is open, so a missing device is reported as such whatever it is.
constexpr std::string_view kNoDevice = "No such file or directory\n";

// The fatal report's stamp: local date and time, no fraction, no zone.
const std::regex kStamp(R"(^\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2} )");

std::string concat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (auto p : parts) s += p;
  return s;
}

std::string optionError(std::string_view message) { return concat({message, "\n", kListing}); }

struct CliCase {
  std::vector<std::string> args;
  int status;
  std::string out;
  std::string err;           // exact, unless fatal is set
  std::string_view fatal{};  // standard error is a stamp, then this
  // Under Wine: the Windows error code of the fatal report (the file was not found, unless set),
  // and standard error where a row cannot hold on Windows.
  unsigned long windowsCode = test::kErrorFileNotFound;
  std::string windowsErr{};
};

// The row for the program under test. Under Wine the missing port is COM77 (COM3 may be a real
// port there), and the fatal report carries the system's text for the row's error code.
struct OnTarget {
  std::vector<std::string> args;
  std::string out;
  std::string err;
  std::string fatal;
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

OnTarget onTarget(const CliCase& c) {
  OnTarget t{c.args, c.out, c.err, std::string(c.fatal)};
  if (!test::underWine()) return t;
  const std::string port = test::missingPortName();
  for (auto& a : t.args) a = a == "COM3" ? port : a;
  t.out = replaced(t.out, "COM3", port);
  t.err = replaced(t.err, "COM3", port);
  if (!t.fatal.empty()) t.fatal = test::windowsErrorText(c.windowsCode) + "\n";
  if (!c.windowsErr.empty()) t.err = c.windowsErr;
  return t;
}

std::string describe(const std::vector<std::string>& args) {
  std::string s = "args:";
  for (const auto& a : args) s += " [" + a + "]";
  return s;
}

std::string opening(std::string_view port, std::string_view baud) {
  return concat({"opening port ", port, ", baud ", baud, "\n"});
}

const CliCase kCases[] = {
    // The port argument.
    {{}, 1, std::string(kMissingPort), ""},
    {{"-b", "9600"}, 1, std::string(kMissingPort), ""},
    {{""}, 1, std::string(kMissingPort), ""},
    {{"--"}, 1, std::string(kMissingPort), ""},
    {{"COM3"}, 1, opening("COM3", "4800"), "", kNoDevice},
    {{"COM3", "-b", "9600"}, 1, opening("COM3", "4800"), "", kNoDevice},
    {{"COM3", "-h"}, 1, opening("COM3", "4800"), "", kNoDevice},
    {{"COM3", "-x", "more"}, 1, opening("COM3", "4800"), "", kNoDevice},
    {{"--", "-b"}, 1, opening("-b", "4800"), "", kNoDevice},
    {{"-"}, 1, opening("-", "4800"), "", kNoDevice},
    {{"/nonexistent/tty", "COM4"},
     1,
     opening("/nonexistent/tty", "4800"),
     "",
     kNoDevice,
     test::kErrorPathNotFound},

    // Help requests.
    {{"-h"}, 0, std::string(kUsage), std::string(kListing)},
    {{"-help"}, 0, std::string(kUsage), std::string(kListing)},
    {{"--h"}, 0, std::string(kUsage), std::string(kListing)},
    {{"--help"}, 0, std::string(kUsage), std::string(kListing)},
    {{"-h=1"}, 0, std::string(kUsage), std::string(kListing)},
    {{"-h", "-x"}, 0, std::string(kUsage), std::string(kListing)},
    {{"-b", "9600", "--help", "COM3"}, 0, std::string(kUsage), std::string(kListing)},

    // The forms of b and the value it ends with.
    {{"-b", "9600", "-b", "19200", "COM3"}, 1, opening("COM3", "19200"), "", kNoDevice},
    {{"-b=9600", "COM3"}, 1, opening("COM3", "9600"), "", kNoDevice},
    {{"--b", "9600", "COM3"}, 1, opening("COM3", "9600"), "", kNoDevice},
    {{"--b=9600", "COM3"}, 1, opening("COM3", "9600"), "", kNoDevice},
    {{"-b", "0x2580", "COM3"}, 1, opening("COM3", "9600"), "", kNoDevice},
    {{"-b", "9_600", "COM3"}, 1, opening("COM3", "9600"), "", kNoDevice},
    {{"-b", "010", "COM3"}, 1, opening("COM3", "8"), "", kNoDevice},
    {{"-b", "+0b1_0", "COM3"}, 1, opening("COM3", "2"), "", kNoDevice},
    {{"-b", "-5", "COM3"}, 1, opening("COM3", "-5"), "", kNoDevice},
    {{"-b", "0", "COM3"}, 1, opening("COM3", "0"), "", kNoDevice},
    {{"-b", "4294967296", "COM3"}, 1, opening("COM3", "4294967296"), "", kNoDevice},
    {{"-b", "-9223372036854775808", "COM3"},
     1,
     opening("COM3", "-9223372036854775808"),
     "",
     kNoDevice},
    {{"-b", "9223372036854775807", "COM3"},
     1,
     opening("COM3", "9223372036854775807"),
     "",
     kNoDevice},

    // Option errors: message, usage output, status 2.
    {{"-b", "08", "COM3"},
     2,
     std::string(kUsage),
     optionError("invalid value \"08\" for flag -b: parse error")},
    {{"-b", "9600.0", "COM3"},
     2,
     std::string(kUsage),
     optionError("invalid value \"9600.0\" for flag -b: parse error")},
    {{"-b", " 9600", "COM3"},
     2,
     std::string(kUsage),
     optionError("invalid value \" 9600\" for flag -b: parse error")},
    {{"-b", "_9600", "COM3"},
     2,
     std::string(kUsage),
     optionError("invalid value \"_9600\" for flag -b: parse error")},
    {{"-b", "9600_", "COM3"},
     2,
     std::string(kUsage),
     optionError("invalid value \"9600_\" for flag -b: parse error")},
    {{"-b=", "COM3"},
     2,
     std::string(kUsage),
     optionError("invalid value \"\" for flag -b: parse error")},
    {{"-b", "9223372036854775808", "COM3"},
     2,
     std::string(kUsage),
     optionError("invalid value \"9223372036854775808\" for flag -b: value out of range")},
    {{"-b", "-9223372036854775809", "COM3"},
     2,
     std::string(kUsage),
     optionError("invalid value \"-9223372036854775809\" for flag -b: value out of range")},
    {{"-b", "COM3"},
     2,
     std::string(kUsage),
     optionError("invalid value \"COM3\" for flag -b: parse error")},
    {{"-b"}, 2, std::string(kUsage), optionError("flag needs an argument: -b")},
    {{"--b"}, 2, std::string(kUsage), optionError("flag needs an argument: -b")},
    {{"-x", "COM3"}, 2, std::string(kUsage), optionError("flag provided but not defined: -x")},
    {{"--verbose=1", "COM3"},
     2,
     std::string(kUsage),
     optionError("flag provided but not defined: -verbose")},
    {{"-B", "9600", "COM3"},
     2,
     std::string(kUsage),
     optionError("flag provided but not defined: -B")},
    {{"-x", "-h"}, 2, std::string(kUsage), optionError("flag provided but not defined: -x")},
    {{"---b"}, 2, std::string(kUsage), optionError("bad flag syntax: ---b")},
    {{"-=5"}, 2, std::string(kUsage), optionError("bad flag syntax: -=5")},

    // Odd values in the quoted literal.
    {{"-b", "12\"x"},
     2,
     std::string(kUsage),
     optionError(R"(invalid value "12\"x" for flag -b: parse error)")},
    {{"-b", "a\\b"},
     2,
     std::string(kUsage),
     optionError(R"(invalid value "a\\b" for flag -b: parse error)")},
    {{"-b", "96\t00"},
     2,
     std::string(kUsage),
     optionError(R"(invalid value "96\t00" for flag -b: parse error)")},
    {{"-b", "96\n00"},
     2,
     std::string(kUsage),
     optionError(R"(invalid value "96\n00" for flag -b: parse error)")},
    {{"-b", "\x1b[1m"},
     2,
     std::string(kUsage),
     optionError(R"(invalid value "\x1b[1m" for flag -b: parse error)")},
    // A wide command line holds no invalid UTF-8: the byte reaches navtap.exe as U+FFFD.
    {{"-b",
      "48\xff"
      "00"},
     2,
     std::string(kUsage),
     optionError(R"(invalid value "48\xff00" for flag -b: parse error)"),
     "",
     test::kErrorFileNotFound,
     optionError("invalid value \"48\xef\xbf\xbd"
                 "00\" for flag -b: parse error")},
    {{"-b", "\xc3\xa9t\xc3\xa9"},
     2,
     std::string(kUsage),
     optionError("invalid value \"\xc3\xa9t\xc3\xa9\" for flag -b: parse error")},
    {{"-b", "\xc2\x85"},
     2,
     std::string(kUsage),
     optionError(R"(invalid value "\u0085" for flag -b: parse error)")},
    {{"-b", "4800\xc2\xa0"},
     2,
     std::string(kUsage),
     optionError(R"(invalid value "4800\u00a0" for flag -b: parse error)")},
};

TEST(Cli, StatusAndOutputFollowTheCommandLine) {
  for (const auto& row : kCases) {
    const OnTarget c = onTarget(row);
    SCOPED_TRACE(describe(c.args));
    test::RunResult r = test::runNavtap(c.args);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.out, c.out);
    if (c.fatal.empty()) {
      EXPECT_EQ(r.err, c.err);
    } else {
      std::smatch m;
      ASSERT_TRUE(std::regex_search(r.err, m, kStamp)) << r.err;
      EXPECT_EQ(m.suffix().str(), c.fatal);
    }
  }
}

// The stamp the fatal report should carry at time t in a zone offset seconds east of UTC.
std::string stampAt(std::time_t t, long offset) {
  std::time_t shifted = t + offset;
  std::tm tm{};
  gmtime_r(&shifted, &tm);
  char s[64];
  std::snprintf(s, sizeof s, "%04d/%02d/%02d %02d:%02d:%02d ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return s;
}

struct ZoneCase {
  std::string_view tz;  // POSIX zone text, so no zone files are needed
  long offset;          // seconds east of UTC
};

const ZoneCase kZones[] = {
    {"XST-5:45", 5 * 3600 + 45 * 60},
    {"YST+3:30", -(3 * 3600 + 30 * 60)},
    {"UTC0", 0},
};

TEST(Cli, FatalReportIsStampedInLocalTime) {
  // Under Wine the system's zone follows the process's TZ, so the rows hold there too.
  const OnTarget missing = onTarget({{"COM3"}, 1, "", "", kNoDevice});
  for (const auto& z : kZones) {
    SCOPED_TRACE(z.tz);
    std::time_t before = std::time(nullptr);
    test::RunResult r = test::runNavtap(missing.args, {"TZ=" + std::string(z.tz)});
    std::time_t after = std::time(nullptr);
    EXPECT_EQ(r.status, 1);
    ASSERT_GT(r.err.size(), 20u);
    std::string stamp = r.err.substr(0, 20);
    EXPECT_EQ(r.err.substr(20), missing.fatal);
    // The report was made between the two readings of the clock.
    bool matched = false;
    for (std::time_t t = before; t <= after; ++t) matched |= stamp == stampAt(t, z.offset);
    EXPECT_TRUE(matched) << stamp << " is not " << stampAt(before, z.offset) << "to "
                         << stampAt(after, z.offset);
  }
}

// The stamp the C library gives for time t in the zone tz, daylight saving rules included.
std::string stampIn(const char* tz, std::time_t t) {
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  ::setenv("TZ", tz, 1);
  ::tzset();
  std::tm tm{};
  localtime_r(&t, &tm);
  if (old) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
  char s[64];
  std::snprintf(s, sizeof s, "%04d/%02d/%02d %02d:%02d:%02d ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return s;
}

TEST(Cli, FatalReportFollowsTheZonesDaylightSavingRules) {
  // Zones with their own rules, in the north and in the south, so that one of them keeps summer
  // time whatever the month. The system's zone takes the rules as given; a C runtime that read
  // only the names and offsets (msvcrt applies the US rules to any zone) would be an hour off
  // for most of the year in one of them.
  const OnTarget missing = onTarget({{"COM3"}, 1, "", "", kNoDevice});
  for (const char* tz : {"CET-1CEST,M3.5.0,M10.5.0/3", "AEST-10AEDT,M10.1.0,M4.1.0/3"}) {
    SCOPED_TRACE(tz);
    std::time_t before = std::time(nullptr);
    test::RunResult r = test::runNavtap(missing.args, {std::string("TZ=") + tz});
    std::time_t after = std::time(nullptr);
    EXPECT_EQ(r.status, 1);
    ASSERT_GT(r.err.size(), 20u);
    const std::string stamp = r.err.substr(0, 20);
    bool matched = false;
    for (std::time_t t = before; t <= after; ++t) matched |= stamp == stampIn(tz, t);
    EXPECT_TRUE(matched) << stamp << " is not " << stampIn(tz, before) << "to "
                         << stampIn(tz, after);
  }
}

TEST(Cli, ClosedStandardOutputDoesNotEndTheProgram) {
  // Standard output on a pipe nobody reads any more: the opening line's write fails.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  const OnTarget missing = onTarget({{"COM3"}, 1, "", "", kNoDevice});
  auto navtap = test::NavtapProcess::start(missing.args, {}, fds[1]);
  ::close(fds[1]);
  test::RunResult result = navtap.wait();
  EXPECT_EQ(result.status, 1) << "141 is the end by SIGPIPE";
  const std::string& err = result.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(err, m, kStamp)) << err;
  EXPECT_EQ(m.suffix().str(), missing.fatal);
}

}  // namespace
