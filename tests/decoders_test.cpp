// Every further accepted sentence type: one real-looking sentence that passes with a value or two
// checked, and mutations refused with their exact messages; then the rows that catch the faults
// decoders are known to have (unit letters examined, optional fields required, groups miscounted).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "navtap/nmea/parser.h"
#include "support/decoder_cases.h"

namespace {

using namespace navtap::nmea;

using test::Case;
using test::is;
using test::run;

// Rows run in the order listed, and nothing here looks at the outcome of one before starting the
// next. A fatal ASSERT inside a row's check returns from that lambda alone, so the rows after it
// still get their turn.
void runAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) run(c);
}

// A row holds the sentence, the error message it must produce, and usually a check on the decoded
// value. An empty message means the sentence must be accepted. Rows with a star carry a checksum
// over the text between the start character and the star, so editing one means recomputing it.
// Rows without a star can be changed freely, since a sentence without a checksum is accepted too.
TEST(Decoders, Navigation) {
  runAll({
      {"$GPAAM,A,A,0.10,N,WPTNME*32", "", is<Aam>([](const Aam& r) {
         EXPECT_EQ(r.arrivalCircleEntered, 'A');
         // Doubles are compared exactly, with no tolerance. This works because the literal here
         // and the text in the sentence name the same decimal, and both convert to the nearest
         // double.
         EXPECT_EQ(r.arrivalCircleRadius, 0.10);
         EXPECT_EQ(r.waypointId, "WPTNME");
       })},
      {"$GPAAM,A,X,0.10,N,WPTNME", "nmea: GPAAM invalid perpendicular passed: X"},
      {"$GPAAM,A,A,0.10,N", "nmea: GPAAM invalid waypoint id: index out of range"},

      {"$GPAPB,A,A,0.10,R,N,V,V,011,M,DEST,011,M,011,M*3C", "", is<Apb>([](const Apb& r) {
         EXPECT_EQ(r.crossTrackError, 0.10);
         EXPECT_EQ(r.steerDirection, 'R');
         EXPECT_EQ(r.destinationWaypointId, "DEST");
         // The leading zero is padding and not a base prefix: 011 has to read as decimal 11, where
         // an octal reading would give 9.
         EXPECT_EQ(r.headingToSteer, 11.0);
         EXPECT_EQ(r.headingToSteerType, "M");
         // This sentence has 14 fields after the address and the mode would be the fifteenth. A
         // missing mode reads as an empty string, and the next row supplies it as D. The
         // fourteenth field is not optional: the last APB row drops it and is refused.
         EXPECT_EQ(r.faaMode, "");
       })},
      {"$GPAPB,A,A,0.10,R,N,V,V,011,M,DEST,011,M,011,M,D", "",
       is<Apb>([](const Apb& r) { EXPECT_EQ(r.faaMode, "D"); })},
      {"$GPAPB,A,A,0.10,X,N,V,V,011,M,DEST,011,M,011,M", "nmea: GPAPB invalid steer direction: X"},
      {"$GPAPB,A,A,0.10,R,N,V,V,011,M,DEST,011,M,011",
       "nmea: GPAPB invalid heading to steer type: index out of range"},

      {"$GPBEC,220516,5130.02,N,00046.34,W,213.8,T,218.0,M,0004.6,N,EGLM*33", "",
       is<Bec>([](const Bec& r) {
         EXPECT_EQ(r.time.value().hour, 22);
         // 5130.02 means 51 degrees and 30.02 minutes, so the result is about 51.50033. The
         // minutes are written as 5130.02 - 5100 because that subtraction carries the rounding of
         // the larger number into the result. A plain 30.02 could differ in the last bits and fail
         // the exact comparison.
         EXPECT_EQ(r.latitude, 51 + (5130.02 - 5100) / 60);
         // 00046.34 has 0 whole degrees, so nothing is subtracted and 46.34 can stand as it is:
         // 46.34 / 60 is about 0.77233. The letter W then makes the value negative.
         EXPECT_EQ(r.longitude, -(0 + 46.34 / 60));
         EXPECT_EQ(r.trueBearing, 213.8);
         EXPECT_EQ(r.distance, 4.6);
         EXPECT_EQ(r.waypointId, "EGLM");
       })},
      {"$GPBWC,220516,5130.02,N,00046.34,W,213.8,T,218.0,M,0004.6,N,EGLM*21", "",
       is<Bwc>([](const Bwc& r) { EXPECT_EQ(r.magneticBearing, 218.0); })},
      {"$GPBWR,220516,5130.02,N,00046.34,W,213.8,T,218.0,M,0004.6,N,EGLM,A*5D", "",
       is<Bwr>([](const Bwr& r) { EXPECT_EQ(r.faaMode, "A"); })},
      // No active waypoint.
      {"$GPBWC,081837,,,,,,T,,M,,N,*13", "",
       is<Bwc>([](const Bwc& r) { EXPECT_EQ(r.latitude, std::nullopt); })},
      {"$GPBWC,220516,5130.02,,00046.34,W,213.8,T,218.0,M,0004.6,N,EGLM",
       "nmea: GPBWC invalid latitude: cannot parse [5130.02 ], unknown format"},
      {"$GPBWR,220516,5130.02,N,00046.34,W,213.8,T,218.0,M,0004.6,N",
       "nmea: GPBWR invalid waypoint id: index out of range"},
      {"$GPBEC,220516,5130.02,N,00046.34,W,213.8,T,218.0,M,4 6,N,EGLM",
       "nmea: GPBEC invalid distance: 4 6"},

      {"$GPBOD,097.0,T,103.2,M,POINTB,POINTA*4A", "", is<Bod>([](const Bod& r) {
         EXPECT_EQ(r.trueBearing, 97.0);
         EXPECT_EQ(r.magneticBearing, 103.2);
         // The destination stands before the origin in this sentence, and BWW follows the same
         // order, so its POINT2 is the origin. RMB has them the other way round.
         EXPECT_EQ(r.destinationWaypointId, "POINTB");
         EXPECT_EQ(r.originWaypointId, "POINTA");
       })},
      {"$GPBWW,213.8,T,218.0,M,POINT1,POINT2*4C", "",
       is<Bww>([](const Bww& r) { EXPECT_EQ(r.originWaypointId, "POINT2"); })},
      {"$GPBOD,097.0,T,103.2,M,POINTB",
       "nmea: GPBOD invalid origin waypoint id: index out of range"},
      {"$GPBWW,97°,T,103.2,M,POINTB,POINTA", "nmea: GPBWW invalid true bearing: 97°"},

      {"$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V*20", "",
       is<Rmb>([](const Rmb& r) {
         EXPECT_EQ(r.validity, 'A');
         EXPECT_EQ(r.crossTrackError, 0.66);
         // Here the origin comes first: 003 is the origin and 004 the destination. The identifiers
         // are kept as text, which preserves their leading zeros.
         EXPECT_EQ(r.originWaypointId, "003");
         EXPECT_EQ(r.destinationLatitude, 49 + (4917.24 - 4900) / 60);
         // The minus sign applies to the finished sum of degrees and minutes: 123 + 9.57 / 60 is
         // 123.1595, and W turns it into -123.1595. Negating the degrees alone would give
         // -122.8405.
         EXPECT_EQ(r.destinationLongitude, -(123 + (12309.57 - 12300) / 60));
         EXPECT_EQ(r.closingVelocity, 0.5);
         // The arrival status is the last field that must be present. The rows below refuse both a
         // letter outside its set and a sentence that ends before it, while the mode after it may
         // be absent.
         EXPECT_EQ(r.arrivalStatus, 'V');
         EXPECT_EQ(r.faaMode, "");
       })},
      {"$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,X",
       "nmea: GPRMB invalid arrival status: X"},
      {"$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5",
       "nmea: GPRMB invalid arrival status: index out of range"},

      {"$GPRTE,2,1,c,0,PBRCPK,PBRTO,PTELGR,PPLAND,PYAMBU,PPFAIR,PWARRN,PMORTL,PLISMR*73", "",
       is<Rte>([](const Rte& r) {
         EXPECT_EQ(r.totalSentences, 2);
         EXPECT_EQ(r.mode, "c");
         EXPECT_EQ(r.routeId, "0");
         // Four leading fields are followed by a list of waypoints that runs to the end of the
         // sentence. The size is asserted before any indexing, because reading past the end of a
         // vector is undefined behaviour. The list may also have no members, as the next row shows
         // with a sentence that stops after the route id.
         ASSERT_EQ(r.waypoints.size(), 9u);
         EXPECT_EQ(r.waypoints[0], "PBRCPK");
         // Checking the last element as well as the first catches a list that starts one field
         // late or stops one field early.
         EXPECT_EQ(r.waypoints[8], "PLISMR");
       })},
      {"$GPRTE,1,1,c,0*07", "", is<Rte>([](const Rte& r) { EXPECT_TRUE(r.waypoints.empty()); })},
      {"$GPRTE,1,1,c", "nmea: GPRTE invalid route id: index out of range"},
      {"$GPRTE,one,1,c,0", "nmea: GPRTE invalid number of sentences: one"},

      {"$GPWPL,4917.16,N,12310.64,W,003*65", "", is<Wpl>([](const Wpl& r) {
         // 4917.16 splits into 49 degrees and 17.16 minutes, and 17.16 / 60 is 0.286, so the
         // latitude is about 49.286.
         EXPECT_EQ(r.latitude, 49 + (4917.16 - 4900) / 60);
         EXPECT_EQ(r.waypointId, "003");
       })},
      {"$GPWPL,4917.16,N,12310.64,w,003",
       "nmea: GPWPL invalid longitude: cannot parse [12310.64 w], unknown format"},
      {"$GPWPL,4917.16,N,12310.64", "nmea: GPWPL invalid longitude: index out of range"},

      {"$GPXTE,A,A,0.67,L,N*6F", "", is<Xte>([](const Xte& r) {
         EXPECT_EQ(r.crossTrackError, 0.67);
         EXPECT_EQ(r.steerDirection, 'L');
       })},
      {"$GPXTE,V,V,,,N,S*43", "", is<Xte>([](const Xte& r) { EXPECT_EQ(r.faaMode, "S"); })},
      {"$GPXTE,A,a,0.67,L,N", "nmea: GPXTE invalid cycle lock status: a"},

      {"$RAOSD,035.1,A,036.0,P,12.3,P,,,N*74", "", is<Osd>([](const Osd& r) {
         // Set and drift are empty in this sentence and it still passes. An empty field and a
         // missing one are different cases: the last OSD row ends right after the comma that opens
         // the set field, so the set is empty but the drift does not exist, and that is reported
         // as an index out of range.
         EXPECT_EQ(r.heading, 35.1);
         EXPECT_EQ(r.courseReference, "P");
         EXPECT_EQ(r.speed, 12.3);
       })},
      {"$RAOSD,035.1,X,036.0,P,12.3,P,,,N", "nmea: RAOSD invalid heading status: X"},
      {"$RAOSD,035.1,A,036.0,P,12.3,P,", "nmea: RAOSD invalid drift: index out of range"},
  });
}

