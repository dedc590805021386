// The field conversions, each over edge tables and generated texts: the first step of each (the
// plain form that nearly every field holds) must give, for every text it takes, exactly what the
// conversion's full reading gives for it, which is the conversion's reference; and every built-in
// decoder of the usual sentences must give the same record or the same error as a reference
// decode written out field by field, on the corpus and on mutated lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "nmea/fields/coordinate.h"
#include "nmea/fields/integer.h"
#include "nmea/fields/letter_set.h"
#include "nmea/fields/number.h"
#include "nmea/fields/time_date.h"
#include "support/corpus.h"
#include "support/reference_conversions.h"
#include "support/reference_decodes.h"
#include "support/same_double.h"

namespace {

namespace nmea = navtap::nmea;
namespace detail = navtap::nmea::detail;
using test::sameDouble;

// The plain forms, as the conversions' first steps take them.
namespace plain {
bool decimal(std::string_view text, double& value) { return detail::plainDecimal(text, value); }
// The first step of the integer conversion: any text that does not need std::from_chars.
bool integer(std::string_view text, std::int64_t& value) {
  std::string_view digits = text;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  return digits.size() <= 18 && nmea::toInteger(text, value);
}
bool time(std::string_view text, nmea::Time& value) { return nmea::toTime(text, value); }
bool date(std::string_view text, nmea::Date& value) {
  return text.size() == 6 && detail::sixDigits(detail::sixBytes(text.data())) &&
         nmea::toDate(text, value);
}
bool coordinate(std::string_view number, std::string_view hemisphere,
                std::optional<double>& value) {
  if (number.empty() && hemisphere.empty()) return true;
  double v;
  if (!detail::plainCoordinate(number, hemisphere, v)) return false;
  value = v;
  return true;
}
}  // namespace plain

// The conversions' full readings, which take the plain forms too: the references.
namespace full {
std::optional<double> number(std::string_view text) {
  double value;
  if (!detail::otherNumberForms(text, value)) return std::nullopt;
  return value;
}
std::optional<std::int64_t> integer(std::string_view text) {
  std::int64_t value;
  if (!detail::longInteger(text, value)) return std::nullopt;
  return value;
}
std::optional<nmea::Time> time(std::string_view text) { return test::referenceTime(text); }
std::optional<nmea::Date> date(std::string_view text) {
  nmea::Date value;
  if (text.size() != 6 || !detail::signedDate(text, value)) return std::nullopt;
  return value;
}
navtap::Result<double> coordinate(std::string_view number, std::string_view hemisphere) {
  double value;
  navtap::FieldReason why = navtap::FieldReason::kNone;
  if (!detail::otherCoordinateForms(number, hemisphere, value, why)) {
    return nmea::coordinateRefusal(number, hemisphere, why);
  }
  return value;
}
}  // namespace full

// Every text of up to maxLength characters over alphabet, the empty one included.
std::vector<std::string> allTexts(std::string_view alphabet, std::size_t maxLength) {
  std::vector<std::string> texts = {""};
  std::size_t from = 0;
  for (std::size_t length = 1; length <= maxLength; ++length) {
    const std::size_t to = texts.size();
    for (std::size_t i = from; i < to; ++i) {
      for (char c : alphabet) texts.push_back(texts[i] + c);
    }
    from = to;
  }
  return texts;
}

// A random text of 0 to maxLength characters over alphabet.
std::string randomText(std::mt19937& random, std::string_view alphabet, std::size_t maxLength) {
  std::uniform_int_distribution<std::size_t> length(0, maxLength), pick(0, alphabet.size() - 1);
  std::string text;
  for (std::size_t i = length(random); i > 0; --i) text += alphabet[pick(random)];
  return text;
}

// --- decimals ---

// The nearest double by from_chars, which the plain decimal claims to give, for a text of
// digits with at most one point and an optional sign.
double fromChars(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return negative ? -value : value;
}

void checkDecimal(const std::string& text) {
  SCOPED_TRACE(text);
  double value;
  if (!plain::decimal(text, value)) return;
  auto checked = full::number(text);
  ASSERT_TRUE(checked.has_value());
  EXPECT_TRUE(sameDouble(value, *checked));
  EXPECT_TRUE(sameDouble(value, fromChars(text)));
}

TEST(PlainDecimal, Cases) {
  struct Case {
    std::string_view text;
    bool plain;
    double want;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"-0", true, -0.0},
      {"-0.0", true, -0.0},
      {"+1.5", true, 1.5},
      {".5", true, 0.5},
      {"5.", true, 5},
      {"0.79", true, 0.79},
      {"4807.03812", true, 4807.03812},
      {"999999999999999", true, 999999999999999.0},  // 15 digits
      {"0.00000000000001", true, 1e-14},
      {"1.23456789012345", true, 1.23456789012345},
      {"9999999999999999", false, 0},  // 16 digits: from_chars rounds it
      {"1.234567890123456", false, 0},
      {"", false, 0},
      {".", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"-.", false, 0},
      {"1..2", false, 0},
      {"1.2.3", false, 0},
      {"1e3", false, 0},
      {"1_000", false, 0},
      {"0x1p3", false, 0},
      {"nan", false, 0},
      {"inf", false, 0},
      {" 1", false, 0},
      {"1 ", false, 0},
      {"--1", false, 0},
      {"1-", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = 0;
    ASSERT_EQ(plain::decimal(c.text, value), c.plain);
    if (c.plain) {
      EXPECT_TRUE(sameDouble(value, c.want));
    }
    checkDecimal(std::string(c.text));
  }
}

TEST(PlainDecimal, SameAsTheCheckedReadOnGeneratedTexts) {
  for (const std::string& text : allTexts("019.-+e ", 5)) checkDecimal(text);
  std::mt19937 random(11);
  std::uniform_int_distribution<int> digitCount(1, 17);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    for (int k = digitCount(random); k > 0; --k) text += static_cast<char>('0' + digit(random));
    std::uniform_int_distribution<std::size_t> at(0, text.size());
    if (i % 4 != 0) text.insert(at(random), ".");
    if (i % 3 == 0) text.insert(0, "-");
    checkDecimal(text);
    // Every such text of at most 15 digits is plain: the fast path takes the usual fields.
    const auto digits = std::count_if(text.begin(), text.end(), [](char c) { return c != '.'; });
    double value;
    if (text[0] != '-' && digits <= 15) {
      EXPECT_TRUE(plain::decimal(text, value)) << text;
    }
  }
}

