// GSA, GSV, VTG, ZDA, TXT and GNS: what a receiver's usual output decodes to, and the exact
// message for each way these sentences are refused.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Every heap allocation of this test program is counted, so a test can tell that parsing the
// usual receiver sentences allocates nothing.
#include "bench/counting_new.h"
#include "navtap/nmea/parser.h"
#include "support/checksum.h"
#include "support/decoder_cases.h"

namespace {

using test::Case;
using test::is;
using test::run;

using navtap::nmea::Gns;
using navtap::nmea::Gsa;
using navtap::nmea::Gsv;
using navtap::nmea::Txt;
using navtap::nmea::Vtg;
using navtap::nmea::Zda;

// The twelve satellite fields are 3 to 14, followed by the three dilution values in 15 to 17 and
// an optional system identifier in 18. Fields are read in order and the first error stands, so a
// sentence cut off after field 1 complains about the fix type and not about a satellite.
TEST(Gsa, Cases) {
  const Case cases[] = {
      {"$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1", "", is<Gsa>([](const Gsa& g) {
         EXPECT_EQ(g.selectionMode, 'A');
         EXPECT_EQ(g.fixType, '3');
         // Empty satellite fields are skipped and the rest close up. Field 5 is empty, so "09"
         // from field 6 lands at index 2, and "24" from field 10 lands at index 4. Only the first
         // satelliteIdCount entries are meant to be read.
         ASSERT_EQ(g.satelliteIdCount, 5u);
         EXPECT_EQ(g.satelliteIds[0], "04");
         EXPECT_EQ(g.satelliteIds[2], "09");
         EXPECT_EQ(g.satelliteIds[4], "24");
         EXPECT_EQ(g.pdop, 2.5);
         EXPECT_EQ(g.hdop, 1.3);
         EXPECT_EQ(g.vdop, 2.1);
         // With 17 fields there is no field 18, which means no identifier and not an error.
         EXPECT_FALSE(g.systemId.has_value());
       })},
      // A receiver without a fix.
      {"$GPGSA,A,1,,,,,,,,,,,,,99.99,99.99,99.99", "", is<Gsa>([](const Gsa& g) {
         EXPECT_EQ(g.satelliteIdCount, 0u);
         EXPECT_EQ(g.vdop, 99.99);
       })},
      // All twelve satellite fields filled.
      {"$GPGSA,M,3,01,02,03,04,05,06,07,08,09,10,11,12,1,2,3", "", is<Gsa>([](const Gsa& g) {
         ASSERT_EQ(g.satelliteIdCount, 12u);
         EXPECT_EQ(g.satelliteIds[11], "12");
       })},
      // NMEA 4.10: field 18 is the system identifier.
      {"$GNGSA,A,3,80,71,73,79,69,,,,,,,,1.83,1.09,1.47,2", "", is<Gsa>([](const Gsa& g) {
         // A fatal check, because the next line dereferences the optional.
         ASSERT_TRUE(g.systemId.has_value());
         EXPECT_EQ(*g.systemId, 2);
         EXPECT_EQ(g.satelliteIdCount, 5u);
       })},
      {"$GNGSA,A,3,80,71,73,79,69,,,,,,,,1.83,1.09,1.47,x", "nmea: GNGSA invalid system ID: x"},
      {"$GPGSA,A,1,,,,,,,,,,,,,99.99,99.99", "nmea: GPGSA invalid vdop: index out of range"},
      {"$GPGSA,A,1,,,,,,,,", "nmea: GPGSA invalid satellite in view: index out of range"},
      {"$GPGSA,A", "nmea: GPGSA invalid fix type: index out of range"},
      {"$GPGSA,A,0,,,,,,,,,,,,,99.99,99.99,99.99", "nmea: GPGSA invalid fix type: 0"},
      {"$GPGSA,a,3,,,,,,,,,,,,,1,1,1", "nmea: GPGSA invalid selection mode: a"},
      {"$GPGSA,A,3,,,,,,,,,,,,,1.5.1,1,1", "nmea: GPGSA invalid pdop: 1.5.1"},
      // The first bad field is reported, not a later one.
      {"$GPGSA,A,4,,,,,,,,,,,,,x,y,z", "nmea: GPGSA invalid fix type: 4"},
  };
  for (const Case& c : cases) run(c);
}

// After the three leading fields come blocks of four, and what is left over decides about the
// system identifier. Of 20 fields, 17 follow field 3: four blocks and one left over, which is the
// identifier. Of 9 fields, 6 follow: one block and two left over, which are ignored. The refused
// azimuth 29.2 stands in the fourth block, so later blocks are checked as strictly as the first.
TEST(Gsv, Cases) {
  const Case cases[] = {
      // 19 fields: four blocks.
      {"$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00", "",
       is<Gsv>([](const Gsv& g) {
         EXPECT_EQ(g.totalSentences, 3);
         EXPECT_EQ(g.sentenceNumber, 1);
         // This counts the satellites of the whole group of three sentences, so it may exceed the
         // four blocks held here.
         EXPECT_EQ(g.satellitesInView, 11);
         ASSERT_EQ(g.blockCount, 4u);
         // Block 1 covers fields 8 to 11, and block 3 below covers fields 16 to 19.
         EXPECT_EQ(g.blocks[1].satelliteId, 4);
         EXPECT_EQ(g.blocks[1].elevation, 15);
         EXPECT_EQ(g.blocks[1].azimuth, 270);
         EXPECT_EQ(g.blocks[3].azimuth, 292);
         EXPECT_FALSE(g.systemId.has_value());
       })},
      // 20 fields: the 20th is the system identifier.
      {"$GLGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00,1", "",
       is<Gsv>([](const Gsv& g) {
         EXPECT_EQ(g.blockCount, 4u);
         ASSERT_TRUE(g.systemId.has_value());
         EXPECT_EQ(*g.systemId, 1);
       })},
      // 21 fields: the last two are ignored, whatever they hold.
      {"$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00,x,y", "",
       is<Gsv>([](const Gsv& g) {
         EXPECT_EQ(g.blockCount, 4u);
         // The leftover "x" would be refused if it were read as an integer, so acceptance also
         // shows that it is not read.
         EXPECT_FALSE(g.systemId.has_value());
       })},
      // 8 fields: one block and the system identifier.
      {"$GPGSV,1,1,01,03,03,111,00,1", "", is<Gsv>([](const Gsv& g) {
         ASSERT_EQ(g.blockCount, 1u);
         EXPECT_EQ(g.blocks[0].satelliteId, 3);
         ASSERT_TRUE(g.systemId.has_value());
         EXPECT_EQ(*g.systemId, 1);
       })},
      // 9 fields: one block; the two leftover fields are an incomplete block and ignored.
      {"$GPGSV,1,1,01,03,03,111,00,x,y", "", is<Gsv>([](const Gsv& g) {
         EXPECT_EQ(g.blockCount, 1u);
         EXPECT_FALSE(g.systemId.has_value());
       })},
      // No fix: no blocks at all.
      {"$GPGSV,1,1,00", "", is<Gsv>([](const Gsv& g) {
         EXPECT_EQ(g.blockCount, 0u);
         EXPECT_FALSE(g.systemId.has_value());
       })},
      // 4 fields: the one field after field 3 is the system identifier.
      {"$GPGSV,1,1,00,8", "", is<Gsv>([](const Gsv& g) {
         ASSERT_TRUE(g.systemId.has_value());
         EXPECT_EQ(*g.systemId, 8);
       })},
      // A satellite that is not tracked: its SNR is empty.
      {"$GPGSV,1,1,01,03,03,111,", "", is<Gsv>([](const Gsv& g) {
         ASSERT_EQ(g.blockCount, 1u);
         // No value, as opposed to the "00" of the other sentences, which is a reading of zero.
         EXPECT_EQ(g.blocks[0].snr, std::nullopt);
       })},
      {"$GPGSV,1,1,01,03,45.0,111,00", "nmea: GPGSV invalid elevation: 45.0"},
      {"$GPGSV,1,1,01,x3,45,111,00", "nmea: GPGSV invalid SV prn number: x3"},
      {"$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,29.2,00",
       "nmea: GPGSV invalid azimuth: 29.2"},
      {"$GPGSV,1,1,01,03,03,111,4 0", "nmea: GPGSV invalid SNR: 4 0"},
      {"$GPGSV,1,1,01,03,03,111,00,A", "nmea: GPGSV invalid system ID: A"},
      {"$GPGSV,1,1", "nmea: GPGSV invalid number of SVs in view: index out of range"},
      {"$GPGSV,1.0,1,00", "nmea: GPGSV invalid total number of messages: 1.0"},
      {"$GPGSV,1,-,00", "nmea: GPGSV invalid message number: -"},
  };
  for (const Case& c : cases) run(c);
}

// The four values stand in fields 1, 3, 5 and 7, with unit letters between them and an optional
// mode in field 9. A sentence may even end at field 7. Positions alone decide: a decimal comma in
// "5,5" makes two fields, which pushes the letter N into field 7, where it is refused as the speed
// in km/h. A number too large for a double, such as 1e999, is an error and not infinity.
TEST(Vtg, Cases) {
  const Case cases[] = {
      {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A", "", is<Vtg>([](const Vtg& v) {
         // The comparison is exact, so the text "054.7" must give the very double that the literal
         // 54.7 does.
         EXPECT_EQ(v.course, 54.7);
         EXPECT_EQ(v.magneticCourse, 34.4);
         EXPECT_EQ(v.speed, 5.5);
         EXPECT_EQ(v.speedKph, 10.2);
         EXPECT_EQ(v.faaMode, "A");
       })},
      // The older form without a mode indicator.
      {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K", "", is<Vtg>([](const Vtg& v) {
         EXPECT_EQ(v.speedKph, 10.2);
         // The mode is a plain text and not an optional, so an absent field and an empty one look
         // the same.
         EXPECT_EQ(v.faaMode, "");
       })},
      // No fix.
      {"$GPVTG,,T,,M,,N,,K,N", "", is<Vtg>([](const Vtg& v) {
         EXPECT_EQ(v.course, std::nullopt);
         EXPECT_EQ(v.faaMode, "N");
       })},
      // The unit letters are never examined.
      {"$GPVTG,1,x,2,,3,n,4", "", is<Vtg>([](const Vtg& v) { EXPECT_EQ(v.speedKph, 4.0); })},
      {"$GPVTG,054.7,T,034.4,M,005.5,N",
       "nmea: GPVTG invalid ground speed (km/h): index out of range"},
      {"$GPVTG,1e999,T,,M,,N,,K,N", "nmea: GPVTG invalid true track: 1e999"},
      {"$GPVTG,,T,x,M,,N,,K,N", "nmea: GPVTG invalid magnetic track: x"},
      {"$GPVTG,,T,,M,5,5,N,,K,N", "nmea: GPVTG invalid ground speed (km/h): N"},
  };
  for (const Case& c : cases) run(c);
}

