// Test sentences with their checksum computed, so tables can show the fields alone.
//
// The XOR here is the tests' own, written out plainly: the tests that check the checksums of the
// simulator and of the library's sentence writer check them against this, not against the code
// that wrote them.
#pragma once

#include <string>
#include <string_view>

namespace test {

// The two upper-case hexadecimal digits of the XOR of every byte of body.
inline std::string checksumDigits(std::string_view body) {
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  const char digits[] = "0123456789ABCDEF";
  return {digits[sum >> 4], digits[sum & 0xF]};
}

// "$GPGGA,..." becomes "$GPGGA,...*47": the XOR of everything after the start character.
inline std::string sealed(std::string_view sentence) {
  return std::string(sentence) + "*" + checksumDigits(sentence.substr(1));
}

}  // namespace test