// Many of these sentences alternate a value with its unit letter, and values are found by
// position. This is why $INMTW,17,9,C passes as 17.0: the comma splits the number, 9 falls in the
// place of the unit, which is not examined, and the surplus C is ignored. In $INMTW,C the letter
// stands where the number belongs, so it is refused.
TEST(Decoders, Instruments) {
  runAll({
      {"$IIDBK,035.53,f,010.83,M,005.85,F*3C", "", is<Dbk>([](const Dbk& r) {
         // The three depths come from three separate fields and are not converted from one
         // another. 35.53 feet would be about 5.92 fathoms, while the sentence says 5.85, so a
         // decoder that calculated the third value from the first would fail here.
         EXPECT_EQ(r.depthFeet, 35.53);
         EXPECT_EQ(r.depthMeters, 10.83);
         EXPECT_EQ(r.depthFathoms, 5.85);
       })},
      {"$IIDBS,035.53,f,010.83,M,005.85,F*24", "",
       is<Dbs>([](const Dbs& r) { EXPECT_EQ(r.depthMeters, 10.83); })},
      {"$SDDBT,7.8,f,2.4,M,1.3,F*0D", "",
       is<Dbt>([](const Dbt& r) { EXPECT_EQ(r.depthFeet, 7.8); })},
      {"$SDDBT,,f,22.5,M,,F*33", "", is<Dbt>([](const Dbt& r) { EXPECT_EQ(r.depthMeters, 22.5); })},
      {"$SDDBT,7.8x,f,2.4,M,1.3,F", "nmea: SDDBT invalid depth (feet): 7.8x"},
      {"$IIDBK,035.53,f,010.83,M", "nmea: IIDBK invalid depth (fathoms): index out of range"},

      {"$INDPT,2.3,0.0*46", "", is<Dpt>([](const Dpt& r) {
         EXPECT_EQ(r.depth, 2.3);
         // The range scale is a third field that may be absent, and then it has no value instead
         // of 0. Once present it must be a number, so the M in the last DPT row is refused. The
         // offset before it has to be there.
         EXPECT_EQ(r.rangeScale, std::nullopt);
       })},
      {"$SDDPT,2.3,-0.5,100", "", is<Dpt>([](const Dpt& r) {
         EXPECT_EQ(r.offset, -0.5);
         EXPECT_EQ(r.rangeScale, 100.0);
       })},
      {"$INDPT,2.3", "nmea: INDPT invalid offset: index out of range"},
      {"$INDPT,2.3,0.0,M", "nmea: INDPT invalid range scale: M"},

      {"$SDHDG,181.9,,,0.6,E*32", "", is<Hdg>([](const Hdg& r) {
         EXPECT_EQ(r.heading, 181.9);
         // Deviation and its direction are both empty here, so the variation has to be taken from
         // the fourth place and not from the next field that holds text. Its direction stays a
         // separate letter and does not change the sign of the number.
         EXPECT_EQ(r.variation, 0.6);
         EXPECT_EQ(r.variationDirection, 'E');
       })},
      {"$SDHDG,181.9,1.5,X,0.6,E", "nmea: SDHDG invalid deviation direction: X"},

      {"$HCHDM,45.8,M*10", "", is<Hdm>([](const Hdm& r) { EXPECT_EQ(r.heading, 45.8); })},
      {"$GPHDT,274.07,T*03", "", is<Hdt>([](const Hdt& r) { EXPECT_EQ(r.heading, 274.07); })},
      {"$HCHDM,x,M", "nmea: HCHDM invalid heading: x"},
      {"$GPHDT", "nmea: GPHDT invalid heading: index out of range"},

      {"$FTHSC,40.12,T,39.11,M*5E", "", is<Hsc>([](const Hsc& r) {
         EXPECT_EQ(r.trueHeading, 40.12);
         EXPECT_EQ(r.magneticHeading, 39.11);
       })},
      {"$FTHSC,40.12,T", "nmea: FTHSC invalid magnetic heading: index out of range"},

      {"$WIMDA,30.2269,I,1.0236,B,17.7,C,,,43.3,,5.0,C,131.5,T,128.6,M,0.8,N,0.4,M*54", "",
       is<Mda>([](const Mda& r) {
         EXPECT_EQ(r.pressureInches, 30.2269);
         EXPECT_EQ(r.airTemperature, 17.7);
         // An empty temperature must come back as no value. Zero would be wrong, since 0 degrees
         // is a reading that an instrument can really send.
         EXPECT_EQ(r.waterTemperature, std::nullopt);
         EXPECT_EQ(r.relativeHumidity, 43.3);
         // The humidity 43.3 is followed by an empty field, and the dew point comes after that.
         // The check fails if empty fields are skipped and the later values move up.
         EXPECT_EQ(r.dewPoint, 5.0);
         EXPECT_EQ(r.windSpeedMps, 0.4);
       })},
      {"$WIMDA,30.2269,I,1.0236,B,+03.1,C,,,43.3,,-5.0,C,131.5,T,128.6,M,0.8,N,0.4", "",
       is<Mda>([](const Mda& r) {
         // Number fields take an explicit plus sign and leading zeros, so +03.1 is 3.1. This
         // sentence also stops right after the last wind speed, without its unit letter, and is
         // still accepted. Removing the speed as well gives the index error in the next row.
         EXPECT_EQ(r.airTemperature, 3.1);
         EXPECT_EQ(r.dewPoint, -5.0);
       })},
      {"$WIMDA,30.2269,I,1.0236,B,17.7,C,,,43.3,,5.0,C,131.5,T,128.6,M,0.8,N",
       "nmea: WIMDA invalid wind speed (m/s): index out of range"},

      {"$IIMTA,23.4,C*00", "", is<Mta>([](const Mta& r) { EXPECT_EQ(r.temperature, 23.4); })},
      {"$INMTW,17.9,C*1B", "", is<Mtw>([](const Mtw& r) { EXPECT_EQ(r.temperature, 17.9); })},
      {"$INMTW,17,9,C", "", is<Mtw>([](const Mtw& r) { EXPECT_EQ(r.temperature, 17.0); })},
      {"$INMTW,C", "nmea: INMTW invalid temperature: C"},

      {"$WIMWD,302.4,T,289.6,M,10.5,N,5.4,M*6F", "", is<Mwd>([](const Mwd& r) {
         EXPECT_EQ(r.trueWindDirection, 302.4);
         // Knots and metres per second are read from their own fields. The IIMWD row below leaves
         // the other values empty and writes 046. with nothing after the point, which still reads
         // as 46.
         EXPECT_EQ(r.windSpeedKnots, 10.5);
         EXPECT_EQ(r.windSpeedMps, 5.4);
       })},
      {"$IIMWD,,,046.,M,,,,*0F", "",
       is<Mwd>([](const Mwd& r) { EXPECT_EQ(r.magneticWindDirection, 46.0); })},
      {"$WIMWD,302.4,T,289.6,M,10.5,N", "nmea: WIMWD invalid wind speed (m/s): index out of range"},

      {"$IIMWV,336,R,13.41,N,A*22", "", is<Mwv>([](const Mwv& r) {
         EXPECT_EQ(r.windAngle, 336.0);
         // The reference must be one of a fixed set of letters, and X is refused among the known
         // faults. Letters are compared with their case, so a lower-case a in the status field
         // below is an error although A is accepted.
         EXPECT_EQ(r.reference, 'R');
         EXPECT_EQ(r.windSpeed, 13.41);
         EXPECT_EQ(r.status, 'A');
       })},
      {"$IIMWV,336,R,13.41,N,a", "nmea: IIMWV invalid status: a"},
      {"$IIMWV,336,R,13.41,N", "nmea: IIMWV invalid status: index out of range"},

      {"$IIVWR,75,R,1.0,N,0.51,M,1.85,K*6C", "", is<Vwr>([](const Vwr& r) {
         EXPECT_EQ(r.windAngle, 75.0);
         // The side is held as its own letter next to an unsigned angle. L and R are both accepted
         // in this group of rows, while T is refused even though it is a common letter in other
         // direction fields.
         EXPECT_EQ(r.windDirection, 'R');
         EXPECT_EQ(r.windSpeedKph, 1.85);
       })},
      {"$IIVWT,045.0,L,10.2,N,5.2,M,18.9,K*54", "",
       is<Vwt>([](const Vwt& r) { EXPECT_EQ(r.windSpeedMps, 5.2); })},
      {"$IIVWT,045.0,T,10.2,N,5.2,M,18.9,K", "nmea: IIVWT invalid wind direction: T"},
      {"$IIVWR,75,R,1.0,N,0.51,M", "nmea: IIVWR invalid wind speed (km/h): index out of range"},

      {"$HEROT,0.0,A*2B", "", is<Rot>([](const Rot& r) { EXPECT_EQ(r.status, 'A'); })},
      {"$HEROT,-12.5,V", "", is<Rot>([](const Rot& r) { EXPECT_EQ(r.rateOfTurn, -12.5); })},
      {"$HEROT,0.0,a", "nmea: HEROT invalid status: a"},

      {"$IIRPM,E,1,2418.2,10.5,A*5F", "", is<Rpm>([](const Rpm& r) {
         EXPECT_EQ(r.source, 'E');
         // The engine number must be a whole number, so 1.5 is refused below, while the speed and
         // pitch beside it may have fractions.
         EXPECT_EQ(r.engineNumber, 1);
         EXPECT_EQ(r.speed, 2418.2);
         EXPECT_EQ(r.pitch, 10.5);
       })},
      {"$IIRPM,P,1,2418.2,10.5,A", "nmea: IIRPM invalid source: P"},
      {"$IIRPM,E,1.5,2418.2,10.5,A", "nmea: IIRPM invalid engine number: 1.5"},

      {"$IIRSA,10.5,A,,V*4D", "", is<Rsa>([](const Rsa& r) {
         EXPECT_EQ(r.starboardRudderAngle, 10.5);
         // The port angle is empty and only its status is given. The two rudders are decoded
         // independently, so an empty angle on one side does not disturb the status that follows
         // it.
         EXPECT_EQ(r.portRudderStatus, 'V');
       })},
      {"$IIRSA,10.5,A,,X", "nmea: IIRSA invalid port rudder status: X"},

      {"$GNTHS,350.74,A*1C", "", is<Ths>([](const Ths& r) { EXPECT_EQ(r.heading, 350.74); })},
      {"$GNTHS,350.74,X", "nmea: GNTHS invalid mode: X"},
      {"$GNTHS,350.74", "nmea: GNTHS invalid mode: index out of range"},

      {"$VMVBW,1.0,-0.1,A,1.1,0.0,A*75", "", is<Vbw>([](const Vbw& r) {
         EXPECT_EQ(r.transverseWaterSpeed, -0.1);
         EXPECT_EQ(r.longitudinalGroundSpeed, 1.1);
         // The stern speeds and their statuses come after the sixth field and may be absent
         // altogether. A sentence may also stop between them: one ending in 0.2, with no status,
         // is accepted among the known faults. A status that is present still has to be a valid
         // letter.
         EXPECT_EQ(r.sternWaterSpeed, std::nullopt);
       })},
      {"$VMVBW,1.0,-0.1,A,1.1,0.0,A,0.2,A,0.3,V", "", is<Vbw>([](const Vbw& r) {
         EXPECT_EQ(r.sternGroundSpeed, 0.3);
         EXPECT_EQ(r.sternGroundSpeedStatus, 'V');
       })},
      {"$VMVBW,1.0,-0.1,A,1.1,0.0,A,0.2,X", "nmea: VMVBW invalid stern water speed status: X"},
      {"$VMVBW,1.0,-0.1,A,1.1,0.0", "nmea: VMVBW invalid ground speed status: index out of range"},

      {"$IIVDR,10.1,T,12.3,M,1.2,N*3A", "", is<Vdr>([](const Vdr& r) {
         EXPECT_EQ(r.trueSet, 10.1);
         EXPECT_EQ(r.drift, 1.2);
       })},
      {"$IIVDR,10.1,T,12.3,M", "nmea: IIVDR invalid drift: index out of range"},

      {"$SDVHW,182.5,T,181.8,M,0.0,N,0.0,K*4C", "",
       is<Vhw>([](const Vhw& r) { EXPECT_EQ(r.magneticHeading, 181.8); })},
      {"$SDVHW,182.5,T,181.8,M,0.0,N",
       "nmea: SDVHW invalid water speed (km/h): index out of range"},

      {"$IIVLW,115.2,N,12.3,N*7A", "", is<Vlw>([](const Vlw& r) {
         EXPECT_EQ(r.totalWaterDistance, 115.2);
         EXPECT_EQ(r.waterDistanceSinceReset, 12.3);
         // The two water distances are required and the two ground distances are optional, so a
         // sentence with four fields leaves this one without a value. If a ground distance is
         // present but is not a number, the sentence is refused.
         EXPECT_EQ(r.totalGroundDistance, std::nullopt);
       })},
      {"$IIVLW,115.2,N,12.3,N,2000.5,N,30.25,N", "",
       is<Vlw>([](const Vlw& r) { EXPECT_EQ(r.groundDistanceSinceReset, 30.25); })},
      {"$IIVLW,115.2,N", "nmea: IIVLW invalid water distance since reset: index out of range"},
      {"$IIVLW,115.2,N,12.3,N,x", "nmea: IIVLW invalid total ground distance: x"},

      {"$IIVPW,4.5,N,6.7,M*52", "", is<Vpw>([](const Vpw& r) { EXPECT_EQ(r.speedMps, 6.7); })},
      {"$IIVPW,4.5,N", "nmea: IIVPW invalid speed (m/s): index out of range"},

      {"$HCXDR,A,171,D,PITCH,A,-37,D,ROLL,G,367,,MAGX,G,2420,,MAGY,G,-8984,,MAGZ*41", "",
       is<Xdr>([](const Xdr& r) {
         // Measurements come in groups of four fields: type, value, unit and id. The 20 fields
         // here make 5 groups. The first group must be complete, but an incomplete one after it is
         // dropped: six fields give one measurement among the known faults.
         ASSERT_EQ(r.measurements.size(), 5u);
         EXPECT_EQ(r.measurements[0].transducerType, "A");
         EXPECT_EQ(r.measurements[0].measurement, 171.0);
         EXPECT_EQ(r.measurements[0].transducerId, "PITCH");
         EXPECT_EQ(r.measurements[4].measurement, -8984.0);
         // The last three groups have an empty unit. That field still counts towards the four,
         // otherwise the ids would slide out of step with their values before reaching MAGZ.
         EXPECT_EQ(r.measurements[4].transducerId, "MAGZ");
       })},
      {"$HCXDR,A,171,D", "nmea: HCXDR invalid transducer id: index out of range"},
      {"$HCXDR", "nmea: HCXDR invalid transducer type: index out of range"},
      {"$HCXDR,A,171,D,PITCH,A,x,D,ROLL", "nmea: HCXDR invalid measurement: x"},

      {"$PGRME,15.0,M,45.0,M,25.0,M*1C", "", is<Grme>([](const Grme& r) {
         // In an address that begins with P the rest is the data type, so PGRME selects GRME.
         // Error messages quote the address in full, with the P.
         EXPECT_EQ(r.horizontalError, 15.0);
         EXPECT_EQ(r.sphericalError, 25.0);
       })},
      {"$PGRME,15.0,M,4.5.0,M,25.0,M", "nmea: PGRME invalid vertical error: 4.5.0"},

      {"$PHTRO,0.03,P,0.22,T*56", "", is<Htro>([](const Htro& r) {
         EXPECT_EQ(r.pitch, 0.03);
         // Pitch and roll have different letter sets. P is right for the pitch direction in this
         // sentence, but the next row puts it in the roll direction and is refused.
         EXPECT_EQ(r.rollDirection, 'T');
       })},
      {"$PHTRO,0.03,P,0.22,P", "nmea: PHTRO invalid roll direction: P"},

      {"$PRDID,-1.31,7.81,47.31*68", "", is<Rdid>([](const Rdid& r) {
         EXPECT_EQ(r.pitch, -1.31);
         EXPECT_EQ(r.heading, 47.31);
       })},
      {"$PRDID,-1.31,7.81", "nmea: PRDID invalid heading: index out of range"},

      {"$PSKPDPT,3.7,0.0,500.0,,1,FWD*13", "", is<Skpdpt>([](const Skpdpt& r) {
         EXPECT_EQ(r.depth, 3.7);
         EXPECT_EQ(r.rangeScale, 500.0);
         // The echo strength may be empty, but when given it has to be a whole number, so 9.5 is
         // refused in the next row. The transducer location at the end may not be missing.
         EXPECT_EQ(r.echoStrength, std::nullopt);
         EXPECT_EQ(r.channelNumber, 1);
         EXPECT_EQ(r.transducerLocation, "FWD");
       })},
      {"$PSKPDPT,3.7,0.0,500.0,9.5,1,FWD", "nmea: PSKPDPT invalid echo strength: 9.5"},
      {"$PSKPDPT,3.7,0.0,500.0,,1",
       "nmea: PSKPDPT invalid transducer location: index out of range"},

      {"$PSONCMS,0.0905,0.4217,0.9020,-0.0196,-1.7685,0.3732,-9.6138,-0.0008,0.0143,0.0017,"
       "0.4093,-0.2043,0.7561,28.5*7F",
       "", is<Soncms>([](const Soncms& r) {
         EXPECT_EQ(r.quaternion1, 0.0905);
         // The sentence is 14 bare numbers without unit letters, so position alone tells them
         // apart. The values checked are the 1st, 7th, 13th and 14th, which stand at the edges of
         // the groups where a shift by one place would show.
         EXPECT_EQ(r.accelerationZ, -9.6138);
         EXPECT_EQ(r.magneticFieldZ, 0.7561);
         EXPECT_EQ(r.temperature, 28.5);
       })},
      {"$PSONCMS,0.0905,0.4217,0.9020,-0.0196,-1.7685,0.3732,-9.6138,-0.0008,0.0143,0.0017,"
       "0.4093,-0.2043,0.7561",
       "nmea: PSONCMS invalid temperature: index out of range"},
      {"$PSONCMS,0.0905,0.4217,0.9020,-0.0196,-1.7685,0.3732,-9.6138,-0.0008,0.0143,0.0017,"
       "0.4093,-0.2043,z,28.5",
       "nmea: PSONCMS invalid magnetic field z: z"},
  });
}

