// An Error prints as its message and an ErrorKind as its name, through a stream and std::format.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "navtap/error.h"

namespace {

using navtap::Error;
using navtap::ErrorKind;

// The message is sample text, not one of the parser's forms; printing must pass it through
// untouched.
const Error kMismatch{"nmea: GPGGA checksum mismatch: calculated 47, received 48",
                      ErrorKind::kChecksumMismatch};

TEST(ErrorPrint, AStreamGetsTheMessageAndTheKindsName) {
  std::ostringstream out;
  out << kMismatch.kind << ": " << kMismatch;
  EXPECT_EQ(out.str(), "checksum_mismatch: " + kMismatch.message);
}

TEST(ErrorPrint, EveryKindPrintsItsName) {
  for (std::size_t i = 0; i <= navtap::kErrorKindCount; ++i) {  // one past the last: "unknown"
    const auto kind = static_cast<ErrorKind>(i);
    std::ostringstream out;
    out << kind;
    EXPECT_EQ(out.str(), navtap::name(kind));
  }
}

TEST(ErrorPrint, AnEmptyErrorPrintsNothing) {
  std::ostringstream out;
  // The bar shows that the stream still works after an Error whose message is empty.
  out << Error{} << '|';
  EXPECT_EQ(out.str(), "|");
}

#if defined(__cpp_lib_format)
// Width and precision act on the whole text: "field" has 5 characters, so width 7 with right
// alignment adds two spaces, and precision 4 cuts the message to "nmea".
TEST(ErrorPrint, FormatTakesAStringsWidthFillAndAlignment) {
  EXPECT_EQ(std::format("{}", kMismatch), kMismatch.message);
  EXPECT_EQ(std::format("{}", ErrorKind::kField), "field");
  EXPECT_EQ(std::format("[{:>7}]", ErrorKind::kField), "[  field]");
  EXPECT_EQ(std::format("[{:.4}]", kMismatch), "[nmea]");
}
#endif

}  // namespace
