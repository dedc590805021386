// De-armouring and the bit readers of navtap/ais/payload.h.
#include "navtap/ais/payload.h"

#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "nmea/ais/bit_access.h"

namespace navtap::ais {

namespace {

constexpr std::string_view kPrefix = "AIS";

// armourValue of every byte, looked up: the fast loop below reads four at a time.
constexpr std::array<std::int8_t, 256> kArmourValues = [] {
  std::array<std::int8_t, 256> values{};
  for (int c = 0; c < 256; ++c)
    values[static_cast<std::size_t>(c)] =
        static_cast<std::int8_t>(armourValue(static_cast<char>(c)));
  return values;
}();

int armourOf(char c) { return kArmourValues[static_cast<unsigned char>(c)]; }

}  // namespace

Error failure(DecodeFailure kind, std::string_view what, std::string_view text) {
  Error error;
  error.message = "ais: ";
  error.message += what;
  error.kind = ErrorKind::kConversion;
  error.details.prefix = kPrefix;
  error.details.description = name(kind);
  error.details.text = text;
  return error;
}

std::optional<DecodeFailure> failureOf(const Error& error) {
  if (error.kind != ErrorKind::kConversion || error.details.prefix != kPrefix) return std::nullopt;
  for (DecodeFailure kind :
       {DecodeFailure::kBadArmour, DecodeFailure::kBadFillBits, DecodeFailure::kTooLong,
        DecodeFailure::kShortMessage, DecodeFailure::kUnknownType})
    if (error.details.description == name(kind)) return kind;
  return std::nullopt;
}

Result<PayloadBits> PayloadBits::fromArmoured(std::string_view armoured, int fillBits) {
  if (armoured.size() > kCapacityCharacters)
    return failure(DecodeFailure::kTooLong,
                   "payload of " + std::to_string(armoured.size()) + " characters, more than " +
                       std::to_string(kCapacityCharacters),
                   std::to_string(armoured.size() * 6));
  const std::size_t total = armoured.size() * 6;
  if (fillBits < 0 || fillBits > 5 || static_cast<std::size_t>(fillBits) > total)
    return failure(
        DecodeFailure::kBadFillBits,
        "fill bits " + std::to_string(fillBits) + " for " + std::to_string(total) + " payload bits",
        std::to_string(fillBits));
  PayloadBits bits;
  // Eight characters are six whole bytes, four are three: gather them, then write the bytes.
  std::size_t i = 0;
  std::uint8_t* out = bits.bytes_.data();
  for (; i + 8 <= armoured.size(); i += 8, out += 6) {
    std::int64_t v = 0;
#pragma GCC unroll 8
    for (std::size_t k = 0; k < 8; ++k) v = v * 64 | armourOf(armoured[i + k]);
    // A character outside the armour is -1, which sets every bit from its own up.
    if (v < 0) break;
    // Eight bytes written, the last two zero: the next characters' bytes go over them.
    std::uint64_t word = static_cast<std::uint64_t>(v) << 16;
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    std::memcpy(out, &word, sizeof word);
  }
  for (; i + 4 <= armoured.size(); i += 4, out += 3) {
    const int a = armourOf(armoured[i]), b = armourOf(armoured[i + 1]),
              c = armourOf(armoured[i + 2]), d = armourOf(armoured[i + 3]);
    if ((a | b | c | d) < 0) break;
    const std::uint32_t v = static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6 | d);
    out[0] = static_cast<std::uint8_t>(v >> 16);
    out[1] = static_cast<std::uint8_t>(v >> 8);
    out[2] = static_cast<std::uint8_t>(v);
  }
  for (std::size_t at = i * 6; i < armoured.size(); ++i) {
    const int v = armourValue(armoured[i]);
    if (v < 0)
      return failure(DecodeFailure::kBadArmour,
                     "payload character '" + std::string(1, armoured[i]) + "' at position " +
                         std::to_string(i + 1) + " is outside the 6-bit armour",
                     std::string(1, armoured[i]));
    for (int b = 5; b >= 0; --b, ++at)
      if ((v >> b) & 1) bits.bytes_[at >> 3] |= static_cast<std::uint8_t>(0x80u >> (at & 7));
  }
  bits.size_ = total - static_cast<std::size_t>(fillBits);
  // The dropped fill bits read as nothing: clear them, so that the readers pad with zeros.
  for (std::size_t k = bits.size_; k < total; ++k)
    bits.bytes_[k >> 3] &= static_cast<std::uint8_t>(~(0x80u >> (k & 7)));
  return bits;
}

std::optional<std::uint64_t> PayloadBits::unsignedAt(std::size_t offset, unsigned width) const {
  if (width == 0 || width > 64 || offset > size_ || width > size_ - offset) return std::nullopt;
  return detail::BitAccess::load(*this, offset, width);
}

std::optional<std::int64_t> PayloadBits::signedAt(std::size_t offset, unsigned width) const {
  const std::optional<std::uint64_t> value = unsignedAt(offset, width);
  if (!value) return std::nullopt;
  return detail::BitAccess::extend(*value, width);
}

bool PayloadBits::textAt(std::size_t offset, std::size_t count, char* out) const {
  if (offset > size_ || count > (size_ - offset) / 6) return false;
  for (std::size_t i = 0; i < count; ++i)
    out[i] = sixBitChar(static_cast<unsigned>(*unsignedAt(offset + 6 * i, 6)));
  return true;
}

bool PayloadBits::bitsAt(std::size_t offset, std::size_t count, std::uint8_t* out) const {
  if (offset > size_ || count > size_ - offset) return false;
  for (std::size_t i = 0; 8 * i < count; ++i)
    out[i] = static_cast<std::uint8_t>(detail::BitAccess::load(*this, offset + 8 * i, 8));
  // The bits after the count in the last byte are the message's next ones: zeros instead.
  if (count % 8 != 0) out[count / 8] &= static_cast<std::uint8_t>(0xFFu << (8 - count % 8));
  return true;
}

}  // namespace navtap::ais
