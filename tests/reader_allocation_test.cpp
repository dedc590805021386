// The reader allocates nothing for an accepted line of at most 32 fields once it runs: the global
// operator new of this test program counts, and a warmed-up reader is fed lines whole and in
// pieces.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "navtap/nmea/reader.h"

namespace {

std::uint64_t allocations = 0;  // this test is single-threaded

void* counted(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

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

}  // namespace
