// The kind and details beside every message of the parser: one row per message form, each with
// the exact text navtap prints and what a program reads instead of that text.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "navtap/nmea.h"
#include "support/checksum.h"

namespace {

using navtap::ErrorDetails;
using navtap::ErrorKind;
using navtap::FieldReason;
using test::sealed;

// One const parser serves the whole table. It is built during static initialisation, and so are
// the table rows that call sealed. Neither call may rely on a namespace-scope object of another
// source file, because the order of initialisation between files is not fixed.
const navtap::nmea::Parser kNavtap = navtap::nmea::navtapParser();

// A whole sentence with its checksum, placed behind the tag blocks under test so that the block is
// what gets refused. In the row with a space before it the block is good, and the refusal shows
// that the start character must follow the closing backslash at once.
const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
// Left without a checksum because its one use appends fields first and seals the result. It fills
// fields 1 to 11, so in kRmc + ",A,X" the A is field 12 and the X is field 13, the navigation
// status.
const std::string kRmc = "$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";

// The rows fill the members by position, so a new member belongs at the end and needs a default,
// or the existing rows would shift.
struct KindCase {
  std::string line;
  std::string message;
  ErrorKind kind;
  // A row that leaves this out still makes a claim: the test compares the details either way, so
  // the parser must have left them at their defaults.
  ErrorDetails details = {};
};

// Field errors: prefix, field number, description, reason and text.
ErrorDetails field(std::string prefix, std::size_t n, std::string description, FieldReason reason,
                   std::string text = {}) {
  // The checksum members stay at their defaults, as they belong to checksum refusals. Designated
  // initialisers must follow the order in which ErrorDetails declares its members; C++ rejects
  // another order.
  return {.prefix = std::move(prefix),
          .field = n,
          .description = std::move(description),
          .reason = reason,
          .text = std::move(text)};
}
// For a field that is present but refused. The text is the field as it arrived, such as " 8" with
// its leading space for the number of satellites.
ErrorDetails offending(std::string prefix, std::size_t n, std::string description,
                       std::string text) {
  return field(std::move(prefix), n, std::move(description), FieldReason::kOffendingText,
               std::move(text));
}
// There is nothing to quote, so the text stays empty. The number is the one the absent field would
// have had: a GPGGA that stops after field 13 gives 14.
ErrorDetails missing(std::string prefix, std::size_t n, std::string description) {
  return field(std::move(prefix), n, std::move(description), FieldReason::kIndexOutOfRange);
}
// For hexadecimal fields that do not convert. The reason stays at its default, so only the message
// tells an empty number from one that is too long; the text holds the whole field, such as all
// nine digits of "000000000".
ErrorDetails conversion(std::string prefix, std::size_t n, std::string description,
                        std::string text) {
  return {.prefix = std::move(prefix),
          .field = n,
          .description = std::move(description),
          .text = std::move(text)};
}

const KindCase kCases[] = {
    // Recognition, in the order of its checks.
    {"", "nmea: can not parse empty input", ErrorKind::kEmptyInput},
    {" \t\r\n\u3000", "nmea: can not parse empty input", ErrorKind::kEmptyInput},
    {"\\c:1*68" + kGga, "nmea: sentence tag block is missing '\\' at the end",
     ErrorKind::kTagBlockMissingEnd},
    {sealed("$GPTXT,01,01,02,a\\b"), "nmea: sentence tag block is missing '\\' at the end",
     ErrorKind::kTagBlockMissingEnd},
    {"\\c:1\\" + kGga, "nmea: tagblock does not contain checksum separator",
     ErrorKind::kTagBlockNoChecksumSeparator},
    {"\\c:1*00\\" + kGga,
     "nmea: tagblock checksum mismatch [68 != 00]",
     ErrorKind::kTagBlockChecksumMismatch,
     {.computed = 0x68, .received = "00"}},
    {"\\c:1*6a\\" + kGga,
     "nmea: tagblock checksum mismatch [68 != 6A]",
     ErrorKind::kTagBlockChecksumMismatch,
     {.computed = 0x68, .received = "6a"}},
    {"\\c:1*\\" + kGga,
     "nmea: tagblock checksum mismatch [68 != ]",
     ErrorKind::kTagBlockChecksumMismatch,
     {.computed = 0x68, .received = ""}},
    {"\\*00\\" + kGga,
     "nmea: tagblock field is malformed (should be <key>:<value>) []",
     ErrorKind::kTagBlockMalformedItem,
     {.text = ""}},
    {"\\c:1,x*3C\\" + kGga,
     "nmea: tagblock field is malformed (should be <key>:<value>) [x]",
     ErrorKind::kTagBlockMalformedItem,
     {.text = "x"}},
    {"\\c:x*21\\" + kGga,
     "nmea: tagblock unable to parse uint64 [x]",
     ErrorKind::kTagBlockBadInteger,
     {.text = "x"}},
    {"\\n:*54\\" + kGga,
     "nmea: tagblock unable to parse uint64 []",
     ErrorKind::kTagBlockBadInteger,
     {.text = ""}},
    {"GPGGA,123519*47", "nmea: sentence does not start with a '$' or '!'",
     ErrorKind::kStartCharacter},
    {"\\c:1*68\\ " + kGga, "nmea: sentence does not start with a '$' or '!'",
     ErrorKind::kStartCharacter},
    {"\\c:1*68\\", "nmea: sentence does not start with a '$' or '!'", ErrorKind::kStartCharacter},
    {"$", "nmea: sentence prefix is empty", ErrorKind::kEmptyPrefix},
    {"$,1,2", "nmea: sentence prefix is empty", ErrorKind::kEmptyPrefix},
    {"$*00", "nmea: sentence prefix is empty", ErrorKind::kEmptyPrefix},
    {"$GPGGA,1", "nmea: sentence does not contain checksum separator",
     ErrorKind::kNoChecksumSeparator},
    {"$GPGGA,1*", "nmea: sentence does not contain checksum separator",
     ErrorKind::kNoChecksumSeparator},
    {"$PUBX,00*3",
     "nmea: sentence checksum mismatch [33 != 3]",
     ErrorKind::kChecksumMismatch,
     {.computed = 0x33, .received = "3"}},
    {"$PUBX,00*3a",
     "nmea: sentence checksum mismatch [33 != 3A]",
     ErrorKind::kChecksumMismatch,
     {.computed = 0x33, .received = "3a"}},
    {"$PUBX,00*33",
     "nmea: sentence prefix 'PUBX' not supported",
     ErrorKind::kUnsupportedType,
     {.prefix = "PUBX"}},
    {"!CCGPQ,GGA*2B",
     "nmea: sentence prefix 'CCQ' not supported",
     ErrorKind::kUnsupportedType,
     {.prefix = "CCQ"}},
    {sealed("$gpgga"),
     "nmea: sentence prefix 'gpgga' not supported",
     ErrorKind::kUnsupportedType,
     {.prefix = "gpgga"}},

    // The query sentence and MTK001.
    {sealed("$CCGPQ"), "nmea: CCQ invalid requested sentence: index out of range",
     ErrorKind::kField, missing("CCQ", 1, "requested sentence")},
    {sealed("$PMTK001,x,3"), "nmea: PMTK001 invalid command: x", ErrorKind::kField,
     offending("PMTK001", 1, "command", "x")},
    {sealed("!PMTK001,604"), "nmea: PMTK001 invalid flag: index out of range", ErrorKind::kField,
     missing("PMTK001", 2, "flag")},

    // The conversion forms of PGN and CDIN; a missing field is a field error.
    {sealed("$MXPGN,,2801,C1308AC4"),
     "nmea: MXPGN failed to parse PGN field: empty hexadecimal number", ErrorKind::kConversion,
     conversion("MXPGN", 1, "pgn", "")},
    {sealed("$MXPGN,01F801,28 1,C1308AC4"),
     "nmea: MXPGN failed to parse attributes field: invalid hexadecimal number \"28 1\"",
     ErrorKind::kConversion, conversion("MXPGN", 2, "attributes", "28 1")},
    {sealed("$MXPGN,01F801,2801,C1308AC4G"),
     "nmea: MXPGN failed to decode data: invalid hexadecimal data \"C1308AC4G\"",
     ErrorKind::kConversion, conversion("MXPGN", 3, "data", "C1308AC4G")},
    {sealed("$PCDIN,01F119,000000000,0F,2AAF"),
     "nmea: PCDIN failed to parse timestamp field: hexadecimal number \"000000000\" has more "
     "than 8 digits",
     ErrorKind::kConversion, conversion("PCDIN", 2, "timestamp", "000000000")},
    {sealed("$PCDIN,01F119,00000000,0F0,2AAF"),
     "nmea: PCDIN failed to parse source field: hexadecimal number \"0F0\" has more than 2 digits",
     ErrorKind::kConversion, conversion("PCDIN", 3, "source", "0F0")},
    {sealed("$PCDIN,01F119,00000000,0F,2AA"),
     "nmea: PCDIN failed to decode data: hexadecimal data \"2AA\" has an odd number of digits",
     ErrorKind::kConversion, conversion("PCDIN", 4, "data", "2AA")},
    {sealed("$MXPGN,01F801,2801"), "nmea: MXPGN invalid data: index out of range",
     ErrorKind::kField, missing("MXPGN", 3, "data")},

    // GGA, GLL and RMC: each kind of field and each reason.
    {"$GPGGA,123519,4807.038,N,01131.000,E,8,08,0.9,545.4,M,46.9,M,,*4E",
     "nmea: GPGGA invalid fix quality: 8", ErrorKind::kField,
     offending("GPGGA", 6, "fix quality", "8")},
    {sealed("$GPGGA,123519,4807.038,N,01131.000,E,1, 8,0.9,545.4,M,46.9,M,,"),
     "nmea: GPGGA invalid number of satellites:  8", ErrorKind::kField,
     offending("GPGGA", 7, "number of satellites", " 8")},
    {sealed("$GPGGA,123519,4807.038,N,01131.000,E,1,08,1e999,545.4,M,46.9,M,,"),
     "nmea: GPGGA invalid hdop: 1e999", ErrorKind::kField, offending("GPGGA", 8, "hdop", "1e999")},
    {sealed("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,"),
     "nmea: GPGGA invalid dgps id: index out of range", ErrorKind::kField,
     missing("GPGGA", 14, "dgps id")},
    {sealed("$GPGGA,123519,9000.0001,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
     "nmea: GPGGA invalid latitude: latitude is not in range (-90, 90)", ErrorKind::kField,
     field("GPGGA", 2, "latitude", FieldReason::kLatitudeOutOfRange)},
    {sealed("$GPGGA,123519,4807.038,N,18000.0001,E,1,08,0.9,545.4,M,46.9,M,,"),
     "nmea: GPGGA invalid longitude: longitude is not in range (-180, 180)", ErrorKind::kField,
     field("GPGGA", 4, "longitude", FieldReason::kLongitudeOutOfRange)},
    {sealed("$GNRMC,123519,A,4916.45,,01131.000,E,022.4,084.4,230394,003.1,W"),
     "nmea: GNRMC invalid latitude: cannot parse [4916.45 ], unknown format", ErrorKind::kField,
     field("GNRMC", 3, "latitude", FieldReason::kUnknownFormat, "4916.45 ")},
    {sealed("$GNRMC,123519,A,,N,01131.000,E,022.4,084.4,230394,003.1,W"),
     "nmea: GNRMC invalid latitude: cannot parse [ N], unknown format", ErrorKind::kField,
     field("GNRMC", 3, "latitude", FieldReason::kUnknownFormat, " N")},
    {sealed("$GNRMC,12:35:19,A,4916.45,X,01131.000,E,022.4,084.4,230394,003.1,W"),
     "nmea: GNRMC invalid time: 12:35:19", ErrorKind::kField,
     offending("GNRMC", 1, "time", "12:35:19")},
    {sealed("$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,3112,003.1,W"),
     "nmea: GNRMC invalid date: 3112", ErrorKind::kField, offending("GNRMC", 9, "date", "3112")},
    {sealed("$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1"),
     "nmea: GNRMC invalid direction: index out of range", ErrorKind::kField,
     missing("GNRMC", 11, "direction")},
    {sealed(kRmc + ",A,X"), "nmea: GNRMC invalid navigation status: X", ErrorKind::kField,
     offending("GNRMC", 13, "navigation status", "X")},
    {sealed("$GPGLL,4916.45,N,12311.12,W,225444"),
     "nmea: GPGLL invalid validity: index out of range", ErrorKind::kField,
     missing("GPGLL", 6, "validity")},
    {sealed("$GPGLL,4916.45,N,12311.12,W,225444,a"), "nmea: GPGLL invalid validity: a",
     ErrorKind::kField, offending("GPGLL", 6, "validity", "a")},
    // A latitude pair with hemisphere E is checked as a longitude.
    {sealed("$GPGLL,18100.00,E,12311.12,W,225444,A"),
     "nmea: GPGLL invalid latitude: longitude is not in range (-180, 180)", ErrorKind::kField,
     field("GPGLL", 1, "latitude", FieldReason::kLongitudeOutOfRange)},
    // A pair cut after its number field, or missing whole, is named by its first field.
    {sealed("$GPGLL,4916.45"), "nmea: GPGLL invalid latitude: index out of range",
     ErrorKind::kField, missing("GPGLL", 1, "latitude")},
    {sealed("$GPGLL"), "nmea: GPGLL invalid latitude: index out of range", ErrorKind::kField,
     missing("GPGLL", 1, "latitude")},
    {sealed("$GPGLL,4916.45,N,12311.12"), "nmea: GPGLL invalid longitude: index out of range",
     ErrorKind::kField, missing("GPGLL", 3, "longitude")},

    // GSA, GSV, VTG, ZDA, TXT and GNS.
    {sealed("$GPGSA,A,1,,,,,,,,,,,,,99.99,99.99"), "nmea: GPGSA invalid vdop: index out of range",
     ErrorKind::kField, missing("GPGSA", 17, "vdop")},
    {sealed("$GPGSA,A,0,,,,,,,,,,,,,99.99,99.99,99.99"), "nmea: GPGSA invalid fix type: 0",
     ErrorKind::kField, offending("GPGSA", 2, "fix type", "0")},
    {sealed("$GPGSV,1,1,01,03,45.0,111,00"), "nmea: GPGSV invalid elevation: 45.0",
     ErrorKind::kField, offending("GPGSV", 5, "elevation", "45.0")},
    {sealed("$GPVTG,054.7,T,034.4,M,005.5,N"),
     "nmea: GPVTG invalid ground speed (km/h): index out of range", ErrorKind::kField,
     missing("GPVTG", 7, "ground speed (km/h)")},
    {sealed("$GPZDA,201530.00,x,07,2002,00,00"), "nmea: GPZDA invalid day: x", ErrorKind::kField,
     offending("GPZDA", 2, "day", "x")},
    {sealed("$GPTXT,01,01"), "nmea: GPTXT invalid sentence identifier: index out of range",
     ErrorKind::kField, missing("GPTXT", 3, "sentence identifier")},
    {sealed("$GNGNS,,,,,,Nx,00,,,,,"), "nmea: GNGNS invalid mode: Nx", ErrorKind::kField,
     offending("GNGNS", 6, "mode", "Nx")},
};

// Where a line has more than one fault, its row fixes which is reported: the GNRMC line with time
// 12:35:19 also has hemisphere X, and the time wins as the earlier field.
TEST(ErrorKinds, EveryMessageHasItsKindAndDetails) {
  for (const KindCase& c : kCases) {
    // Adds the input line to a failure below, which would otherwise not tell which row it came
    // from.
    SCOPED_TRACE(c.line);
    // The line is overwritten once parsed: details that pointed into it would show the change.
    std::string line = c.line;
    auto got = kNavtap.parse(line);
    // Keeping the length keeps the string in its buffer, so a view left in the details would read
    // '#' where, say, the x of PMTK001 stood, rather than freed memory.
    line.assign(line.size(), '#');
    // An assertion, because error() below has a meaning only when there is no value. A line that
    // is accepted therefore ends the test here, and the rows after it do not run.
    ASSERT_FALSE(got.has_value());
    const navtap::Error& e = got.error();
    // Spaces count: in "satellites:  8" the second one belongs to the field.
    EXPECT_EQ(e.message, c.message);
    // Comparing names makes a failure readable. Equal names stand for equal kinds because
    // EveryKindHasADistinctName keeps them apart.
    EXPECT_EQ(navtap::name(e.kind), navtap::name(c.kind));
    // The prefix need not be the raw text: $CCGPQ is reported as CCQ, while PUBX and gpgga stay as
    // written.
    EXPECT_EQ(e.details.prefix, c.details.prefix);
    // Fields count from 1 after the prefix. A coordinate and its hemisphere go by the first of the
    // two: "$GPGLL,4916.45,N,12311.12" lacks field 4 but reports 3.
    EXPECT_EQ(e.details.field, c.details.field);
    // This can differ from the wording of the message, which says "PGN field" where the
    // description is "pgn".
    EXPECT_EQ(e.details.description, c.details.description);
    // Rows of a kind other than kField set no reason, so the default is expected there.
    EXPECT_EQ(navtap::name(e.details.reason), navtap::name(c.details.reason));
    // For an unknown coordinate format the text joins both fields with a space: "4916.45" and an
    // empty hemisphere give "4916.45 ", an empty number and N give " N".
    EXPECT_EQ(e.details.text, c.details.text);
    // A number here, two hexadecimal digits in the message. For PUBX,00 the two zeros cancel out
    // in the XOR, which leaves 0x33.
    EXPECT_EQ(e.details.computed, c.details.computed);
    // Kept as it arrived: "6a" although the message shows 6A, and empty when nothing follows the
    // asterisk of a tag block.
    EXPECT_EQ(e.details.received, c.details.received);
  }
}

// Summaries count refusals in an array indexed by kind and label them by name: every kind up to
// the count has a name of its own.
TEST(ErrorKinds, EveryKindHasADistinctName) {
  // The set holds views, not copies, so it relies on name() returning text that outlives the call.
  std::set<std::string_view> names;
  // Reaches every kind only while the enumerators run from 0 without gaps.
  for (std::size_t k = 0; k < navtap::kErrorKindCount; ++k) {
    std::string_view name = navtap::name(static_cast<ErrorKind>(k));
    SCOPED_TRACE(name);
    EXPECT_NE(name, "unknown");
    // The second member of insert's result is false when the name was already there, so a repeated
    // name fails at its later kind.
    EXPECT_TRUE(names.insert(name).second);
  }
  // Guards the count itself: a named kind added at the end without raising kErrorKindCount would
  // sit at this value and fail here.
  EXPECT_EQ(navtap::name(static_cast<ErrorKind>(navtap::kErrorKindCount)), "unknown");
}

}  // namespace
