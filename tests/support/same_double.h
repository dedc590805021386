// Comparing doubles the way the conversions promise them: bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ios>

namespace test {

// Equal bit for bit (so 0 and -0 differ); any NaN matches any NaN.
inline testing::AssertionResult sameDouble(double got, double want) {
  if (std::isnan(want) && std::isnan(got)) return testing::AssertionSuccess();
  if (std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(want)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << std::hexfloat << "got " << got << ", want " << want;
}

}  // namespace test
