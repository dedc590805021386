// The record writers: the bytes each writes (checked against the tests' own XOR), that a parse
// of them gives the record back, and what each refuses.
#include "navtap/nmea/record_writers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "navtap/nmea/parser.h"
#include "support/checksum.h"

// Every heap allocation of this test program is counted, so a test can tell that writing a
// sentence allocates nothing beyond the caller's string.
namespace {
// This only grows, so a reading means something only as the difference between two points. It is a
// plain integer, so a count holds only while no other thread allocates.
std::size_t allocationCount = 0;
}  // namespace

// Out of line, so that g++ does not pair a new-expression with the free() inside and warn.
[[gnu::noinline]] void* countedAllocation(std::size_t size) {
  // Counted before malloc is tried, so a failed attempt counts as well.
  ++allocationCount;
  // malloc(0) may return null, which would look like exhausted memory here, while operator new
  // must give a non-null pointer even for size zero. Asking for one byte keeps the two cases
  // apart.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Takes what countedAllocation gave. A null pointer is fine, since free() ignores it, and delete
// of null may reach this point.
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }

// Replaces the global operator for the whole program, the standard library and gtest included. The
// library's default new[] and nothrow forms call this one, so they are counted too; the forms for
// over-aligned types are separate and are not.
void* operator new(std::size_t size) { return countedAllocation(size); }
void operator delete(void* p) noexcept { release(p); }
// The sized form has to be replaced together with the plain one: memory that came from malloc must
// go back through free(), whichever form a delete-expression picks. The size is not needed for
// that.
void operator delete(void* p, std::size_t) noexcept { release(p); }

