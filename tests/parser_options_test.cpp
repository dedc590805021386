// The parser's options for library users: a sentence without a checksum, a type no table knows,
// and a receiver's trailer after the checksum. Each is off by default and in navtap's
// configuration, where the same lines are refused with the kind and message they always had.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "navtap/nmea/owned_sentence.h"
#include "navtap/nmea/parser.h"
#include "support/checksum.h"
#include "support/corpus.h"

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
    {"!AIVDM,1,1,,B,:6TMCD1GOS60,0*5B,s36310,d-081,T59.01777335", ErrorKind::kChecksumMismatch,
     "nmea: sentence checksum mismatch [5B != 5B,S36310,D-081,T59.01777335]"},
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

// A line of a receiver that writes fields of its own after the checksum.
const std::string kVdm = test::sealed("!AIVDM,1,1,,B,:6TMCD1GOS60,0");
const std::string kDigits = kVdm.substr(kVdm.size() - 2);
const std::string kVdmBody = kVdm.substr(0, kVdm.size() - 3);  // up to the '*'

struct TrailerCase {
  const char* what;
  std::string line;
  bool accepted;             // with trailerAfterChecksum on; off, only kVdm itself is
  std::string_view trailer;  // when accepted
  std::string raw;           // when accepted
};

TEST(ParserOptions, TrailerAfterChecksum) {
  std::string lower = kDigits;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string wrong = kDigits == "00" ? "01" : "00";
  const TrailerCase kCases[] = {
      {"none", kVdm, true, "", kVdm},
      {"fields", kVdm + ",s36310,d-081,T59.01777335", true, "s36310,d-081,T59.01777335", kVdm},
      {"one field", kVdm + ",b003660465", true, "b003660465", kVdm},
      {"lower-case digits", kVdmBody + "*" + lower + ",s1", true, "s1", kVdmBody + "*" + lower},
      {"a comma alone", kVdm + ",", true, "", kVdm},
      {"a star in it", kVdm + ",a*12", true, "a*12", kVdm},
      {"white space after it", kVdm + ",s1,d-2 \r\n", true, "s1,d-2", kVdm},
      {"digits that do not match", kVdmBody + "*" + wrong + ",s36310", false, "", ""},
      {"one digit and a comma", kVdmBody + "*" + kDigits.substr(0, 1) + ",s1", false, "", ""},
      {"a comma for the digits", kVdmBody + "*,s1", false, "", ""},
      {"a letter after the digits", kVdm + "X,s1", false, "", ""},
      {"a space before the comma", kVdm + " ,s1", false, "", ""},
      {"a third digit", kVdm + "0", false, "", ""},
      {"escaped line end", kVdm + "\\x0d\\x0a", false, "", ""},
      {"a dollar sentence", test::sealed("$GPGLL,4916.45,N,12311.12,W,225444,A") + ",x", true, "x",
       test::sealed("$GPGLL,4916.45,N,12311.12,W,225444,A")},
  };
  const Parser plain;
  const Parser trailing({}, {.trailerAfterChecksum = true});
  for (const TrailerCase& c : kCases) {
    SCOPED_TRACE(c.what);
    auto without = plain.parse(c.line);
    auto with = trailing.parse(c.line);
    if (c.line == kVdm) {
      ASSERT_TRUE(without.has_value());
    } else {
      // Off, every line with something after its digits is refused as it always was.
      ASSERT_FALSE(without.has_value());
    }
    ASSERT_EQ(with.has_value(), c.accepted) << (with ? "accepted" : with.error().message);
    if (!c.accepted) {
      EXPECT_EQ(with.error().kind, without.error().kind) << with.error().message;
      continue;
    }
    EXPECT_EQ(with->trailer, c.trailer);
    EXPECT_EQ(with->raw, c.raw);
    EXPECT_TRUE(with->hasChecksum);
    // The trailer is a view into the line, after the sentence.
    if (!c.trailer.empty()) {
      EXPECT_EQ(c.line.find(c.trailer), c.raw.size() + 1);
      EXPECT_EQ(with->trailer.data(), c.line.data() + c.raw.size() + 1);
    }
    // The fields and the record are the sentence's alone.
    if (const auto* vdm = std::get_if<navtap::nmea::Vdm>(&with->value)) {
      ASSERT_EQ(with->fields.size(), 6u);
      EXPECT_EQ(with->fields[5], "0");
      EXPECT_EQ(vdm->payload, ":6TMCD1GOS60");
      EXPECT_EQ(vdm->fillBits, '0');
    } else {
      EXPECT_TRUE(std::holds_alternative<navtap::nmea::Gll>(with->value));
      EXPECT_EQ(with->fields.size(), 6u);
    }
  }
}

