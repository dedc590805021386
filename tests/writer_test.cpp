// The sentence writer: the bytes of a sentence, each kind of field, and every refusal, which
// leaves the caller's string as it was. Checksums are checked against the tests' own XOR.
#include "navtap/nmea/writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "navtap/nmea/parser.h"
#include "support/checksum.h"

namespace {

using navtap::nmea::FieldText;
using navtap::nmea::SentenceWriter;
using navtap::nmea::TagBlock;
using navtap::nmea::WriteOptions;

// Drives the sentence writer by two routes: writeSentence, which takes all the fields in one call,
// and SentenceWriter, whose field calls are chained and closed by finish(). A refused field shows
// only in the result of finish(), so the loops look at that result first and at the caller's
// string after it. Tables hold the calls with the expected sentences or messages, and small
// helpers build the options, tag blocks and checksums they share. The later tests send the output
// back through the parser and unescape(), or compare it with printf.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// {strict, lineEnd}
constexpr WriteOptions kNoLineEnd{false, false};
// Strict refuses bytes outside printable ASCII, NaN and infinities, and a sentence over 82
// characters. The cases below that need one of these refusals name this constant or spell out
// their own options.
constexpr WriteOptions kStrict{true, true};
// Verbatim lets reserved bytes such as '~', '$' and '^' through. A comma, an asterisk, a backslash
// and an LF are still refused, since they would change where a field or sentence ends.
constexpr WriteOptions kVerbatim{false, true, FieldText::kVerbatim};
// Escaped turns a reserved byte into '^' and two hexadecimal digits, so a comma becomes ^2C and a
// text that the default form refuses can be written.
constexpr WriteOptions kEscaped{false, true, FieldText::kEscaped};

// A tag block with the values that set gives it.
TagBlock tags(void (*set)(TagBlock&)) {
  // set is a plain function pointer, so only a lambda without captures can be passed. The values
  // it does not touch keep the defaults of TagBlock.
  TagBlock t;
  set(t);
  return t;
}
constexpr double kInf = std::numeric_limits<double>::infinity();

// "\content*hh\" with the tests' own checksum.
std::string tagBlock(std::string_view content) {
  // The checksum covers the content alone, without the two backslashes around it.
  return "\\" + std::string(content) + "*" + test::checksumDigits(content) + "\\";
}

// One call of writeSentence and the bytes it must append. name, address and fields are views of
// string literals, but want owns its text, because it is put together at run time and a view of
// that temporary would dangle.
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
  // The rows vary one thing at a time: line end, start character, address, empty fields, tag
  // block. An empty pair of braces stands for default options, which end the sentence with CR LF,
  // or for a tag block without values, which writes nothing before the sentence.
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
    // The string starts with text of its own, so a writer that replaced it instead of appending
    // would fail.
    std::string out = "before\n";
    auto written =
        navtap::nmea::writeSentence(out, c.start, c.address, c.fields, c.options, c.tags);
    // The error message is streamed only when the assertion fails, which is when written has an
    // error to read.
    ASSERT_TRUE(written.has_value()) << written.error().message;
    EXPECT_EQ(out, "before\n" + c.want);
  }
}

// One chain of field calls that must be refused, with the exact message. The std::function gives
// the generic lambdas of the table their one parameter type, SentenceWriter, and options has a
// default so that most rows can leave it out.
struct RefusalCase {
  std::string_view name;
  std::function<void(SentenceWriter&)> write;
  std::string_view wantError;
  WriteOptions options = {};
};

