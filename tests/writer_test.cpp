// The sentence writer: the bytes of a sentence, each kind of field, and every refusal, which
// leaves the caller's string as it was. Checksums are checked against the tests' own XOR.
#include "navtap/nmea/writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/checksum.h"

namespace {

using navtap::nmea::SentenceWriter;
using navtap::nmea::TagBlock;
using navtap::nmea::WriteOptions;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// {strict, lineEnd}
constexpr WriteOptions kNoLineEnd{false, false};
constexpr WriteOptions kStrict{true, true};

// A tag block with the values that set gives it.
TagBlock tags(void (*set)(TagBlock&)) {
  TagBlock t;
  set(t);
  return t;
}
constexpr double kInf = std::numeric_limits<double>::infinity();

// "\content*hh\" with the tests' own checksum.
std::string tagBlock(std::string_view content) {
  return "\\" + std::string(content) + "*" + test::checksumDigits(content) + "\\";
}

struct SentenceCase {
  std::string_view name;
  char start;
  std::string_view address;
  std::vector<std::string_view> fields;
  TagBlock tags;
  WriteOptions options;
  std::string want;
};

TEST(Writer, WritesTheWholeSentence) {
  const SentenceCase cases[] = {
      {"a plain sentence, CR LF",
       '$',
       "GPGLL",
       {"4916.45", "N", "12311.12", "W", "225444", "A"},
       {},
       {},
       test::sealed("$GPGLL,4916.45,N,12311.12,W,225444,A") + "\r\n"},
      {"without its line end",
       '$',
       "GPGLL",
       {"4916.45", "N"},
       {},
       kNoLineEnd,
       test::sealed("$GPGLL,4916.45,N")},
      {"the address as it stands",
       '$',
       "CCGPQ",
       {"GGA"},
       {},
       {},
       test::sealed("$CCGPQ,GGA") + "\r\n"},
      {"a proprietary address", '$', "PMTK001", {"604", "3"}, {}, {}, "$PMTK001,604,3*32\r\n"},
      {"no data fields", '$', "GPGGA", {}, {}, kNoLineEnd, test::sealed("$GPGGA")},
      {"empty fields stay", '!', "AIVDM", {"", "", ""}, {}, kNoLineEnd, test::sealed("!AIVDM,,,")},
      {"a checksum below 16 has its leading zero", '$', "AB", {}, {}, kNoLineEnd, "$AB*03"},
      {"a tag block with every value, in code order",
       '$',
       "GPTXT",
       {"01"},
       TagBlock{.time = 1700000000,
                .destination = "d1",
                .grouping = "1-2-3",
                .lineCount = -4,
                .relativeTime = 5,
                .source = "r3669961",
                .text = "a:b c"},
       kNoLineEnd,
       tagBlock("c:1700000000,d:d1,g:1-2-3,n:-4,r:5,s:r3669961,t:a:b c") +
           test::sealed("$GPTXT,01")},
      {"a tag block with one value",
       '$',
       "GPTXT",
       {},
       tags([](TagBlock& t) { t.source = "SN1"; }),
       {},
       tagBlock("s:SN1") + test::sealed("$GPTXT") + "\r\n"},
      {"bytes outside ASCII pass when not strict",
       '$',
       "GPTXT",
       {"\xC3\xA9", "\t"},
       {},
       kNoLineEnd,
       test::sealed("$GPTXT,\xC3\xA9,\t")},
  };
  for (const SentenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "before\n";
    auto written =
        navtap::nmea::writeSentence(out, c.start, c.address, c.fields, c.options, c.tags);
    ASSERT_TRUE(written.has_value()) << written.error().message;
    EXPECT_EQ(out, "before\n" + c.want);
  }
}

struct RefusalCase {
  std::string_view name;
  std::function<void(SentenceWriter&)> write;
  std::string_view wantError;
  WriteOptions options = {};
};

TEST(Writer, RefusesWhatNoFieldCanCarry) {
  const RefusalCase cases[] = {
      {"a comma", [](auto& w) { w.text("a,b", "name"); },
       "nmea: cannot write GPTXT field 1 (name): byte 0x2C ',' cannot stand in a field"},
      {"an asterisk", [](auto& w) { w.text("ok").text("*"); },
       "nmea: cannot write GPTXT field 2: byte 0x2A '*' cannot stand in a field"},
      {"a dollar", [](auto& w) { w.text("$"); },
       "nmea: cannot write GPTXT field 1: byte 0x24 '$' cannot stand in a field"},
      {"an exclamation mark", [](auto& w) { w.text("!"); },
       "nmea: cannot write GPTXT field 1: byte 0x21 '!' cannot stand in a field"},
      {"a backslash", [](auto& w) { w.text("a\\b"); },
       "nmea: cannot write GPTXT field 1: byte 0x5C '\\' cannot stand in a field"},
      {"a caret", [](auto& w) { w.text("^21"); },
       "nmea: cannot write GPTXT field 1: byte 0x5E '^' cannot stand in a field"},
      {"a tilde", [](auto& w) { w.text("~"); },
       "nmea: cannot write GPTXT field 1: byte 0x7E '~' cannot stand in a field"},
      {"a CR", [](auto& w) { w.text("a\r"); },
       "nmea: cannot write GPTXT field 1: byte 0x0D cannot stand in a field"},
      {"an LF", [](auto& w) { w.text("\n"); },
       "nmea: cannot write GPTXT field 1: byte 0x0A cannot stand in a field"},
      {"a DEL", [](auto& w) { w.text("\x7F"); },
       "nmea: cannot write GPTXT field 1: byte 0x7F cannot stand in a field"},
      {"a byte above ASCII, strict", [](auto& w) { w.text("\xC3\xA9"); },
       "nmea: cannot write GPTXT field 1: byte 0xC3 cannot stand in a field", kStrict},
      {"a tab, strict", [](auto& w) { w.text("a\tb"); },
       "nmea: cannot write GPTXT field 1: byte 0x09 cannot stand in a field", kStrict},
      {"an asterisk in the third of joined fields",
       [](auto& w) { w.text("01").fields("a,b,c*", "message"); },
       "nmea: cannot write GPTXT field 4 (message): byte 0x2A '*' cannot stand in a field"},
      {"a letter outside the enumeration", [](auto& w) { w.enumeration('a', "AV", "validity"); },
       "nmea: cannot write GPTXT field 1 (validity): byte 0x61 'a' is not one of AV"},
      {"NaN, strict", [](auto& w) { w.number(kNaN, 2, "hdop"); },
       "nmea: cannot write GPTXT field 1 (hdop): NaN in strict mode", kStrict},
      {"an infinity, strict", [](auto& w) { w.number(-kInf, 2); },
       "nmea: cannot write GPTXT field 1: an infinity in strict mode", kStrict},
      {"too many decimals", [](auto& w) { w.number(1.0, 21); },
       "nmea: cannot write GPTXT field 1: 21 decimals (0 to 20)"},
      {"an hour of 99",
       [](auto& w) {
         w.time(navtap::nmea::Time{99, 0, 0, 0}, 2, "time");
       },
       "nmea: cannot write GPTXT field 1 (time): no time of day: 99:0:0.0"},
      {"a minute of 60",
       [](auto& w) {
         w.time(navtap::nmea::Time{12, 60, 0, 0}, 0);
       },
       "nmea: cannot write GPTXT field 1: no time of day: 12:60:0.0"},
      {"a millisecond of 1000",
       [](auto& w) {
         w.time(navtap::nmea::Time{12, 0, 0, 1000}, 3);
       },
       "nmea: cannot write GPTXT field 1: no time of day: 12:0:0.1000"},
      {"four decimals of a second", [](auto& w) { w.time(navtap::nmea::Time{}, 4); },
       "nmea: cannot write GPTXT field 1: 4 decimals (0 to 3)"},
      {"a month of 13",
       [](auto& w) {
         w.date(navtap::nmea::Date{1, 13, 24}, "date");
       },
       "nmea: cannot write GPTXT field 1 (date): no date of two-digit year: day 1, month 13, year "
       "24"},
      {"a year of 2024",
       [](auto& w) {
         w.date(navtap::nmea::Date{1, 1, 2024});
       },
       "nmea: cannot write GPTXT field 1: no date of two-digit year: day 1, month 1, year 2024"},
      {"a day of 0",
       [](auto& w) {
         w.date(navtap::nmea::Date{0, 1, 24});
       },
       "nmea: cannot write GPTXT field 1: no date of two-digit year: day 0, month 1, year 24"},
      {"a latitude of 90.5", [](auto& w) { w.text("").latitude(90.5, 4, "latitude"); },
       "nmea: cannot write GPTXT field 2 (latitude): 90.5 is not in range [-90, 90]"},
      {"a longitude of -181", [](auto& w) { w.longitude(-181, 4); },
       "nmea: cannot write GPTXT field 1: -181 is not in range [-180, 180]"},
      {"a NaN latitude, even when not strict", [](auto& w) { w.latitude(kNaN, 4); },
       "nmea: cannot write GPTXT field 1: nan is not in range [-90, 90]"},
      {"ten decimals of a minute", [](auto& w) { w.latitude(1.0, 10); },
       "nmea: cannot write GPTXT field 1: 10 decimals (0 to 9)"},
      {"no digits", [](auto& w) { w.integer(1, 0); },
       "nmea: cannot write GPTXT field 1: 0 digits (1 to 19)"},
      {"the first refusal is kept", [](auto& w) { w.text(",", "first").text("*", "second"); },
       "nmea: cannot write GPTXT field 1 (first): byte 0x2C ',' cannot stand in a field"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "before\n";
    SentenceWriter w(out, '$', "GPTXT", c.options);
    c.write(w);
    auto written = w.finish();
    ASSERT_FALSE(written.has_value()) << out;
    EXPECT_EQ(written.error().message, c.wantError);
    EXPECT_EQ(out, "before\n");
  }
}

TEST(Writer, RefusesABadStartAddressOrTagValue) {
  struct Case {
    std::string_view name;
    char start;
    std::string_view address;
    TagBlock tags;
    WriteOptions options;
    std::string_view wantError;
  };
  const Case cases[] = {
      {"another start character",
       '#',
       "GPGGA",
       {},
       {},
       "nmea: cannot write a sentence that starts with byte 0x23 '#': only '$' or '!'"},
      {"an empty address field", '$', "", {}, {}, "nmea: cannot write an empty address field"},
      {"a comma in the address field",
       '$',
       "GP,GA",
       {},
       {},
       "nmea: cannot write the address field: byte 0x2C ',' cannot stand in a field"},
      {"a byte above ASCII in the address, strict",
       '$',
       "GP\xC3\xA9",
       {},
       kStrict,
       "nmea: cannot write the address field: byte 0xC3 cannot stand in a field"},
      {"a comma in the source",
       '$',
       "GPGGA",
       tags([](TagBlock& t) { t.source = "a,b"; }),
       {},
       "nmea: cannot write tag block source: byte 0x2C ',' cannot stand in a field"},
      {"an asterisk in the text",
       '$',
       "GPGGA",
       tags([](TagBlock& t) { t.text = "*"; }),
       {},
       "nmea: cannot write tag block text: byte 0x2A '*' cannot stand in a field"},
      {"a backslash in the destination",
       '$',
       "GPGGA",
       tags([](TagBlock& t) { t.destination = "\\"; }),
       {},
       "nmea: cannot write tag block destination: byte 0x5C '\\' cannot stand in a field"},
      {"a byte above ASCII in the grouping, strict", '$', "GPGGA",
       tags([](TagBlock& t) { t.grouping = "\xFF"; }), kStrict,
       "nmea: cannot write tag block grouping: byte 0xFF cannot stand in a field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "before\n";
    SentenceWriter w(out, c.start, c.address, c.options, c.tags);
    w.text("1");
    auto written = w.finish();
    ASSERT_FALSE(written.has_value()) << out;
    EXPECT_EQ(written.error().message, c.wantError);
    EXPECT_EQ(out, "before\n");
  }
}

// A writer that never reaches finish() takes its sentence back: no half sentence is left.
TEST(Writer, AnUnfinishedSentenceIsTakenBack) {
  std::string out = "before\n";
  {
    SentenceWriter w(out, '$', "GPGGA", {}, tags([](TagBlock& t) { t.source = "s1"; }));
    w.text("123519").number(0.9, 1);
  }
  EXPECT_EQ(out, "before\n");
}

// After finish() the sentence is done: a later field or finish() is refused and leaves it whole.
TEST(Writer, AFinishedSentenceStaysAsItIs) {
  std::string out;
  SentenceWriter w(out, '$', "GPTXT", kNoLineEnd);
  w.text("01");
  ASSERT_TRUE(w.finish().has_value());
  w.text("02");
  auto again = w.finish();
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error().message, "nmea: cannot write a field after finish()");
  EXPECT_EQ(out, test::sealed("$GPTXT,01"));

  std::string twice;
  SentenceWriter v(twice, '$', "GPTXT", kNoLineEnd);
  ASSERT_TRUE(v.finish().has_value());
  auto second = v.finish();
  ASSERT_FALSE(second.has_value());
  EXPECT_EQ(second.error().message, "nmea: cannot finish a sentence twice");
  EXPECT_EQ(twice, test::sealed("$GPTXT"));
}

// The writer keeps no view of the caller's address field: a temporary one is fine.
TEST(Writer, AnAddressFieldNeedNotOutliveTheConstructor) {
  std::string out;
  SentenceWriter w(out, '$', std::string("GP") + "TXT");
  w.text("a*");
  auto written = w.finish();
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error().message,
            "nmea: cannot write GPTXT field 1: byte 0x2A '*' cannot stand in a field");
}

struct FieldCase {
  std::string_view name;
  std::function<void(SentenceWriter&)> write;
  std::string_view wantFields;  // after the address field, commas included
  WriteOptions options = {};
};

TEST(Writer, WritesEachKindOfField) {
  using navtap::nmea::Date;
  using navtap::nmea::Time;
  const FieldCase cases[] = {
      {"empty values are empty fields",
       [](auto& w) {
         w.integer({}, 2).number({}, 2).time({}, 2).date({}).enumeration({}, "AV");
         w.latitude({}, 4).longitude({}, 4);
       },
       ",,,,,,,,,"},
      {"integers zero-padded after the sign",
       [](auto& w) { w.integer(8, 2).integer(-5, 2).integer(123, 2).integer(0, 3); },
       ",08,-05,123,000"},
      {"the extreme integers",
       [](auto& w) {
         w.integer(std::numeric_limits<std::int64_t>::min(), 1);
         w.integer(std::numeric_limits<std::int64_t>::max(), 19);
       },
       ",-9223372036854775808,9223372036854775807"},
      {"numbers correctly rounded to their decimals",
       [](auto& w) {
         w.number(0.79, 2).number(519.44, 1).number(12.3456, 3).number(2.5, 0).number(-0.004, 2);
       },
       ",0.79,519.4,12.346,2,-0.00"},
      {"an exact tie rounds to even, as printf does",
       [](auto& w) { w.number(0.125, 2).number(0.375, 2); }, ",0.12,0.38"},
      {"NaN and infinities as the parser reads them",
       [](auto& w) { w.number(kNaN, 2).number(-kNaN, 2).number(kInf, 1).number(-kInf, 1); },
       ",NaN,NaN,Inf,-Inf"},
      {"times: the millisecond cut, never rounded up",
       [](auto& w) {
         w.time(Time{12, 35, 19, 0}, 0).time(Time{12, 35, 19, 0}, 2).time(Time{23, 59, 59, 999}, 2);
         w.time(Time{0, 0, 60, 5}, 3).time(Time{1, 2, 3, 450}, 1);
       },
       ",123519,123519.00,235959.99,000060.005,010203.4"},
      {"dates",
       [](auto& w) {
         w.date(Date{23, 3, 94}).date(Date{1, 12, 0});
       },
       ",230394,011200"},
      {"coordinates in degrees and minutes",
       [](auto& w) {
         w.latitude(48.1173, 3).longitude(11.516666666666667, 3);
         w.latitude(-49.274166666666666, 2).longitude(-123.18533333333335, 2);
       },
       ",4807.038,N,01131.000,E,4916.45,S,12311.12,W"},
      {"minutes that round up to 60 carry into the degrees",
       [](auto& w) { w.latitude(48.99999999, 4).longitude(179.9999999, 0); },
       ",4900.0000,N,18000,E"},
      {"the bounds, and a negative zero that stays north",
       [](auto& w) { w.latitude(-90, 1).longitude(180, 1).latitude(-0.0, 1); },
       ",9000.0,S,18000.0,E,0000.0,N"},
      {"an enumeration letter",
       [](auto& w) { w.enumeration('A', "AV").enumeration('6', "0123456"); }, ",A,6"},
      {"joined fields keep their commas", [](auto& w) { w.fields("a, b,,c").fields(""); },
       ",a, b,,c,"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    SentenceWriter w(out, '$', "GPXXX", WriteOptions{c.options.strict, false});
    c.write(w);
    auto written = w.finish();
    ASSERT_TRUE(written.has_value()) << written.error().message;
    EXPECT_EQ(out, test::sealed("$GPXXX" + std::string(c.wantFields)));
  }
}

// Numbers are written as printf's %.Nf writes them (both round the exact binary value, ties to
// even): the simulator and the corpus generator wrote their fields with printf before they used
// the writer, and their bytes must not change.
TEST(Writer, NumbersAsPrintfWritesThem) {
  std::vector<double> values = {std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min(),
                                0.5,
                                1.5,
                                2.5,
                                -0.0};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> magnitude(-6, 6);
  for (int i = 0; i < 20000; ++i) {
    double v = std::pow(10.0, magnitude(random)) * (random() % 2 ? 1 : -1);
    if (i % 4 == 0) v = std::round(v * 1000) / 1000 + 0.0005;  // near the ties
    values.push_back(v);
  }
  for (double v : values) {
    int decimals = static_cast<int>(random() % 21);
    char want[400];
    std::snprintf(want, sizeof want, "%.*f", decimals, v);
    std::string out;
    SentenceWriter w(out, '$', "GPXXX", kNoLineEnd);
    w.number(v, decimals);
    ASSERT_TRUE(w.finish().has_value());
    ASSERT_EQ(out.substr(7, out.size() - 10), want) << decimals << " decimals of " << v;
  }
}

}  // namespace