namespace {

using namespace navtap::nmea;

// Every format, so that a row of the table states the one its record is written with.
struct Formats {
  // A format a row leaves alone keeps its defaults, and these show in the expected text: the GLL
  // row that sets only timeDecimals still gets four decimals of minutes, 0030.0000 for half a
  // degree.
  GgaFormat gga;
  GllFormat gll;
  RmcFormat rmc;
  GsaFormat gsa;
  GsvFormat gsv;
  VtgFormat vtg;
  ZdaFormat zda;
  GnsFormat gns;
};

// Writes a record with the writer of its type.
struct WriteRecord {
  // Held by reference, so the caller's string receives the sentence. The visitor lives only for
  // one std::visit call, so neither this reference nor the one to the formats outlasts its target.
  std::string& out;
  std::string_view talker;
  const Formats& f;
  WriteOptions options;
  navtap::Result<void> operator()(const Gga& r) { return writeGga(out, talker, r, f.gga, options); }
  navtap::Result<void> operator()(const Gll& r) { return writeGll(out, talker, r, f.gll, options); }
  navtap::Result<void> operator()(const Rmc& r) { return writeRmc(out, talker, r, f.rmc, options); }
  navtap::Result<void> operator()(const Gsa& r) { return writeGsa(out, talker, r, f.gsa, options); }
  navtap::Result<void> operator()(const Gsv& r) { return writeGsv(out, talker, r, f.gsv, options); }
  navtap::Result<void> operator()(const Vtg& r) { return writeVtg(out, talker, r, f.vtg, options); }
  navtap::Result<void> operator()(const Zda& r) { return writeZda(out, talker, r, f.zda, options); }
  navtap::Result<void> operator()(const Gns& r) { return writeGns(out, talker, r, f.gns, options); }
  navtap::Result<void> operator()(const Txt& r) { return writeTxt(out, talker, r, options); }
  // std::visit needs a call that compiles for each alternative of Decoded, including those without
  // a writer. The overloads above are not templates and win for their own types, so only the rest
  // arrive here. A row of such a type then fails with this error instead of breaking the build.
  navtap::Result<void> operator()(const auto&) {
    return navtap::Result<void>(navtap::Error{"no writer"});
  }
};

// Lets both tables go through one call: the alternative the variant holds picks the writer, and
// that writer's result comes back unchanged.
navtap::Result<void> write(std::string& out, std::string_view talker, const Decoded& record,
                           const Formats& f, WriteOptions options) {
  return std::visit(WriteRecord{out, talker, f, options}, record);
}

// The comparisons of a round trip: exact, or within half a unit of the last decimal written.

template <class T>
void same(const std::optional<T>& got, const std::optional<T>& want, std::string_view what) {
  SCOPED_TRACE(what);
  // A fatal assertion leaves only this helper, not the test. It guards the dereference below, and
  // the caller still goes on to compare the next field.
  ASSERT_EQ(got.has_value(), want.has_value());
  if (want) {
    EXPECT_EQ(*got, *want);
  }
}

// A text field has no optional around it: an absent one is simply empty, so one comparison covers
// both presence and content.
void sameText(std::string_view got, std::string_view want, std::string_view what) {
  EXPECT_EQ(got, want) << what;
}

void near(std::optional<double> got, std::optional<double> want, double tolerance,
          std::string_view what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(got.has_value(), want.has_value());
  if (!want) return;
  // Values that are not finite need their own path: NaN is unequal to itself, and a difference of
  // two infinities is NaN, so a tolerance says nothing about them.
  if (!std::isfinite(*want)) {
    if (std::isnan(*want)) {
      EXPECT_TRUE(std::isnan(*got)) << *got;
    } else {
      // An infinity equals only the infinity of the same sign, so an exact comparison is right.
      EXPECT_EQ(*got, *want);
    }
    return;
  }
  // The tolerance is widened by a tiny relative and absolute amount, so that a value lying exactly
  // half a unit away does not fail through floating-point error.
  EXPECT_NEAR(*got, *want, tolerance * (1 + 1e-9) + 1e-12);
}

// With one decimal the tolerance is 0.05, so an altitude of -0.04 that was written as 0.0 still
// compares equal.
void sameNumber(std::optional<double> got, std::optional<double> want, int decimals,
                std::string_view what) {
  near(got, want, 0.5 * std::pow(10.0, -decimals), what);
}

// Degrees on a circle: 360 is written as 0, the same direction.
void sameAngle(std::optional<double> got, std::optional<double> want, int decimals,
               std::string_view what) {
  // With one decimal, 359.96 lies 0.04 from 360, within 0.05, so a parsed 0 is accepted. With two
  // decimals, 359.994 lies 0.006 away, more than 0.005, so it has to come back as 359.99 through
  // the plain comparison.
  if (got && want && *got == 0 && std::fabs(*want - 360) <= 0.5 * std::pow(10.0, -decimals)) {
    return;
  }
  sameNumber(got, want, decimals, what);
}

// The minutes carry the decimals: half a unit of them, in degrees.
void sameCoordinate(std::optional<double> got, std::optional<double> want, int decimals,
                    std::string_view what) {
  // Dividing by 60 turns minutes into degrees: three decimals allow 0.0005 minutes, about
  // 0.0000083 degrees.
  near(got, want, 0.5 * std::pow(10.0, -decimals) / 60, what);
}

void sameTime(std::optional<Time> got, std::optional<Time> want, int decimals) {
  ASSERT_EQ(got.has_value(), want.has_value()) << "time";
  if (!want) return;
  EXPECT_EQ(got->hour, want->hour);
  EXPECT_EQ(got->minute, want->minute);
  EXPECT_EQ(got->second, want->second);
  // The milliseconds that one step of the last decimal stands for: 1000 without decimals, then
  // 100, 10, and 1 for three.
  int unit = decimals == 0 ? 1000 : decimals == 1 ? 100 : decimals == 2 ? 10 : 1;
  // Integer division drops the rest: at one decimal 987 becomes 900. Rounding up could carry into
  // the second, minute and hour, and from 23:59:59.999 even past the end of the day; cutting
  // leaves those as they are, which is why they are compared exactly above.
  EXPECT_EQ(got->millisecond, want->millisecond / unit * unit);  // cut, not rounded
}

void sameDate(std::optional<Date> got, std::optional<Date> want) {
  ASSERT_EQ(got.has_value(), want.has_value()) << "date";
  if (!want) return;
  EXPECT_EQ(got->day, want->day);
  EXPECT_EQ(got->month, want->month);
  // The year is the bare two-digit number, 94 from 230394, with no century added on either side.
  EXPECT_EQ(got->year, want->year);
}

// Each overload takes its tolerances from the format its record was written with, so a row that
// writes fewer decimals is also compared more loosely.
void compare(const Gga& got, const Gga& want, const Formats& f) {
  sameTime(got.time, want.time, f.gga.timeDecimals);
  sameCoordinate(got.latitude, want.latitude, f.gga.coordinateDecimals, "latitude");
  sameCoordinate(got.longitude, want.longitude, f.gga.coordinateDecimals, "longitude");
  same(got.fixQuality, want.fixQuality, "fix quality");
  same(got.satellitesInUse, want.satellitesInUse, "satellites");
  sameNumber(got.hdop, want.hdop, f.gga.hdopDecimals, "hdop");
  sameNumber(got.altitude, want.altitude, f.gga.altitudeDecimals, "altitude");
  sameNumber(got.separation, want.separation, f.gga.separationDecimals, "separation");
  // The age and the station identifier are text in this record, so leading zeros as in 0031 must
  // survive. Gns holds the same two as numbers.
  sameText(got.dgpsAge, want.dgpsAge, "dgps age");
  sameText(got.dgpsStationId, want.dgpsStationId, "dgps id");
}

void compare(const Gll& got, const Gll& want, const Formats& f) {
  sameCoordinate(got.latitude, want.latitude, f.gll.coordinateDecimals, "latitude");
  sameCoordinate(got.longitude, want.longitude, f.gll.coordinateDecimals, "longitude");
  sameTime(got.time, want.time, f.gll.timeDecimals);
  same(got.validity, want.validity, "validity");
  sameText(got.faaMode, want.faaMode, "FAA mode");
}

void compare(const Rmc& got, const Rmc& want, const Formats& f) {
  sameTime(got.time, want.time, f.rmc.timeDecimals);
  same(got.validity, want.validity, "validity");
  sameCoordinate(got.latitude, want.latitude, f.rmc.coordinateDecimals, "latitude");
  sameCoordinate(got.longitude, want.longitude, f.rmc.coordinateDecimals, "longitude");
  sameNumber(got.speed, want.speed, f.rmc.speedDecimals, "speed");
  sameAngle(got.course, want.course, f.rmc.courseDecimals, "course");
  sameDate(got.date, want.date);
  // The record's variation is signed but the sentence's is not: -3.1 with direction W is written
  // 3.1,W. This comparison passes only if the parser puts the sign back from the letter.
  sameNumber(got.variation, want.variation, f.rmc.variationDecimals, "variation");
  same(got.variationDirection, want.variationDirection, "direction");
  sameText(got.faaMode, want.faaMode, "FAA mode");
  same(got.navigationStatus, want.navigationStatus, "navigation status");
}

void compare(const Gsa& got, const Gsa& want, const Formats& f) {
  same(got.selectionMode, want.selectionMode, "selection mode");
  same(got.fixType, want.fixType, "fix type");
  // Stops before the loop when the counts differ, since the loop indexes both arrays by the wanted
  // count.
  ASSERT_EQ(got.satelliteIdCount, want.satelliteIdCount);
  for (std::size_t i = 0; i < want.satelliteIdCount; ++i) {
    // Compared as text, because the identifiers keep the width they were given: 04 in one row, a
    // bare 1 in another.
    sameText(got.satelliteIds[i], want.satelliteIds[i], "satellite");
  }
  sameNumber(got.pdop, want.pdop, f.gsa.dopDecimals, "pdop");
  sameNumber(got.hdop, want.hdop, f.gsa.dopDecimals, "hdop");
  sameNumber(got.vdop, want.vdop, f.gsa.dopDecimals, "vdop");
  same(got.systemId, want.systemId, "system ID");
}

void compare(const Gsv& got, const Gsv& want, const Formats&) {
  same(got.totalSentences, want.totalSentences, "total");
  same(got.sentenceNumber, want.sentenceNumber, "number");
  same(got.satellitesInView, want.satellitesInView, "in view");
  // As with the GSA identifiers, unequal counts must end the comparison before the blocks are
  // indexed.
  ASSERT_EQ(got.blockCount, want.blockCount);
  for (std::size_t k = 0; k < want.blockCount; ++k) {
    same(got.blocks[k].satelliteId, want.blocks[k].satelliteId, "id");
    same(got.blocks[k].elevation, want.blocks[k].elevation, "elevation");
    same(got.blocks[k].azimuth, want.blocks[k].azimuth, "azimuth");
    // A satellite that is not tracked has no value here and is written as an empty field, which
    // must come back as absent and not as zero.
    same(got.blocks[k].snr, want.blocks[k].snr, "snr");
  }
  same(got.systemId, want.systemId, "system ID");
}

void compare(const Vtg& got, const Vtg& want, const Formats& f) {
  // One setting governs both courses, and another both speeds, so the two of a pair share their
  // tolerance.
  sameAngle(got.course, want.course, f.vtg.courseDecimals, "course");
  sameAngle(got.magneticCourse, want.magneticCourse, f.vtg.courseDecimals, "magnetic course");
  sameNumber(got.speed, want.speed, f.vtg.speedDecimals, "speed");
  sameNumber(got.speedKph, want.speedKph, f.vtg.speedDecimals, "km/h");
  sameText(got.faaMode, want.faaMode, "FAA mode");
}

void compare(const Zda& got, const Zda& want, const Formats& f) {
  sameTime(got.time, want.time, f.zda.timeDecimals);
  // Unlike the Date of an RMC, the parts are separate optionals, so one may be present without the
  // others, and the year has all its digits.
  same(got.day, want.day, "day");
  same(got.month, want.month, "month");
  same(got.year, want.year, "year");
  same(got.offsetHours, want.offsetHours, "offset hours");
  same(got.offsetMinutes, want.offsetMinutes, "offset minutes");
}

void compare(const Gns& got, const Gns& want, const Formats& f) {
  sameTime(got.time, want.time, f.gns.timeDecimals);
  sameCoordinate(got.latitude, want.latitude, f.gns.coordinateDecimals, "latitude");
  sameCoordinate(got.longitude, want.longitude, f.gns.coordinateDecimals, "longitude");
  sameText(got.mode, want.mode, "mode");
  same(got.satellitesInUse, want.satellitesInUse, "satellites");
  sameNumber(got.hdop, want.hdop, f.gns.hdopDecimals, "hdop");
  sameNumber(got.altitude, want.altitude, f.gns.altitudeDecimals, "altitude");
  sameNumber(got.separation, want.separation, f.gns.separationDecimals, "separation");
  sameNumber(got.dgpsAge, want.dgpsAge, f.gns.ageDecimals, "age");
  // A number here, written with four digits: 23 goes out as 0023 and has to come back as 23.
  same(got.dgpsStationId, want.dgpsStationId, "station");
  same(got.navigationStatus, want.navigationStatus, "navigation status");
}

void compare(const Txt& got, const Txt& want, const Formats&) {
  same(got.totalSentences, want.totalSentences, "total");
  same(got.sentenceNumber, want.sentenceNumber, "number");
  same(got.sentenceId, want.sentenceId, "identifier");
  sameText(got.message, want.message, "message");
}

// The record types that have no writer are never in the table.
template <class R>
void compare(const R&, const R&, const Formats&) {
  // Needed even so, because the visit in the round trip instantiates a comparison for each
  // alternative. The overloads for real records are preferred to this template, and a type that
  // lacks one fails here rather than passing uncompared.
  FAIL() << "no comparison for this record type";
}

struct RoundTrip {
  std::string_view name;
  std::string_view talker;
  Decoded record;
  Formats formats;
  std::string_view wantSentence;  // without its checksum: sealed() adds it
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Longer than the 80 characters the refusal table takes from it, so that view stays within the
// array.
constexpr char kLong[] =
    "ANTENNA OK ANTENNA OK ANTENNA OK ANTENNA OK ANTENNA OK ANTENNA OK ANTENNA OK ANTENNA OK";

// The default formats with what set changes.
Formats formats(void (*set)(Formats&)) {
  // A plain function pointer takes only lambdas without captures, which is enough for setting
  // constants and lets a row build its formats in place.
  Formats f;
  set(f);
  return f;
}

// Starts from an empty record, so a row names only the fields it is about and the others are
// written as empty fields.
Gga gga(void (*set)(Gga&)) {
  Gga r;
  set(r);
  return r;
}

Gsa gsaOf(std::initializer_list<std::string_view> ids, Gsa gsa) {
  // The count is both the next free index and the result, so the Gsa passed in should start at
  // zero. The list must fit the array; the row of twelve goes up to the most a sentence takes.
  for (std::string_view id : ids) gsa.satelliteIds[gsa.satelliteIdCount++] = id;
  return gsa;
}

Gsv gsvOf(std::initializer_list<GsvBlock> blocks, Gsv gsv) {
  // Appends in the same way, under the same conditions: a count that starts at zero and no more
  // blocks than the array holds.
  for (const GsvBlock& b : blocks) gsv.blocks[gsv.blockCount++] = b;
  return gsv;
}

// Checks the exact bytes first and the parsed record second. The parse alone would miss a mistake
// the writer and the parser share, and the bytes alone would not show that the record can be
// recovered.
TEST(RecordWriters, WriteWhatAParseGivesBack) {
  // Fields without a value still hold their place: five GSA identifiers are followed by seven
  // empty fields before the pdop, and an RMC with a navigation status but no mode writes an empty
  // mode before it. Trailing fields that are absent, such as the RMC mode and status, are left out
  // instead. GSV numbers are padded, so identifier 7 becomes 07 and azimuth 98 becomes 098.
  const RoundTrip cases[] = {
      {"the classic GGA", "GP",
       Gga{Time{12, 35, 19, 0}, 48.1173, 11.516666666666667, '1', 8, 0.9, 545.4, 46.9, "", ""},
       formats([](Formats& f) { f.gga.timeDecimals = 0, f.gga.coordinateDecimals = 3; }),
       "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"},
      {"GGA without a fix", "GN", Gga{Time{8, 0, 0, 0}, {}, {}, '0', 0, 99.99, {}, {}, "", ""},
       formats([](Formats& f) { f.gga.hdopDecimals = 2; }),
       "$GNGGA,080000.00,,,,,0,00,99.99,,,,,,"},
      {"GGA south-west, milliseconds, differential", "GL",
       Gga{Time{23, 59, 59, 999}, -33.868819, -151.209295, '2', 12, 0.65, -12.5, 23, "1.2", "0031"},
       formats([](Formats& f) {
         // Six decimals make the conversion visible: 0.868819 degrees times 60 is 52.12914
         // minutes, hence 3352.129140, with the sign moved into the letter S.
         f.gga.timeDecimals = 3, f.gga.coordinateDecimals = 6, f.gga.hdopDecimals = 2;
       }),
       "$GLGGA,235959.999,3352.129140,S,15112.557700,W,2,12,0.65,-12.5,M,23.0,M,1.2,0031"},
      {"GLL", "GP", Gll{48.1173, 11.516667, {}, 'A', ""},
       formats([](Formats& f) { f.gll.coordinateDecimals = 3; }),
       "$GPGLL,4807.038,N,01131.000,E,,A"},
      {"GLL with its time and mode", "GN", Gll{-0.5, 0.25, Time{9, 27, 25, 500}, 'V', "D"},
       formats([](Formats& f) { f.gll.timeDecimals = 1; }),
       "$GNGLL,0030.0000,S,00015.0000,E,092725.5,V,D"},
      {"the classic RMC, variation west", "GP",
       Rmc{Time{12, 35, 19, 0},
           'A',
           48.1173,
           11.516666666666667,
           22.4,
           84.4,
           Date{23, 3, 94},
           -3.1,
           'W',
           "",
           {}},
       formats([](Formats& f) { f.rmc.timeDecimals = 0, f.rmc.coordinateDecimals = 3; }),
       "$GPRMC,123519,A,4807.038,N,01131.000,E,22.4,84.4,230394,3.1,W"},
      {"RMC of NMEA 4.10 without a fix", "GN",
       Rmc{Time{8, 0, 0, 0}, 'V', {}, {}, {}, {}, Date{15, 3, 24}, {}, {}, "N", 'V'}, Formats{},
       "$GNRMC,080000.00,V,,,,,,,150324,,,N,V"},
      {"RMC with a navigational status but no mode", "GN",
       Rmc{{}, 'A', {}, {}, {}, {}, {}, 2.0, 'E', "", 'S'}, Formats{}, "$GNRMC,,A,,,,,,,,2.0,E,,S"},
      {"GSA", "GP", gsaOf({"04", "05", "09", "12", "24"}, Gsa{'A', '3', {}, 0, 2.5, 1.3, 2.1, {}}),
       formats([](Formats& f) { f.gsa.dopDecimals = 1; }),
       "$GPGSA,A,3,04,05,09,12,24,,,,,,,,2.5,1.3,2.1"},
      {"GSA of twelve, with a system", "GN",
       gsaOf({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
             Gsa{'M', '2', {}, 0, 1.83, 1.09, 1.47, 2}),
       Formats{}, "$GNGSA,M,2,1,2,3,4,5,6,7,8,9,10,11,12,1.83,1.09,1.47,2"},
      {"GSA without a fix", "GN", Gsa{'A', '1', {}, 0, 99.99, 99.99, 99.99, {}}, Formats{},
       "$GNGSA,A,1,,,,,,,,,,,,,99.99,99.99,99.99"},
      {"GSV of four blocks and a signal", "GP",
       gsvOf({{10, 63, 137, 17}, {7, 61, 98, 15}, {5, 59, 290, 20}, {8, 54, 157, 30}},
             Gsv{3, 1, 11, {}, 0, 1}),
       Formats{}, "$GPGSV,3,1,11,10,63,137,17,07,61,098,15,05,59,290,20,08,54,157,30,1"},
      {"GSV of one block, not tracked", "GL", gsvOf({{65, 45, 120, {}}}, Gsv{1, 1, 1, {}, 0, {}}),
       Formats{}, "$GLGSV,1,1,01,65,45,120,"},
      {"GSV of no satellite, with a signal", "GA", Gsv{1, 1, 0, {}, 0, 7}, Formats{},
       "$GAGSV,1,1,00,7"},
      {"VTG", "GN", Vtg{84.43, 80.1, 12.345, 22.863, "A"}, Formats{},
       "$GNVTG,84.43,T,80.10,M,12.345,N,22.863,K,A"},
      {"VTG without a fix", "GP", Vtg{{}, {}, {}, {}, "N"}, Formats{}, "$GPVTG,,T,,M,,N,,K,N"},
      {"VTG of the older form", "GP", Vtg{54.7, {}, 5.5, {}, ""},
       formats([](Formats& f) { f.vtg.courseDecimals = 1, f.vtg.speedDecimals = 1; }),
       "$GPVTG,54.7,T,,M,5.5,N,,K"},
      {"ZDA", "GP", Zda{Time{20, 15, 30, 0}, 4, 7, 2002, 0, 0}, Formats{},
       "$GPZDA,201530.00,04,07,2002,00,00"},
      {"ZDA west of Greenwich", "GN", Zda{Time{1, 0, 0, 0}, 31, 12, 1999, -5, 30},
       formats([](Formats& f) { f.zda.timeDecimals = 0; }), "$GNZDA,010000,31,12,1999,-05,30"},
      {"GNS of NMEA 4.10", "GN",
       Gns{Time{9, 27, 25, 0}, 47.285233, 8.565265, "AAN", 8, 1.01, 499.6, 48.0, {}, {}, 'V'},
       formats([](Formats& f) { f.gns.coordinateDecimals = 5, f.gns.hdopDecimals = 2; }),
       "$GNGNS,092725.00,4717.11398,N,00833.91590,E,AAN,08,1.01,499.6,48.0,,,V"},
      {"GNS differential, NaN where not strict", "GP",
       Gns{Time{1, 2, 3, 0}, {}, {}, "DD", 5, kNaN, 1, 2, 3.5, 23, {}}, Formats{},
       "$GPGNS,010203.00,,,,,DD,05,NaN,1.0,2.0,3.5,0023"},
      {"GNS without a fix", "GN", Gns{{}, {}, {}, "NN", 0, {}, {}, {}, {}, {}, {}}, Formats{},
       "$GNGNS,,,,,,NN,00,,,,,"},
      {"TXT with commas in its message", "GP", Txt{1, 1, 2, "ANTENNA OK, POWER, GOOD"}, Formats{},
       "$GPTXT,01,01,02,ANTENNA OK, POWER, GOOD"},
      {"TXT with an empty message", "GN", Txt{3, 2, 0, ""}, Formats{}, "$GNTXT,03,02,00,"},
      {"RMC of a course that rounds to 360", "GP",
       Rmc{{}, 'A', {}, {}, 0.0, 359.96, {}, {}, {}, "", {}}, Formats{},
       "$GPRMC,,A,,,,,0.0,0.0,,,"},
      {"VTG of courses that round to 360", "GP", Vtg{359.996, 360.0, {}, {}, ""}, Formats{},
       "$GPVTG,0.00,T,0.00,M,,N,,K"},
      {"VTG of a course just below 360", "GP", Vtg{359.994, {}, {}, {}, ""}, Formats{},
       "$GPVTG,359.99,T,,M,,N,,K"},
      {"GGA of values that round to zero: no sign, north and east", "GP", gga([](Gga& r) {
         // At four decimals -1e-12 degrees rounds to zero minutes, so the letters must be N and E,
         // and -0.04 must not print as -0.0. The next row is the other side of that limit:
         // 0.000001 degrees is 0.00006 minutes, which rounds to 0.0001 and keeps S and W.
         r.latitude = -1e-12, r.longitude = -1e-12, r.altitude = -0.04, r.separation = -0.0;
       }),
       Formats{}, "$GPGGA,,0000.0000,N,00000.0000,E,,,,0.0,M,0.0,M,,"},
      {"GLL just south and west of zero", "GP", Gll{-0.000001, -0.000001, {}, 'A', ""}, Formats{},
       "$GPGLL,0000.0001,S,00000.0001,W,,A"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    // The options are the defaults here, which is why the NaN hdop of a GNS row is written and not
    // refused.
    auto written = write(out, c.talker, c.record, c.formats, {});
    // Ends the whole test, so rows after a failed one do not run; the error's message says why.
    ASSERT_TRUE(written.has_value()) << written.error().message;
    // The checksum comes from the tests' own helper, so a wrong one in the library cannot confirm
    // itself.
    EXPECT_EQ(out, test::sealed(c.wantSentence) + "\r\n");

    auto sentence = Parser().parse(out);
    ASSERT_TRUE(sentence.has_value()) << sentence.error().message;
    // Must hold before the visit: std::get on another alternative would throw instead of reporting
    // a plain failure.
    ASSERT_EQ(sentence->value.index(), c.record.index());
    // Visiting the wanted record gives its static type, which both extracts the parsed record and
    // picks the compare overload.
    std::visit(
        [&](const auto& want) {
          using R = std::decay_t<decltype(want)>;
          // The branch exists so that the lambda compiles for an empty variant. Such a row never
          // gets this far, as write has no writer for it and the assertion above ends the test.
          if constexpr (!std::is_same_v<R, std::monostate>) {
            compare(std::get<R>(sentence->value), want, c.formats);
          }
        },
        c.record);
  }
}

// Into a string with room enough, the usual sentences of a receiver are written without one
// allocation: no field is built in a string of its own.
TEST(RecordWriters, WriteWithoutAllocating) {
  Gga gga{Time{12, 35, 19, 0}, 48.1173, 11.516666666666667, '1', 8, 0.9, 545.4, 46.9, "", ""};
  Gsv gsv = gsvOf({{10, 63, 137, 17}, {7, 61, 98, 15}, {5, 59, 290, {}}}, Gsv{3, 1, 11, {}, 0, 1});
  Txt txt{1, 1, 2, "ANTENNA OK, POWER, GOOD"};
  std::string out;
  // Has to come before the first reading of the counter, because the reservation is itself an
  // allocation.
  out.reserve(1024);
  std::size_t before = allocationCount;
  // Only the writers run between the two readings. Their results go into a bool because gtest's
  // macros may allocate, which would spoil the count.
  bool written = writeGga(out, "GP", gga).has_value() && writeGsv(out, "GP", gsv).has_value() &&
                 writeTxt(out, "GP", txt).has_value();
  std::size_t allocations = allocationCount - before;
  // Without this a count of zero could mislead: the chain stops at the first failure, and the
  // remaining sentences would never have been written.
  EXPECT_TRUE(written);
  EXPECT_EQ(allocations, 0u);
}

TEST(RecordWriters, RefuseWhatTheSentenceCannotCarry) {
  struct Case {
    std::string_view name;
    std::string_view talker;
    Decoded record;
    std::string_view wantError;
    // Last and with a default, so only the rows about strict mode have to state it.
    WriteOptions options = {};
  };
  Gsa thirteen;
  // Only the count is set and the identifiers stay empty. The expected error is about the count,
  // so that check has to come before the one for missing identifiers.
  thirteen.satelliteIdCount = 13;
  Gsv five;
  // Again just the count, enough to pass the limit of four without filling any block.
  five.blockCount = 5;
  // Errors number the fields from 1 after the address, and a comma inside a TXT message counts as
  // a separator: in "a, b*" the asterisk stands in field 5, though the message starts at field 4.
  // The length of 101 is 16 characters up to the message, 80 of message, 3 for the asterisk and
  // checksum, and 2 for CR LF.
  const Case cases[] = {
      {"a talker of one character", "G", Gga{},
       "nmea: cannot write GGA for the talker 'G': a talker is two characters"},
      {"a talker of three characters", "GPS", Txt{},
       "nmea: cannot write TXT for the talker 'GPS': a talker is two characters"},
      {"a fix quality of 7", "GP", gga([](Gga& r) { r.fixQuality = '7'; }),
       "nmea: cannot write GPGGA field 6 (fix quality): byte 0x37 '7' is not one of 0123456"},
      {"an hour of 99", "GP", gga([](Gga& r) {
         r.time = Time{99, 0, 0, 0};
       }),
       "nmea: cannot write GPGGA field 1 (time): no time of day: hour 99, minute 0, second 0, "
       "millisecond 0"},
      {"a millisecond of 1000", "GP", gga([](Gga& r) {
         // One past the last valid millisecond. It is refused rather than carried into the next
         // second.
         r.time = Time{12, 0, 0, 1000};
       }),
       "nmea: cannot write GPGGA field 1 (time): no time of day: hour 12, minute 0, second 0, "
       "millisecond 1000"},
      {"a TXT message too long for strict NMEA", "GP", Txt{1, 1, 2, std::string_view(kLong, 80)},
       "nmea: cannot write GPTXT: the sentence is 101 characters with CR LF, over the 82 of strict "
       "mode",
       WriteOptions{true, true}},
      {"a NaN hdop, strict", "GP", gga([](Gga& r) { r.hdop = kNaN; }),
       "nmea: cannot write GPGGA field 8 (hdop): NaN in strict mode", WriteOptions{true, true}},
      {"a latitude of 91", "GP", Gll{91, {}, {}, {}, ""},
       "nmea: cannot write GPGLL field 1 (latitude): 91 is not in range [-90, 90]"},
      {"a status of X", "GP", Gll{{}, {}, {}, 'X', ""},
       "nmea: cannot write GPGLL field 6 (validity): byte 0x58 'X' is not one of AV"},
      {"a mode holding a comma", "GP", Gll{{}, {}, {}, {}, "A,"},
       "nmea: cannot write GPGLL field 7 (FAA mode): byte 0x2C ',' cannot stand in a field"},
      {"a year of four digits", "GP", Rmc{{}, {}, {}, {}, {}, {}, Date{1, 1, 2024}, {}, {}, "", {}},
       "nmea: cannot write GPRMC field 9 (date): no date of two-digit year: day 1, month 1, year "
       "2024"},
      {"a variation direction of N", "GP", Rmc{{}, {}, {}, {}, {}, {}, {}, {}, 'N', "", {}},
       "nmea: cannot write GPRMC field 11 (direction): byte 0x4E 'N' is not one of WE"},
      {"a navigational status of X", "GN", Rmc{{}, {}, {}, {}, {}, {}, {}, {}, {}, "", 'X'},
       "nmea: cannot write GNRMC field 13 (navigation status): byte 0x58 'X' is not one of SCUV"},
      {"thirteen satellites used", "GP", thirteen,
       "nmea: cannot write GPGSA: 13 satellites used (at most 12)"},
      {"an empty satellite identifier", "GP", gsaOf({"04", ""}, Gsa{}),
       "nmea: cannot write GPGSA: satellite used 2 has no identifier"},
      {"a fix type of 4", "GP", Gsa{{}, '4', {}, 0, {}, {}, {}, {}},
       "nmea: cannot write GPGSA field 2 (fix type): byte 0x34 '4' is not one of 123"},
      {"five satellite blocks", "GP", five,
       "nmea: cannot write GPGSV: 5 satellite blocks (at most 4)"},
      {"a month of 13", "GP", Zda{{}, {}, 13, {}, {}, {}},
       "nmea: cannot write GPZDA month 13: not in 1 to 12"},
      {"a day of 0", "GP", Zda{{}, 0, {}, {}, {}, {}},
       "nmea: cannot write GPZDA day 0: not in 1 to 31"},
      {"a year of five digits", "GP", Zda{{}, {}, {}, 10000, {}, {}},
       "nmea: cannot write GPZDA year 10000: not in 0 to 9999"},
      {"a mode letter outside the set", "GN", Gns{{}, {}, {}, "AX", {}, {}, {}, {}, {}, {}, {}},
       "nmea: cannot write GNGNS mode 'AX': each letter is one of NADPRFEMS"},
      {"a lower-case mode letter", "GN", Gns{{}, {}, {}, "n", {}, {}, {}, {}, {}, {}, {}},
       "nmea: cannot write GNGNS mode 'n': each letter is one of NADPRFEMS"},
      {"a message holding an asterisk", "GP", Txt{1, 1, 2, "a, b*"},
       "nmea: cannot write GPTXT field 5 (message): byte 0x2A '*' cannot stand in a field"},
      {"a message outside ASCII, strict", "GP", Txt{1, 1, 2, "caf\xC3\xA9"},
       "nmea: cannot write GPTXT field 4 (message): byte 0xC3 cannot stand in a field",
       WriteOptions{true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Text already in the string shows that a refused record leaves the caller's earlier output
    // alone, even when the bad value sits in a late field such as 13 of the RMC.
    std::string out = "before\n";
    auto written = write(out, c.talker, c.record, Formats{}, c.options);
    ASSERT_FALSE(written.has_value()) << out;
    // The full text is compared, so rewording an error in the library means changing its row here
    // as well.
    EXPECT_EQ(written.error().message, c.wantError);
    // Catches both a partly written sentence left at the end and a string that was cleared on
    // failure.
    EXPECT_EQ(out, "before\n");
  }
}

}  // namespace