TEST(Decoders, AlertsAndShipSystems) {
  runAll({
      {"$INACK,123*52", "", is<Ack>([](const Ack& r) { EXPECT_EQ(r.alarmId, 123); })},
      {"$INACK,12a", "nmea: INACK invalid alarm id: 12a"},
      {"$INACK", "nmea: INACK invalid alarm id: index out of range"},

      {"$IIACN,142536.00,,3015,1,A,C*51", "", is<Acn>([](const Acn& r) {
         EXPECT_EQ(r.time.value().hour, 14);
         EXPECT_EQ(r.alertId, 3015);
         // The whole field is compared, not its first character: AQ is refused below although it
         // starts with the valid A.
         EXPECT_EQ(r.alertCommand, 'A');
         EXPECT_EQ(r.sentenceStatusFlag, 'C');
       })},
      {"$IIACN,142536.00,,3015,1,A,X", "nmea: IIACN invalid sentence status flag: X"},
      {"$IIACN,142536.00,,3015,1,AQ,C", "nmea: IIACN invalid alert command: AQ"},

      {"$FRALA,,FR,OT,01,901,H,B,PANEL 01 ZONE 08 FAULT*6F", "", is<Ala>([](const Ala& r) {
         // An empty time gives no value. Reading it as 00:00:00 would make a missing time look
         // like midnight.
         EXPECT_FALSE(r.time.has_value());
         EXPECT_EQ(r.systemIndicator, "FR");
         EXPECT_EQ(r.description, "PANEL 01 ZONE 08 FAULT");
       })},
      {"$FRALA,,FR,OT,01,901,H,B", "nmea: FRALA invalid description: index out of range"},

      {"$SDALC,01,01,00,1,,3015,1,2*6C", "", is<Alc>([](const Alc& r) {
         EXPECT_EQ(r.numberOfAlertEntries, 1);
         // Entries are groups of four fields that start after the fourth field. The first field of
         // this group is empty, yet it counts: skipping it would put 3015 in the place of the
         // manufacturer code and leave the group incomplete.
         ASSERT_EQ(r.entries.size(), 1u);
         EXPECT_EQ(r.entries[0].alertId, 3015);
         EXPECT_EQ(r.entries[0].revisionCounter, 2);
       })},
      // Two whole entries and an incomplete third, whatever field 4 says.
      {"$SDALC,01,01,00,1,,3015,1,2,XYZ,3016,2,7,,3017", "", is<Alc>([](const Alc& r) {
         // Ten fields follow the header. They make two groups of four with two fields left over,
         // and those two are dropped without an error. The stated number of entries is 1, so
         // trusting it would lose the second entry.
         ASSERT_EQ(r.entries.size(), 2u);
         EXPECT_EQ(r.entries[1].manufacturerCode, "XYZ");
         EXPECT_EQ(r.entries[1].revisionCounter, 7);
       })},
      {"$SDALC,01,01,00,0", "", is<Alc>([](const Alc& r) { EXPECT_TRUE(r.entries.empty()); })},
      {"$SDALC,01,01,00,1,,3015,1.5,2", "nmea: SDALC invalid alert instance: 1.5"},
      {"$SDALC,01,01,00", "nmea: SDALC invalid number of alert entries: index out of range"},

      {"$SDALF,1,1,0,124304.50,B,W,V,,3015,1,1,0,DEPTH BELOW LIMIT*54", "",
       is<Alf>([](const Alf& r) {
         // The digits after the point are a decimal fraction of a second: .50 is half a second and
         // becomes 500 milliseconds, not 50.
         EXPECT_EQ(r.time.value().millisecond, 500);
         EXPECT_EQ(r.alertCategory, 'B');
         EXPECT_EQ(r.alertPriority, 'W');
         EXPECT_EQ(r.alertId, 3015);
         EXPECT_EQ(r.alertText, "DEPTH BELOW LIMIT");
       })},
      {"$SDALF,1,1,0,124304.50,B,X,V,,3015,1,1,0,DEPTH BELOW LIMIT",
       "nmea: SDALF invalid alert priority: X"},
      {"$SDALF,1,1,0,124304.50,B,W,V,,3015,1,1,0",
       "nmea: SDALF invalid alert text: index out of range"},

      {"$SDALR,143522.00,001,A,V,SHALLOW WATER*58", "", is<Alr>([](const Alr& r) {
         EXPECT_EQ(r.alarmId, 1);
         EXPECT_EQ(r.acknowledgeState, 'V');
         EXPECT_EQ(r.description, "SHALLOW WATER");
       })},
      {"$SDALR,143522.00,001,B,V,SHALLOW WATER", "nmea: SDALR invalid alarm condition: B"},

      {"$SDARC,142537.00,,3015,1,A*34", "",
       is<Arc>([](const Arc& r) { EXPECT_EQ(r.refusedCommand, 'A'); })},
      {"$SDARC,142537.00,,3015,1,X", "nmea: SDARC invalid refused alert command: X"},

      {"$IIDOR,E,123000.00,WT,01,002,015,O,C,ENGINE ROOM DOOR*11", "", is<Dor>([](const Dor& r) {
         EXPECT_EQ(r.messageType, 'E');
         // The padded 015 is decimal 15. An octal reading would give 13.
         EXPECT_EQ(r.doorNumber, 15);
         EXPECT_EQ(r.doorStatus, "O");
         EXPECT_EQ(r.description, "ENGINE ROOM DOOR");
       })},
      {"$IIDOR,E,123000.00,WT,01,002,015,O,ENGINE ROOM DOOR", "", is<Dor>([](const Dor& r) {
         // With one field fewer than in the row above, the text lands in the eighth place, which
         // belongs to the switch setting. Nothing tries to recognise it as a description, so the
         // description after it is left empty. The eighth field itself must exist.
         EXPECT_EQ(r.switchSetting, "ENGINE ROOM DOOR");
         EXPECT_EQ(r.description, "");
       })},
      {"$IIDOR,X,123000.00,WT,01,002,015,O,C,ENGINE ROOM DOOR",
       "nmea: IIDOR invalid message type: X"},
      {"$IIDOR,E,123000.00,WT,01,002,015,O",
       "nmea: IIDOR invalid switch setting: index out of range"},

      {"$FREVE,000001,DZ00527,Fire ElyWrACK: TEST DZ20F Name*14", "", is<Eve>([](const Eve& r) {
         // 000001 is read as two digits each for hour, minute and second. The form with colons in
         // the next row is refused.
         EXPECT_EQ(r.time.value().second, 1);
         EXPECT_EQ(r.tagCode, "DZ00527");
       })},
      {"$FREVE,00:00:01,DZ00527,Fire", "nmea: FREVE invalid time: 00:00:01"},

      {"$FRFIR,D,000000,FD,,,,A,,PANEL 01 ZONE 03 DISABLED*38", "", is<Fir>([](const Fir& r) {
         EXPECT_EQ(r.messageType, "D");
         // The detector number is optional and numeric, so an empty field gives no value while A1
         // is an error. The message type and condition are kept as text.
         EXPECT_EQ(r.fireDetectorNumber, std::nullopt);
         EXPECT_EQ(r.condition, "A");
         EXPECT_EQ(r.description, "PANEL 01 ZONE 03 DISABLED");
       })},
      {"$FRFIR,D,000000,FD,,,A1,A,,PANEL", "nmea: FRFIR invalid fire detector number: A1"},

      {"$SDHBT,30.0,A,3*0A", "", is<Hbt>([](const Hbt& r) {
         EXPECT_EQ(r.repeatInterval, 30.0);
         EXPECT_EQ(r.sequentialSentenceId, 3);
       })},
      {"$SDHBT,30.0,X,3", "nmea: SDHBT invalid equipment status: X"},

      {"$CDDSC,20,3380210040,00,21,26,1394807410,2231,,,B,E*75", "", is<Dsc>([](const Dsc& r) {
         // The address is kept as text, so its ten digits are not limited by an integer type.
         // 3380210040 is above 2147483647 and would not fit a signed 32-bit number.
         EXPECT_EQ(r.address, "3380210040");
         EXPECT_EQ(r.positionOrChannel, "1394807410");
         EXPECT_EQ(r.acknowledgement, 'B');
         // The expansion indicator may be absent, as the next row shows, but when it is present E
         // is accepted and F is refused. The acknowledgement before it accepts B and S in these
         // rows and refuses X.
         EXPECT_EQ(r.expansionIndicator, 'E');
       })},
      {"$CDDSC,20,3380210040,00,21,26,1394807410,2231,,,S", "",
       is<Dsc>([](const Dsc& r) { EXPECT_EQ(r.expansionIndicator, std::nullopt); })},
      {"$CDDSC,20,3380210040,00,21,26,1394807410,2231,,,X,E",
       "nmea: CDDSC invalid acknowledgement: X"},
      {"$CDDSC,20,3380210040,00,21,26,1394807410,2231,,,B,F",
       "nmea: CDDSC invalid expansion indicator: F"},

      {"$CDDSE,1,1,A,3664251410,00,47800350*1D", "", is<Dse>([](const Dse& r) {
         EXPECT_EQ(r.queryReplyFlag, 'A');
         EXPECT_EQ(r.mmsi, "3664251410");
         // Data sets are pairs of code and data that run to the end. In the next row five fields
         // follow the MMSI: they make two pairs, and the lone code 02 at the end is dropped.
         ASSERT_EQ(r.dataSets.size(), 1u);
         EXPECT_EQ(r.dataSets[0].code, "00");
         EXPECT_EQ(r.dataSets[0].data, "47800350");
       })},
      {"$CDDSE,1,1,A,3664251410,00,47800350,01,x,02", "",
       is<Dse>([](const Dse& r) { EXPECT_EQ(r.dataSets.size(), 2u); })},
      {"$CDDSE,1,1,X,3664251410,00,47800350", "nmea: CDDSE invalid query/reply flag: X"},
      {"$CDDSE,1,1,A", "nmea: CDDSE invalid MMSI: index out of range"},

      {"$GPDTM,W84,,0.0,N,0.0,E,0.0,W84*6F", "", is<Dtm>([](const Dtm& r) {
         // Only the first field of this sentence has to be present. An address alone is refused,
         // but W84,C passes among the known faults with the offsets and reference datum missing.
         EXPECT_EQ(r.localDatum, "W84");
         EXPECT_EQ(r.latitudeOffsetDirection, 'N');
         EXPECT_EQ(r.referenceDatum, "W84");
       })},
      {"$GPDTM,999,,1.5,S,2.25,W,-3,W84", "", is<Dtm>([](const Dtm& r) {
         // The offsets keep the sign they were written with. S and W stay in their own direction
         // fields and do not negate 1.5 and 2.25, unlike the coordinates elsewhere, where those
         // letters make the value negative. The altitude offset has no letter and carries its own
         // minus sign.
         EXPECT_EQ(r.latitudeOffset, 1.5);
         EXPECT_EQ(r.longitudeOffset, 2.25);
         EXPECT_EQ(r.altitudeOffset, -3.0);
       })},
      {"$GPDTM,W84,,0.0,X,0.0,E,0.0,W84", "nmea: GPDTM invalid latitude offset direction: X"},
      {"$GPDTM", "nmea: GPDTM invalid local datum: index out of range"},
  });
}

