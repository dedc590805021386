// The whole program reading a pseudo-terminal: the opening line, the echo byte for byte, and the
// ways intake ends (a line too long, a rejected line, the far end gone), as the user sees them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/checksum.h"
#include "support/navtap_on_pty.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
// Accepted and only echoed: once its echo is out, nothing else is on its way.
const std::string kTxt = "$GPTXT,01,01,02,ANTENNA OK*36";

using test::fatalMessage;
using Running = test::RunningNavtap;
using test::openingLine;

TEST(IntakeProgram, OpeningLineThenEachLineEchoed) {
  Running r({"-b", "9600"});
  const std::string txt = test::sealed("$GPTXT,01,01,02,u-blox ag - www.u-blox.com");
  r.pty.write(kGga + "\r\n" + txt + "\r\n");
  ASSERT_TRUE(r.navtap.waitForOut(txt + "\n", 10s)) << r.navtap.outSoFar();
  std::string out = r.navtap.outSoFar();
  EXPECT_EQ(out.rfind(openingLine(r.pty.slavePath(), "9600") + kGga + "\n", 0), 0u) << out;
  EXPECT_EQ(out.find('\r'), std::string::npos) << "CR LF must not reach the echo";

  // Unplugged: the read fails with the system's text for the hang-up.
  r.pty.closeMaster();
  test::RunResult result = r.navtap.wait(10s);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(fatalMessage(result.err), "Input/output error");
}

TEST(IntakeProgram, OddBytesAreEchoedExactlyBeforeTheRejection) {
  struct OddCase {
    const char* text;
    std::string line;  // sent with CR LF
  };
  const OddCase cases[] = {
      {"NUL", "$GPTXT,01,01,02,a\0b*00"s},
      {"invalid UTF-8", "$GPTXT,01,01,02,\x80\xff\xc3(\xed\xa0\x80*00"s},
      {"CR inside", "$GPTXT,01\r,01*00"s},
      {"empty line", ""},
  };
  for (const OddCase& c : cases) {
    SCOPED_TRACE(c.text);
    Running r;
    r.pty.write(kGga + "\r\n" + c.line + "\r\n");
    test::RunResult result = r.navtap.wait(10s);
    EXPECT_EQ(result.status, 1);
    std::string wantEcho = "\n" + c.line + "\n";
    EXPECT_NE(result.out.find(wantEcho), std::string::npos) << result.out;
    EXPECT_EQ(result.out.substr(result.out.size() - wantEcho.size() + 1), c.line + "\n")
        << "the echo is the last thing written";
    EXPECT_EQ(fatalMessage(result.err).rfind("nmea: ", 0), 0u) << result.err;
  }
}

TEST(IntakeProgram, LongestLineIsEchoedAndOneByteMoreIsTooLong) {
  {
    Running r;
    const std::string line = "$GPTXT," + std::string(65535 - 7, 'A');
    r.pty.write(line + "\n");
    test::RunResult result = r.navtap.wait(10s);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, openingLine(r.pty.slavePath()) + line + "\n");
    EXPECT_EQ(fatalMessage(result.err).rfind("nmea: ", 0), 0u) << result.err;
  }
  {
    Running r;
    r.pty.write(kTxt + "\r\n");
    ASSERT_TRUE(r.navtap.waitForOut(kTxt + "\n", 10s));
    std::string before = r.navtap.outSoFar();
    r.pty.write("$GPTXT," + std::string(65536 - 7, 'A') + "\n");
    test::RunResult result = r.navtap.wait(10s);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, before) << "the long line must not be echoed";
    EXPECT_EQ(fatalMessage(result.err), "line scanner: token too long");
  }
}

TEST(IntakeProgram, FarEndClosingAfterALineWithoutLf) {
  {
    // A whole sentence without its line end: echoed and accepted, then the read error.
    Running r;
    r.pty.write(kGga);
    ASSERT_TRUE(r.pty.waitUntilTaken(10s));
    r.pty.closeMaster();
    test::RunResult result = r.navtap.wait(10s);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.rfind(openingLine(r.pty.slavePath()) + kGga + "\n", 0), 0u) << result.out;
    EXPECT_EQ(fatalMessage(result.err), "Input/output error");
  }
  {
    // A true fragment: its rejection is the report, and the read error is never shown.
    Running r;
    r.pty.write("$GPGGA,1235");
    ASSERT_TRUE(r.pty.waitUntilTaken(10s));
    r.pty.closeMaster();
    test::RunResult result = r.navtap.wait(10s);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, openingLine(r.pty.slavePath()) + "$GPGGA,1235\n");
    EXPECT_EQ(fatalMessage(result.err).rfind("nmea: ", 0), 0u) << result.err;
  }
}

TEST(IntakeProgram, PortsThatCannotBeOpened) {
  test::Pty pty = test::Pty::open();
  struct OpenCase {
    std::vector<std::string> args;
    std::string out;
    std::string message;
  };
  const OpenCase cases[] = {
      {{"/dev/navtap-no-such-port"},
       openingLine("/dev/navtap-no-such-port"),
       "No such file or directory"},
      {{"navtap-no-such-port"}, openingLine("navtap-no-such-port"), "No such file or directory"},
      // B0 would hang the line up; the rate is refused instead.
      {{"-b", "0", pty.slavePath()}, openingLine(pty.slavePath(), "0"), "Invalid argument"},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.args.front());
    test::RunResult result = test::runNavtap(c.args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(fatalMessage(result.err), c.message);
  }
  EXPECT_FALSE(std::filesystem::exists("/dev/navtap-no-such-port"));
  EXPECT_FALSE(std::filesystem::exists("navtap-no-such-port"));
}

TEST(IntakeProgram, SamePortOpenedTwice) {
  Running first;
  test::RunResult second = test::runNavtap({first.pty.slavePath()});
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.out, openingLine(first.pty.slavePath()));
  EXPECT_EQ(fatalMessage(second.err), "Device or resource busy");
  // The first one still has the port.
  first.pty.write(kGga + "\r\n");
  EXPECT_TRUE(first.navtap.waitForOut(kGga + "\n", 10s)) << first.navtap.outSoFar();
}

// User plus system CPU time of a process, in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name in parentheses may hold spaces; the fields counted here come after it.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stol(field);  // utime, stime
  }
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

TEST(IntakeProgram, SilentPortCostsNoCpu) {
  Running r;
  std::this_thread::sleep_for(3s);
  // A loop that polls instead of sleeping in the kernel would burn about 3 s here.
  EXPECT_LT(cpuSeconds(r.navtap.pid()), 0.2);
  EXPECT_EQ(r.navtap.outSoFar(), openingLine(r.pty.slavePath()));
}

}  // namespace
