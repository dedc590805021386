// The writer of every type that a table describes: a record of each, as a sentence of it parses,
// written and parsed back, gives the same record, which writes the same sentence again.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "navtap/nmea/parser.h"
#include "navtap/nmea/record_writers.h"
#include "navtap/nmea/writer.h"
#include "nmea/types/type_table.h"
#include "support/type_samples.h"

namespace {

namespace nmea = navtap::nmea;

// The sentence body with its checksum.
std::string sealed(std::string_view body) {
  const auto digits = nmea::checksumDigits(nmea::checksum(body.substr(1)));
  return std::string(body) + '*' + digits[0] + digits[1];
}

// The talker a record of the sentence is written for: P for a proprietary one.
std::string_view talkerOf(const nmea::Sentence& s) { return s.talker; }

TEST(TableWriters, EveryTypeWithATableWritesWhatItsParseReadsBack) {
  const nmea::Parser parser;
  std::set<std::string, std::less<>> covered;
  for (std::string_view body : test::kWrittenTypeSamples) {
    SCOPED_TRACE(body);
    const std::string line = sealed(body);
    auto first = parser.parse(line);
    ASSERT_TRUE(first.has_value()) << first.error().message;
    std::string written;
    auto done = nmea::writeRecord(written, talkerOf(*first), first->value,
                                  nmea::WriteOptions{.lineEnd = false});
    ASSERT_TRUE(done.has_value()) << done.error().message;
    SCOPED_TRACE(written);
    auto second = parser.parse(written);
    ASSERT_TRUE(second.has_value()) << second.error().message;
    EXPECT_EQ(second->type, first->type);
    EXPECT_EQ(second->value.index(), first->value.index());
    std::string again;
    ASSERT_TRUE(nmea::writeRecord(again, talkerOf(*second), second->value,
                                  nmea::WriteOptions{.lineEnd = false}));
    EXPECT_EQ(again, written);
    covered.emplace(first->type);
  }
  for (const nmea::TypeEntry& e : nmea::builtInTypes()) {
    if (e.write != nullptr) {
      EXPECT_TRUE(covered.contains(e.type)) << e.type << " has a writer and no sentence here";
    }
  }
}

// The angles of the tables (courses, headings, bearings, wind directions) are written as 0 where
// they would read 360; the angles of a half circle and the signed ones stay as they are.
TEST(TableWriters, AnglesOfAFullCircleWrapTo0) {
  struct Case {
    std::string_view read;
    std::string_view want;
  };
  const Case cases[] = {
      {"$GPHDT,360,T", "$GPHDT,0"},
      {"$HCHDG,360.0,360,E,-0.0,E", "$HCHDG,0,360,E,0,E"},
      {"$FTHSC,360,T,360.0,M", "$FTHSC,0,T,0,M"},
      {"$IIMWV,360,R,13.41,N,A", "$IIMWV,0,R,13.41,,A"},
      {"$IIVWR,360,R,1.0,N,0.51,M,1.85,K", "$IIVWR,360,R,1,N,0.51,M,1.85,K"},
      {"$WIMWD,360,T,360,M,10.5,N,5.4,M", "$WIMWD,0,T,0,M,10.5,N,5.4,M"},
      {"$GPBOD,360,T,360,M,POINTB,POINTA", "$GPBOD,0,T,0,M,POINTB,POINTA"},
      {"$RAOSD,360,A,360,P,12.3,P,,,N", "$RAOSD,0,A,0,P,12.3,P,,"},
      {"$GNTHS,360,A", "$GNTHS,0,A"},
      {"$GPVTG,359.999,T,360,M,005.5,N,010.2,K,A", "$GPVTG,0.00,T,0.00,M,5.500,N,10.200,K,A"},
  };
  const nmea::Parser parser;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.read);
    const std::string line = sealed(c.read);
    auto sentence = parser.parse(line);
    ASSERT_TRUE(sentence.has_value()) << sentence.error().message;
    std::string written;
    ASSERT_TRUE(nmea::writeRecord(written, talkerOf(*sentence), sentence->value,
                                  nmea::WriteOptions{.lineEnd = false}));
    EXPECT_EQ(written, sealed(c.want));
  }
}

TEST(TableWriters, RecordsWithoutAWriterAreRefused) {
  std::string out;
  for (const nmea::Decoded& record :
       {nmea::Decoded{}, nmea::Decoded{nmea::Query{}}, nmea::Decoded{nmea::Mtk001{}}}) {
    auto done = nmea::writeRecord(out, "GP", record);
    ASSERT_FALSE(done.has_value());
    EXPECT_EQ(out, "");
  }
  auto talker = nmea::writeRecord(out, "GPS", nmea::Decoded{nmea::Gga{}});
  ASSERT_FALSE(talker.has_value());
  EXPECT_EQ(talker.error().message,
            "nmea: cannot write GGA for the talker 'GPS': a talker is two characters");
  auto proprietary = nmea::writeRecord(out, "GP", nmea::Decoded{nmea::Grme{}});
  ASSERT_FALSE(proprietary.has_value());
  EXPECT_EQ(proprietary.error().message,
            "nmea: cannot write GRME for the talker 'GP': a proprietary type takes the talker P");
  EXPECT_EQ(out, "");
}

}  // namespace
