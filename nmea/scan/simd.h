// The few sixteen-byte operations the body scan needs, on SSE2 where the compiler targets it (every
// x86-64). Elsewhere they are only declared, so that the scan's vector form still compiles and is
// never chosen.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace navtap::nmea::simd {

inline constexpr std::size_t kBlock = 16;
inline constexpr std::uint32_t kAllLanes = 0xFFFF;

#if defined(__SSE2__) || defined(_M_X64)

inline constexpr bool kHaveSse2 = true;

using Block = __m128i;

inline Block load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
inline Block zero() { return _mm_setzero_si128(); }
// One bit per lane, lane 0 lowest: set where the lane holds c.
inline std::uint32_t lanesEqual(Block b, char c) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, _mm_set1_epi8(c))));
}
// Set where the lane holds a or b.
inline std::uint32_t lanesEqualEither(Block b, char a, char c) {
  const __m128i either =
      _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(a)), _mm_cmpeq_epi8(b, _mm_set1_epi8(c)));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(either));
}
inline Block xorBlocks(Block a, Block b) { return _mm_xor_si128(a, b); }
inline Block andBlocks(Block a, Block b) { return _mm_and_si128(a, b); }
inline Block laneIndex() {
  return _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}
// b with lanes from n on cleared (n <= 16).
inline Block keepLanesBelow(Block b, unsigned n) {
  return _mm_and_si128(b, _mm_cmplt_epi8(laneIndex(), _mm_set1_epi8(static_cast<char>(n))));
}
// All ones in lanes n to 15, zero below.
inline Block lanesFrom(unsigned n) {
  return _mm_cmpgt_epi8(laneIndex(), _mm_set1_epi8(static_cast<char>(n - 1)));
}
// The XOR of the sixteen bytes.
inline std::uint8_t foldXor(Block b) {
  b = _mm_xor_si128(b, _mm_srli_si128(b, 8));
  b = _mm_xor_si128(b, _mm_srli_si128(b, 4));
  b = _mm_xor_si128(b, _mm_srli_si128(b, 2));
  b = _mm_xor_si128(b, _mm_srli_si128(b, 1));
  return static_cast<std::uint8_t>(_mm_cvtsi128_si32(b));
}

#else

inline constexpr bool kHaveSse2 = false;

struct Block {};
Block load(const char* at);
Block zero();
std::uint32_t lanesEqual(Block b, char c);
std::uint32_t lanesEqualEither(Block b, char a, char c);
Block xorBlocks(Block a, Block b);
Block andBlocks(Block a, Block b);
Block keepLanesBelow(Block b, unsigned n);
Block lanesFrom(unsigned n);
std::uint8_t foldXor(Block b);

#endif

}  // namespace navtap::nmea::simd
