// The fatal report's line: stamp, message, and exactly one closing line break.
#include "app/fatal.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct FatalLineCase {
  navtap::platform::LocalTime when;
  std::string_view message;
  std::string_view want;
};

// A line break is added only if the message does not already end in one, so "two\n\n" keeps both
// of its own. A closing CR does not count as a break. The year is padded to four digits, 999 to
// 0999, but a longer one is not cut.
const FatalLineCase kCases[] = {
    {{2024, 3, 5, 9, 7, 2}, "port closed", "2024/03/05 09:07:02 port closed\n"},
    {{2024, 3, 5, 9, 7, 2}, "port closed\n", "2024/03/05 09:07:02 port closed\n"},
    {{2024, 12, 31, 23, 59, 59}, "a\nb", "2024/12/31 23:59:59 a\nb\n"},
    {{2024, 1, 1, 0, 0, 0}, "", "2024/01/01 00:00:00 \n"},
    {{2024, 1, 1, 0, 0, 0}, "\n", "2024/01/01 00:00:00 \n"},
    {{2024, 1, 1, 0, 0, 0}, "cr\r", "2024/01/01 00:00:00 cr\r\n"},
    {{2024, 1, 1, 0, 0, 0}, "two\n\n", "2024/01/01 00:00:00 two\n\n"},
    {{999, 1, 1, 0, 0, 0}, "m", "0999/01/01 00:00:00 m\n"},
    {{12345, 1, 1, 0, 0, 0}, "m", "12345/01/01 00:00:00 m\n"},
};

TEST(FatalLine, StampsTheMessageAndEndsItOnce) {
  for (const auto& c : kCases) {
    // Traces the wanted line, since several rows share the same time.
    SCOPED_TRACE(c.want);
    EXPECT_EQ(navtap::app::fatalLine(c.when, c.message), c.want);
  }
}

}  // namespace
