// navtap.exe under Wine on COM ports that the test maps in the prefix's dosdevices: a port that
// does not exist, a device that is no serial port, and a pseudo-terminal playing a receiver.
//
// Wine's overlapped serial read completes only when the buffer is full or the device hangs up
// (its total time-out never fires with navtap's time-outs), so every run here ends with the
// receiver hanging up, and nothing is asserted about when a line arrives. Expected texts come from
// the system's messages under the same prefix (support/wine.h), never from a literal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/reading_loop.h"
#include "app/report.h"
#include "navtap/nmea.h"
#include "support/checksum.h"
#include "support/expected_output.h"
#include "support/navtap_on_pty.h"
#include "support/process.h"
#include "support/pty.h"
#include "support/wine.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

class WinePort : public testing::Test {
 protected:
  void SetUp() override {
    if (!test::underWine()) GTEST_SKIP() << "runs against navtap.exe under Wine (NAVTAP_EXE)";
  }
};

TEST_F(WinePort, MissingPortFailsAtTheOpen) {
  const std::string port = test::missingPortName();
  // The device namespace prefix is added unless the name begins with a backslash: all three
  // name nothing that exists, and the open's first step fails.
  for (const std::string& name : {port, "\\\\.\\" + port, "\\" + port}) {
    SCOPED_TRACE(name);
    test::RunResult r = test::runNavtap({name});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, test::openingLine(name));
    EXPECT_EQ(test::fatalMessage(r.err), test::windowsErrorText(test::kErrorFileNotFound));
  }
}

TEST_F(WinePort, DeviceThatIsNoSerialPortFailsAtTheLineSettings) {
  // /dev/null opens, and SetCommState refuses it.
  test::ComPort null(78, "/dev/null");
  test::RunResult r = test::runNavtap({null.name()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, test::openingLine(null.name()));
  EXPECT_EQ(test::fatalMessage(r.err), test::windowsErrorText(test::kErrorInvalidHandle));
}

using test::echoesAndReports;

// Waits until the pty's slave runs at rate.
bool rateReaches(const test::Pty& pty, std::uint32_t rate, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (pty.slaveSettings().ospeed != rate) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

TEST_F(WinePort, ReceiverThatHangsUp) {
  const std::vector<std::string> sentences = {
      "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
      test::sealed("$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"),
      "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
      "$GPGLL,4916.45,N,12311.12,W,225444,A,*1D",
      test::sealed("$GPTXT,01,01,02,ANTENNA OK"),
  };
  struct RunCase {
    const char* text;
    std::vector<std::string> options;
    std::string last;         // a line after the sentences, rejected; empty for none
    std::string wantMessage;  // of the fatal report; empty: the parser's for last
  };
  const RunCase cases[] = {
      {"sentences, then the hang-up", {}, "", test::windowsErrorText(test::kErrorBrokenPipe)},
      // Bytes that are no UTF-8 reach a pipe unchanged, echoed before the rejection.
      {"and a line of odd bytes",
       {"-b", "9600"},
       "$GPTXT,01,01,02,\x80\xff\xc3(\xed\xa0\x80 \0 caf\xc3\xa9\r*00"s,
       ""},
  };
  int number = 42;  // COM10 and above are reached only through the device namespace
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.text);
    test::Pty pty = test::Pty::open();
    test::ComPort com(number++, pty.slavePath());
    std::vector<std::string> args = c.options;
    args.push_back(com.name());
    test::NavtapProcess navtap = test::NavtapProcess::start(args);
    // Wine hands a standard rate on to the terminal: the sign that the line settings are in
    // force. (A rate the terminal has no code for it drops without a word.)
    const std::string rate = c.options.empty() ? "4800" : c.options[1];
    EXPECT_TRUE(rateReaches(pty, static_cast<std::uint32_t>(std::stoul(rate)), 30s))
        << "the pty's rate is " << pty.slaveSettings().ospeed;

    std::string bytes;
    for (const auto& s : sentences) bytes += s + "\r\n";
    if (!c.last.empty()) bytes += c.last + "\r\n";
    pty.write(bytes);
    // Wine's read takes the bytes off the pty as they come; once they are all taken the hang-up
    // completes it with them.
    EXPECT_TRUE(pty.waitUntilTaken(30s)) << "navtap.exe did not read the port";
    pty.closeMaster();
    test::RunResult r = navtap.wait(30s);

    std::string want = test::openingLine(com.name(), rate) + echoesAndReports(sentences);
    if (!c.last.empty()) want += c.last + "\n";
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, want);
    const std::string message = c.wantMessage.empty()
                                    ? navtap::app::processParser().parse(c.last).error().message
                                    : c.wantMessage;
    EXPECT_EQ(test::fatalMessage(r.err), message);
  }
}

TEST_F(WinePort, ConsoleShowsUtf8WithOneReplacementPerBadByte) {
  // On a console navtap writes wide characters. script(1) gives navtap.exe a terminal, where
  // Wine's console shows them as UTF-8, each write framed in cursor escapes and with CR LF line
  // ends: so the check is for the texts, not the bytes. A byte written unconverted would show as
  // a code page 437 character instead.
  test::Pty pty = test::Pty::open();
  test::ComPort com(57, pty.slavePath());
  const std::string typescript = "/tmp/navtap-wine-console-" + std::to_string(::getpid());
  const std::string command =
      "'" + test::navtapCommand()[0] + "' '" + test::navtapCommand()[1] + "' " + com.name();
  test::NavtapProcess script =
      test::NavtapProcess::startProgram({"script", "-qfec", command, typescript});
  EXPECT_TRUE(rateReaches(pty, 4800, 30s));
  pty.write("$GPTXT,01,01,02,caf\xc3\xa9 \xff\xfe(\xc3*00\r\n");
  EXPECT_TRUE(pty.waitUntilTaken(30s));
  pty.closeMaster();
  test::RunResult r = script.wait(30s);
  const std::string shown = test::readFile(typescript);
  std::remove(typescript.c_str());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(shown.find("opening port " + com.name() + ", baud 4800"), std::string::npos) << shown;
  EXPECT_NE(shown.find("$GPTXT,01,01,02,caf\xc3\xa9 \xef\xbf\xbd\xef\xbf\xbd(\xef\xbf\xbd*00"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find(" nmea: sentence checksum mismatch ["), std::string::npos) << shown;
}

}  // namespace
