// The one pass over a sentence body that every parse makes: its XOR checksum and the positions
// of its commas, eight bytes at a time where the machine allows it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace navtap::nmea {

enum class ScanForm {
  kWords,  // eight bytes per step; needs a little-endian machine
  kBytes,  // one byte per step; right on any machine
};

// The word form finds a comma's position from the low end of the word it loaded, which is the
// first byte in memory only on a little-endian machine; a big-endian one (or one that is
// neither) gets the byte form, which would otherwise cut fields in the wrong places there.
inline constexpr ScanForm kNativeScanForm =
    std::endian::native == std::endian::little ? ScanForm::kWords : ScanForm::kBytes;

// Calls onComma(position) for every comma of body, in order, and returns the XOR of its bytes.
template <ScanForm kForm = kNativeScanForm, class OnComma>
std::uint8_t scanBody(std::string_view body, OnComma onComma) {
  std::size_t i = 0;
  std::uint8_t result = 0;
  if constexpr (kForm == ScanForm::kWords) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHigh = 0x8080808080808080;
    constexpr std::uint64_t kCommas = kOnes * ',';
    std::uint64_t sum = 0;
    for (; i + 8 <= body.size(); i += 8) {
      std::uint64_t word;
      std::memcpy(&word, body.data() + i, 8);
      sum ^= word;
      // A byte of x is zero exactly where word holds a comma. Adding 0x7F to the low seven bits
      // of each byte carries into its high bit unless they are all zero, and no carry crosses
      // into the next byte, so the high bits left clear mark exactly the commas.
      std::uint64_t x = word ^ kCommas;
      std::uint64_t marks = ~(((x & ~kHigh) + ~kHigh) | x) & kHigh;
      while (marks) {
        onComma(i + static_cast<std::size_t>(std::countr_zero(marks)) / 8);
        marks &= marks - 1;
      }
    }
    sum ^= sum >> 32;
    sum ^= sum >> 16;
    sum ^= sum >> 8;
    result = static_cast<std::uint8_t>(sum);
  }
  for (; i < body.size(); ++i) {
    result ^= static_cast<std::uint8_t>(body[i]);
    if (body[i] == ',') onComma(i);
  }
  return result;
}

}  // namespace navtap::nmea
