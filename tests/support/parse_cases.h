// The loop of the whole-line parse tables: each case is a line and the exact message it must be
// refused with, or, when that is empty, a line that must be accepted and then passes check.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "navtap/nmea/parser.h"

namespace test {

// Cases is a range of structs with the members line and wantError (both texts); check(c, sentence)
// examines an accepted line's sentence. Stops at the first case whose outcome is wrong.
template <class Cases, class Check>
void runParseCases(const navtap::nmea::Parser& parser, const Cases& cases, Check check) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string_view(c.line).substr(0, 100));
    auto sentence = parser.parse(c.line);
    if (!std::string_view(c.wantError).empty()) {
      ASSERT_FALSE(sentence.has_value()) << "accepted";
      EXPECT_EQ(sentence.error().message, c.wantError);
      continue;
    }
    ASSERT_TRUE(sentence.has_value()) << sentence.error().message;
    check(c, *sentence);
  }
}

}  // namespace test
