// navtap's own form of std::to_chars(..., std::chars_format::general, 8), with the same text:
// correctly rounded digits from one double product, the exact 128-bit path where that cannot
// decide. scripts/bench's row 'navtap with std::to_chars' shows what it saves.
#include "app/general_format.h"

#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

// The exact path needs 128-bit integers, which g++ and clang have on 64-bit targets and MSVC
// has not. Without them (or with NAVTAP_GENERAL8_PORTABLE, which the tests use to run that build
// on Linux too) the values it would decide go to std::to_chars, with the same text.
#if defined(__SIZEOF_INT128__) && !defined(NAVTAP_GENERAL8_PORTABLE)
#define NAVTAP_GENERAL8_WIDE 1
#endif

namespace navtap::app {
namespace {

constexpr std::uint64_t kLowest8 = 10'000'000;  // the smallest 8-digit number
constexpr std::uint64_t kAbove8 = 100'000'000;  // one past the largest
constexpr int kMaxScale = 22;                   // 10^22 times a 53-bit mantissa stays below 2^128

// The 8 significant digits of a magnitude and the decimal exponent of the first one.
struct Rounded {
  std::uint32_t digits;  // from kLowest8 to below kAbove8
  int exponent;
};

#ifdef NAVTAP_GENERAL8_WIDE
__extension__ typedef unsigned __int128 Wide;  // 128 bits: exact products of 53 and 73 bits

constexpr auto kPowersOfTen = [] {
  std::array<Wide, kMaxScale + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// The correctly rounded 8 digits of a positive normal double from 2^-49 (about 1.8e-15) to
// below 10^8, the range of every value a report carries, in exact integer arithmetic: the
// double is m * 2^-s, so m * 10^k is an exact 128-bit product and its top bits above s are the
// digits, the bits below s the exact remainder that decides the rounding. Nothing outside that
// range.
bool roundFast(std::uint64_t bits, Rounded& r) {
  const int biased = static_cast<int>(bits >> 52);
  const int binaryExponent = biased - 1023;  // of the leading bit
  if (biased == 0 || binaryExponent < -49 || binaryExponent > 26) return false;
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const int shift = 1075 - biased;  // from 26 to 101: the value is mantissa * 2^-shift
  // floor(binaryExponent * log10(2)): the decimal exponent, or one below it.
  int exponent = (binaryExponent * 78913) >> 18;
  int scale = 7 - exponent;
  Wide product;
  std::uint64_t whole;
  for (;;) {
    if (scale < 0 || scale > kMaxScale) return false;
    product = mantissa * kPowersOfTen[static_cast<std::size_t>(scale)];
    whole = static_cast<std::uint64_t>(product >> shift);
    if (whole >= kAbove8) {
      --scale;
    } else if (whole < kLowest8) {
      ++scale;
    } else {
      break;
    }
  }
  const Wide half = Wide{1} << (shift - 1);
  const Wide rest = product & ((Wide{1} << shift) - 1);
  if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;  // ties to the even digit
  exponent = 7 - scale;
  if (whole == kAbove8) {  // 99999999.5 rounds to 1e+08
    whole = kLowest8;
    ++exponent;
  }
  r = Rounded{static_cast<std::uint32_t>(whole), exponent};
  return true;
}
#else
bool roundFast(std::uint64_t, Rounded&) { return false; }
#endif

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The same 10^scale as doubles, every one exact: 5^22 is below 2^53.
constexpr auto kDoublePowersOfTen = [] {
  std::array<double, kMaxScale + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// The digits of roundFast from one double multiplication, wherever that gives the same: the
// product value * 10^scale is correctly rounded, and rounding is monotonic, so it lies on the
// same side of every integer and every half-integer as the exact product (all of them are
// doubles at this size, below 2^27), or on it. On a half-integer it may have been rounded there
// from either side: that product, and one that rounding has pushed across a power of ten, give
// false for the exact path to decide. Nearly every report value takes this way, the exact path
// only what is left.
static_assert(FLT_EVAL_METHOD == 0, "the product must be rounded to double, not held wider");
bool roundByProduct(double value, std::uint64_t bits, Rounded& r) {
  const int binaryExponent = static_cast<int>(bits >> 52) - 1023;
  if (binaryExponent < -49 || binaryExponent > 26) return false;
  // floor(binaryExponent * log10(2)) is the decimal exponent or one below it, so the product is
  // from 10^7 to below 2 * 10^9 at first, and one step down brings it below 10^8.
  int scale = 7 - ((binaryExponent * 78913) >> 18);
  double product = value * kDoublePowersOfTen[static_cast<std::size_t>(scale)];
  if (product >= 1e8) {
    if (--scale < 0) return false;
    product = value * kDoublePowersOfTen[static_cast<std::size_t>(scale)];
  }
  // Below 10^7: a product of 99999999.99... that rounding took up to 10^8 before the step down.
  if (product < 1e7 || product > 1e8) return false;
  std::uint64_t whole = static_cast<std::uint64_t>(product);
  const double fraction = product - static_cast<double>(whole);  // exact: whole > product / 2
  if (fraction == 0.5) return false;  // an exact tie, or a rounded near one
  if (fraction > 0.5) ++whole;
  int exponent = 7 - scale;
  if (whole == kAbove8) {  // 99999999.5 and above round to 1e+08
    whole = kLowest8;
    ++exponent;
  }
  r = Rounded{static_cast<std::uint32_t>(whole), exponent};
  return true;
}

// The text of r: fixed form for exponents from -4 to 7, exponent form otherwise, as %g. Runs of
// digits are copied 8 bytes at a time, and the pointer then set to the end of what counts; the
// bytes past it are scratch, within kGeneral8Room.
char* writeRounded(char* out, Rounded r) {
  char d[16];  // the 8 digits, then zeros, so that 8 bytes can be copied from any of the digits
  const std::uint32_t high = r.digits / 10000;
  const std::uint32_t low = r.digits % 10000;
  std::memcpy(d, kDigitPairs + 2 * (high / 100), 2);
  std::memcpy(d + 2, kDigitPairs + 2 * (high % 100), 2);
  std::memcpy(d + 4, kDigitPairs + 2 * (low / 100), 2);
  std::memcpy(d + 6, kDigitPairs + 2 * (low % 100), 2);
  std::memcpy(d + 8, "00000000", 8);
  int count = 8;  // significant digits; the first is never 0
  while (d[count - 1] == '0') --count;

  const int x = r.exponent;
  if (x < -4 || x >= 8) {
    out[0] = d[0];
    if (count > 1) {
      out[1] = '.';
      std::memcpy(out + 2, d + 1, 8);
      out += count + 1;
    } else {
      out += 1;
    }
    out[0] = 'e';
    out[1] = x < 0 ? '-' : '+';
    const int magnitude = x < 0 ? -x : x;  // below 100 in this range
    std::memcpy(out + 2, kDigitPairs + 2 * magnitude, 2);
    return out + 4;
  }
  if (x < 0) {  // 0., then -x - 1 zeros, then the digits
    std::memcpy(out, "0.000", 5);
    out += 1 - x;
    std::memcpy(out, d, 8);
    return out + count;
  }
  const int whole = x + 1;  // digits before the point, 1 to 8; d has the zeros that fill them
  std::memcpy(out, d, 8);
  out += whole;
  if (count > whole) {
    out[0] = '.';
    std::memcpy(out + 1, d + whole, 8);
    out += count - whole + 1;
  }
  return out;
}

}  // namespace

char* writeGeneral8(char* out, double value) {
  auto put = [&out](const char* text, std::size_t size) {
    std::memcpy(out, text, size);
    return out + size;
  };
  if (std::isnan(value)) return put("NaN", 3);  // whatever its sign bit
  if (std::isinf(value)) return value > 0 ? put("+Inf", 4) : put("-Inf", 4);

  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t magnitude = bits & ~(std::uint64_t{1} << 63);
  char* start = out;
  if (bits != magnitude) *start++ = '-';  // negative zero included
  if (magnitude == 0) {
    *start = '0';
    return start + 1;
  }
  if (Rounded r; roundByProduct(std::fabs(value), magnitude, r) || roundFast(magnitude, r)) {
    return writeRounded(start, r);
  }

  // Elsewhere (tiny, huge and subnormal values, and without 128-bit integers the values that
  // roundByProduct leaves): to_chars with a precision is the correctly rounded %.8g, with at
  // least two exponent digits; it writes the sign itself.
  char buffer[32];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 8);
  if (ec != std::errc()) return out;  // the buffer is large enough; this does not happen
  return put(buffer, static_cast<std::size_t>(end - buffer));
}

}  // namespace navtap::app
