// The parser's options for library users: a sentence without a checksum, and a type no table
// knows. Each is off by default and in navtap's configuration, where the same lines are refused
// with the kind and message they always had.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "navtap/nmea/parser.h"
#include "support/checksum.h"

namespace {

using navtap::ErrorKind;
using navtap::nmea::Parser;
using navtap::nmea::ParserOptions;

const ParserOptions kBoth{.checksumOptional = true, .keepUnknownTypes = true};

struct RefusedCase {
  std::string line;
  ErrorKind kind;
  std::string message;
};

// Each line as every parser without the option refuses it.
const RefusedCase kWithoutOptions[] = {
    {"$GPGLL,4916.45,N,12311.12,W,225444,A", ErrorKind::kNoChecksumSeparator,
     "nmea: sentence does not contain checksum separator"},
    {test::sealed("$PUBX,00,081350.00,4717.113210,N"), ErrorKind::kUnsupportedType,
     "nmea: sentence prefix 'PUBX' not supported"},
    {test::sealed("$GPGST,172814.0,0.006,0.023,0.020,273.6"), ErrorKind::kUnsupportedType,
     "nmea: sentence prefix 'GPGST' not supported"},
};

TEST(ParserOptions, OffTheyRefuseAsBefore) {
  for (const Parser& parser : {Parser(), navtap::nmea::navtapParser()}) {
    for (const RefusedCase& c : kWithoutOptions) {
      SCOPED_TRACE(c.line);
      auto sentence = parser.parse(c.line);
      ASSERT_FALSE(sentence.has_value());
      EXPECT_EQ(sentence.error().kind, c.kind);
      EXPECT_EQ(sentence.error().message, c.message);
    }
  }
}

TEST(ParserOptions, WithoutChecksumAcceptedAndFlagged) {
  const Parser parser({}, {.checksumOptional = true});
  auto sentence = parser.parse("$GPGLL,4916.45,N,12311.12,W,225444,A\r\n");
  ASSERT_TRUE(sentence.has_value()) << sentence.error().message;
  EXPECT_FALSE(sentence->hasChecksum);
  EXPECT_EQ(sentence->raw, "$GPGLL,4916.45,N,12311.12,W,225444,A");
  ASSERT_EQ(sentence->fields.size(), 6u);
  EXPECT_EQ(sentence->fields[5], "A");
  const auto& gll = std::get<navtap::nmea::Gll>(sentence->value);
  EXPECT_NEAR(*gll.latitude, 49.274167, 1e-6);
  EXPECT_EQ(gll.validity, 'A');

  // A checksum, where one is given, is still checked, and the sentence says it had one.
  auto sealed = parser.parse(test::sealed("$GPGLL,4916.45,N,12311.12,W,225444,A"));
  ASSERT_TRUE(sealed.has_value());
  EXPECT_TRUE(sealed->hasChecksum);
  auto damaged = parser.parse("$GPGLL,4916.45,N,12311.12,W,225444,A*00");
  ASSERT_FALSE(damaged.has_value());
  EXPECT_EQ(damaged.error().kind, ErrorKind::kChecksumMismatch);
  // A star with nothing after it is a damaged checksum, not a missing one.
  auto cut = parser.parse("$GPGLL,4916.45,N,12311.12,W,225444,A*");
  ASSERT_FALSE(cut.has_value());
  EXPECT_EQ(cut.error().kind, ErrorKind::kNoChecksumSeparator);
  // The fields are still checked.
  auto field = parser.parse("$GPGLL,4916.45,Q,12311.12,W,225444,A");
  ASSERT_FALSE(field.has_value());
  EXPECT_EQ(field.error().kind, ErrorKind::kField);
  // A tag block's own checksum stays required.
  const std::string taggedLine = "\\s:r003669945*" + test::checksumDigits("s:r003669945") +
                                 "\\$GPGLL,4916.45,N,12311.12,W,225444,A";
  auto tagged = parser.parse(taggedLine);
  ASSERT_TRUE(tagged.has_value()) << tagged.error().message;
  EXPECT_EQ(tagged->tagBlock.source, "r003669945");
  EXPECT_FALSE(tagged->hasChecksum);
}

struct KeptCase {
  std::string line;
  std::string_view address, talker, type;
  std::vector<std::string_view> fields;
};

TEST(ParserOptions, UnknownTypesKeptWithTheirFields) {
  const KeptCase kCases[] = {
      {test::sealed("$PUBX,00,081350.00,4717.113210,N"),
       "PUBX",
       "P",
       "UBX",
       {"00", "081350.00", "4717.113210", "N"}},
      {test::sealed("$GPGST,172814.0,0.006,,0.020"),
       "GPGST",
       "GP",
       "GST",
       {"172814.0", "0.006", "", "0.020"}},
      {test::sealed("!AIXYZ,1"), "AIXYZ", "AI", "XYZ", {"1"}},
      {"$GNFOO,a,b", "GNFOO", "GN", "FOO", {"a", "b"}},  // without a checksum: both options
  };
  const Parser parser({navtap::nmea::mtk001()}, kBoth);
  for (const KeptCase& c : kCases) {
    SCOPED_TRACE(c.line);
    auto sentence = parser.parse(c.line);
    ASSERT_TRUE(sentence.has_value()) << sentence.error().message;
    const auto* unknown = std::get_if<navtap::nmea::Unknown>(&sentence->value);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->address, c.address);
    EXPECT_EQ(unknown->talker, c.talker);
    EXPECT_EQ(unknown->type, c.type);
    EXPECT_EQ(sentence->typeIndex, navtap::nmea::kUntypedIndex);
    EXPECT_EQ(std::vector<std::string_view>(sentence->fields.begin(), sentence->fields.end()),
              c.fields);
  }
  // Known types, built in and added, decode as always.
  auto gga =
      parser.parse(test::sealed("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,,,,"));
  ASSERT_TRUE(gga.has_value()) << gga.error().message;
  EXPECT_TRUE(std::holds_alternative<navtap::nmea::Gga>(gga->value));
  auto mtk = parser.parse("$PMTK001,604,3*32");
  ASSERT_TRUE(mtk.has_value());
  EXPECT_TRUE(std::holds_alternative<navtap::nmea::Mtk001>(mtk->value));
  // What fails before the type is looked up still fails.
  auto damaged = parser.parse("$PUBX,00*00");
  ASSERT_FALSE(damaged.has_value());
  EXPECT_EQ(damaged.error().kind, ErrorKind::kChecksumMismatch);
}

}  // namespace
