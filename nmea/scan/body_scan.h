// The one pass over a sentence that every parse makes: the XOR checksum of its body, the
// positions of its commas, where its checksum field starts and whether it holds a tag block's
// backslash, sixteen bytes at a time where the machine has SSE2.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "nmea/scan/simd.h"

namespace navtap::nmea {

enum class ScanForm {
  kVectors,  // sixteen bytes per step, SSE2
  kBytes,    // one byte per step; right on any machine
};

// SSE2 is part of every x86-64 (the Windows build included), so the choice is made when
// compiling: no processor is asked at run time, and every x86-64 machine runs the same scan.
inline constexpr ScanForm kNativeScanForm = simd::kHaveSse2 ? ScanForm::kVectors : ScanForm::kBytes;

struct BodyScan {
  std::uint8_t sum = 0;    // the XOR of the bytes before the first '*' (of all, when none)
  std::size_t star = 0;    // the position of the first '*', or the text's size when none
  bool backslash = false;  // whether a '\' stands anywhere in the text
};

namespace detail {

inline BodyScan scanBytes(std::string_view text, auto& onCommas) {
  BodyScan scan;
  std::uint8_t sum = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != '*'; ++i) {
    sum ^= static_cast<std::uint8_t>(text[i]);
    if (text[i] == ',') onCommas(i, std::uint32_t{1});
    if (text[i] == '\\') scan.backslash = true;
  }
  scan.sum = sum;
  scan.star = i;
  for (; i < text.size(); ++i) {
    if (text[i] == '\\') scan.backslash = true;
  }
  return scan;
}

}  // namespace detail

// Reports every comma before the first '*' of text, in order, as onCommas(base, mask): bit i of
// mask stands for a comma at base + i, and a mask holds at most sixteen bits, so that the caller
// can take a block's commas without a check per comma. Once a backslash is seen the scan may stop
// early, leaving the sum, the star and the commas after it unreported: a line with a tag block
// goes another way. Every load stays within text, which may end at the end of a page.
template <ScanForm kForm = kNativeScanForm, class OnCommas>
BodyScan scanBody(std::string_view text, OnCommas onCommas) {
  if constexpr (kForm == ScanForm::kVectors && simd::kHaveSse2) {
    const std::size_t size = text.size();
    if (size < simd::kBlock) return detail::scanBytes(text, onCommas);
    BodyScan scan;
    simd::Block sum = simd::zero();
    // Takes the block at base, whose lanes below from an earlier block covered; true when the
    // scan ends in it. Written once for both uses: the whole blocks with from 0, whose masks are
    // then constant, and the last one.
    auto take = [&](std::size_t base, unsigned from) {
      const std::uint32_t valid = simd::kAllLanes & ~((std::uint32_t{1} << from) - 1);
      const simd::Block block = simd::load(text.data() + base);
      const simd::Block fresh = from ? simd::andBlocks(block, simd::lanesFrom(from)) : block;
      const std::uint32_t commas = simd::lanesEqual(block, ',') & valid;
      const std::uint32_t stops = simd::lanesEqualEither(block, '*', '\\') & valid;
      if (stops) [[unlikely]] {
        // A backslash anywhere in this block, before the star or among the checksum digits
        // after it, is a tag block's.
        if (simd::lanesEqual(block, '\\') & valid) {
          scan.backslash = true;
          return true;
        }
        const unsigned at = static_cast<unsigned>(std::countr_zero(stops));
        const std::uint32_t before = (std::uint32_t{1} << at) - 1;
        if (commas & before) onCommas(base, commas & before);
        scan.sum = simd::foldXor(simd::xorBlocks(sum, simd::keepLanesBelow(fresh, at)));
        scan.star = base + at;
        // Any text after this block: a backslash there is still a tag block's.
        for (std::size_t i = base + simd::kBlock; i < size; ++i) {
          if (text[i] == '\\') scan.backslash = true;
        }
        return true;
      }
      if (commas) onCommas(base, commas);
      sum = simd::xorBlocks(sum, fresh);
      return false;
    };
    std::size_t base = 0;
    for (; base + simd::kBlock < size; base += simd::kBlock) {
      if (take(base, 0)) return scan;
    }
    // The last block is the text's last sixteen bytes, which may overlap the one before.
    if (take(size - simd::kBlock, static_cast<unsigned>(base + simd::kBlock - size))) return scan;
    scan.sum = simd::foldXor(sum);
    scan.star = size;
    return scan;
  } else {
    return detail::scanBytes(text, onCommas);
  }
}

}  // namespace navtap::nmea