// --- integers ---

// The integer conversion's first step against its full reading, and the whole conversion too:
// its one to three digits take their own branches.
void checkInteger(const std::string& text) {
  SCOPED_TRACE(text);
  std::int64_t value;
  const bool taken = plain::integer(text, value);
  auto checked = full::integer(text);
  if (taken) {
    ASSERT_TRUE(checked.has_value());
    EXPECT_EQ(value, *checked);
  }
  // The whole conversion: the same as its full reading for every text.
  std::int64_t whole;
  const bool converted = nmea::toInteger(text, whole);
  ASSERT_EQ(converted, checked.has_value());
  if (converted) {
    EXPECT_EQ(whole, *checked);
  }
}

// Every text of up to four characters over digits, signs and a few others: where the plain read
// takes one it reads as the full parse, and it takes every one the full parse takes.
TEST(PlainInteger, ShortTextsAsTheFullParse) {
  for (const std::string& text : allTexts("0123459+- x/:", 4)) {
    checkInteger(text);
    std::int64_t value;
    EXPECT_EQ(plain::integer(text, value), full::integer(text).has_value()) << text;
  }
}

TEST(PlainInteger, LongTextsAsTheFullParse) {
  const char* texts[] = {"999999999999999999",  "-999999999999999999",  "+000000000000000001",
                         "9223372036854775807", "-9223372036854775808", "00000000000000000000"};
  for (const char* text : texts) checkInteger(text);
  std::int64_t value;
  EXPECT_TRUE(plain::integer("999999999999999999", value));    // 18 digits
  EXPECT_FALSE(plain::integer("1000000000000000000", value));  // 19: left to the full parse
  std::mt19937 random(5);
  for (int i = 0; i < 100000; ++i) checkInteger(randomText(random, "0123456789-", 20));
}

// --- times and dates ---

void checkTime(const std::string& text) {
  SCOPED_TRACE(text);
  nmea::Time value;
  if (!plain::time(text, value)) return;
  auto checked = full::time(text);
  ASSERT_TRUE(checked.has_value());
  EXPECT_EQ(value, *checked);
}

