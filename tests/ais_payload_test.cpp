// PayloadBits: the armour and the 6-bit text table both ways, fill bits, reads across character
// boundaries and at the end, and the failures a program tells apart by kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "navtap/ais/payload.h"

namespace {

using navtap::ais::DecodeFailure;
using navtap::ais::PayloadBits;

// The armour character of each 6-bit value, written out rather than computed.
constexpr std::string_view kArmour =
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVW`abcdefghijklmnopqrstuvw";
// AIS's 6-bit ASCII, value by value.
constexpr std::string_view kSixBit =
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_ !\"#$%&'()*+,-./0123456789:;<=>?";

TEST(AisArmour, EveryValueBothWays) {
  ASSERT_EQ(kArmour.size(), 64u);
  for (int v = 0; v < 64; ++v)
    EXPECT_EQ(navtap::ais::armourValue(kArmour[static_cast<std::size_t>(v)]), v) << v;
  int refused = 0;
  for (int c = 0; c < 256; ++c)
    if (kArmour.find(static_cast<char>(c)) == std::string_view::npos) {
      EXPECT_EQ(navtap::ais::armourValue(static_cast<char>(c)), -1) << c;
      ++refused;
    }
  EXPECT_EQ(refused, 256 - 64);
}

TEST(AisSixBitText, EveryValueBothWays) {
  ASSERT_EQ(kSixBit.size(), 64u);
  for (unsigned v = 0; v < 64; ++v) {
    EXPECT_EQ(navtap::ais::sixBitChar(v), kSixBit[v]) << v;
    EXPECT_EQ(navtap::ais::sixBitValue(kSixBit[v]), static_cast<int>(v)) << v;
  }
  EXPECT_EQ(navtap::ais::sixBitValue('a'), -1);
  EXPECT_EQ(navtap::ais::sixBitValue('\x1f'), -1);
}

TEST(AisPayloadBits, EachCharacterIsSixBitsMostSignificantFirst) {
  // Every value once, so that each bit of each character position is seen.
  const auto bits = PayloadBits::fromArmoured(kArmour, 0);
  ASSERT_TRUE(bits);
  ASSERT_EQ(bits->size(), 384u);
  for (unsigned v = 0; v < 64; ++v) EXPECT_EQ(bits->unsignedAt(6 * v, 6), v);
  std::string text(64, ' ');
  ASSERT_TRUE(bits->textAt(0, 64, text.data()));
  EXPECT_EQ(text, kSixBit);
}

// Payloads are read eight, then four characters at a time, then one by one: every length up to
// three words, each bit checked, and a bad character at each place named where it is.
TEST(AisPayloadBits, EveryLengthAndEveryPlaceOfABadCharacter) {
  for (std::size_t length = 1; length <= 27; ++length) {
    std::string armoured;
    for (std::size_t i = 0; i < length; ++i) armoured += kArmour[(i * 37 + length) % 64];
    const auto bits = PayloadBits::fromArmoured(armoured, 0);
    ASSERT_TRUE(bits) << armoured;
    ASSERT_EQ(bits->size(), 6 * length);
    for (std::size_t i = 0; i < length; ++i)
      EXPECT_EQ(bits->unsignedAt(6 * i, 6), (i * 37 + length) % 64) << armoured << " " << i;
    EXPECT_FALSE(bits->unsignedAt(6 * length, 1));
    for (std::size_t bad = 0; bad < length; ++bad) {
      std::string broken = armoured;
      broken[bad] = 'x';
      const auto refused = PayloadBits::fromArmoured(broken, 0);
      ASSERT_FALSE(refused) << broken;
      EXPECT_EQ(refused.error().message, "ais: payload character 'x' at position " +
                                             std::to_string(bad + 1) +
                                             " is outside the 6-bit armour");
    }
  }
}

TEST(AisPayloadBits, ReadsAcrossCharacterBoundaries) {
  // "1w0" is 000001 111111 000000.
  const auto bits = PayloadBits::fromArmoured("1w0", 0);
  ASSERT_TRUE(bits);
  EXPECT_EQ(bits->unsignedAt(5, 7), 0x7Fu);  // 1 111111
  EXPECT_EQ(bits->unsignedAt(4, 10), 0b0111'1111'00u);
  EXPECT_EQ(bits->signedAt(5, 8), -2);  // 11111110
  EXPECT_EQ(bits->signedAt(4, 3), 3);   // 011
  EXPECT_EQ(bits->signedAt(6, 6), -1);
  // A 38-bit field (the widest AIS sends) over seven characters.
  const auto wide = PayloadBits::fromArmoured("w00000w", 0);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->unsignedAt(4, 38), (std::uint64_t{3} << 36) | 0b11'1111);
}

TEST(AisPayloadBits, FillBitsAreDroppedFromTheEnd) {
  struct Case {
    int fill;
    std::size_t size;
  };
  for (const Case c : {Case{0, 12}, Case{1, 11}, Case{2, 10}, Case{5, 7}}) {
    const auto bits = PayloadBits::fromArmoured("ww", c.fill);
    ASSERT_TRUE(bits) << c.fill;
    EXPECT_EQ(bits->size(), c.size);
    EXPECT_EQ(bits->unsignedAt(0, static_cast<unsigned>(c.size)), (1u << c.size) - 1);
    EXPECT_FALSE(bits->unsignedAt(0, static_cast<unsigned>(c.size) + 1));
    // bitsAt pads with zeros, not with the dropped bits.
    std::uint8_t packed[2];
    ASSERT_TRUE(bits->bitsAt(0, c.size, packed));
    const std::size_t inLast = c.size % 8 == 0 ? 8 : c.size % 8;
    EXPECT_EQ(packed[(c.size - 1) / 8], static_cast<std::uint8_t>(0xFF00u >> inLast));
  }
}

TEST(AisPayloadBits, ReadersRefuseToReadPastTheEnd) {
  const auto bits = PayloadBits::fromArmoured("www", 0);
  ASSERT_TRUE(bits);
  EXPECT_TRUE(bits->unsignedAt(17, 1));
  EXPECT_FALSE(bits->unsignedAt(18, 1));
  EXPECT_FALSE(bits->unsignedAt(10, 9));
  EXPECT_FALSE(bits->signedAt(12, 7));
  EXPECT_FALSE(bits->unsignedAt(0, 0));
  EXPECT_FALSE(bits->unsignedAt(std::size_t(-1), 2));  // no wrap-around of offset + width
  char text[4];
  EXPECT_TRUE(bits->textAt(0, 3, text));
  EXPECT_FALSE(bits->textAt(1, 3, text));
  std::uint8_t packed[3];
  EXPECT_FALSE(bits->bitsAt(2, 17, packed));
}

TEST(AisPayloadBits, FailuresByKind) {
  struct Case {
    std::string armoured;
    int fill;
    DecodeFailure failure;
    std::string text;
  };
  const Case cases[] = {
      {"15X", 0, DecodeFailure::kBadArmour, "X"},  // between 'W' and '`'
      {"15x", 0, DecodeFailure::kBadArmour, "x"},  // after 'w'
      {"1 5", 0, DecodeFailure::kBadArmour, " "},
      {"15", 6, DecodeFailure::kBadFillBits, "6"},
      {"15", -1, DecodeFailure::kBadFillBits, "-1"},
      {"", 1, DecodeFailure::kBadFillBits, "1"},  // more fill than bits
      {std::string(177, '0'), 0, DecodeFailure::kTooLong, "1062"},
  };
  for (const Case& c : cases) {
    const auto bits = PayloadBits::fromArmoured(c.armoured, c.fill);
    ASSERT_FALSE(bits) << c.armoured;
    EXPECT_EQ(navtap::ais::failureOf(bits.error()), c.failure) << bits.error().message;
    EXPECT_EQ(bits.error().kind, navtap::ErrorKind::kConversion);
    EXPECT_EQ(bits.error().details.text, c.text);
    EXPECT_EQ(bits.error().message.rfind("ais: ", 0), 0u);
  }
  EXPECT_TRUE(PayloadBits::fromArmoured(std::string(176, 'w'), 0));
  EXPECT_FALSE(navtap::ais::failureOf(navtap::Error{"other"}));
}

TEST(AisPayloadBits, BadCharacterIsNamedWithItsPosition) {
  const auto bits = PayloadBits::fromArmoured("15M6!", 0);
  ASSERT_FALSE(bits);
  EXPECT_EQ(bits.error().message,
            "ais: payload character '!' at position 5 is outside the 6-bit armour");
}

}  // namespace