TEST(Writer, RefusesWhatNoFieldCanCarry) {
  // Field numbers in the messages count from 1 after the address, and each joined field counts by
  // itself: text("01") is field 1, then "a,b,c*" gives fields 2, 3 and 4, so the asterisk is
  // reported in field 4. A field name passed to the call appears in brackets, otherwise the
  // brackets are left out too.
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
         // The writer is stricter than parseTime here, which reads "996061" as hour 99 without
         // complaint.
         w.time(navtap::nmea::Time{99, 0, 0, 0}, 2, "time");
       },
       "nmea: cannot write GPTXT field 1 (time): no time of day: hour 99, minute 0, second 0, "
       "millisecond 0"},
      {"a minute of 60",
       [](auto& w) {
         // Only the minute is at fault: a second of 60 is written in the table of field kinds
         // below.
         w.time(navtap::nmea::Time{12, 60, 0, 0}, 0);
       },
       "nmea: cannot write GPTXT field 1: no time of day: hour 12, minute 60, second 0, "
       "millisecond 0"},
      {"a millisecond of 1000",
       [](auto& w) {
         // parseTime can return this value, for a fraction such as .9995 that rounds up to a whole
         // second, so a parsed time is not always one that can be written.
         w.time(navtap::nmea::Time{12, 0, 0, 1000}, 3);
       },
       "nmea: cannot write GPTXT field 1: no time of day: hour 12, minute 0, second 0, "
       "millisecond 1000"},
      {"a negative millisecond",
       [](auto& w) {
         // The millisecond is bounded on both sides, and the message shows the value with its
         // sign.
         w.time(navtap::nmea::Time{12, 0, 0, -1}, 3);
       },
       "nmea: cannot write GPTXT field 1: no time of day: hour 12, minute 0, second 0, "
       "millisecond -1"},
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
         // The field has room for two digits, so a caller must pass 24 and not the full year.
         w.date(navtap::nmea::Date{1, 1, 2024});
       },
       "nmea: cannot write GPTXT field 1: no date of two-digit year: day 1, month 1, year 2024"},
      {"a day of 0",
       [](auto& w) {
         // parseDate gives day 0 for "000000", but the writer takes no such date.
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
      {"an angle of NaN, strict", [](auto& w) { w.angle(kNaN, 1, "course"); },
       "nmea: cannot write GPTXT field 1 (course): NaN in strict mode", kStrict},
      {"an angle of too many decimals", [](auto& w) { w.angle(1.0, 21); },
       "nmea: cannot write GPTXT field 1: 21 decimals (0 to 20)"},
      // "$GPTXT," and 71 bytes, "*hh" and CR LF: 83 characters.
      {"a sentence of 83 characters, strict", [](auto& w) { w.text(std::string(71, 'a')); },
       "nmea: cannot write GPTXT: the sentence is 83 characters with CR LF, over the 82 of strict "
       "mode",
       kStrict},
      {"CR LF counted when left out, strict", [](auto& w) { w.text(std::string(71, 'a')); },
       "nmea: cannot write GPTXT: the sentence is 83 characters with CR LF, over the 82 of strict "
       "mode",
       WriteOptions{true, false}},
      {"a sentence of 221 characters, strict",
       [](auto& w) {
         // Each pass adds a comma and two digits, 3 characters. With "$GPTXT" (6), 70 fields
         // (210), "*hh" (3) and CR LF (2) that makes 221, and the message must give the full
         // length, not the point where 82 was passed.
         for (int i = 0; i < 70; ++i) w.integer(i % 10, 2);
       },
       "nmea: cannot write GPTXT: the sentence is 221 characters with CR LF, over the 82 of strict "
       "mode",
       kStrict},
      {"a verbatim field holding a comma", [](auto& w) { w.text("a,b"); },
       "nmea: cannot write GPTXT field 1: byte 0x2C ',' cannot stand in a field", kVerbatim},
      {"a verbatim field holding an asterisk", [](auto& w) { w.text("*"); },
       "nmea: cannot write GPTXT field 1: byte 0x2A '*' cannot stand in a field", kVerbatim},
      {"a verbatim field holding a backslash", [](auto& w) { w.text("a\\b"); },
       "nmea: cannot write GPTXT field 1: byte 0x5C '\\' cannot stand in a field", kVerbatim},
      {"a verbatim field holding an LF", [](auto& w) { w.text("a\r\nb"); },
       "nmea: cannot write GPTXT field 1: byte 0x0A cannot stand in a field", kVerbatim},
      {"a verbatim DEL, strict", [](auto& w) { w.text("\x7F"); },
       "nmea: cannot write GPTXT field 1: byte 0x7F cannot stand in a field",
       WriteOptions{true, true, FieldText::kVerbatim}},
      {"verbatim joined fields, an asterisk in the second",
       [](auto& w) { w.fields("a$,b*", "message"); },
       "nmea: cannot write GPTXT field 2 (message): byte 0x2A '*' cannot stand in a field",
       kVerbatim},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "before\n";
    SentenceWriter w(out, '$', "GPTXT", c.options);
    // The field calls hand back the writer for chaining and no result, so a refusal has to be kept
    // inside it until finish().
    c.write(w);
    auto written = w.finish();
    // If the sentence was written after all, the failure shows its bytes.
    ASSERT_FALSE(written.has_value()) << out;
    EXPECT_EQ(written.error().message, c.wantError);
    // The start, the address and any earlier fields must be gone as well, not just the refused
    // field.
    EXPECT_EQ(out, "before\n");
  }
}