TEST(PlainTime, Cases) {
  struct Case {
    std::string_view text;
    bool plain;
    nmea::Time want;
  };
  const Case cases[] = {
      {"123519", true, {12, 35, 19, 0}},
      {"123519.2", true, {12, 35, 19, 200}},
      {"123519.25", true, {12, 35, 19, 250}},
      {"123519.250", true, {12, 35, 19, 250}},
      {"123519.0005", true, {12, 35, 19, 1}},
      {"123519.0004999", true, {12, 35, 19, 0}},
      {"123559.9995", true, {12, 35, 59, 1000}},
      {"996061", true, {99, 60, 61, 0}},
      {"000000.00", true, {0, 0, 0, 0}},
      {"123519.", true, {12, 35, 19, 0}},  // a point with no fraction
      {"12351", false, {}},
      {"1235190", false, {}},
      {"12351a", false, {}},
      {"12:519", false, {}},
      {"123519.2.", false, {}},
      {"123519.000a", false, {}},
      {"123519.0000a", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    nmea::Time value;
    ASSERT_EQ(plain::time(c.text, value), c.plain);
    if (c.plain) {
      EXPECT_EQ(value, c.want);
    }
    checkTime(std::string(c.text));
  }
}

// Calls check on base with every byte value in each of its first six positions, and every pair
// of byte values in two neighbouring ones among them (where a carry between digits would show),
// as check(text, at, a, b): the position and the two byte values, for a failure's message.
template <class Check>
void forEachByteInSixDigits(const std::string& base, Check check) {
  for (std::size_t at = 0; at < 6; ++at) {
    for (int a = 0; a < 256; ++a) {
      for (int b = 0; b < 256; ++b) {
        std::string text = base;
        text[at] = static_cast<char>(a);
        if (at + 1 < 6) text[at + 1] = static_cast<char>(b);
        check(text, at, a, b);
        if (testing::Test::HasFatalFailure()) return;
        if (at + 1 == 6) break;
      }
    }
  }
}

// The six digits are checked all at once: every byte value in every position, and every pair
// of byte values in neighbouring positions (where a carry would show), must be told from a
// digit exactly as the full reading tells it.
TEST(PlainTime, EveryByteInTheSixDigits) {
  forEachByteInSixDigits("123519.25", [](const std::string& text, std::size_t at, int a, int b) {
    nmea::Time value;
    const bool taken = plain::time(text, value);
    auto checked = full::time(text);
    ASSERT_EQ(taken, checked.has_value()) << at << " " << a << " " << b;
    if (taken) {
      ASSERT_EQ(value, *checked);
    }
  });
}

TEST(PlainTime, SameAsTheCheckedReadOnGeneratedTexts) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    for (int k = 0; k < 6; ++k) text += static_cast<char>('0' + digit(random));
    text += randomText(random, i % 2 == 0 ? "0123456789." : "05.9x", 8);
    checkTime(text);
  }
}

TEST(PlainDate, EveryByteInTheSixDigits) {
  forEachByteInSixDigits("150324", [](const std::string& text, std::size_t at, int a, int b) {
    nmea::Date value;
    if (plain::date(text, value)) {
      auto checked = full::date(text);
      ASSERT_TRUE(checked.has_value()) << at << " " << a << " " << b;
      ASSERT_EQ(value, *checked);
    }
  });
  nmea::Date value;
  EXPECT_TRUE(plain::date("150324", value));
  EXPECT_EQ(value, (nmea::Date{15, 3, 24}));
  EXPECT_FALSE(plain::date("15032", value));
  EXPECT_FALSE(plain::date("1503240", value));
  EXPECT_FALSE(plain::date("+10324", value));  // the full reading's two-character integers
}

// --- coordinates ---

void checkCoordinate(const std::string& number, const std::string& hemisphere) {
  SCOPED_TRACE(number + " " + hemisphere);
  std::optional<double> value;
  if (!plain::coordinate(number, hemisphere, value)) return;
  if (number.empty() && hemisphere.empty()) {
    EXPECT_FALSE(value.has_value());
    return;
  }
  auto checked = full::coordinate(number, hemisphere);
  ASSERT_TRUE(checked.has_value());
  ASSERT_TRUE(value.has_value());
  EXPECT_TRUE(sameDouble(*value, *checked));
}

