// The reader allocates nothing for an accepted line of at most 32 fields once it runs: the global
// operator new of this test program counts, and a warmed-up reader is fed lines whole and in
// pieces.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "navtap/nmea/reader.h"
#include "nmea/types/type_table.h"
#include "support/checksum.h"
#include "support/counting_new.h"
#include "support/type_samples.h"

namespace {

using test::allocations;

const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
const std::string kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
const std::string kMtk = "$PMTK001,604,3*32\n";

TEST(ReaderAllocation, AcceptedLinesAllocateNothingOnceRunning) {
  navtap::nmea::Reader reader(navtap::nmea::navtapParser());
  const std::string stream = kGga + kRmc + kMtk + kGga + kRmc + kMtk;
  auto run = [&](std::size_t piece) {
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      reader.feed(std::string_view(stream).substr(at, piece));
      while (const auto* item = reader.next()) EXPECT_TRUE(item->sentence.has_value());
    }
  };
  // Warm up: each data type enters the counts once, and a line's start held over a piece edge
  // gets its room once.
  run(stream.size());
  run(7);
  ASSERT_GT(allocations, 0u);  // the count works: making the parser and the reader allocated
  for (std::size_t piece : {stream.size(), std::size_t{1}, std::size_t{7}, std::size_t{64}}) {
    SCOPED_TRACE(piece);
    const std::uint64_t before = allocations;
    run(piece);
    EXPECT_EQ(allocations - before, 0u);
  }
  EXPECT_EQ(reader.counts().refused, 0u);
}

// One sentence of every built-in type (a test below checks that none is missing), and a route of
// a receiver's usual length, whose list is longer than the sample's.
std::vector<std::string_view> everyType() {
  std::vector<std::string_view> all = test::everyTypeSample();
  all.push_back("$GPRTE,2,1,c,0,W3IWI,DRIVWY,32CEDR,32-29,32BKLD,32-I95,32-US1,BW-32,BW-198");
  return all;
}

std::vector<std::string> everyTypeLine() {
  std::vector<std::string> lines;
  for (std::string_view body : everyType()) lines.push_back(test::sealed(body) + "\r\n");
  return lines;
}

TEST(ReaderAllocation, EveryTypeHasASentenceHere) {
  const navtap::nmea::Parser parser;
  std::set<std::string, std::less<>> covered;
  for (const std::string& line : everyTypeLine()) {
    auto sentence = parser.parse(line);
    ASSERT_TRUE(sentence.has_value()) << line << sentence.error().message;
    covered.emplace(sentence->type);
  }
  for (const navtap::nmea::TypeEntry& e : navtap::nmea::builtInTypes()) {
    EXPECT_TRUE(covered.contains(e.type)) << e.type << " has no sentence here";
  }
}

// A sentence of each type, then one of every other type, then it again: the second allocates
// nothing, since the reader kept its record's vectors from the first across the others.
TEST(ReaderAllocation, EachTypeAllocatesNothingAgainAfterEveryOtherType) {
  const std::vector<std::string> lines = everyTypeLine();
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    navtap::nmea::Reader reader;
    std::string stream = line;
    for (const std::string& other : lines) stream += other;
    reader.feed(stream);
    for (std::size_t i = 0; i <= lines.size(); ++i) {
      const auto* item = reader.next();
      ASSERT_NE(item, nullptr);
      ASSERT_TRUE(item->sentence.has_value()) << item->sentence.error().message;
    }
    const std::string again = line;  // made before the count
    ASSERT_TRUE(reader.feed(again));
    const std::uint64_t before = allocations;
    const auto* item = reader.next();
    const std::uint64_t made = allocations - before;
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->sentence.has_value());
    EXPECT_EQ(made, 0u);
  }
}

}  // namespace
