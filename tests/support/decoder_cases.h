// The table form of the decoder tests: a sentence, the message it must be refused with or a check
// of the record it must decode to, parsed by a plain Parser (the built-in types alone).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "navtap/nmea/parser.h"
#include "support/checksum.h"

namespace test {

// A check of the decoded record of type R; fails when the sentence decoded to another type.
template <class R>
std::function<void(const navtap::nmea::Decoded&)> is(
    std::function<void(const R&)> check = nullptr) {
  return [check](const navtap::nmea::Decoded& value) {
    const R* record = std::get_if<R>(&value);
    ASSERT_NE(record, nullptr) << "decoded to another record type";
    if (check) check(*record);
  };
}

struct Case {
  // A line with its checksum (as the examples are written), or a sentence without one, which
  // then gets the right checksum added.
  std::string_view line;
  std::string_view wantError;  // empty: the line must pass
  std::function<void(const navtap::nmea::Decoded&)> check = nullptr;
};

inline void run(const Case& c) {
  std::string line =
      c.line.find('*') == std::string_view::npos ? sealed(c.line) : std::string(c.line);
  SCOPED_TRACE(line);
  auto sentence = navtap::nmea::Parser().parse(line);
  if (!c.wantError.empty()) {
    ASSERT_FALSE(sentence.has_value()) << "accepted";
    EXPECT_EQ(sentence.error().message, c.wantError);
    return;
  }
  ASSERT_TRUE(sentence.has_value()) << sentence.error().message;
  if (c.check) c.check(sentence->value);
}

}  // namespace test
