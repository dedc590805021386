// The bits of an AIS message: its 6-bit armoured payload text turned back into the bit string
// the transponder sent, and the readers of fields in it. Nothing here allocates; a failure is an
// Error made only when there is one.
//
//   navtap::Result<navtap::ais::PayloadBits> bits =
//       navtap::ais::PayloadBits::fromArmoured("15M67FC000G?ufbE`FepT@3n00Sa", 0);
//   std::optional<std::uint64_t> mmsi = bits->unsignedAt(8, 30);  // 366053209
//
// What a caller may rely on:
// - each armour character c stands for v = c - 48, less 8 more when v > 40: '0'..'W' and
//   '`'..'w' give 0..63, six bits each, most significant first; any other character is refused
//   (DecodeFailure::kBadArmour, with its position);
// - the fill bits (0 to 5) are dropped from the end of the last character;
// - a reader never reads past the end: it gives an empty optional (or false) instead;
// - an Error from this header or from decode.h has kind ErrorKind::kConversion,
//   details.prefix "AIS", details.description name(failure) and, in details.text, the offending
//   character, the length in bits or the message type; failureOf(error) gives the failure back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "navtap/error.h"
#include "navtap/result.h"

namespace navtap::ais {

namespace detail {
struct BitAccess;
}

// Why a payload gave no message; kept apart from navtap::ErrorKind, which names the parser's
// checks, and carried in an Error as the header above says.
enum class DecodeFailure : std::uint8_t {
  kBadArmour,     // a character outside the 6-bit armour
  kBadFillBits,   // fill bits outside 0..5, or more than the payload has
  kTooLong,       // more bits than PayloadBits::kCapacityBits
  kShortMessage,  // fewer bits than the fixed part of the message's type (or than 38)
  kUnknownType,   // a message type that AIS does not define (0, 28 to 63)
};

// A short, stable name for each failure ("bad_armour"), lower case, words joined by '_'.
constexpr std::string_view name(DecodeFailure failure) {
  switch (failure) {
    case DecodeFailure::kBadArmour:
      return "bad_armour";
    case DecodeFailure::kBadFillBits:
      return "bad_fill_bits";
    case DecodeFailure::kTooLong:
      return "too_long";
    case DecodeFailure::kShortMessage:
      return "short_message";
    case DecodeFailure::kUnknownType:
      return "unknown_type";
  }
  return "unknown";
}

// The failure an AIS Error stands for, or empty for an error that did not come from navtap::ais.
std::optional<DecodeFailure> failureOf(const Error& error);

// The error of a failure: "ais: <what>" as the message, the rest as the header above says.
Error failure(DecodeFailure failure, std::string_view what, std::string_view text);

// The 6-bit value of an armour character, or -1 for a character outside the armour.
constexpr int armourValue(char c) {
  const int v = static_cast<unsigned char>(c) - 48;
  if (v < 0 || v > 71 || (v > 39 && v < 48)) return -1;
  return v > 40 ? v - 8 : v;
}

// AIS's own 6-bit ASCII: 0..31 are '@', 'A'..'Z', '[', '\\', ']', '^', '_'; 32..63 are ' '..'?'.
constexpr char sixBitChar(unsigned value) {
  value &= 63;
  return static_cast<char>(value < 32 ? value + 64 : value);
}
// The 6-bit value of a character of that table, or -1 for one it lacks.
constexpr int sixBitValue(char c) {
  const int v = static_cast<unsigned char>(c);
  if (v >= 64 && v < 96) return v - 64;
  if (v >= 32 && v < 64) return v;
  return -1;
}

class PayloadBits {
 public:
  // A message of five slots is 1,008 bits; some receivers send a few characters more.
  static constexpr std::size_t kCapacityBits = 1'056;
  static constexpr std::size_t kCapacityCharacters = kCapacityBits / 6;

  PayloadBits() = default;

  // The bits of armoured, less fillBits from the end; kBadArmour, kBadFillBits or kTooLong.
  static Result<PayloadBits> fromArmoured(std::string_view armoured, int fillBits);

  std::size_t size() const { return size_; }

  // The width bits (1 to 64) at offset as an unsigned number.
  std::optional<std::uint64_t> unsignedAt(std::size_t offset, unsigned width) const;
  // The same bits as a two's complement number.
  std::optional<std::int64_t> signedAt(std::size_t offset, unsigned width) const;
  // count 6-bit characters from offset into out, in AIS's 6-bit ASCII, as sent (no trimming).
  bool textAt(std::size_t offset, std::size_t count, char* out) const;
  // count bits from offset packed into out, most significant first, the last byte padded with
  // zeros; out holds (count + 7) / 8 bytes.
  bool bitsAt(std::size_t offset, std::size_t count, std::uint8_t* out) const;

 private:
  friend struct detail::BitAccess;  // the one read of a field, inlined where the decoder reads

  // Eight bytes beyond the capacity, always zero, so that a field is read with whole-word loads.
  std::array<std::uint8_t, kCapacityBits / 8 + 8> bytes_{};
  std::size_t size_ = 0;
};

}  // namespace navtap::ais
