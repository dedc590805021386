// The whole program under faults, on real pseudo-terminals: the far end gone in the middle of a
// line, a long burst without pause, lines at the length limit, binary noise, and a standard
// output nobody reads. Each must end by navtap's own rules: the right report, status 1, never a
// signal, nothing lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/reading_loop.h"
#include "app/report.h"
#include "navtap/nmea.h"
#include "support/checksum.h"
#include "support/navtap_on_pty.h"
#include "support/process.h"
#include "support/pty.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
const std::string kGgaReport = "--> GGA Coordinates: (48.1173, 11.516667) 8 satellites, 0.9 HDOP\n";
const std::string kTxt = "$GPTXT,01,01,02,ANTENNA OK*36";
constexpr std::size_t kMaxBuffer = 65536;

// Where two long outputs first differ, with a little context, instead of megabytes of both.
std::string firstDifference(const std::string& got, const std::string& want) {
  if (got == want) return "";
  std::size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  std::size_t from = at < 40 ? 0 : at - 40;
  return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) +
         ", first difference at byte " + std::to_string(at) + "\n got: \"" + got.substr(from, 120) +
         "\"\nwant: \"" + want.substr(from, 120) + "\"";
}

// navtap on a fresh pty, and the hang-up after every byte written so far has been taken.
struct Running : test::RunningNavtap {
  void hangUp() {
    EXPECT_TRUE(pty.waitUntilTaken(60s)) << "navtap stopped reading";
    pty.closeMaster();
  }
};

// What navtap must show for bytes that arrive on the port and, if hungUp, the hang-up after them:
// every line echoed, parsed and reported until the first rejection, a line too long, or the end.
struct Expected {
  std::string out;
  std::string message;  // of the fatal report; empty while navtap would still be reading
};

Expected expectedRun(const std::string& port, const std::string& bytes, bool hungUp) {
  Expected e{test::openingLine(port), ""};
  auto handle = [&e](std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    e.out += line + "\n";
    auto sentence = navtap::app::processParser().parse(line);
    if (!sentence) {
      e.message = sentence.error().message;
      return false;
    }
    std::string report;
    if (navtap::app::positionReport(*sentence, report)) e.out += report;
    return true;
  };
  std::size_t pos = 0;
  while (true) {
    std::size_t lf = bytes.find('\n', pos);
    std::size_t length = (lf == std::string::npos ? bytes.size() : lf) - pos;
    if (length >= kMaxBuffer) {
      e.message = "line scanner: token too long";
      return e;
    }
    if (lf == std::string::npos) {
      if (!hungUp) return e;
      if (pos < bytes.size() && !handle(bytes.substr(pos))) return e;
      e.message = "Input/output error";
      return e;
    }
    if (!handle(bytes.substr(pos, length))) return e;
    pos = lf + 1;
  }
}

// A TXT sentence, correct checksum included, of exactly size bytes.
std::string txtOfSize(std::size_t size) {
  std::string head = "$GPTXT,01,01,02,";
  std::string s = test::sealed(head + std::string(size - head.size() - 3, 'x'));
  EXPECT_EQ(s.size(), size);
  return s;
}

TEST(Fault, FarEndClosingMidLine) {
  // The bytes still in hand are the final line: echoed (less one CR) and parsed; a rejection is
  // the report and the read error is never shown.
  struct FragmentCase {
    const char* text;
    std::string bytes;
    std::string wantOut;  // after the opening line
    std::string wantMessage;
  };
  const FragmentCase cases[] = {
      {"cut in a field", "$GPGGA,1235", "$GPGGA,1235\n",
       "nmea: sentence does not contain checksum separator"},
      {"cut in the checksum, after a whole line", kGga + "\r\n" + kGga.substr(0, kGga.size() - 1),
       kGga + "\n" + kGgaReport + kGga.substr(0, kGga.size() - 1) + "\n",
       "nmea: sentence checksum mismatch [47 != 4]"},
      {"tail of a sentence, with CR", "7.038,N,01131.000,E\r", "7.038,N,01131.000,E\n",
       "nmea: sentence does not start with a '$' or '!'"},
      {"CR alone", "\r", "\n", "nmea: can not parse empty input"},
      {"whole sentence and CR, no LF", kGga + "\r", kGga + "\n" + kGgaReport, "Input/output error"},
  };
  for (const FragmentCase& c : cases) {
    SCOPED_TRACE(c.text);
    Running r;
    r.pty.write(c.bytes);
    r.hangUp();
    test::RunResult result = r.navtap.wait(10s);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, test::openingLine(r.pty.slavePath()) + c.wantOut);
    EXPECT_EQ(test::fatalMessage(result.err), c.wantMessage);
  }
}

TEST(Fault, TenMegabyteBurstArrivesWhole) {
  // Numbered lines, so that a lost, doubled or reordered one shows; a GGA now and then, for its
  // report.
  std::string bytes;
  std::string wantLines;
  for (int n = 0; bytes.size() < 10'000'000; ++n) {
    char number[16];
    std::snprintf(number, sizeof number, "%07d", n);
    std::string line =
        n % 5 == 0 ? kGga : test::sealed("$GPTXT,01,01,02,line " + std::string(number));
    bytes += line + "\r\n";
    wantLines += line + "\n" + (n % 5 == 0 ? kGgaReport : "");
  }
  Running r;
  r.pty.write(bytes);  // all at once: the writer blocks only while the pty's queue is full
  r.hangUp();
  test::RunResult result = r.navtap.wait(120s);
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(firstDifference(result.out, test::openingLine(r.pty.slavePath()) + wantLines), "");
  EXPECT_EQ(test::fatalMessage(result.err), "Input/output error");
}