TEST(Decoders, RadarAndAis) {
  runAll({
      {"$RARSD,0.00,0.0,2.50,045.0,0.00,0.0,,,1.25,120.5,6.0,N,N*54", "", is<Rsd>([](const Rsd& r) {
         EXPECT_EQ(r.variableRangeMarker1, 2.5);
         EXPECT_EQ(r.cursorBearing, 120.5);
         EXPECT_EQ(r.rangeScale, 6.0);
         // The sentence ends in two N fields, the unit of the range scale and then the display
         // rotation. With one of them removed the remaining N is read as the unit, and the
         // rotation is reported missing.
         EXPECT_EQ(r.displayRotation, "N");
       })},
      {"$RARSD,0.00,0.0,2.50,045.0,0.00,0.0,,,1.25,120.5,6.0,N",
       "nmea: RARSD invalid display rotation: index out of range"},

      {"$RATLB,1,TUG,2,FERRY*56", "", is<Tlb>([](const Tlb& r) {
         // Labels are pairs of number and text. The first pair must be complete, so a lone 1 is
         // refused, but a half pair after it is dropped: 1,TUG,2 gives one label.
         ASSERT_EQ(r.labels.size(), 2u);
         EXPECT_EQ(r.labels[0].targetNumber, 1.0);
         EXPECT_EQ(r.labels[1].label, "FERRY");
       })},
      {"$RATLB,1", "nmea: RATLB invalid label: index out of range"},
      {"$RATLB,1,TUG,two,FERRY", "nmea: RATLB invalid target number: two"},

      {"$RATLL,01,5130.02,N,00046.34,W,TUG,123519.00,T,*72", "", is<Tll>([](const Tll& r) {
         EXPECT_EQ(r.targetNumber, 1);
         EXPECT_EQ(r.latitude, 51 + (5130.02 - 5100) / 60);
         EXPECT_EQ(r.targetName, "TUG");
         EXPECT_EQ(r.targetStatus, 'T');
         // The comma after T opens a last field that is empty, which reads as no value. Without
         // that comma the field does not exist and the sentence is refused, as the last TLL row
         // shows.
         EXPECT_EQ(r.referenceTarget, std::nullopt);
       })},
      {"$RATLL,01,5130.02,N,00046.34,W,TUG,123519.00,X,", "nmea: RATLL invalid target status: X"},
      {"$RATLL,01,5130.02,N,00046.34,W,TUG,123519.00,T",
       "nmea: RATLL invalid reference target: index out of range"},

      {"$RATTM,01,1.50,045.0,T,12.5,180.0,T,0.80,5.6,N,TUG,T,,123519.00,A*7C", "",
       is<Ttm>([](const Ttm& r) {
         EXPECT_EQ(r.distance, 1.5);
         EXPECT_EQ(r.cpaDistance, 0.8);
         EXPECT_EQ(r.timeToCpa, 5.6);
         EXPECT_EQ(r.targetName, "TUG");
         // The time and the acquisition type may be missing together: the next row ends with the
         // empty reference target and is accepted. The reference target itself must be present,
         // even if empty.
         EXPECT_EQ(r.time.value().hour, 12);
         EXPECT_EQ(r.acquisitionType, 'A');
       })},
      {"$RATTM,01,1.50,045.0,T,12.5,180.0,T,0.80,5.6,N,TUG,T,", "",
       is<Ttm>([](const Ttm& r) { EXPECT_FALSE(r.time.has_value()); })},
      {"$RATTM,01,1.50,045.0,T,12.5,180.0,T,0.80,5.6,N,TUG,T,,123519.00,X",
       "nmea: RATTM invalid acquisition type: X"},
      {"$RATTM,01,1.50,045.0,T,12.5,180.0,T,0.80,5.6,N,TUG,T",
       "nmea: RATTM invalid reference target: index out of range"},

      {"$ECVSD,70,7.5,12,ROTTERDAM,143000.00,12,06,0,0*2C", "", is<Vsd>([](const Vsd& r) {
         EXPECT_EQ(r.shipType, 70);
         EXPECT_EQ(r.draught, 7.5);
         EXPECT_EQ(r.destination, "ROTTERDAM");
         // The arrival time stays text as it was sent. The shorter 1430 in the next row gets past
         // this field too, and the sentence fails later, at the missing application flags.
         EXPECT_EQ(r.arrivalTime, "143000.00");
         EXPECT_EQ(r.arrivalMonth, 6);
       })},
      {"$ECVSD,70,7.5,12,ROTTERDAM,1430,12,06,0",
       "nmea: ECVSD invalid regional application flags: "
       "index out of range"},

      {"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C", "", is<Vdm>([](const Vdm& r) {
         EXPECT_EQ(r.totalSentences, 1);
         EXPECT_EQ(r.sequentialMessageId, std::nullopt);
         EXPECT_EQ(r.radioChannel, "B");
         // The payload is checked for allowed characters but left in its armoured form, so it must
         // come back exactly as sent. Unpacking the six-bit values is not part of this decoder's
         // result.
         EXPECT_EQ(r.payload, "177KQJ5000G?tO`K>RA1wUbN0TKH");
         // The count of fill bits is held as a digit character, so the comparison is with '0' and
         // not with the number 0. Values 6 and 7 are refused in rows of this file.
         EXPECT_EQ(r.fillBits, '0');
       })},
      {"!AIVDO,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5E", "",
       is<Vdo>([](const Vdo& r) { EXPECT_EQ(r.sentenceNumber, 1); })},
      {"!AIVDM,2,2,3,B,1@0000000000000,2*55", "", is<Vdm>([](const Vdm& r) {
         // This is the second part of a two-part message, and the 3 is the id that the parts
         // share. A message in one part leaves that field empty, which gives no value in the first
         // row.
         EXPECT_EQ(r.sequentialMessageId, 3);
         EXPECT_EQ(r.fillBits, '2');
       })},
      // Every armour character, and each neighbour just outside the two ranges.
      {"!AIVDM,1,1,,A,0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVW`abcdefghijklmnopqrstuvw,0", ""},
      {"!AIVDM,1,1,,A,/,0", "nmea: AIVDM invalid payload: /"},
      {"!AIVDM,1,1,,A,X,0", "nmea: AIVDM invalid payload: X"},
      {"!AIVDM,1,1,,A,_,0", "nmea: AIVDM invalid payload: _"},
      {"!AIVDM,1,1,,A,x,0", "nmea: AIVDM invalid payload: x"},
      {"!AIVDM,1,1,,A,17 7,0", "nmea: AIVDM invalid payload: 17 7"},
      {"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH",
       "nmea: AIVDM invalid fill bits: index out of range"},
      {"!AIVDO,1,1,x,B,177KQJ5000G,0", "nmea: AIVDO invalid sequential message id: x"},

      {"!ECABM,1,1,1,244660000,3,6,1TAqwv0,2*18", "", is<Abm>([](const Abm& r) {
         // The MMSI is an integer here, so a letter within it makes the field invalid. In DSC and
         // DSE the corresponding identifiers are text.
         EXPECT_EQ(r.destinationMmsi, 244660000);
         EXPECT_EQ(r.channel, 3);
         EXPECT_EQ(r.messageId, 6);
         EXPECT_EQ(r.data, "1TAqwv0");
       })},
      {"!ECABM,1,1,1,244660000,3,6,1TAqwv0,7", "nmea: ECABM invalid fill bits: 7"},
      {"!ECABM,1,1,1,24466000A,3,6,1TAqwv0,2", "nmea: ECABM invalid destination MMSI: 24466000A"},

      {"!ECBBM,1,1,2,0,8,E>1k7h3v<<,4*52", "", is<Bbm>([](const Bbm& r) {
         EXPECT_EQ(r.sequentialMessageId, 2);
         EXPECT_EQ(r.messageId, 8);
         // The character < belongs to the armour alphabet and is kept. The next row appends Z,
         // which lies in the gap between W and the backquote, and the whole field is refused.
         EXPECT_EQ(r.data, "E>1k7h3v<<");
         EXPECT_EQ(r.fillBits, '4');
       })},
      {"!ECBBM,1,1,2,0,8,E>1k7h3v<<Z,4", "nmea: ECBBM invalid data: E>1k7h3v<<Z"},

      {"!RATTD,01,01,0,0300@P0@Dp0sH3P,0*44", "", is<Ttd>([](const Ttd& r) {
         // The sentence count is text in this type. The leading zero survives, and 1A passes in
         // the next row, where a numeric field would refuse it.
         EXPECT_EQ(r.totalSentences, "01");
         EXPECT_EQ(r.trackedTargetData, "0300@P0@Dp0sH3P");
       })},
      {"!RATTD,1A,01,0,0300@P0@Dp0sH3P,0", "",
       is<Ttd>([](const Ttd& r) { EXPECT_EQ(r.totalSentences, "1A"); })},
      {"!RATTD,01,01,0,0300@P0@Dp0sH3P", "nmea: RATTD invalid fill bits: index out of range"},
  });
}

