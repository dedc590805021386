// navtap-sim's faults on their own: how --fault is read, what each change does to a line, and
// what a reader at one baud rate makes of bytes sent at another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/reading_loop.h"
#include "navtap/nmea.h"
#include "tools/sim/fault.h"
#include "tools/sim/line_edit.h"
#include "tools/sim/uart.h"

namespace {

// Tests the simulator's faults as plain function calls, with no device and no running program.
// Fault texts go through parseFault and come back as a kind, a place and values, or as an error
// message. The line edits turn a good sentence into a damaged one, which is then handed to
// navtap's own parser to see what it reports. The last two tests send bytes at one baud rate and
// read them at another. The two sentences here are shared input: the wanted cuts, lengths and
// checksums below depend on their exact bytes, so changing either means reworking those tables.
const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
const std::string kTxt = "$GPTXT,01,01,02,ANTENNA OK*36\r\n";

TEST(SimFaults, FaultsAreRead) {
  struct Case {
    std::string text;
    navtap::sim::FaultKind kind;
    std::int64_t line, epoch;
    std::string type;
    // The one number that cut, long and utf8 take. When it is not given, cut and utf8 leave it 0,
    // while long becomes 65536.
    std::int64_t size = 0;
    double seconds = 0;
    std::int64_t rate = 0, lines = 1;
  };
  using K = navtap::sim::FaultKind;
  const Case cases[] = {
      {"checksum@7", K::kChecksum, 7, 0, ""},
      {"checksum@e5/RMC", K::kChecksum, 0, 5, "RMC"},
      {"cut@e2", K::kCut, 0, 2, ""},
      {"cut:10@e2/GLGSV", K::kCut, 0, 2, "GLGSV", 10},
      {"long@e0/TXT", K::kTooLong, 0, 0, "TXT", 65536},
      {"long:100@3", K::kTooLong, 3, 0, "", 100},
      {"utf8@1", K::kNotUtf8, 1, 0, "", 0},
      {"utf8:8@e4/GGA", K::kNotUtf8, 0, 4, "GGA", 8},
      {"silence:2.5@e8", K::kSilence, 0, 8, "", 0, 2.5},
      {"baud:9600@e3", K::kBaud, 0, 3, "", 0, 0, 9600, 1},
      {"baud:38400:20@100", K::kBaud, 100, 0, "", 0, 0, 38400, 20},
      {"close@e12", K::kClose, 0, 12, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto f = navtap::sim::parseFault(c.text);
    // Reading f without a value would be wrong, so a failure here ends the whole test, not just
    // this case. The error is only evaluated when the check fails.
    ASSERT_TRUE(f.has_value()) << f.error().message;
    EXPECT_EQ(f->kind, c.kind);
    EXPECT_EQ(f->at.line, c.line);
    EXPECT_EQ(f->at.epoch, c.epoch);
    EXPECT_EQ(f->at.type, c.type);
    EXPECT_EQ(f->size, c.size);
    EXPECT_EQ(f->seconds, c.seconds);
    EXPECT_EQ(f->rate, c.rate);
    EXPECT_EQ(f->lines, c.lines);
  }
}

TEST(SimFaults, BadFaultsSayWhatIsWrong) {
  struct Case {
    std::string text, message;
  };
  // The cases run from a missing place and an unknown kind, through the wrong number of values and
  // values out of range, to bad places. An explicit cut:0 is refused, although a cut without a
  // value is stored as size 0, so a written 0 cannot be mistaken for none given.
  const Case cases[] = {
      {"checksum", "--fault checksum: no place: write KIND@LINE, KIND@eEPOCH or KIND@eEPOCH/TYPE"},
      {"typo@3",
       "--fault typo@3: unknown fault 'typo' (checksum, cut, long, utf8, silence, baud, "
       "close)"},
      {"checksum:1@3", "--fault checksum:1@3: 'checksum' takes no value"},
      {"silence@3", "--fault silence@3: 'silence' takes one value"},
      {"baud:1:2:3@3", "--fault baud:1:2:3@3: 'baud' takes up to 2 values"},
      {"silence:-1@3", "--fault silence:-1@3: the silence must be seconds, 0 or more"},
      {"long:80@3", "--fault long:80@3: the length must be a whole number from 81"},
      {"cut:0@3", "--fault cut:0@3: the bytes to keep must be a whole number from 1"},
      {"baud:0@3", "--fault baud:0@3: the baud rate must be a whole number from 1"},
      {"checksum@0", "--fault checksum@0: the place must be a line from 1, eEPOCH or eEPOCH/TYPE"},
      {"checksum@ex", "--fault checksum@ex: the epoch must be a whole number"},
      {"checksum@e2/gga",
       "--fault checksum@e2/gga: the type must be a data type (GGA) or address "
       "(GPGSV)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto f = navtap::sim::parseFault(c.text);
    ASSERT_FALSE(f.has_value());
    EXPECT_EQ(f.error().message, c.message);
  }
}

TEST(SimFaults, LineEdits) {
  std::string notUtf8(navtap::sim::kNotUtf8);
  struct Case {
    const char* text;
    // The edit runs while the table is being built, so this already holds its outcome when the
    // loop starts.
    navtap::Result<std::string> got;
    std::string want;       // empty: an error
    std::string wantParse;  // what navtap's parser says of the result; empty: accepted
  };
  // Without its CR LF, kGga is 65 bytes and kTxt 29. Cutting to 0 keeps half, 65 / 2 = 32 bytes;
  // 64 loses one checksum digit, and 65 would cut nothing, so it is an error. The checksum is an
  // XOR, so the bytes that are not UTF-8 change it by the same 0x94 in whichever field they stand:
  // 0x36 becomes 0xA2 and 0x47 becomes 0xD3. kTxt has four data fields, hence the error for field
  // 5.
  const Case cases[] = {
      {"bad checksum", navtap::sim::withBadChecksum(kGga),
       "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48\r\n",
       "nmea: sentence checksum mismatch [47 != 48]"},
      {"bad checksum after a tag block", navtap::sim::withBadChecksum("\\c:1*68\\" + kTxt),
       "\\c:1*68\\$GPTXT,01,01,02,ANTENNA OK*37\r\n",
       "nmea: sentence checksum mismatch [36 != 37]"},
      {"bad checksum of no sentence", navtap::sim::withBadChecksum("hello\r\n"), "", ""},
      {"cut in half", navtap::sim::cutShort(kGga, 0), "$GPGGA,123519,4807.038,N,01131.0\r\n",
       "nmea: sentence does not contain checksum separator"},
      {"cut in the checksum", navtap::sim::cutShort(kGga, 64),
       "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*4\r\n",
       "nmea: sentence checksum mismatch [47 != 4]"},
      {"cut at the end", navtap::sim::cutShort(kGga, 65), "", ""},
      {"a line without ending, cut", navtap::sim::cutShort("$GPTXT,01", 4), "$GPT",
       "nmea: sentence does not contain checksum separator"},
      // 61 zeros more change the checksum by 0x30, 16 leave it as it was.
      {"stretched", navtap::sim::stretched(kTxt, 90),
       "$GPTXT,01,01,02," + std::string(61, '0') + "ANTENNA OK*06\r\n", ""},
      {"stretched GGA", navtap::sim::stretched(kGga, 81),
       "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,," + std::string(16, '0') +
           "*47\r\n",
       ""},
      {"stretched, already as long", navtap::sim::stretched(kTxt, 29), "", ""},
      {"not UTF-8 in the text", navtap::sim::withBytesNotUtf8(kTxt, 0),
       "$GPTXT,01,01,02,ANTENNA OK" + notUtf8 + "*A2\r\n", ""},
      {"not UTF-8 in the HDOP", navtap::sim::withBytesNotUtf8(kGga, 8),
       "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9" + notUtf8 + ",545.4,M,46.9,M,,*D3\r\n",
       "nmea: GPGGA invalid hdop: 0.9" + notUtf8},
      {"not UTF-8 in the first field", navtap::sim::withBytesNotUtf8(kTxt, 1),
       "$GPTXT,01" + notUtf8 + ",01,02,ANTENNA OK*A2\r\n",
       "nmea: GPTXT invalid total number of sentences: 01" + notUtf8},
      {"not UTF-8, no such field", navtap::sim::withBytesNotUtf8(kTxt, 5), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // An edit that must fail leaves no line to parse, so wantParse is not looked at for these
    // cases.
    if (c.want.empty()) {
      EXPECT_FALSE(c.got.has_value());
      continue;
    }
    ASSERT_TRUE(c.got.has_value()) << c.got.error().message;
    EXPECT_EQ(*c.got, c.want);
    std::string line = *c.got;
    // The ending is not part of what the parser is given. The check is needed because the line cut
    // to "$GPT" never had one.
    if (line.ends_with("\r\n")) line.resize(line.size() - 2);
    auto sentence = navtap::app::processParser().parse(line);
    EXPECT_EQ(sentence ? "" : sentence.error().message, c.wantParse);
  }
}

TEST(SimFaults, SameRateReadsEveryByte) {
  std::string all;
  // The counter is an int because a char could not reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  navtap::sim::Misread m = navtap::sim::misread(all, 4800, 4800);
  EXPECT_EQ(m.bytes, all);
  ASSERT_EQ(m.arrival.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    // A byte takes ten bit times: a start bit, eight data bits and a stop bit. It arrives in the
    // middle of its stop bit, so byte 0 comes at 9.5 / 4800 s and byte 1 at 19.5 / 4800 s.
    EXPECT_DOUBLE_EQ(m.arrival[i], (static_cast<double>(i) * 10 + 9.5) / 4800);
  }
  EXPECT_DOUBLE_EQ(m.duration, 2560.0 / 4800);
}

TEST(SimFaults, OtherRatesGiveGarbage) {
  struct Case {
    const char* text;
    std::string sent;
    std::int64_t sentBaud, readBaud;
    std::string want;
  };
  // In the zeros case the line is low for 18 of the reader's bit times. One frame uses ten, and
  // the eight left over give no second byte, since a new start needs a falling edge. In the 0x0F
  // case the second frame reads seven low bits and then half of the stop bit, which makes 0x80.
  const Case cases[] = {
      // Sent twice as fast, 0xFF's start bit is over before the reader looks at its middle.
      {"start bit too short", "\xFF", 9600, 4800, ""},
      // Sent at half the rate, eight zero bits and the start bit fill the reader's whole frame.
      {"zeros at half the rate", std::string(1, '\0'), 2400, 4800, std::string(1, '\0')},
      // 0x0F at half the rate: the reader takes the sender's start bit and its first data bits
      // as a byte 0xFE, and the falling edge at the sender's fifth data bit as a second start.
      {"0x0F at half the rate", "\x0F", 2400, 4800, "\xFE\x80"},
      {"a sentence at another rate is not that sentence", kTxt, 9600, 4800, "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    navtap::sim::Misread m = navtap::sim::misread(c.sent, c.sentBaud, c.readBaud);
    // The mark "?" stands for a result that is not spelled out: there must be some bytes, and not
    // the ones sent.
    if (c.want == "?") {
      EXPECT_NE(m.bytes, c.sent);
      EXPECT_FALSE(m.bytes.empty());
    } else {
      EXPECT_EQ(m.bytes, c.want);
    }
    EXPECT_EQ(m.arrival.size(), m.bytes.size());
    // The duration follows the sender's rate and length, not what was read: the 0xFF that yields
    // no byte still takes 10 / 9600 s.
    EXPECT_DOUBLE_EQ(m.duration,
                     static_cast<double>(c.sent.size()) * 10 / static_cast<double>(c.sentBaud));
  }
}

}  // namespace
