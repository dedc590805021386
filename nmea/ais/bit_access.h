// The one read of a field of PayloadBits, inlined where it is used: the decoder reads every field
// through it with offsets and widths known where the code is made.
#pragma once

#include <cstddef>
#include <cstdint>

#include "navtap/ais/payload.h"

namespace navtap::ais::detail {

struct BitAccess {
  // The width bits (1 to 64) at offset, which the caller has checked lie within the message.
  [[gnu::always_inline]] static std::uint64_t load(const PayloadBits& bits, std::size_t offset,
                                                   unsigned width) {
    // The eight bytes from the field's first, and the ninth for what a shift leaves out: the
    // array has room for them past its last bit, and every bit there is zero.
    const std::uint8_t* p = bits.bytes_.data() + (offset >> 3);
    std::uint64_t value = std::uint64_t{p[0]} << 56 | std::uint64_t{p[1]} << 48 |
                          std::uint64_t{p[2]} << 40 | std::uint64_t{p[3]} << 32 |
                          std::uint64_t{p[4]} << 24 | std::uint64_t{p[5]} << 16 |
                          std::uint64_t{p[6]} << 8 | std::uint64_t{p[7]};
    if (const unsigned shift = offset & 7; shift != 0) value = value << shift | p[8] >> (8 - shift);
    return value >> (64 - width);
  }
  // value's width bits as a two's complement number.
  [[gnu::always_inline]] static std::int64_t extend(std::uint64_t value, unsigned width) {
    if (width < 64 && (value >> (width - 1)) & 1)
      return static_cast<std::int64_t>(value | ~std::uint64_t{0} << width);
    return static_cast<std::int64_t>(value);
  }
};

}  // namespace navtap::ais::detail