TEST(Decoders, Nmea2000) {
  runAll({
      {"$MXPGN,01F801,2801,C1308AC40C5DE343*19", "", is<Pgn>([](const Pgn& r) {
         EXPECT_EQ(r.pgn, 0x01F801u);
         // 0x2801 is 0010 1000 0000 0001 in binary. The top bit 0 means not sent, the next three
         // bits 010 are priority 2, the next four 1000 are length 8, and the low byte 01 is the
         // address. The checks below follow these parts in order.
         EXPECT_EQ(r.attributes, 0x2801);
         EXPECT_FALSE(r.sent);
         EXPECT_EQ(r.priority, 2);
         // This length comes from the attributes and is not compared with the bytes received: A8ff
         // in the next row also states 8, yet its empty data field is accepted.
         EXPECT_EQ(r.dataLength, 8);
         EXPECT_EQ(r.address, 0x01);
         // Written last byte first: the frame begins with 43.
         EXPECT_EQ(r.data,
                   (std::vector<std::uint8_t>{0x43, 0xE3, 0x5D, 0x0C, 0xC4, 0x8A, 0x30, 0xC1}));
       })},
      {"$MXPGN,01f801,A8ff,", "", is<Pgn>([](const Pgn& r) {
         EXPECT_EQ(r.pgn, 0x01F801u);
         // The first digit A is 1010 in binary, so the top bit is set while the priority is still
         // 2. The row also shows that hexadecimal digits may be in either case.
         EXPECT_TRUE(r.sent);
         EXPECT_EQ(r.address, 0xFF);
         // An empty data field gives no bytes and is valid. Leaving out the field with its comma
         // is an error, as a row among the known faults shows.
         EXPECT_TRUE(r.data.empty());
       })},
      {"$MXPGN,1F801000,2801,C1308AC4",
       "nmea: MXPGN failed to parse PGN field: hexadecimal number \"1F801000\" has more than 6 "
       "digits"},
      {"$MXPGN,,2801,C1308AC4", "nmea: MXPGN failed to parse PGN field: empty hexadecimal number"},
      {"$MXPGN,0x1F801,2801,C1308AC4",
       "nmea: MXPGN failed to parse PGN field: invalid hexadecimal number \"0x1F801\""},
      {"$MXPGN,01F801,28 1,C1308AC4",
       "nmea: MXPGN failed to parse attributes field: invalid hexadecimal number \"28 1\""},
      {"$MXPGN,01F801,28010,C1308AC4",
       "nmea: MXPGN failed to parse attributes field: hexadecimal number \"28010\" has more than "
       "4 digits"},
      {"$MXPGN,01F801,2801,C1308AC4G",
       "nmea: MXPGN failed to decode data: invalid hexadecimal data \"C1308AC4G\""},
      {"$MXPGN,01F801", "nmea: MXPGN invalid attributes: index out of range"},
      {"$MXPGN", "nmea: MXPGN invalid pgn: index out of range"},
      // The first failing field ends the decoding: the data's fault is not reported.
      {"$MXPGN,01F801,-1,XYZ",
       "nmea: MXPGN failed to parse attributes field: invalid hexadecimal number \"-1\""},

      {"$PCDIN,01F119,00000000,0F,2AAF00D1067414FF*59", "", is<Cdin>([](const Cdin& r) {
         EXPECT_EQ(r.pgn, 0x01F119u);
         EXPECT_EQ(r.timestamp, 0u);
         EXPECT_EQ(r.source, 0x0F);
         // These bytes keep the order in which they are written, starting with 2A. MXPGN reverses
         // them, so the two decoders cannot share one byte order.
         EXPECT_EQ(r.data,
                   (std::vector<std::uint8_t>{0x2A, 0xAF, 0x00, 0xD1, 0x06, 0x74, 0x14, 0xFF}));
       })},
      {"$PCDIN,01F119,FFFFFFFF,0F,", "",
       is<Cdin>([](const Cdin& r) { EXPECT_EQ(r.timestamp, 0xFFFFFFFFu); })},
      {"$PCDIN,01F119,000000000,0F,2AAF",
       "nmea: PCDIN failed to parse timestamp field: hexadecimal number \"000000000\" has more "
       "than 8 digits"},
      {"$PCDIN,01F119,00000000,0F0,2AAF",
       "nmea: PCDIN failed to parse source field: hexadecimal number \"0F0\" has more than 2 "
       "digits"},
      {"$PCDIN,01G119,00000000,0F,2AAF",
       "nmea: PCDIN failed to parse PGN field: invalid hexadecimal number \"01G119\""},
      {"$PCDIN,01F119,00000000,0F", "nmea: PCDIN invalid data: index out of range"},
  });
}