TEST(Fault, SentencesAtTheLengthLimit) {
  // 65536 bytes in hand without an LF are too long; with its LF, a line of 65535 bytes fits.
  struct LimitCase {
    const char* text;
    std::string line;
    std::string ending;
    bool fits;
  };
  const LimitCase cases[] = {
      {"65535 bytes and LF", txtOfSize(65535), "\n", true},
      {"65534 bytes and CR LF", txtOfSize(65534), "\r\n", true},
      {"65535 bytes and CR LF", txtOfSize(65535), "\r\n", false},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.text);
    Running r;
    r.pty.write(kTxt + "\r\n" + c.line + c.ending);
    if (c.fits) {
      // Accepted: navtap goes on to the next line and ends only at the hang-up.
      r.pty.write(kTxt + "\r\n");
      r.hangUp();
    }
    test::RunResult result = r.navtap.wait(10s);
    EXPECT_EQ(result.status, 1);
    std::string want = test::openingLine(r.pty.slavePath()) + kTxt + "\n";
    if (c.fits) want += c.line + "\n" + kTxt + "\n";
    EXPECT_EQ(firstDifference(result.out, want), "");
    EXPECT_EQ(test::fatalMessage(result.err),
              c.fits ? "Input/output error" : "line scanner: token too long");
  }
}

// Whether the process has ended (a zombie counts as ended).
bool ended(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto close = stat.rfind(')');
  return close == std::string::npos || stat.size() < close + 3 || stat[close + 2] == 'Z';
}

// Writes bytes to the pty until all are written or navtap has ended (after which nobody takes
// them, and a blocking write would wait forever). Gives the count written.
std::size_t feedUntilEnded(const test::Pty& pty, pid_t pid, const std::string& bytes) {
  int flags = ::fcntl(pty.masterFd(), F_GETFL);
  ::fcntl(pty.masterFd(), F_SETFL, flags | O_NONBLOCK);
  std::size_t written = 0;
  auto deadline = std::chrono::steady_clock::now() + 30s;
  while (written < bytes.size() && !ended(pid) && std::chrono::steady_clock::now() < deadline) {
    ssize_t n = ::write(pty.masterFd(), bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else {
      pollfd p{pty.masterFd(), POLLOUT, 0};
      ::poll(&p, 1, 20);
    }
  }
  ::fcntl(pty.masterFd(), F_SETFL, flags);
  return written;
}

TEST(Fault, BinaryNoiseEndsWithTheRightReport) {
  struct NoiseCase {
    const char* text;
    std::string bytes;
  };
  std::mt19937 random(20240611);
  auto noise = [&random](std::size_t size, std::string_view alphabet = {}) {
    std::string s(size, '\0');
    for (char& c : s) {
      c = alphabet.empty() ? static_cast<char>(random() & 0xFF)
                           : alphabet[random() % alphabet.size()];
    }
    return s;
  };
  auto withoutLf = [](std::string s) {
    for (char& c : s) c = c == '\n' ? '\0' : c;
    return s;
  };
  const NoiseCase cases[] = {
      {"random bytes", noise(200'000)},
      {"random bytes after good lines", kGga + "\r\n" + kTxt + "\r\n" + noise(200'000)},
      {"random bytes, no LF", withoutLf(noise(70'000))},
      {"sentence alphabet", noise(200'000, "$!*,\\:\r\n0123456789ABCDEFGPTX.")},
      {"short burst of noise, then the hang-up", withoutLf(noise(300))},
  };
  for (const NoiseCase& c : cases) {
    SCOPED_TRACE(c.text);
    Running r;
    std::size_t written = feedUntilEnded(r.pty, r.navtap.pid(), c.bytes);
    Expected want = expectedRun(r.pty.slavePath(), c.bytes.substr(0, written), false);
    if (want.message.empty()) {
      // Still reading: everything was written, and the hang-up ends it.
      ASSERT_EQ(written, c.bytes.size());
      r.hangUp();
      want = expectedRun(r.pty.slavePath(), c.bytes, true);
    }
    test::RunResult result = r.navtap.wait(30s);
    EXPECT_EQ(result.status, 1) << "128 + n is signal n";
    EXPECT_EQ(firstDifference(result.out, want.out), "");
    EXPECT_EQ(test::fatalMessage(result.err), want.message);
  }
}

TEST(Fault, ClosedStandardOutputChangesNothing) {
  // Echoes and reports all fail; navtap reads on and ends only by its own rules.
  struct OutputCase {
    const char* text;
    std::string bytes;
    bool hangUp;
    std::string wantMessage;
  };
  const OutputCase cases[] = {
      {"good lines, then the hang-up", kGga + "\r\n" + kTxt + "\r\n" + kGga + "\r\n", true,
       "Input/output error"},
      {"a rejected line", kGga + "\r\n" + "$GPGGA,1*00\r\n", false,
       "nmea: sentence checksum mismatch [4B != 00]"},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Standard output is a pipe whose read end is closed: every write to it fails, and would
    // raise SIGPIPE, which the child gets with its default action.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    test::Pty pty = test::Pty::open();
    test::NavtapProcess navtap = test::NavtapProcess::start({pty.slavePath()}, {}, fds[1]);
    ::close(fds[1]);
    ASSERT_TRUE(pty.waitForExclusive(10s));
    // Twice, with a pause: still reading after its first failed writes.
    pty.write(c.bytes);
    EXPECT_TRUE(pty.waitUntilTaken(10s));
    if (c.hangUp) {
      pty.write(c.bytes);
      EXPECT_TRUE(pty.waitUntilTaken(10s));
      pty.closeMaster();
    }
    test::RunResult result = navtap.wait(10s);
    EXPECT_EQ(result.status, 1) << "141 is SIGPIPE";
    EXPECT_EQ(test::fatalMessage(result.err), c.wantMessage);
  }
}

}  // namespace