// All six fields must be present, though each may be empty; a sentence that stops after the hours
// offset is refused.
TEST(Zda, Cases) {
  const Case cases[] = {
      {"$GPZDA,201530.00,04,07,2002,00,00", "", is<Zda>([](const Zda& z) {
         EXPECT_TRUE(z.time.has_value());
         EXPECT_EQ(z.time.value().hour, 20);
         EXPECT_EQ(z.time.value().minute, 15);
         EXPECT_EQ(z.time.value().second, 30);
         EXPECT_EQ(z.day, 4);
         EXPECT_EQ(z.month, 7);
         EXPECT_EQ(z.year, 2002);
       })},
      // A two-digit year is an integer like any other.
      {"$GPZDA,201530.00,04,07,02,-05,30", "", is<Zda>([](const Zda& z) {
         // The year is kept as sent, with no century added: "02" is 2, not 2002.
         EXPECT_EQ(z.year, 2);
         // Hours and minutes are separate integers, and the sign belongs to the hours alone:
         // "-05,30" gives -5 and 30.
         EXPECT_EQ(z.offsetHours, -5);
         EXPECT_EQ(z.offsetMinutes, 30);
       })},
      // Before the receiver knows the date.
      {"$GPZDA,,,,,,", "", is<Zda>([](const Zda& z) { EXPECT_FALSE(z.time.has_value()); })},
      {"$GPZDA,201530.00,04,07,2002,00",
       "nmea: GPZDA invalid offset (minutes): index out of range"},
      {"$GPZDA,2015,04,07,2002,00,00", "nmea: GPZDA invalid time: 2015"},
      {"$GPZDA,201530.00,4th,07,2002,00,00", "nmea: GPZDA invalid day: 4th"},
      {"$GPZDA,201530.00,04,07,2002.0,00,00", "nmea: GPZDA invalid year: 2002.0"},
  };
  for (const Case& c : cases) run(c);
}