TEST(Writer, RefusesABadStartAddressOrTagValue) {
  // Here the fault lies in what the constructor is given, before any field call.
  struct Case {
    std::string_view name;
    char start;
    std::string_view address;
    TagBlock tags;
    WriteOptions options;
    std::string_view wantError;
  };
  // Messages for the address and the tag values carry no field number: an address fault names the
  // address field, a tag fault names the value, such as source or grouping. The checks for a
  // reserved byte are the same as for fields, and so is the strict one for bytes above ASCII.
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
    // A valid field after the bad constructor argument: it must neither clear the refusal nor
    // leave bytes behind.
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
    // The inner block ends the writer's life before the string is looked at. The tag block is part
    // of the test: it stands before the '$', so it must be taken back too.
    SentenceWriter w(out, '$', "GPGGA", {}, tags([](TagBlock& t) { t.source = "s1"; }));
    w.text("123519").number(0.9, 1);
  }
  EXPECT_EQ(out, "before\n");
}

// After finish() the sentence is done: a later field or finish() is refused and leaves it whole.
TEST(Writer, AFinishedSentenceStaysAsItIs) {
  // The writer refers to this string, so the string is declared first and outlives it.
  std::string out;
  SentenceWriter w(out, '$', "GPTXT", kNoLineEnd);
  w.text("01");
  ASSERT_TRUE(w.finish().has_value());
  // Comes too late, and like other field refusals it is reported by the next finish(), not here.
  w.text("02");
  auto again = w.finish();
  ASSERT_FALSE(again.has_value());
  // The late field, being the first refusal, decides the message, rather than the second finish().
  EXPECT_EQ(again.error().message, "nmea: cannot write a field after finish()");
  EXPECT_EQ(out, test::sealed("$GPTXT,01"));

  // The same without a late field in between, which gives the other message: the second finish()
  // is itself the refusal.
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
  // The joined address is a temporary that is destroyed at the end of this statement.
  SentenceWriter w(out, '$', std::string("GP") + "TXT");
  // A refused field makes the writer spell the address in its message, after the temporary is
  // gone. A kept view would be read dangling here.
  w.text("a*");
  auto written = w.finish();
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error().message,
            "nmea: cannot write GPTXT field 1: byte 0x2A '*' cannot stand in a field");
}

// One chain of field calls that must succeed. wantFields starts with the comma after the address,
// so a single empty field is "," and not an empty text.
struct FieldCase {
  std::string_view name;
  std::function<void(SentenceWriter&)> write;
  std::string_view wantFields;  // after the address field, commas included
  WriteOptions options = {};
};

// Each case's fields, written in a sentence of their own, make exactly its fields.
void expectWritten(std::span<const FieldCase> cases) {
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    // A copy, since the row is const. The line end is switched off for all rows, so the expected
    // text needs no CR LF and a row's own lineEnd has no effect.
    WriteOptions options = c.options;
    options.lineEnd = false;
    SentenceWriter w(out, '$', "GPXXX", options);
    c.write(w);
    auto written = w.finish();
    ASSERT_TRUE(written.has_value()) << written.error().message;
    // sealed() adds the checksum, so a row lists its fields only.
    EXPECT_EQ(out, test::sealed("$GPXXX" + std::string(c.wantFields)));
  }
}