TEST(ParserOptions, TrailerWithTheOtherOptions) {
  const Parser parser(
      {}, {.checksumOptional = true, .keepUnknownTypes = true, .trailerAfterChecksum = true});
  // A checksum mismatch names the two digits only, the trailer left out.
  auto damaged = parser.parse(kVdmBody + "*00,s36310");
  ASSERT_FALSE(damaged.has_value());
  EXPECT_EQ(damaged.error().kind, ErrorKind::kChecksumMismatch);
  if (kDigits != "00") {
    EXPECT_EQ(damaged.error().message, "nmea: sentence checksum mismatch [" + kDigits + " != 00]");
  }
  // Without a checksum there is no trailer: the commas are data fields.
  auto unsealed = parser.parse("!AIVDM,1,1,,B,:6TMCD1GOS60,0,s36310");
  ASSERT_TRUE(unsealed.has_value()) << unsealed.error().message;
  EXPECT_FALSE(unsealed->hasChecksum);
  EXPECT_TRUE(unsealed->trailer.empty());
  // A star with a comma but no digits is still a damaged checksum.
  auto cut = parser.parse(kVdmBody + "*,s36310");
  ASSERT_FALSE(cut.has_value());
  EXPECT_EQ(cut.error().kind, ErrorKind::kChecksumMismatch);
  // An unknown type keeps its fields, the trailer apart.
  const std::string unknownLine = test::sealed("$PUBX,00,1") + ",x";
  auto unknown = parser.parse(unknownLine);
  ASSERT_TRUE(unknown.has_value()) << unknown.error().message;
  EXPECT_EQ(unknown->fields.size(), 2u);
  EXPECT_EQ(unknown->trailer, "x");
  // A tag block before the sentence, a trailer after it.
  const std::string tag = "s:r003669945";
  const std::string taggedLine =
      "\\" + tag + "*" + test::checksumDigits(tag) + "\\" + kVdm + ",d-103,T39.4";
  auto tagged = parser.parse(taggedLine);
  ASSERT_TRUE(tagged.has_value()) << tagged.error().message;
  EXPECT_EQ(tagged->tagBlock.source, "r003669945");
  EXPECT_EQ(tagged->trailer, "d-103,T39.4");
  EXPECT_EQ(tagged->raw, kVdm);
}

TEST(ParserOptions, OwnedSentenceKeepsItsTrailer) {
  const Parser parser({}, {.trailerAfterChecksum = true});
  std::string line = kVdm + ",s36310,d-081";
  auto owned = navtap::nmea::OwnedSentence::parse(parser, line);
  ASSERT_TRUE(owned.has_value()) << owned.error().message;
  std::memset(line.data(), 'x', line.size());  // the caller's buffer reused
  auto copy = *owned;
  for (const auto* kept : {&*owned, &copy}) {
    const std::string_view in = kept->line();
    EXPECT_EQ((*kept)->trailer, "s36310,d-081");
    EXPECT_GE((*kept)->trailer.data(), in.data());
    EXPECT_EQ((*kept)->trailer.data() + (*kept)->trailer.size(), in.data() + in.size());
  }
}

// gpsd's sample: its five lines with comma fields after the checksum are accepted with the option,
// the other lines as without it; the two that end in the text "\x0d\x0a" stay refused.
TEST(ParserOptions, TrailersOfTheAisSample) {
  const auto file = test::corpusDir().parent_path() / "ais" / "sample.aivdm";
  std::ifstream in(file);
  if (!in) GTEST_SKIP() << "no " << file;
  const Parser plain;
  const Parser trailing({}, {.trailerAfterChecksum = true});
  int trailers = 0, refused = 0;
  std::string line;
  while (std::getline(in, line)) {
    SCOPED_TRACE(line);
    auto without = plain.parse(line);
    auto with = trailing.parse(line);
    if (without) {
      ASSERT_TRUE(with.has_value());
      EXPECT_EQ(with->raw, without->raw);
      EXPECT_TRUE(with->trailer.empty());
      continue;
    }
    const std::size_t star = line.find('*');
    if (star != std::string::npos && star + 3 < line.size() && line[star + 3] == ',') {
      ASSERT_TRUE(with.has_value()) << with.error().message;
      EXPECT_EQ(with->trailer, std::string_view(line).substr(star + 4));
      EXPECT_EQ(with->raw, std::string_view(line).substr(0, star + 3));
      EXPECT_TRUE(std::holds_alternative<navtap::nmea::Vdm>(with->value));
      ++trailers;
    } else {
      ASSERT_FALSE(with.has_value());
      EXPECT_EQ(with.error().kind, without.error().kind);
      ++refused;
    }
  }
  EXPECT_EQ(trailers, 5);
  EXPECT_EQ(refused, 2);
}

}  // namespace