// The plain form must give exactly what the full parse gives, and leave every other text (and
// every value out of range) to it.
TEST(PlainCoordinate, SameAsTheFullParse) {
  const char* numbers[] = {"4807.038",
                           "01131.000",
                           "0",
                           "0.0",
                           "-0.0",
                           "9000.000",
                           "9000.001",
                           "18000",
                           "18000.0001",
                           "-4916.45",
                           "+4916.45",
                           "12345678.9012345",
                           "1234567890123456",
                           "4916.45 ",
                           "4916,45",
                           "1e3",
                           "-",
                           "+",
                           ".",
                           "",
                           "8959.99999999999",
                           "17959.9999999999",
                           "0000.0000",
                           "9999.99999999999"};
  const char* hemispheres[] = {"N", "S", "E", "W", "n", "NS", ""};
  for (const char* number : numbers) {
    for (const char* hemisphere : hemispheres) checkCoordinate(number, hemisphere);
  }
  std::optional<double> value;
  EXPECT_TRUE(plain::coordinate("", "", value));  // no position, and no error
  EXPECT_FALSE(value.has_value());
  EXPECT_FALSE(plain::coordinate("4807.038", "", value));
  EXPECT_FALSE(plain::coordinate("", "N", value));
  EXPECT_FALSE(
      plain::coordinate("9000.001", "N", value));  // out of range: the full reading's error
  EXPECT_TRUE(plain::coordinate("0.0", "S", value));
  EXPECT_TRUE(sameDouble(*value, 0.0));  // +0 in the south, as the full parse gives

  std::mt19937 random(3);
  std::uniform_int_distribution<int> digit(0, 9), length(1, 15), letter(0, 3);
  for (int n = 0; n < 200000; ++n) {
    std::string number;
    const int digits = n % 2 == 0 ? length(random) : 4 + letter(random) % 2 + length(random) % 8;
    for (int i = digits; i > 0; --i) number += static_cast<char>('0' + digit(random));
    std::uniform_int_distribution<std::size_t> at(0, number.size());
    number.insert(n % 2 == 0 ? at(random) : number.size() - std::min<std::size_t>(number.size(), 3),
                  ".");
    std::string hemisphere(1, "NSEW"[letter(random)]);
    checkCoordinate(number, hemisphere);
    auto checked = full::coordinate(number, hemisphere);
    std::optional<double> plainValue;
    EXPECT_EQ(plain::coordinate(number, hemisphere, plainValue), checked.has_value())
        << number << " " << hemisphere;
  }
}

// The truncation that stands for std::floor: every quotient of a plain decimal over 100 is from
// 0 to 10^13, where the two agree; near every whole number, and at the top of the range.
TEST(PlainCoordinate, TruncationIsFloorOverTheQuotients) {
  for (double whole = 0; whole < 200; ++whole) {
    for (double q : {whole, std::nextafter(whole, 0.0), std::nextafter(whole, 1e300)}) {
      EXPECT_EQ(static_cast<double>(static_cast<std::int64_t>(q)), std::floor(q)) << q;
    }
  }
  const double top = 1e13;
  for (double q : {top, std::nextafter(top, 0.0), 999999999999999.0 / 100}) {
    EXPECT_EQ(static_cast<double>(static_cast<std::int64_t>(q)), std::floor(q)) << q;
  }
}

// --- letters ---

TEST(PlainLetters, EveryByteAgainstTheSet) {
  for (std::string_view letters :
       {"AV", "0123456", "NADPRFEMS", "SCUV",
        "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVW`abcdefghijklmnopqrstuvw"}) {
    const nmea::LetterSet set = nmea::LetterSet::of(letters);
    for (int c = 0; c < 256; ++c) {
      const char ch = static_cast<char>(c);
      EXPECT_EQ(set.has(ch), letters.find(ch) != std::string_view::npos) << letters << " " << c;
    }
  }
}

// --- whole decodes ---

using test::reference_decodes::decoderOf;
using test::reference_decodes::difference;
using test::reference_decodes::fieldsOf;