TEST(Writer, WritesEachKindOfField) {
  using navtap::nmea::Date;
  using navtap::nmea::Time;
  const FieldCase cases[] = {
      {"empty values are empty fields",
       [](auto& w) {
         // Braces pass an absent value. These five calls give one empty field each.
         w.integer({}, 2).number({}, 2).time({}, 2).date({}).enumeration({}, "AV");
         // A coordinate takes two fields, the number and its letter, so these two calls add four
         // commas to the five above: nine in all.
         w.latitude({}, 4).longitude({}, 4);
       },
       ",,,,,,,,,"},
      {"integers zero-padded after the sign",
       [](auto& w) { w.integer(8, 2).integer(-5, 2).integer(123, 2).integer(0, 3); },
       ",08,-05,123,000"},
      {"the extreme integers",
       [](auto& w) {
         // The smallest value has no positive counterpart in 64 bits, so negating it to print its
         // digits would overflow.
         w.integer(std::numeric_limits<std::int64_t>::min(), 1);
         // 19 digits is the largest width allowed, and this value fills it exactly, so no zero is
         // added.
         w.integer(std::numeric_limits<std::int64_t>::max(), 19);
       },
       ",-9223372036854775808,9223372036854775807"},
      {"numbers correctly rounded to their decimals",
       [](auto& w) {
         // 2.5 with no decimals lies exactly halfway and goes to the even 2. -0.004 becomes 0.00,
         // and its sign goes with its last digit.
         w.number(0.79, 2).number(519.44, 1).number(12.3456, 3).number(2.5, 0).number(-0.004, 2);
       },
       ",0.79,519.4,12.346,2,0.00"},
      {"a number that rounds to zero has no sign",
       [](auto& w) {
         // The sign is dropped from zeros that were already negative as well as from values that
         // round to zero, in the shortest form too.
         w.number(-0.04, 1).number(-0.0, 2).number(-0.0, SentenceWriter::kShortest);
         // -0.05 keeps its sign: the nearest double lies slightly beyond 0.05, so with one decimal
         // it rounds to -0.1 and not to zero.
         w.number(-0.4, 0).number(-0.05, 1).number(-1e-300, 20);
       },
       ",0.0,0.00,0,0,-0.1,0.00000000000000000000"},
      {"angles that round to 360 are 0, the same direction",
       [](auto& w) {
         // The test for 360 comes after rounding: 359.96 with one decimal is 360.0 and so 0.0, and
         // 359.5 with none is a tie that goes to the even 360 and so 0.
         w.angle(359.96, 1).angle(360, 2).angle(360, SentenceWriter::kShortest).angle(359.5, 0);
         // The same from above: 360.04 rounds down to 360.0.
         w.angle(360.04, 1);
       },
       ",0.0,0.00,0,0,0.0"},
      {"other angles as numbers",
       [](auto& w) {
         // 359.94 rounds to 359.9 and stays. Nothing is reduced to one turn: -10 and 361 are
         // written as given.
         w.angle(359.94, 1).angle(0, 1).angle(-0.04, 1).angle(-10, 1).angle(361, 0);
         // 3600 is a whole number of turns, yet only 360 itself becomes 0. Infinity passes because
         // these options are not strict.
         w.angle(3600, 0).angle(kInf, 1).angle({}, 1);
       },
       ",359.9,0.0,0.0,-10.0,361,3600,Inf,"},
      {"an exact tie rounds to even, as printf does",
       [](auto& w) { w.number(0.125, 2).number(0.375, 2); }, ",0.12,0.38"},
      {"NaN and infinities as the parser reads them",
       [](auto& w) { w.number(kNaN, 2).number(-kNaN, 2).number(kInf, 1).number(-kInf, 1); },
       ",NaN,NaN,Inf,-Inf"},
      {"times: the millisecond cut, never rounded up",
       [](auto& w) {
         // 999 ms with two decimals is cut to .99. Rounding up would carry through 23:59:59 into
         // the next day, which a time field cannot express.
         w.time(Time{12, 35, 19, 0}, 0).time(Time{12, 35, 19, 0}, 2).time(Time{23, 59, 59, 999}, 2);
         // A second of 60 is accepted, as in a leap second. 450 ms with one decimal is cut to .4.
         w.time(Time{0, 0, 60, 5}, 3).time(Time{1, 2, 3, 450}, 1);
       },
       ",123519,123519.00,235959.99,000060.005,010203.4"},
      {"dates",
       [](auto& w) {
         // Year 0 is written as 00, and each part is padded to two digits.
         w.date(Date{23, 3, 94}).date(Date{1, 12, 0});
       },
       ",230394,011200"},
      {"coordinates in degrees and minutes",
       [](auto& w) {
         // The fraction of a degree times 60 gives the minutes: 0.1173 * 60 = 7.038, so 48.1173 is
         // 4807.038. Longitude pads its degrees to three digits, which turns 11 into 011.
         w.latitude(48.1173, 3).longitude(11.516666666666667, 3);
         // The sign appears only as the letter: 0.274167 * 60 = 16.45, so the field is 4916.45
         // followed by S.
         w.latitude(-49.274166666666666, 2).longitude(-123.18533333333335, 2);
       },
       ",4807.038,N,01131.000,E,4916.45,S,12311.12,W"},
      {"minutes that round up to 60 carry into the degrees",
       [](auto& w) { w.latitude(48.99999999, 4).longitude(179.9999999, 0); },
       ",4900.0000,N,18000,E"},
      {"the bounds, and a negative zero that stays north",
       [](auto& w) { w.latitude(-90, 1).longitude(180, 1).latitude(-0.0, 1); },
       ",9000.0,S,18000.0,E,0000.0,N"},
      {"a coordinate that rounds to zero is north or east",
       [](auto& w) {
         // The letter follows the rounded minutes, not the sign of the input: -0.0000008 degrees
         // is 0.000048 minutes, which is 0.0000 with four decimals, so N. -0.004 degrees is 0.24
         // minutes, which is 0 with no decimals, so E.
         w.latitude(-1e-12, 4).longitude(-1e-12, 4).latitude(-0.0000008, 4).longitude(-0.004, 0);
       },
       ",0000.0000,N,00000.0000,E,0000.0000,N,00000,E"},
      {"a coordinate just past the rounding keeps its side",
       [](auto& w) { w.latitude(-0.0000009, 4).longitude(-0.009, 0); }, ",0000.0001,S,00001,W"},
      {"an enumeration letter",
       [](auto& w) { w.enumeration('A', "AV").enumeration('6', "0123456"); }, ",A,6"},
      {"joined fields keep their commas", [](auto& w) { w.fields("a, b,,c").fields(""); },
       ",a, b,,c,"},
  };
  expectWritten(cases);
}

