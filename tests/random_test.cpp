// The seeded stream behind the simulator and the benchmark corpus: the same numbers for a seed on
// every machine (the corpus of seed 1 and navtap-sim's bytes for a seed depend on it), and the
// ranges its derived draws promise.
#include "base/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct StreamCase {
  std::uint64_t seed;
  std::uint64_t want[3];
};

TEST(Random, SplitMix64Streams) {
  // Seed 0 gives the published first outputs of splitmix64.
  const StreamCase cases[] = {
      {0, {0xE220A8397B1DCDAFull, 0x6E789E6AA1B965F4ull, 0x06C45D188009454Full}},
      {1, {0x910A2DEC89025CC1ull, 0xBEEB8DA1658EEC67ull, 0xF893A2EEFB32555Eull}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    navtap::base::Random random(c.seed);
    for (std::uint64_t want : c.want) EXPECT_EQ(random.next(), want);
  }
}

TEST(Random, DrawsStayInTheirRanges) {
  navtap::base::Random random(1);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 100000; ++i) {
    const double unit = random.unit();
    ASSERT_GE(unit, 0.0);
    ASSERT_LT(unit, 1.0);
    const double between = random.between(-2.5, 7.0);
    ASSERT_GE(between, -2.5);
    ASSERT_LT(between, 7.0);
    const int whole = random.wholeBetween(-3, 3);  // both ends included
    ASSERT_GE(whole, -3);
    ASSERT_LE(whole, 3);
    sawLow = sawLow || whole == -3;
    sawHigh = sawHigh || whole == 3;
  }
  EXPECT_TRUE(sawLow);
  EXPECT_TRUE(sawHigh);
  EXPECT_FALSE(random.chance(0.0));
  EXPECT_TRUE(random.chance(1.0));
}

}  // namespace
