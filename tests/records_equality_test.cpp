// Records compare with ==: the same line parsed from two buffers decodes to equal values (texts
// compare as text, not by where they lie), and a changed field makes them unequal.
#include <gtest/gtest.h>

#include <cctype>
#include <concepts>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "navtap/nmea/parser.h"
#include "navtap/nmea/sentence.h"
#include "support/checksum.h"
#include "support/type_samples.h"

namespace {

namespace nmea = navtap::nmea;

// Every alternative of Decoded: a record that loses its == fails to build here.
template <std::size_t... I>
constexpr bool everyAlternativeComparable(std::index_sequence<I...>) {
  return (std::equality_comparable<std::variant_alternative_t<I, nmea::Decoded>> && ...);
}
static_assert(
    everyAlternativeComparable(std::make_index_sequence<std::variant_size_v<nmea::Decoded>>()));
static_assert(std::equality_comparable<nmea::Decoded>);
static_assert(std::equality_comparable<nmea::TagBlock>);

// One sentence of each built-in type and of MTK001, and other NMEA 2000 data.
std::vector<std::string_view> samples() {
  std::vector<std::string_view> all = test::everyTypeSample();
  all.insert(all.end(), {"$PMTK001,604,3", "$PCDIN,01F119,00000000,0F,2AAF00D1067414FF",
                         "$MXPGN,01F801,2801,C1308AC40C5DE343"});
  return all;
}

class RecordsEquality : public testing::Test {
 protected:
  const nmea::Parser parser_{{nmea::mtk001()}};
};

TEST_F(RecordsEquality, TheSameLineFromTwoBuffersDecodesEqual) {
  std::set<std::size_t> covered;
  for (std::string_view body : samples()) {
    SCOPED_TRACE(body);
    const std::string first = test::sealed(body);
    const std::string second = "  " + first + "\r\n";  // other bytes, other places
    auto a = parser_.parse(first);
    auto b = parser_.parse(second);
    ASSERT_TRUE(a.has_value()) << a.error().message;
    ASSERT_TRUE(b.has_value()) << b.error().message;
    EXPECT_TRUE(a->value == b->value);
    EXPECT_FALSE(a->value != b->value);
    covered.insert(a->value.index());
  }
  // A type no table knows, where the parser keeps one: its record is its address.
  const nmea::Parser keeping({}, {.keepUnknownTypes = true});
  const std::string ubx = test::sealed("$PUBX,00,081350.00"), ubxAgain = " " + ubx;
  const std::string gst = test::sealed("$GPGST,172814.0,0.006");
  auto a = keeping.parse(ubx), b = keeping.parse(ubxAgain), c = keeping.parse(gst);
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(a->value == b->value);
  EXPECT_FALSE(a->value == c->value);
  covered.insert(a->value.index());
  for (std::size_t i = 1; i < std::variant_size_v<nmea::Decoded>; ++i) {
    EXPECT_TRUE(covered.contains(i)) << "no sample decodes to alternative " << i;
  }
}

// A digit one higher (9 becomes 0), at each place in the data fields where the line still parses
// to the same type: every digit a record keeps changes the record.
TEST_F(RecordsEquality, AChangedFieldMakesTheRecordsUnequal) {
  for (std::string_view body : samples()) {
    SCOPED_TRACE(body);
    const std::string line = test::sealed(body);
    auto original = parser_.parse(line);
    ASSERT_TRUE(original.has_value());
    std::string changed(body);
    const std::size_t dataStart = changed.find(',');
    int digits = 0;
    int tried = 0;
    for (std::size_t at = dataStart; at < changed.size(); ++at) {
      char& c = changed[at];
      if (!std::isdigit(static_cast<unsigned char>(c))) continue;
      ++digits;
      const char was = c;
      c = was == '9' ? '0' : static_cast<char>(was + 1);
      const std::string other = test::sealed(changed);
      auto parsed = parser_.parse(other);
      if (parsed.has_value() && parsed->value.index() == original->value.index()) {
        ++tried;
        EXPECT_NE(parsed->value, original->value) << other;
      }
      c = was;
    }
    if (digits > 0) {  // a query has none: its texts are in the next test
      EXPECT_GT(tried, 0);
    }
  }
}

TEST_F(RecordsEquality, TextsCompareAsTextAndPartsByEveryMember) {
  struct Row {
    const char* what;
    const char* a;
    const char* b;
    bool equal;
  };
  const Row rows[] = {
      {"a waypoint's name", "$GPRTE,1,1,c,0,PBRCPK,PBRTO", "$GPRTE,1,1,c,0,PBRCPK,PBRTX", false},
      {"a waypoint more", "$GPRTE,1,1,c,0,PBRCPK", "$GPRTE,1,1,c,0,PBRCPK,PBRTO", false},
      {"a query's sentence", "$CCGPQ,GGA", "$CCGPQ,GGB", false},
      {"a text's case", "$GPTXT,01,01,02,u-blox", "$GPTXT,01,01,02,U-blox", false},
      {"a measurement's name", "$HCXDR,A,171,D,PITCH", "$HCXDR,A,171,D,PITCX", false},
      {"an alert entry's code", "$SDALC,01,01,00,1,,3015,1,2", "$SDALC,01,01,00,1,XYZ,3015,1,2",
       false},
      {"a satellite's elevation", "$GPGSV,1,1,01,03,03,111,00", "$GPGSV,1,1,01,03,04,111,00",
       false},
      {"an empty field and a zero", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,,M,,M,,",
       "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,0,M,,M,,", false},
      {"0.9 and 0.90", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,,M,,M,,",
       "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.90,,M,,M,,", true},
      {"a talker, which no record holds", "$GPHDT,274.07,T", "$HEHDT,274.07,T", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string lineA = test::sealed(row.a);
    const std::string lineB = test::sealed(row.b);
    auto a = parser_.parse(lineA);
    auto b = parser_.parse(lineB);
    ASSERT_TRUE(a.has_value()) << a.error().message;
    ASSERT_TRUE(b.has_value()) << b.error().message;
    EXPECT_EQ(a->value == b->value, row.equal);
  }
}

TEST_F(RecordsEquality, TagBlocksCompareByEveryValue) {
  const auto tagged = [](std::string items) {
    return "\\" + items + "*" + test::checksumDigits(items) + "\\" + test::sealed("$GPHDT,1,T");
  };
  struct Row {
    std::string a, b;
    bool equal;
  };
  const Row rows[] = {
      {tagged("s:r003,c:1"), "  " + tagged("s:r003,c:1"), true},
      {tagged("s:r003,c:1"), tagged("c:1,s:r003"), true},  // the order of the items is no value
      {tagged("s:r003,c:1"), tagged("s:r004,c:1"), false},
      {tagged("s:r003,c:1"), tagged("s:r003,c:2"), false},
      {tagged("s:r003"), tagged("s:r003,c:0"), false},  // no time, and time 0
      {tagged("t:hello"), tagged("t:hellO"), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.a + " / " + row.b);
    auto a = parser_.parse(row.a);
    auto b = parser_.parse(row.b);
    ASSERT_TRUE(a.has_value()) << a.error().message;
    ASSERT_TRUE(b.has_value()) << b.error().message;
    EXPECT_EQ(a->tagBlock == b->tagBlock, row.equal);
  }
}

}  // namespace