// Each FieldText form on the same texts: which bytes it keeps, and what it makes of the others.
TEST(Writer, WritesTextInEachForm) {
  // The forms differ most on the same byte: '~' stays '~' in verbatim and becomes ^7E in escaped.
  // Joined fields differ too: verbatim leaves the comma as a separator, while escaped writes it as
  // ^2C and so makes a single field of the whole text.
  const FieldCase cases[] = {
      {"verbatim keeps what a parse may give", [](auto& w) { w.text("a~b$!^\r\x7F"); },
       ",a~b$!^\r\x7F", kVerbatim},
      {"verbatim keeps a CR at a field's end", [](auto& w) { w.text("a\r").text("\r"); }, ",a\r,\r",
       kVerbatim},
      {"verbatim joined fields", [](auto& w) { w.fields("a~,$b,"); }, ",a~,$b,", kVerbatim},
      {"verbatim in strict mode keeps printable reserved bytes", [](auto& w) { w.text("^21~$!"); },
       ",^21~$!", WriteOptions{true, true, FieldText::kVerbatim}},
      {"escaped: every reserved byte as ^HH", [](auto& w) { w.text("a,b*c$!\\^~\r\n\x7F"); },
       ",a^2Cb^2Ac^24^21^5C^5E^7E^0D^0A^7F", kEscaped},
      {"escaped: other bytes as they are", [](auto& w) { w.text("caf\xC3\xA9 \t1"); },
       ",caf\xC3\xA9 \t1", kEscaped},
      {"escaped in strict mode: every byte outside printable ASCII too",
       [](auto& w) { w.text("caf\xC3\xA9\t~"); }, ",caf^C3^A9^09^7E",
       WriteOptions{true, true, FieldText::kEscaped}},
      {"escaped joined fields are one text", [](auto& w) { w.fields("OK, POWER*"); },
       ",OK^2C POWER^2A", kEscaped},
      {"escaped empty fields stay empty", [](auto& w) { w.text("").fields(""); }, ",,", kEscaped},
  };
  expectWritten(cases);
}

