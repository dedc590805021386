// De-armouring and the bit readers of navtap/ais/payload.h.
#include "navtap/ais/payload.h"

#include <string>

namespace navtap::ais {

namespace {
constexpr std::string_view kPrefix = "AIS";
}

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
        DecodeFailure::kShortMessage, DecodeFailure::kUnknownType, DecodeFailure::kTypeNotDecoded})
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
  std::size_t at = 0;
  for (std::size_t i = 0; i < armoured.size(); ++i) {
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
  // The dropped fill bits read as nothing: clear them, so that bitsAt pads with zeros.
  for (std::size_t i = bits.size_; i < total; ++i)
    bits.bytes_[i >> 3] &= static_cast<std::uint8_t>(~(0x80u >> (i & 7)));
  return bits;
}

std::optional<std::uint64_t> PayloadBits::unsignedAt(std::size_t offset, unsigned width) const {
  if (width == 0 || width > 64 || offset > size_ || width > size_ - offset) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = offset; i < offset + width; ++i) value = value << 1 | bit(i);
  return value;
}

std::optional<std::int64_t> PayloadBits::signedAt(std::size_t offset, unsigned width) const {
  const std::optional<std::uint64_t> value = unsignedAt(offset, width);
  if (!value) return std::nullopt;
  if (width < 64 && (*value >> (width - 1)) & 1)
    return static_cast<std::int64_t>(*value | ~std::uint64_t{0} << width);
  return static_cast<std::int64_t>(*value);
}

bool PayloadBits::textAt(std::size_t offset, std::size_t count, char* out) const {
  if (offset > size_ || count > (size_ - offset) / 6) return false;
  for (std::size_t i = 0; i < count; ++i)
    out[i] = sixBitChar(static_cast<unsigned>(*unsignedAt(offset + 6 * i, 6)));
  return true;
}

bool PayloadBits::bitsAt(std::size_t offset, std::size_t count, std::uint8_t* out) const {
  if (offset > size_ || count > size_ - offset) return false;
  for (std::size_t i = 0; i < (count + 7) / 8; ++i) out[i] = 0;
  for (std::size_t i = 0; i < count; ++i)
    if (bit(offset + i)) out[i >> 3] |= static_cast<std::uint8_t>(0x80u >> (i & 7));
  return true;
}

}  // namespace navtap::ais
