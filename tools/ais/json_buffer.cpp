#include "tools/ais/json_buffer.h"

#include <charconv>
#include <cstring>

#include "platform/output.h"

namespace navtap::ais_tool {

namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::int64_t kPowersOfTen[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000};

}  // namespace

void JsonBuffer::grow(std::size_t n) { text_.resize(used_ + n + kSlack); }

void JsonBuffer::put(std::string_view text) {
  std::memcpy(room(text.size()), text.data(), text.size());
  used_ += text.size();
}

void JsonBuffer::open() {
  put('{');
  first_ = true;
}

void JsonBuffer::close() { put("}\n"); }

void JsonBuffer::integer(std::int64_t value) {
  char* p = room(24);  // any 64-bit number
  advanceTo(std::to_chars(p, p + 24, value).ptr);
}

void JsonBuffer::boolean(bool value) { put(value ? std::string_view("true") : "false"); }

void JsonBuffer::quotedFixed(double value, int decimals) {
  put('"');
  fixed(value, decimals);
  put('"');
}

void JsonBuffer::bitsAndHex(std::size_t bits, std::span<const std::uint8_t> bytes) {
  put('"');
  integer(static_cast<std::int64_t>(bits));
  char* p = room(2 * bytes.size() + 2);
  *p++ = ':';
  for (std::uint8_t byte : bytes) {
    *p++ = kHex[byte >> 4];
    *p++ = kHex[byte & 15u];
  }
  *p++ = '"';
  advanceTo(p);
}

void JsonBuffer::fixed(double value, int decimals) {
  char* p = room(400);  // the longest double in fixed form, with its decimals
  auto [end, ec] = std::to_chars(p, p + 400, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return put("\"nan\"");
  // A small negative number rounds to -0, -0.0 ...: a reader expects the zero without its sign.
  std::string_view written(p, static_cast<std::size_t>(end - p));
  if (written.front() == '-' && written.find_first_not_of("-0.") == std::string_view::npos) {
    std::memmove(p, p + 1, written.size() - 1);
    --end;
  }
  advanceTo(end);
}

void JsonBuffer::ratio(std::int64_t numerator, std::int64_t divisor, int decimals) {
  const std::int64_t scale = kPowersOfTen[decimals];
  const std::int64_t scaled = numerator * scale;
  std::int64_t quotient = scaled / divisor;
  const std::int64_t twiceRest = 2 * (scaled % divisor);
  // A tie: the double's own digits decide, as printf's rounding of it does.
  if (twiceRest == divisor || twiceRest == -divisor)
    return fixed(static_cast<double>(numerator) / static_cast<double>(divisor), decimals);
  if (twiceRest > divisor) ++quotient;
  if (twiceRest < -divisor) --quotient;
  // Away from a tie the double of the quotient rounds to the same last digit: its error is far
  // smaller than the exact quotient's distance from a tie, for the sizes AIS sends.
  char* p = room(48);
  if (quotient < 0) *p++ = '-';  // never for a zero: that has no sign
  const std::uint64_t magnitude = quotient < 0 ? 0 - static_cast<std::uint64_t>(quotient)
                                               : static_cast<std::uint64_t>(quotient);
  p = std::to_chars(p, p + 24, magnitude / static_cast<std::uint64_t>(scale)).ptr;
  if (decimals > 0) {
    *p++ = '.';
    std::uint64_t fraction = magnitude % static_cast<std::uint64_t>(scale);
    for (int i = decimals - 1; i >= 0; --i, fraction /= 10)
      p[i] = static_cast<char>('0' + fraction % 10);
    p += decimals;
  }
  advanceTo(p);
}

void JsonBuffer::string(std::string_view text) {
  char* p = room(6 * text.size() + 2);  // each byte at most \u00XX
  *p++ = '"';
  // The run of characters that need no escape, copied whole: most texts are all of it.
  std::size_t plain = 0;
  while (plain < text.size() && static_cast<unsigned char>(text[plain]) >= 0x20 &&
         text[plain] != '"' && text[plain] != '\\')
    ++plain;
  std::memcpy(p, text.data(), plain);
  p += plain;
  for (const char c : text.substr(plain)) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      *p++ = '\\';
      *p++ = c;
    } else if (u < 0x20) {
      std::memcpy(p, "\\u00", 4);
      p[4] = kHex[u >> 4];
      p[5] = kHex[u & 15];
      p += 6;
    } else {
      *p++ = c;
    }
  }
  *p++ = '"';
  advanceTo(p);
}

navtap::Result<void> JsonBuffer::flush() {
  if (used_ == 0) return {};
  navtap::Result<void> written = navtap::platform::write(navtap::platform::Stream::kOut, view());
  used_ = 0;
  return written;
}

}  // namespace navtap::ais_tool