// The address field and the tag block in the other forms: the address is never escaped.
TEST(Writer, WritesAddressAndTagBlockInEachForm) {
  std::string out;
  // The address may hold reserved bytes in the verbatim form, even a '$' straight after the start
  // character.
  ASSERT_TRUE(navtap::nmea::writeSentence(out, '$', "$GP~", {},
                                          WriteOptions{false, false, FieldText::kVerbatim}));
  EXPECT_EQ(out, test::sealed("$$GP~"));

  // The writer appends, so the earlier sentence has to go before the next check.
  out.clear();
  // The address is refused here rather than written as GP^7E.
  auto escapedAddress = navtap::nmea::writeSentence(out, '$', "GP~", {}, kEscaped);
  ASSERT_FALSE(escapedAddress.has_value());
  EXPECT_EQ(escapedAddress.error().message,
            "nmea: cannot write the address field: byte 0x7E '~' cannot stand in a field");
  EXPECT_EQ(out, "");

  ASSERT_TRUE(navtap::nmea::writeSentence(out, '$', "GPTXT", {},
                                          WriteOptions{false, false, FieldText::kEscaped},
                                          tags([](TagBlock& t) { t.text = "a,b"; })));
  // A tag value is escaped, and the checksum of the block covers the escaped text, a^2Cb.
  EXPECT_EQ(out, tagBlock("t:a^2Cb") + test::sealed("$GPTXT"));

  out.clear();
  // Verbatim gives tag values no more freedom than fields: an asterisk would be taken for the
  // start of the checksum.
  auto verbatimTag = navtap::nmea::writeSentence(out, '$', "GPTXT", {}, kVerbatim,
                                                 tags([](TagBlock& t) { t.source = "a*"; }));
  ASSERT_FALSE(verbatimTag.has_value());
  EXPECT_EQ(verbatimTag.error().message,
            "nmea: cannot write tag block source: byte 0x2A '*' cannot stand in a field");
  EXPECT_EQ(out, "");
}

// Every byte a parsed field may hold comes back in the verbatim form: the sentence is its raw
// text again. The checked form refuses the same sentences.
TEST(Writer, WritesAParsedSentenceVerbatim) {
  // Each line holds at least one byte that the default form refuses ('~', '$', '!', '^' or a CR),
  // which the last check of the loop depends on.
  const std::string lines[] = {
      "$GPTXT,01,01,02,a~b*30",
      test::sealed("$GPTXT,01,01,02,$!^~\x7F"),
      test::sealed("$GPTXT,01,01,02,a\rb,\r"),
      test::sealed("$GPTXT,01,01,02,a^21"),
      test::sealed("$GPTXT,01,01,02, ~ spaces kept "),
      test::sealed("$GPTXT,01,01,02,\xC3\xA9\x01~"),
  };
  const navtap::nmea::Parser parser;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    auto sentence = parser.parse(line);
    ASSERT_TRUE(sentence.has_value()) << sentence.error().message;
    // The writer takes a list of views, so only the list is built anew, not the text.
    const std::vector<std::string_view> fields(sentence->fields.begin(), sentence->fields.end());
    std::string out;
    auto written = navtap::nmea::writeSentence(out, sentence->start, sentence->address, fields,
                                               WriteOptions{false, false, FieldText::kVerbatim});
    ASSERT_TRUE(written.has_value()) << written.error().message;
    // raw is compared whole, checksum included, which is why the line end is left out above.
    EXPECT_EQ(out, sentence->raw);

    std::string checked;
    EXPECT_FALSE(
        navtap::nmea::writeSentence(checked, sentence->start, sentence->address, fields, kNoLineEnd)
            .has_value());
  }
}

// A strict sentence of exactly 82 characters, CR LF included, is written; the tag block does not
// count.
TEST(Writer, StrictSentenceOfTheLongestLength) {
  std::string out;
  SentenceWriter w(out, '$', "GPTXT", kStrict, tags([](TagBlock& t) { t.source = "SN1"; }));
  // "$GPTXT," (7), 70 letters, "*hh" (3) and CR LF (2) make 82. One letter more is the refused
  // case of 83 above.
  w.text(std::string(70, 'a'));
  ASSERT_TRUE(w.finish().has_value());
  // Cuts off the tag block, which holds no '$' of its own, so the length below is that of the
  // sentence alone.
  const std::string sentence = out.substr(out.find('$'));
  EXPECT_EQ(sentence.size(), navtap::nmea::kStrictSentenceLength);
  EXPECT_EQ(sentence, test::sealed("$GPTXT," + std::string(70, 'a')) + "\r\n");
}