// The message is everything from field 4 on, with the commas that had split it. A missing field 4
// and an empty one both give an empty message, while the three numbers before it are required.
TEST(Txt, Cases) {
  const Case cases[] = {
      {"$GPTXT,01,01,02,u-blox ag - www.u-blox.com", "", is<Txt>([](const Txt& t) {
         EXPECT_EQ(t.totalSentences, 1);
         EXPECT_EQ(t.sentenceNumber, 1);
         EXPECT_EQ(t.sentenceId, 2);
         EXPECT_EQ(t.message, "u-blox ag - www.u-blox.com");
       })},
      // A text with commas is restored with them, empty pieces included.
      {"$GPTXT,01,01,02,ANTARIS ATR0620 HW 00000040,ROM,,end,", "", is<Txt>([](const Txt& t) {
         EXPECT_EQ(t.message, "ANTARIS ATR0620 HW 00000040,ROM,,end,");
       })},
      {"$GPTXT,01,01,02", "", is<Txt>([](const Txt& t) { EXPECT_EQ(t.message, ""); })},
      {"$GPTXT,01,01,02,", "", is<Txt>([](const Txt& t) { EXPECT_EQ(t.message, ""); })},
      {"$GPTXT,01,01", "nmea: GPTXT invalid sentence identifier: index out of range"},
      {"$GPTXT,x1,01,02,text", "nmea: GPTXT invalid total number of sentences: x1"},
      {"$GPTXT,01,1.,02,text", "nmea: GPTXT invalid sentence number: 1."},
  };
  for (const Case& c : cases) run(c);
}

