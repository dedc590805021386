// Both forms of the body scan, word-at-a-time and byte-at-a-time, against a plain byte loop.
#include "nmea/body_scan.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "nmea/checksum.h"

namespace {

using navtap::nmea::ScanForm;

template <ScanForm kForm>
void expectSameAsBytewise(const std::string& body) {
  std::vector<std::size_t> got, want;
  std::uint8_t sum =
      navtap::nmea::scanBody<kForm>(body, [&](std::size_t at) { got.push_back(at); });
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == ',') want.push_back(i);
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(sum, navtap::nmea::xorChecksum(body));
}

template <ScanForm kForm>
void checkForm() {
  // Bytes just above and below a comma next to one are where a word test can mark falsely.
  const std::string tricky[] = {"",
                                ",",
                                ",,,,,,,,,",
                                ",\x01,-,+",
                                "\x2d\x2c\x2b\x2c\x01\x00\x2c",
                                std::string("\x00,\x01,\xff,\x80,", 8),
                                "GPGGA,1,2,3,,,45.6,N"};
  for (const auto& body : tricky) {
    SCOPED_TRACE(body);
    expectSameAsBytewise<kForm>(body);
  }
  // A comma at every offset of bodies of every length up to three words.
  for (std::size_t length = 1; length <= 24; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      std::string body(length, '-');
      body[at] = ',';
      expectSameAsBytewise<kForm>(body);
    }
  }
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255), pick(0, 3);
  for (int n = 0; n < 2000; ++n) {
    std::string body(static_cast<std::size_t>(byte(random)) % 40, '\0');
    for (char& c : body) c = pick(random) == 0 ? ',' : static_cast<char>(byte(random));
    expectSameAsBytewise<kForm>(body);
  }
}

TEST(BodyScan, WordFormFindsEveryCommaAndTheChecksum) {
  if (std::endian::native != std::endian::little) {
    GTEST_SKIP() << "the word form is for little-endian machines only";
  }
  checkForm<ScanForm::kWords>();
}

TEST(BodyScan, ByteFormFindsEveryCommaAndTheChecksum) { checkForm<ScanForm::kBytes>(); }

}  // namespace