TEST(Writer, UnescapesWhatTheEscapedFormWrote) {
  // Used by both tables: want is the decoded text in the first and the error message in the
  // second.
  struct Case {
    std::string_view text;
    std::string_view want;
  };
  // Hexadecimal digits may be lower case. "^5E2C" decodes to "^2C" and stops there: a '^' that
  // comes out of decoding is not decoded again. The NUL needs its length given, since a view made
  // from the literal alone would be empty.
  const Case cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"a^2Cb^2Ac^24^21^5C^5E^7E^0D^0A^7F", "a,b*c$!\\^~\r\n\x7F"},
      {"^c3^a9", "\xC3\xA9"},
      {"^00", std::string_view("\0", 1)},
      {"^5E2C", "^2C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto bytes = navtap::nmea::unescape(c.text);
    ASSERT_TRUE(bytes.has_value()) << bytes.error().message;
    EXPECT_EQ(*bytes, c.want);
  }
  // The position in the message is that of the '^' at fault: in "^41^^" the first escape fills
  // bytes 0 to 2 and is fine, so byte 3 is named.
  const Case refusals[] = {
      {"^", "nmea: cannot unescape the '^' at byte 0: two hexadecimal digits must follow it"},
      {"ab^2", "nmea: cannot unescape the '^' at byte 2: two hexadecimal digits must follow it"},
      {"^2G", "nmea: cannot unescape the '^' at byte 0: two hexadecimal digits must follow it"},
      {"^41^^", "nmea: cannot unescape the '^' at byte 3: two hexadecimal digits must follow it"},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.text);
    auto bytes = navtap::nmea::unescape(c.text);
    ASSERT_FALSE(bytes.has_value());
    EXPECT_EQ(bytes.error().message, c.want);
  }

  // What the escaped form writes of any byte comes back.
  for (bool strict : {false, true}) {
    for (int c = 0; c < 256; ++c) {
      // Built by count, so that byte 0 gives a string of length 1 and not an empty one.
      const std::string byte(1, static_cast<char>(c));
      std::string out;
      SentenceWriter w(out, '$', "GPTXT", WriteOptions{strict, false, FieldText::kEscaped});
      w.text("x" + byte);
      ASSERT_TRUE(w.finish().has_value()) << c;
      // Cuts the field out of the sentence: "$GPTXT," is 7 characters and "*hh" is 3, together 10.
      // For a comma the output is 14 characters long and the 4 of "x^2C" remain. This holds only
      // without a line end.
      auto back = navtap::nmea::unescape(std::string_view(out).substr(7, out.size() - 10));
      ASSERT_TRUE(back.has_value()) << c;
      EXPECT_EQ(*back, "x" + byte) << c << (strict ? ", strict" : "");
    }
  }
}

// Numbers are written as printf's %.Nf writes them (both round the exact binary value, ties to
// even): the simulator and the corpus generator wrote their fields with printf before they used
// the writer, and their bytes must not change.
TEST(Writer, NumbersAsPrintfWritesThem) {
  // The ends of the range, exact ties and a negative zero, which the random values below would
  // hardly ever hit.
  std::vector<double> values = {std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min(),
                                0.5,
                                1.5,
                                2.5,
                                -0.0};
  // A fixed seed, so a failure comes back on the next run.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> magnitude(-6, 6);
  for (int i = 0; i < 20000; ++i) {
    // The exponent is drawn evenly, not the value, so small and large magnitudes from a millionth
    // to a million are equally frequent.
    double v = std::pow(10.0, magnitude(random)) * (random() % 2 ? 1 : -1);
    // Every fourth value ends in half a unit of the third decimal: 2.7183 becomes 2.718 and then
    // 2.7185, where three decimals are decided by the exact binary value.
    if (i % 4 == 0) v = std::round(v * 1000) / 1000 + 0.0005;  // near the ties
    values.push_back(v);
  }
  for (double v : values) {
    // 0 to 20, the range of decimals that number() accepts.
    int decimals = static_cast<int>(random() % 21);
    // Room for the longest case: the largest double has 309 digits before the point, and sign,
    // point, 20 decimals and the final NUL bring it to 332.
    char printed[400];
    std::snprintf(printed, sizeof printed, "%.*f", decimals, v);
    // But for the sign of a zero, which the writer leaves out.
    std::string_view want = printed;
    // True when only zeros and the point follow the minus: "-0.00" loses its sign, "-0.10" keeps
    // it.
    if (want[0] == '-' && want.find_first_not_of("0.", 1) == std::string_view::npos) {
      want.remove_prefix(1);
    }
    std::string out;
    SentenceWriter w(out, '$', "GPXXX", kNoLineEnd);
    w.number(v, decimals);
    ASSERT_TRUE(w.finish().has_value());
    // The same cut of 7 and 10 characters as above. ASSERT stops at the first difference instead
    // of reporting thousands.
    ASSERT_EQ(out.substr(7, out.size() - 10), want) << decimals << " decimals of " << v;
  }
}

}  // namespace