// The rows that catch real faults, each line exactly as written down, checksum included.
TEST(Decoders, KnownFaults) {
  runAll({
      {"$IIDBT,,,,,,*52", "", is<Dbt>()},
      {"$IIMTA,26.,F*34", "", is<Mta>([](const Mta& r) { EXPECT_EQ(r.temperature, 26.0); })},
      {"$GPDTM,W84,C*52", "", is<Dtm>([](const Dtm& r) {
         EXPECT_EQ(r.localDatum, "W84");
         // The second field is the subcode whatever it holds, and the six fields after it are
         // simply absent.
         EXPECT_EQ(r.localDatumSubcode, "C");
       })},
      {"$SDHDG,181.9,,,0.6,e*12", "nmea: SDHDG invalid variation direction: e"},
      {"$HCHDG,51.5,,,*5F", "nmea: HCHDG invalid variation direction: index out of range"},
      {"$IIMWV,336,X,13.41,N,A*28", "nmea: IIMWV invalid reference: X"},
      {"$GPXTE,A,A,0.67,L*0D", "", is<Xte>()},
      {"$GPRMB,A,0.66,L,003,004,4917.24,,12309.57,W,001.3,052.5,000.5,V*6E",
       "nmea: GPRMB invalid destination latitude: cannot parse [4917.24 ], unknown format"},
      {"$HCXDR,A,171,D,PITCH,A,-37*59", "",
       is<Xdr>([](const Xdr& r) { EXPECT_EQ(r.measurements.size(), 1u); })},
      {"$HCXDR,A,x,D,PITCH*7E", "nmea: HCXDR invalid measurement: x"},
      {"$RATLB,1,TUG,2*20", "", is<Tlb>([](const Tlb& r) { EXPECT_EQ(r.labels.size(), 1u); })},
      {"$GPRTE,1,1,c,0,,WPT2*66", "", is<Rte>([](const Rte& r) {
         // Two fields follow the route id, an empty one and WPT2. Empty waypoints are dropped from
         // the list instead of being stored as empty strings, so WPT2 is at index 0.
         ASSERT_EQ(r.waypoints.size(), 1u);
         EXPECT_EQ(r.waypoints[0], "WPT2");
       })},
      {"$IIVBW,1.0,-1.5,A,1.0,0.5,A,0.2*6F", "",
       is<Vbw>([](const Vbw& r) { EXPECT_EQ(r.sternWaterSpeed, 0.2); })},
      {"$MXPGN,01F801,2801*39", "nmea: MXPGN invalid data: index out of range"},
      {"$MXPGN,01G801,2801,C1308AC40C5DE343*18",
       "nmea: MXPGN failed to parse PGN field: invalid hexadecimal number \"01G801\""},
      {"$PCDIN,01F119,00000000,0F,2AAF00D1067414F*1F",
       "nmea: PCDIN failed to decode data: hexadecimal data \"2AAF00D1067414F\" has an odd "
       "number of digits"},
      {"$PCDIN,01F119,00000000,,2AAF00D1067414FF*2F",
       "nmea: PCDIN failed to parse source field: empty hexadecimal number"},
      {"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,6*5A", "nmea: AIVDM invalid fill bits: 6"},
      {"!AIVDM,1,1,,B,177KQJ5000G?tOXK>RA1wUbN0TKH,0*64",
       "nmea: AIVDM invalid payload: 177KQJ5000G?tOXK>RA1wUbN0TKH"},
      {"!AIVDM,1,1,,B,,0*25", "", is<Vdm>([](const Vdm& r) { EXPECT_EQ(r.payload, ""); })},
      {"$PHTRO,0.03,p,0.22,T*76", "nmea: PHTRO invalid pitch direction: p"},
      {"$PGRME,15.0,M,45.0,M*48", "nmea: PGRME invalid spherical error: index out of range"},
  });
}

// A field that fails to convert is quoted with escapes, so odd bytes show in the message.
TEST(Decoders, ConversionTextShowsOddBytes) {
  // The offending field is placed between quotation marks in the message, so a quotation mark
  // inside it is written with a backslash. Without that, the end of the quoted text would be
  // unclear.
  run({"$PCDIN,01F1\"9,00000000,0F,2AAF",
       "nmea: PCDIN failed to parse PGN field: invalid hexadecimal number \"01F1\\\"9\""});
  // The input literal is split after \x01 because a hexadecimal escape in C++ takes all the
  // hexadecimal digits that follow, and the 9 would become part of it. In the message the control
  // byte appears as the four visible characters \x01, followed by the ordinary 9.
  run(
      {"$PCDIN,01F1\x01"
       "9,00000000,0F,2AAF",
       "nmea: PCDIN failed to parse PGN field: invalid hexadecimal number \"01F1\\x019\""});
}

}  // namespace