// The pieces of the message still lie side by side in the line with their commas, so a single view
// can span them without joining or copying. The line must therefore outlive the sentence.
TEST(Txt, MessageIsAViewOfTheLine) {
  std::string line = test::sealed("$GNTXT,01,01,02,a,b");
  // The parser is a temporary, gone at the end of this statement, yet the sentence is used
  // afterwards. Its message has to point into the line and not into the parser.
  auto sentence = navtap::nmea::Parser().parse(line);
  ASSERT_TRUE(sentence.has_value()) << sentence.error().message;
  const Txt* t = std::get_if<Txt>(&sentence->value);
  ASSERT_NE(t, nullptr);
  // The addresses are compared because an equal text in a copy would pass a comparison of
  // contents.
  EXPECT_EQ(t->message.data(), line.data() + line.find("a,b"));
}

// Twelve fields are required and the navigation status in field 13 is optional. The direction
// letter decides what a coordinate is: 17235.48549 with N counts as a latitude, so the field named
// longitude reports the latitude range. A value without its letter is quoted with the space that
// joins the two, as in "4332.69262 ".
TEST(Gns, Cases) {
  const Case cases[] = {
      {"$GNGNS,014035.00,4332.69262,S,17235.48549,E,RR,13,0.9,25.63,11.24,,,S", "",
       is<Gns>([](const Gns& g) {
         EXPECT_EQ(g.time.value().hour, 1);
         // Degrees are the digits above the hundreds and the rest is minutes: 43 + 32.69262 / 60
         // is about 43.54488, negative for S. The subtraction is written out because the
         // comparison is exact, and a literal 32.69262 could differ from it in the last bits.
         EXPECT_EQ(g.latitude, -(43 + (4332.69262 - 4300) / 60));
         EXPECT_EQ(g.longitude, 172 + (17235.48549 - 17200) / 60);
         // Every letter must be in the allowed set, but it may repeat.
         EXPECT_EQ(g.mode, "RR");
         EXPECT_EQ(g.satellitesInUse, 13);
         EXPECT_EQ(g.hdop, 0.9);
         EXPECT_EQ(g.altitude, 25.63);
         EXPECT_EQ(g.separation, 11.24);
         // The empty age and station read as no value, not as zero.
         EXPECT_EQ(g.dgpsAge, std::nullopt);
         EXPECT_EQ(g.dgpsStationId, std::nullopt);
         EXPECT_EQ(g.navigationStatus, 'S');
       })},
      // No fix; the navigational status is optional.
      {"$GNGNS,,,,,,NN,00,,,,,", "", is<Gns>([](const Gns& g) {
         EXPECT_EQ(g.latitude, std::nullopt);
         EXPECT_EQ(g.mode, "NN");
         // Here field 13 does not exist at all, and that still counts as no value.
         EXPECT_EQ(g.navigationStatus, std::nullopt);
       })},
      {"$GNGNS,,,,,,ADPRFEMSN,00,,,,,", "",
       is<Gns>([](const Gns& g) { EXPECT_EQ(g.mode, "ADPRFEMSN"); })},
      {"$GNGNS,,,,,,,,,,,,", "", is<Gns>([](const Gns& g) { EXPECT_EQ(g.mode, ""); })},
      {"$GNGNS,,,,,,Nn,00,,,,,", "nmea: GNGNS invalid mode: Nn"},
      {"$GNGNS,,,,,,AX,00,,,,,", "nmea: GNGNS invalid mode: AX"},
      {"$GNGNS,,,,,,A ,00,,,,,", "nmea: GNGNS invalid mode: A "},
      {"$GNGNS,,,,,,NN,00,,,,", "nmea: GNGNS invalid station: index out of range"},
      {"$GNGNS,,,,,,NN,00,,,,,1.5", "nmea: GNGNS invalid station: 1.5"},
      {"$GNGNS,,,,,,NN,00,,,,,,X", "nmea: GNGNS invalid navigation status: X"},
      {"$GNGNS,,4332.69262,,,,NN,00,,,,,",
       "nmea: GNGNS invalid latitude: cannot parse [4332.69262 ], unknown format"},
      {"$GNGNS,,,,17235.48549,N,NN,00,,,,,",
       "nmea: GNGNS invalid longitude: "
       "latitude is not in range (-90, 90)"},
      {"$GNGNS,,,,,,NN,1 3,,,,,", "nmea: GNGNS invalid SVs: 1 3"},
      {"$GNGNS,,,,,,NN,00,x,,,,", "nmea: GNGNS invalid HDOP: x"},
      {"$GNGNS,,,,,,NN,00,,x,,,", "nmea: GNGNS invalid altitude: x"},
      {"$GNGNS,,,,,,NN,00,,,x,,", "nmea: GNGNS invalid separation: x"},
      {"$GNGNS,,,,,,NN,00,,,,x,", "nmea: GNGNS invalid age: x"},
      {"$GNGNS,1:2,,,,,NN,00,,,,,", "nmea: GNGNS invalid time: 1:2"},
  };
  for (const Case& c : cases) run(c);
}

