// GGA, GLL and RMC: decoded values of whole sentences, the first-error order, and their reports.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "app/reading_loop.h"
#include "app/report.h"
#include "navtap/nmea.h"
#include "support/checksum.h"
#include "support/parse_cases.h"

namespace {

using test::sealed;

// navtap's own configuration: the built-in types and MTK001.
const navtap::nmea::Parser kNavtap = navtap::nmea::navtapParser();

// Compares doubles by their representation: unlike ==, this tells -0 from +0 and finds two NaNs
// with the same pattern equal.
std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }

// One row of the table. The default for wantReport lets a rejected row stop after its message.
struct PositionCase {
  std::string line;
  std::string wantError;        // empty: accepted
  std::string wantReport = {};  // with its line break
};

// The reports show coordinates as signed degrees, rounded to eight significant digits. 4807.038 N
// is 48 + 7.038 / 60 = 48.1173; 12311.12 W is -(123 + 11.12 / 60) = -123.185333..., printed as
// -123.18533. The same rounding turns a bearing of 359.99999999 into 360 and a speed of 123456789
// into 1.2345679e+08. Rows written without a checksum go through sealed; the others carry their
// own.
const PositionCase kCases[] = {
    {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", "",
     "--> GGA Coordinates: (48.1173, 11.516667) 8 satellites, 0.9 HDOP\n"},
    {"$GPGLL,4916.45,N,12311.12,W,225444,A,*1D", "",
     "--> GLL Coordinates: (49.274167, -123.18533)\n"},
    {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", "",
     "--> RMC Coordinates: (48.1173, 11.516667) 22.4 knots, 84.4 bearing\n"},
    {"$GPGGA,,,,,,0,00,99.99,,,,,,*48", "",
     "--> GGA Coordinates: (0, 0) 0 satellites, 99.99 HDOP\n"},
    {"$GPRMC,,V,,,,,,,,,,N*53", "", "--> RMC Coordinates: (0, 0) 0 knots, 0 bearing\n"},
    // No fix, cut short or with optional fields.
    {sealed("$GPGGA,,,,,,0,00,,,,,,,"), "", "--> GGA Coordinates: (0, 0) 0 satellites, 0 HDOP\n"},
    {sealed("$GPGLL,,,,,,V,N"), "", "--> GLL Coordinates: (0, 0)\n"},
    {sealed("$GPGLL,,,,,225444,V,N"), "", "--> GLL Coordinates: (0, 0)\n"},
    {sealed("$GPRMC,,V,,,,,,,,,"), "", "--> RMC Coordinates: (0, 0) 0 knots, 0 bearing\n"},
    {sealed("$GPRMC,,V,,,,,,,311299,,,N,"), "", "--> RMC Coordinates: (0, 0) 0 knots, 0 bearing\n"},
    {sealed("$GPRMC,,V,,,,,,,,,,N,V"), "", "--> RMC Coordinates: (0, 0) 0 knots, 0 bearing\n"},
    {sealed("$GPRMC,,V,,,,,,,,,,any text,V,extra"), "",
     "--> RMC Coordinates: (0, 0) 0 knots, 0 bearing\n"},
    {sealed("$GPGGA,,,,,,0,00,,,,,,,,extra,fields"), "",
     "--> GGA Coordinates: (0, 0) 0 satellites, 0 HDOP\n"},
    // Talkers play no part; counts and odd values print as decoded.
    {sealed("$GNGGA,123519,4807.038,N,01131.000,E,1,1,0.9,545.4,M,46.9,M,,"), "",
     "--> GGA Coordinates: (48.1173, 11.516667) 1 satellites, 0.9 HDOP\n"},
    {sealed("$BDGGA,123519,4807.038,N,01131.000,E,1,-1,NaN,545.4,M,46.9,M,,"), "",
     "--> GGA Coordinates: (48.1173, 11.516667) -1 satellites, NaN HDOP\n"},
    {sealed("$GAGGA,123519,4807.038,N,01131.000,E,1,+8,Inf,545.4,M,46.9,M,,"), "",
     "--> GGA Coordinates: (48.1173, 11.516667) 8 satellites, +Inf HDOP\n"},
    {sealed("$GLGGA,123519,4807.038,S,01131.000,W,1,08,0.00001,545.4,M,46.9,M,,"), "",
     "--> GGA Coordinates: (-48.1173, -11.516667) 8 satellites, 1e-05 HDOP\n"},
    {sealed("$GNRMC,123519,A,4807.038,N,01131.000,E,-Inf,359.99999999,230394,,"), "",
     "--> RMC Coordinates: (48.1173, 11.516667) -Inf knots, 360 bearing\n"},
    {sealed("$GNRMC,123519,A,4807.038,N,01131.000,E,-0,0x1p-1,230394,,"), "",
     "--> RMC Coordinates: (48.1173, 11.516667) -0 knots, 0.5 bearing\n"},
    {sealed("$GNRMC,123519,A,4807.038,N,01131.000,E,123456789,1_0.5,230394,,"), "",
     "--> RMC Coordinates: (48.1173, 11.516667) 1.2345679e+08 knots, 10.5 bearing\n"},
    {sealed("$GPGLL,NaN,N,0000.0000,W,,A"), "", "--> GLL Coordinates: (NaN, 0)\n"},
    // Rejections: the lowest-numbered bad field, under its description.
    {sealed("$GPGGA,123519,4807.038,N,01131.000,E,7,08,0.9,545.4,M,46.9,M,,"),
     "nmea: GPGGA invalid fix quality: 7"},
    {sealed("$GPGGA,123519,4807.038,N,01131.000,E,8,08,0.9,545.4,M,46.9,M,"),
     "nmea: GPGGA invalid fix quality: 8"},  // 13 fields, but the quality comes first
    {sealed("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,"),
     "nmea: GPGGA invalid dgps id: index out of range"},
    {sealed("$GPGGA,123519,4807.038,N,01131.000,E,1,8.0,0.9,545.4,M,46.9,M,,"),
     "nmea: GPGGA invalid number of satellites: 8.0"},
    {sealed("$GPGGA,123519,4807.038,N,01131.000,E,1, 8,0.9,545.4,M,46.9,M,,"),
     "nmea: GPGGA invalid number of satellites:  8"},
    {sealed("$GPGGA,123519,4807.038,N,01131.000,E,1,08,1e999,545.4,M,46.9,M,,"),
     "nmea: GPGGA invalid hdop: 1e999"},
    {sealed("$GPGGA,12:35:19,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
     "nmea: GPGGA invalid time: 12:35:19"},
    {sealed("$GPGGA,123519,4807.038,N,01131.000"),
     "nmea: GPGGA invalid longitude: index out of range"},
    {sealed("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1"),
     "nmea: GPRMC invalid direction: index out of range"},
    {sealed("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A,X"),
     "nmea: GPRMC invalid navigation status: X"},
    {sealed("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,3112,003.1,W"),
     "nmea: GPRMC invalid date: 3112"},
    {sealed("$GNRMC,123519,A,4916.45,,01131.000,E,022.4,084.4,230394,003.1,W"),
     "nmea: GNRMC invalid latitude: cannot parse [4916.45 ], unknown format"},
    {sealed("$GPRMC,12:35:19,A,4916.45,X,01131.000,E,022.4,084.4,230394,003.1,W"),
     "nmea: GPRMC invalid time: 12:35:19"},
    {sealed("$GPGLL,4916.45,N,12311.12,W,225444"),
     "nmea: GPGLL invalid validity: index out of range"},
    {sealed("$GPGLL,4916.45,N,12311.12,W,225444,a"), "nmea: GPGLL invalid validity: a"},
    {sealed("$GPGLL,9000.0001,N,12311.12,W,225444,A"),
     "nmea: GPGLL invalid latitude: latitude is not in range (-90, 90)"},
};

TEST(Positions, DecodeAndReport) {
  // One string serves all the accepted rows, so positionReport must replace its contents: text
  // left from the row before would break the comparison with wantReport.
  std::string report;
  test::runParseCases(kNavtap, kCases, [&](const PositionCase& c, const navtap::nmea::Sentence& s) {
    // A failed ASSERT returns from the lambda only, so it skips the comparison for this row and
    // does not by itself leave the test body.
    ASSERT_TRUE(navtap::app::positionReport(s, report));
    EXPECT_EQ(report, c.wantReport);
  });
}

// The printed reports round to eight digits and leave out many fields, so the records themselves
// are checked here, down to the last bit for the coordinates.
TEST(Positions, DecodedValuesAreExact) {
  auto gga = kNavtap.parse("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
  ASSERT_TRUE(gga.has_value());
  const auto& g = std::get<navtap::nmea::Gga>(gga->value);
  // Both must hold a value before the dereferences below, since reading through an empty optional
  // is undefined behaviour.
  ASSERT_TRUE(g.latitude && g.longitude);
  // 48 + 7.038 / 60 in double arithmetic lands slightly below the double nearest to 48.1173. A
  // conversion with its steps in another order could round differently and fail here while the
  // report still printed 48.1173.
  EXPECT_EQ(bits(*g.latitude), bits(48.11729999999999));
  EXPECT_EQ(bits(*g.longitude), bits(11.516666666666667));
  // The field reads 08: the leading zero does not make it octal.
  EXPECT_EQ(g.satellitesInUse, 8);
  // The quality is kept as the character that was sent, so it is compared with '1' and not with
  // the number 1.
  EXPECT_EQ(g.fixQuality, '1');
  EXPECT_EQ(g.altitude, 545.4);
  EXPECT_EQ(g.separation, 46.9);
  ASSERT_TRUE(g.time.has_value());
  // Puts the parts back into the digits that were sent: 12 * 10000 + 35 * 100 + 19 = 123519.
  EXPECT_EQ(g.time->hour * 10000 + g.time->minute * 100 + g.time->second, 123519);
  EXPECT_EQ(g.dgpsAge, "");

  auto rmc = kNavtap.parse("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A");
  ASSERT_TRUE(rmc.has_value());
  const auto& r = std::get<navtap::nmea::Rmc>(rmc->value);
  EXPECT_EQ(r.variation, -3.1);  // W makes it negative
  EXPECT_EQ(r.variationDirection, 'W');
  ASSERT_TRUE(r.date.has_value());
  EXPECT_EQ(r.date->day, 23);
  EXPECT_EQ(r.date->month, 3);
  // The year stays as its two digits, 94 from 230394; no century is added.
  EXPECT_EQ(r.date->year, 94);

  auto east =
      kNavtap.parse(sealed("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,E"));
  // Only the direction differs from the sentence above, so the sign of the variation comes from
  // that field.
  EXPECT_EQ(std::get<navtap::nmea::Rmc>(east->value).variation, 3.1);

  // Validity V does not discard coordinates that were sent: both are still decoded.
  auto gll = kNavtap.parse(sealed("$GPGLL,0000.0000,S,00000.0000,W,,V"));
  const auto& l = std::get<navtap::nmea::Gll>(gll->value);
  ASSERT_TRUE(l.latitude && l.longitude);
  // Comparing with 0.0 would not notice -0, which the number format prints as "-0", as the speed
  // in the table shows.
  EXPECT_FALSE(std::signbit(*l.latitude));  // 0 minus +0 is +0
  EXPECT_FALSE(std::signbit(*l.longitude));
}

// What a receiver without a fix sends: every empty field is empty in the record, where the
// report prints 0; the fields it did send keep their values, zeros included.
TEST(Positions, EmptyFieldsAreEmptyNotZero) {
  auto gga = kNavtap.parse("$GPGGA,,,,,,0,00,99.99,,,,,,*48");
  // The streamed message is evaluated only when the assertion fails, which is the only time
  // error() may be called.
  ASSERT_TRUE(gga.has_value()) << gga.error().message;
  const auto& g = std::get<navtap::nmea::Gga>(gga->value);
  EXPECT_FALSE(g.time.has_value());
  // An empty optional is unequal to every number, 0 included, so a decoder that stored 0 for a
  // missing latitude would fail here even though the report would look the same.
  EXPECT_EQ(g.latitude, std::nullopt);
  EXPECT_EQ(g.longitude, std::nullopt);
  // The quality and the satellite count were sent as 0 and 00, so they hold real zeros.
  EXPECT_EQ(g.fixQuality, '0');
  EXPECT_EQ(g.satellitesInUse, 0);
  EXPECT_EQ(g.hdop, 99.99);
  EXPECT_EQ(g.altitude, std::nullopt);
  EXPECT_EQ(g.separation, std::nullopt);

  auto rmc = kNavtap.parse("$GPRMC,,V,,,,,,,,,,N*53");
  ASSERT_TRUE(rmc.has_value()) << rmc.error().message;
  const auto& r = std::get<navtap::nmea::Rmc>(rmc->value);
  EXPECT_EQ(r.validity, 'V');
  EXPECT_EQ(r.latitude, std::nullopt);
  EXPECT_EQ(r.speed, std::nullopt);
  EXPECT_EQ(r.course, std::nullopt);
  EXPECT_FALSE(r.date.has_value());
  EXPECT_EQ(r.variation, std::nullopt);
  EXPECT_EQ(r.variationDirection, std::nullopt);
  EXPECT_EQ(r.faaMode, "N");
  // The sentence ends with its twelfth field, N. The missing thirteenth gives an empty value,
  // where a missing dgps id in GGA is an "index out of range" error.
  EXPECT_EQ(r.navigationStatus, std::nullopt);  // not sent at all

  // A variation of zero towards the west stays +0.
  auto zero = kNavtap.parse(sealed("$GPRMC,,V,,,,,,,,0,W"));
  ASSERT_TRUE(zero.has_value()) << zero.error().message;
  const auto& z = std::get<navtap::nmea::Rmc>(zero->value);
  ASSERT_TRUE(z.variation.has_value());
  EXPECT_EQ(*z.variation, 0.0);
  // The comparison above accepts -0 too; only the sign bit shows that the W did not simply negate
  // the zero.
  EXPECT_FALSE(std::signbit(*z.variation));
}

// The sentence must parse first, so that the false comes from positionReport and not from a
// rejected line. Only the return value is checked: callers should go by it, as nothing here
// settles what the string holds afterwards.
TEST(Positions, OtherTypesGiveNoReport) {
  std::string report = "stale";
  auto s = kNavtap.parse("$PMTK001,604,3*32");
  ASSERT_TRUE(s.has_value());
  EXPECT_FALSE(navtap::app::positionReport(*s, report));
}

}  // namespace
