// The whole program on a pseudo-terminal: echoes, position reports and the fatal report, for
// hand-made streams and for real receivers' captures.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/checksum.h"
#include "support/corpus.h"
#include "support/expected_output.h"
#include "support/navtap_on_pty.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::echoesAndReports;
using test::sealed;

TEST(Program, ReportsPositionsThenStopsAtTheFirstBadLine) {
  struct Step {
    std::string line;
    std::string report;  // empty: echo only
  };
  const Step steps[] = {
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
       "--> GGA Coordinates: (48.1173, 11.516667) 8 satellites, 0.9 HDOP"},
      {"$GPGLL,4916.45,N,12311.12,W,225444,A,*1D", "--> GLL Coordinates: (49.274167, -123.18533)"},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
       "--> RMC Coordinates: (48.1173, 11.516667) 22.4 knots, 84.4 bearing"},
      {"$GPGGA,,,,,,0,00,99.99,,,,,,*48", "--> GGA Coordinates: (0, 0) 0 satellites, 99.99 HDOP"},
      {"$GPRMC,,V,,,,,,,,,,N*53", "--> RMC Coordinates: (0, 0) 0 knots, 0 bearing"},
      {sealed("$GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
       "--> GGA Coordinates: (48.1173, 11.516667) 8 satellites, 0.9 HDOP"},
      {sealed("$GLGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
       "--> GGA Coordinates: (48.1173, 11.516667) 8 satellites, 0.9 HDOP"},
      {sealed("$GAGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
       "--> GGA Coordinates: (48.1173, 11.516667) 8 satellites, 0.9 HDOP"},
      {sealed("$BDGGA,123519,4807.038,N,01131.000,E,1,08,NaN,545.4,M,46.9,M,,"),
       "--> GGA Coordinates: (48.1173, 11.516667) 8 satellites, NaN HDOP"},
      {sealed("$GNRMC,123519,A,4807.038,N,01131.000,E,-Inf,359.99999999,230394,003.1,W"),
       "--> RMC Coordinates: (48.1173, 11.516667) -Inf knots, 360 bearing"},
      {"$PMTK001,604,3*32", ""},
      {"!PMTK001,604,3*32", ""},
      {"$CCGPQ,GGA*2B", ""},
      {sealed("!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0"), ""},
  };
  test::RunningNavtap r;
  std::string input, want = test::openingLine(r.pty.slavePath());
  for (const auto& s : steps) {
    input += s.line + "\r\n";
    want += s.line + "\n";
    if (!s.report.empty()) want += s.report + "\n";
  }
  // The bad line is echoed, then ends the run; what follows it is never read.
  const std::string bad = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48";
  input += bad + "\r\n" + "$GPGLL,4916.45,N,12311.12,W,225444,A,*1D\r\n";
  want += bad + "\n";
  r.pty.write(input);
  test::RunResult result = r.navtap.wait(20s);
  EXPECT_EQ(result.out, want);
  EXPECT_EQ(test::fatalMessage(result.err), "nmea: sentence checksum mismatch [47 != 48]");
  EXPECT_EQ(result.status, 1);
}

TEST(Program, ReceiverStreamPassesWithOnlyPositionReports) {
  const std::vector<std::string> epoch = {
      sealed("$GNGGA,092725.00,4717.11399,N,00833.91590,E,1,08,1.01,499.6,M,48.0,M,,"),
      sealed("$GNGSA,A,3,10,12,23,25,32,,,,,,,,1.94,1.01,1.66,1"),
      sealed("$GNGSA,A,3,65,66,,,,,,,,,,,1.94,1.01,1.66,2"),
      sealed("$GPGSV,3,1,11,10,63,137,17,07,61,098,15,05,59,290,20,08,54,157,30"),
      sealed("$GPGSV,3,2,11,02,39,223,19,13,28,070,17,26,23,252,,04,14,186,14"),
      sealed("$GPGSV,3,3,11,29,09,301,24,16,09,020,,36,,,,1"),
      sealed("$GLGSV,1,1,02,65,45,120,30,66,30,200,"),
      sealed("$GNRMC,092725.00,A,4717.11399,N,00833.91590,E,0.004,77.52,091202,,,A,V"),
      sealed("$GNVTG,77.52,T,,M,0.004,N,0.008,K,A"),
      sealed("$GNGLL,4717.11399,N,00833.91590,E,092725.00,A,A"),
      sealed("$GNZDA,092725.00,09,12,2002,00,00"),
      sealed("$GPTXT,01,01,02,ANTENNA OK, POWER, GOOD"),
      sealed("$GNGNS,092725.00,4717.11399,N,00833.91590,E,AAN,08,1.01,499.6,48.0,,,V"),
      sealed("$GNGSA,A,1,,,,,,,,,,,,,99.99,99.99,99.99"),
      sealed("$GPGSV,1,1,00"),
      sealed("$GPVTG,,,,,,,,,N"),
      sealed("$GNGNS,,,,,,NN,00,,,,,"),
  };
  test::RunningNavtap r;
  std::string input;
  for (const auto& line : epoch) input += line + "\r\n";
  r.pty.write(input);
  ASSERT_TRUE(r.navtap.waitForOut(epoch.back() + "\n", 20s)) << r.navtap.outSoFar();
  r.pty.closeMaster();
  test::RunResult result = r.navtap.wait(20s);
  // 4717.11399 N is 47 + 17.11399 / 60 = 47.2852331...; 00833.91590 E is 8 + 33.9159 / 60 =
  // 8.565265: to 8 digits 47.285233 and 8.565265.
  const test::Reports reports = {
      {epoch[0], "--> GGA Coordinates: (47.285233, 8.565265) 8 satellites, 1.01 HDOP"},
      {epoch[7], "--> RMC Coordinates: (47.285233, 8.565265) 0.004 knots, 77.52 bearing"},
      {epoch[9], "--> GLL Coordinates: (47.285233, 8.565265)"},
  };
  EXPECT_EQ(result.out, test::openingLine(r.pty.slavePath()) + echoesAndReports(epoch, reports));
  EXPECT_EQ(test::fatalMessage(result.err), "Input/output error");
  // Three kinds of report and nothing else beyond the echoes.
  std::size_t reportLines = 0;
  for (std::size_t at = 0; (at = result.out.find("\n--> ", at)) != std::string::npos; ++at)
    ++reportLines;
  EXPECT_EQ(reportLines, 3u);
}

// Started without standard output or standard error (as a service manager or a script may start
// it), navtap must not let the port take the stream's number: the echoes, the reports and the
// fatal report would go to the receiver.
TEST(Program, NeverWritesToTheDeviceWhateverStreamIsClosed) {
  const std::string good = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
  for (int closed : {1, 2}) {
    SCOPED_TRACE("descriptor " + std::to_string(closed) + " closed");
    test::Pty pty = test::Pty::open();
    test::NavtapProcess navtap =
        test::NavtapProcess::start({pty.slavePath()}, {}, closed == 1 ? test::kClosedStream : -1,
                                   closed == 2 ? test::kClosedStream : -1);
    ASSERT_TRUE(pty.waitForExclusive(10s)) << "navtap did not open " << pty.slavePath();
    // Each guard alone would keep the device clean: the stream is the null device, and the port
    // is open for reading only.
    const std::string fds = "/proc/" + std::to_string(navtap.pid()) + "/fd/";
    EXPECT_EQ(fs::read_symlink(fds + std::to_string(closed)), "/dev/null");
    for (const auto& entry : fs::directory_iterator(fds)) {
      if (fs::read_symlink(entry.path()) != pty.slavePath()) continue;
      std::string info = test::readFile("/proc/" + std::to_string(navtap.pid()) + "/fdinfo/" +
                                        entry.path().filename().string());
      std::size_t at = info.find("flags:");
      ASSERT_NE(at, std::string::npos) << info;
      EXPECT_EQ(std::stoul(info.substr(at + 6), nullptr, 8) & O_ACCMODE, unsigned{O_RDONLY});
    }
    pty.write(good + "\r\nbad\r\n");  // the second line ends the run with a fatal report
    test::RunResult result = navtap.wait(20s);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(pty.written(), "");
    if (closed == 1) {
      EXPECT_EQ(test::fatalMessage(result.err), "nmea: sentence does not start with a '$' or '!'");
    } else {
      EXPECT_EQ(result.out, test::openingLine(pty.slavePath()) + good + "\n" +
                                "--> GGA Coordinates: (48.1173, 11.516667) 8 satellites, 0.9 "
                                "HDOP\nbad\n");
    }
  }
}

// Where each real capture stops: its first rejected line (1-based) and the message; 0 for a
// capture that passes to its end.
struct Capture {
  const char* file;
  std::size_t stopLine;
  const char* message;
};

const Capture kCaptures[] = {
    {"garmin48.nmea", 10, "nmea: sentence prefix 'PGRMZ' not supported"},
    {"garmin17n.nmea", 8, "nmea: sentence prefix 'PGRMV' not supported"},
    {"garmin-geko201.nmea", 3, "nmea: GPGGA invalid fix quality: 8"},
    {"eXplorist210.nmea", 4, "nmea: sentence prefix 'PMGNST' not supported"},
    {"bt451.nmea", 0, ""},
    {"nl2008u.nmea", 0, ""},
    {"ublox-lea-5h.nmea", 0, ""},
    {"mtk-3329.nmea", 21, "nmea: sentence prefix 'PMTK705' not supported"},
    {"quectel-L70.nmea", 5, "nmea: sentence prefix 'GPGRS' not supported"},
    {"gp-320fw-2019-04-07-coldboot.nmea", 7, "nmea: sentence checksum mismatch [60 != 05]"},
    {"beidou-bd.nmea", 1, "nmea: sentence prefix 'PSRFEPE' not supported"},
    {"beidou-gb.nmea", 1, "nmea: sentence prefix 'PSRFEPE' not supported"},
    {"furuno_gl_ga.nmea", 13, "nmea: sentence prefix 'PERDCRJ' not supported"},
    {"quectel-l76k-nmea.nmea", 0, ""},
    {"ublox-neo-m9n-nmea.nmea", 21, "nmea: sentence prefix 'GNGST' not supported"},
    {"ublox-zed-f9p-nmea.nmea", 33, "nmea: sentence prefix 'GNGST' not supported"},
    {"quectel-eg25-g.nmea", 213, "nmea: sentence prefix 'PQGSV' not supported"},
    {"quectelLC79D.nmea", 1, "nmea: sentence prefix 'PGLOR' not supported"},
    {"sl869.nmea", 1, "nmea: sentence does not contain checksum separator"},
    {"skytraq.nmea", 8, "nmea: sentence prefix 'GPGST' not supported"},
    {"ericsson-gru04-02-70sec.nmea", 5, "nmea: sentence prefix 'PTNLRBA' not supported"},
    {"st-teseo-liv3f.nmea", 4, "nmea: sentence prefix 'PSTMCPU' not supported"},
    {"polarx2.nmea", 1, "nmea: sentence prefix 'GPGST' not supported"},
    {"humminbird-M37.nmea", 0, ""},
    {"bundg_zeus_9.nmea", 16, "nmea: sentence prefix 'GPGLC' not supported"},
    {"saab-r4.nmea", 2, "nmea: sentence prefix 'PFEC' not supported"},
    {"ais-nmea.nmea", 0, ""},
    {"ais-nmea-type6-fid55.nmea", 0, ""},
    {"ait250.nmea", 4, "nmea: sentence prefix 'GPGBS' not supported"},
    {"unicore-um621.nmea", 34, "nmea: sentence prefix 'SNRSTAT' not supported"},
};

using test::corpusDir;

// navtap's output split into the lines that are reports and the rest (the opening line and the
// echoes, none of which begins as a report does in these captures).
struct OutputParts {
  std::string echoes;
  std::vector<std::string> reports;
};

OutputParts partsOf(const std::string& out) {
  OutputParts parts;
  for (std::size_t at = 0; at < out.size();) {
    std::size_t end = out.find('\n', at);
    end = end == std::string::npos ? out.size() : end + 1;
    std::string line = out.substr(at, end - at);
    if (line.starts_with("--> ")) {
      parts.reports.push_back(line.substr(0, line.size() - 1));
    } else {
      parts.echoes += line;
    }
    at = end;
  }
  return parts;
}

TEST(Program, RealReceiversRunToTheirFirstRejectedLine) {
  if (!std::filesystem::is_directory(corpusDir())) GTEST_SKIP() << "no captures at " << corpusDir();
  for (const auto& c : kCaptures) {
    SCOPED_TRACE(c.file);
    std::string bytes = test::readFile((corpusDir() / c.file).string());
    ASSERT_FALSE(bytes.empty());
    std::vector<std::string> lines = test::linesOf(bytes);

    std::string sent = bytes;
    std::string lastEcho;
    if (c.stopLine != 0) {
      // Only up to the line that ends the run: nobody would read the rest.
      ASSERT_LE(c.stopLine, lines.size());
      std::size_t end = 0;
      for (std::size_t i = 0; i < c.stopLine; ++i) end = bytes.find('\n', end) + 1;
      sent = bytes.substr(0, end);
      lastEcho = lines[c.stopLine - 1] + "\n";
      lines.resize(c.stopLine - 1);
    }

    // The echoes exactly; the reports by their shape only, one after each GGA, GLL and RMC line
    // (the values of reports are checked against hand-written ones elsewhere).
    test::RunningNavtap r;
    std::string wantEchoes = test::openingLine(r.pty.slavePath()) + lastEcho;
    std::vector<std::string> wantReportHeads;
    std::string echoes;
    for (const std::string& line : lines) {
      echoes += line + "\n";
      if (test::hasReport(line)) {
        wantReportHeads.push_back("--> " + std::string(test::dataTypeOf(line)) + " Coordinates: (");
      }
    }
    wantEchoes.insert(wantEchoes.size() - lastEcho.size(), echoes);
    r.pty.write(sent);
    if (c.stopLine == 0) {
      // Hang up only once all is through: closing the master drops bytes still under way.
      std::size_t wantLines = 1 + lines.size() + wantReportHeads.size();
      auto deadline = std::chrono::steady_clock::now() + 30s;
      while (std::ranges::count(r.navtap.outSoFar(), '\n') < static_cast<long>(wantLines) &&
             std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
      }
      r.pty.closeMaster();
    }
    test::RunResult result = r.navtap.wait(60s);
    EXPECT_EQ(result.status, 1);
    OutputParts got = partsOf(result.out);
    EXPECT_TRUE(got.echoes == wantEchoes)
        << "echoes differ from byte "
        << std::mismatch(wantEchoes.begin(), wantEchoes.end(), got.echoes.begin(), got.echoes.end())
                   .first -
               wantEchoes.begin();
    ASSERT_EQ(got.reports.size(), wantReportHeads.size());
    for (std::size_t i = 0; i < got.reports.size(); ++i) {
      EXPECT_TRUE(got.reports[i].starts_with(wantReportHeads[i])) << got.reports[i];
    }
    EXPECT_EQ(test::fatalMessage(result.err),
              c.stopLine ? std::string(c.message) : std::string("Input/output error"));
  }
}

}  // namespace
