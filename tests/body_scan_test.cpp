// Both forms of the body scan, sixteen bytes at a time and byte at a time, against a plain
// reading of what the scan promises. Each text sits in a heap block of exactly its size, so that
// a load past its end is caught by the address sanitizer.
#include "nmea/scan/body_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "nmea/scan/checksum.h"

namespace {

using navtap::nmea::BodyScan;
using navtap::nmea::ScanForm;

struct Scanned {
  std::vector<std::size_t> commas;
  BodyScan scan;
};

template <ScanForm kForm>
Scanned scanned(const std::string& text) {
  auto copy = std::make_unique<char[]>(text.size());
  std::copy(text.begin(), text.end(), copy.get());
  Scanned out;
  out.scan = navtap::nmea::scanBody<kForm>(std::string_view(copy.get(), text.size()),
                                           [&](std::size_t base, std::uint32_t commas) {
                                             EXPECT_NE(commas, 0u);
                                             EXPECT_LT(commas, 1u << 16);
                                             for (std::size_t i = 0; i < 16; ++i) {
                                               if (commas >> i & 1) out.commas.push_back(base + i);
                                             }
                                           });
  return out;
}

// What the scan must give: a text with a backslash needs only that flag.
void expectRight(const std::string& text, const Scanned& got) {
  if (text.find('\\') != std::string::npos) {
    EXPECT_TRUE(got.scan.backslash);
    return;
  }
  std::size_t star = std::min(text.find('*'), text.size());
  std::vector<std::size_t> commas;
  for (std::size_t i = 0; i < star; ++i) {
    if (text[i] == ',') commas.push_back(i);
  }
  EXPECT_FALSE(got.scan.backslash);
  EXPECT_EQ(got.scan.star, star);
  EXPECT_EQ(got.commas, commas);
  EXPECT_EQ(got.scan.sum, navtap::nmea::xorChecksum(text.substr(0, star)));
}

void check(const std::string& text) {
  Scanned bytes = scanned<ScanForm::kBytes>(text);
  expectRight(text, bytes);
  if constexpr (navtap::nmea::kNativeScanForm == ScanForm::kVectors) {
    expectRight(text, scanned<ScanForm::kVectors>(text));
  }
}

TEST(BodyScan, TrickyTexts) {
  const std::string tricky[] = {"",
                                ",",
                                "*",
                                "\\",
                                ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
                                "GPGGA,1,2,3,,,45.6,N*4F",
                                "GPGGA,1,2,3,,,45.6,N,,,,,,,,,,,,,,*4F\\",
                                "GPGGA,1,2,3,,,45.6,N,,,,,,,,,*,,,,*4F,",
                                "GPGGA,1,2,3,,,45.6,N,,,,,,,,,,,,,,,,\\*4F",
                                std::string("\x00,\x01,\xff,\x80,\x2a\x2b\x2c\x5c\x5b,", 14)};
  for (const auto& text : tricky) {
    SCOPED_TRACE(text);
    check(text);
  }
}

// Every length up to 128, with a comma, a star and a backslash at every place in turn: each
// block boundary and the overlapping last block meet every case.
TEST(BodyScan, EveryLengthAndPlace) {
  for (std::size_t length = 0; length <= 128; ++length) {
    SCOPED_TRACE(length);
    check(std::string(length, 'x'));
    for (std::size_t at = 0; at < length; ++at) {
      for (char mark : {',', '*', '\\'}) {
        std::string text(length, ',');
        for (std::size_t i = 0; i < length; i += 3) text[i] = static_cast<char>('0' + i % 10);
        text[at] = mark;
        check(text);
      }
    }
  }
}

TEST(BodyScan, RandomLines) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255), pick(0, 40), length(0, 128);
  for (int n = 0; n < 20000; ++n) {
    std::string text(static_cast<std::size_t>(length(random)), '\0');
    for (char& c : text) {
      const int p = pick(random);
      // A backslash in one text of four only: the others test the sum, star and commas.
      bool tagged = n % 4 == 0;
      c = p < 8 ? ',' : p == 8 ? '*' : p == 9 && tagged ? '\\' : static_cast<char>(byte(random));
    }
    check(text);
  }
}

}  // namespace