// The sentences a receiver sends every second decode without a heap allocation.
TEST(GnssDecoders, UsualSentencesAllocateNothing) {
  // The lines are built and sealed before any counting, since making these strings allocates.
  const std::string lines[] = {
      test::sealed("$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"),
      test::sealed("$GNGSA,A,3,80,71,73,79,69,,,,,,,,1.83,1.09,1.47,2"),
      test::sealed("$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00,1"),
      test::sealed("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A"),
      test::sealed("$GPZDA,201530.00,04,07,2002,00,00"),
      test::sealed("$GPTXT,01,01,02,ANTARIS ATR0620 HW 00000040,ROM"),
      test::sealed("$GNGNS,014035.00,4332.69262,S,17235.48549,E,RR,13,0.9,25.63,11.24,,,S"),
  };
  const navtap::nmea::Parser parser;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    // Only the parse stands between the two readings of the counter. The trace above and the
    // checks below stay outside because the test framework may allocate for itself.
    std::uint64_t before = bench::allocationCount();
    // Just the outcome is kept, so the parsed result is also destroyed before the second reading.
    bool accepted = parser.parse(line).has_value();
    std::uint64_t allocations = bench::allocationCount() - before;
    // A refused sentence could stop early and allocate nothing, so the zero count means something
    // only together with acceptance.
    EXPECT_TRUE(accepted);
    EXPECT_EQ(allocations, 0u);
  }
}

}  // namespace
