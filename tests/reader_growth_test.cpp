// Feeding without draining costs memory in proportion to what is pending: the global operator new
// of this test program counts the bytes asked for while a reader takes 16,000 pieces of 100
// bytes before its first next().
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "navtap/nmea/reader.h"
#include "support/counting_new.h"

namespace {

using test::bytesAsked;

TEST(ReaderGrowth, FeedingWithoutDrainingIsLinearInWhatIsPending) {
  // Two lines of 50 bytes a piece: "$GPTXT,01,01,02," and a text that fills it, with CR LF.
  std::string line = "$GPTXT,01,01,02,";
  line.append(48 - line.size() - 3, 'a');
  std::uint8_t sum = 0;
  for (char c : line.substr(1)) sum ^= static_cast<std::uint8_t>(c);
  const char* hex = "0123456789ABCDEF";
  line += '*';
  line += hex[sum >> 4];
  line += hex[sum & 15];
  line += "\r\n";
  ASSERT_EQ(line.size(), 50u);
  const std::string piece = line + line;

  navtap::nmea::Reader reader(navtap::nmea::navtapParser());
  constexpr int kPieces = 16000;
  const std::uint64_t before = bytesAsked;
  for (int i = 0; i < kPieces; ++i) reader.feed(piece);
  const std::uint64_t fed = std::uint64_t{kPieces} * piece.size();
  // A buffer that doubles asks for less than twice its last size in all; the erasure of taken
  // bytes asks for nothing.
  EXPECT_LE(bytesAsked - before, 4 * fed);

  std::uint64_t items = 0;
  while (const auto* item = reader.next()) {
    ASSERT_TRUE(item->sentence) << item->sentence.error().message;
    ++items;
  }
  EXPECT_EQ(items, 2u * kPieces);
}

}  // namespace