// A few lines of each type, as receivers send them, to mutate when the corpus is absent too.
const char* const kSeedLines[] = {
    "$GNGGA,080000.00,4807.03812,N,01131.00045,E,1,09,0.79,519.4,M,47.6,M,,*79",
    "$GNGGA,080000.00,,,,,0,00,99.99,,,,,,*4A",
    "$GPGGA,123519,4807.038,S,01131.000,W,1,08,0.9,-545.4,M,-46.9,M,2.0,0031*4F",
    "$GNGSA,A,3,02,05,07,08,13,15,18,20,24,,,,1.45,0.79,1.21,1*0C",
    "$GPGSA,M,2,,,,,,,,,,,,,,,*00",
    "$GPGSV,3,1,11,02,45,123,42,05,12,045,35,07,67,289,47,08,23,156,,1*62",
    "$GPGSV,3,3,11,30,10,200,30,31,05,100,*00",
    "$GNRMC,080000.00,A,4807.03812,N,01131.00045,E,12.345,84.43,150324,,,A,V*1D",
    "$GNRMC,080000.00,V,,,,,,,150324,,,N,V*05",
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
    "$GNVTG,84.43,T,,M,12.345,N,22.863,K,A*22",
    "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48",
    "$GNGLL,4807.03812,N,01131.00045,E,080000.00,A,A*7C",
    "$GPGLL,4916.45,N,12311.12,W,225444,A*31",
    "$GNZDA,080000.00,15,03,2024,00,00*70",
    "$GPZDA,201530.00,04,07,2002,-05,00*60",
    "$GNGNS,112257.00,3844.24011,N,00908.43828,W,AN,03,10.5,,,,*57",
};

// The lines' sentences, parsed without their checksum check: the decoders are what is compared.
std::vector<std::string> linesToTry() {
  std::vector<std::string> lines(std::begin(kSeedLines), std::end(kSeedLines));
  const std::filesystem::path dir = test::corpusDir();
  if (std::filesystem::is_directory(dir)) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() != ".nmea") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 7 && decoderOf(std::string_view(line).substr(3, 3))) {
          lines.push_back(line);
        }
      }
    }
  }
  return lines;
}

// The type and data fields of a line: "$GPGGA,..." up to the '*' or the end.
struct Cut {
  std::string type;
  std::vector<std::string> fields;
};
Cut cut(std::string_view line) {
  line = line.substr(0, line.find('*'));
  const std::size_t comma = std::min(line.find(','), line.size());
  const std::string_view address = line.substr(0, comma);  // $GPGGA
  Cut c;
  c.type = address.substr(std::min<std::size_t>(3, address.size()));
  if (comma < line.size()) {
    for (std::string_view f : fieldsOf(line.substr(comma + 1))) c.fields.emplace_back(f);
  }
  return c;
}

void compareCut(const Cut& c) {
  const auto* d = decoderOf(c.type);
  if (d == nullptr) return;
  std::vector<std::string_view> views(c.fields.begin(), c.fields.end());
  EXPECT_EQ(difference(*d, views), "");
}

TEST(BuiltInDecodes, SameAsTheReferenceDecodesOnLinesAndMutations) {
  const std::vector<std::string> lines = linesToTry();
  std::mt19937 random(17);
  const std::string_view alphabet = "0123456789.,-+ NSEWAVMx*_e";
  std::size_t compared = 0;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const Cut original = cut(line);
    compareCut(original);
    ++compared;
    if (original.fields.empty()) continue;
    std::uniform_int_distribution<std::size_t> fieldAt(0, original.fields.size() - 1);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int m = 0; m < 8; ++m) {
      Cut c = original;
      std::string& f = c.fields[fieldAt(random)];
      std::uniform_int_distribution<std::size_t> charAt(0, f.size());
      switch (m % 4) {
        case 0:  // one character replaced or added
          if (f.empty()) {
            f += alphabet[pick(random)];
          } else {
            f[charAt(random) % f.size()] = alphabet[pick(random)];
          }
          break;
        case 1:  // one character inserted
          f.insert(charAt(random), 1, alphabet[pick(random)]);
          break;
        case 2:  // the field emptied
          f.clear();
          break;
        default:  // the sentence cut short
          c.fields.resize(fieldAt(random));
          break;
      }
      std::string shown;
      for (const std::string& field : c.fields) shown += "," + field;
      SCOPED_TRACE(shown);
      compareCut(c);
      ++compared;
    }
  }
  EXPECT_GE(compared, std::size(kSeedLines) * 9);
}

}  // namespace
