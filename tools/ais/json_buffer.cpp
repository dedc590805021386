#include "tools/ais/json_buffer.h"

#include <charconv>

#include "platform/output.h"

namespace navtap::ais_tool {

void JsonBuffer::open() {
  text_.push_back('{');
  first_ = true;
}

void JsonBuffer::name(std::string_view member) {
  if (!first_) text_.push_back(',');
  first_ = false;
  text_.push_back('"');
  text_.append(member);
  text_.append("\":");
}

void JsonBuffer::close() { text_.append("}\n"); }

void JsonBuffer::integer(std::int64_t value) {
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  (void)ec;  // 24 characters hold any 64-bit number
  text_.append(digits, end);
}

void JsonBuffer::boolean(bool value) { text_.append(value ? "true" : "false"); }

void JsonBuffer::quotedFixed(double value, int decimals) {
  text_ += '"';
  fixed(value, decimals);
  text_ += '"';
}

void JsonBuffer::bitsAndHex(std::size_t bits, std::span<const std::uint8_t> bytes) {
  constexpr char kHex[] = "0123456789abcdef";
  text_ += '"';
  integer(static_cast<std::int64_t>(bits));
  text_ += ':';
  for (std::uint8_t byte : bytes) {
    text_ += kHex[byte >> 4];
    text_ += kHex[byte & 15u];
  }
  text_ += '"';
}

void JsonBuffer::fixed(double value, int decimals) {
  char digits[400];  // the longest double in fixed form, with its decimals
  auto [end, ec] =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) {
    text_.append("\"nan\"");
    return;
  }
  std::string_view written(digits, static_cast<std::size_t>(end - digits));
  // A small negative number rounds to -0, -0.0 ...: a reader expects the zero without its sign.
  if (written.front() == '-' && written.find_first_not_of("-0.") == std::string_view::npos) {
    written.remove_prefix(1);
  }
  text_.append(written);
}

void JsonBuffer::string(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  text_.push_back('"');
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text_.push_back('\\');
      text_.push_back(c);
    } else if (u < 0x20) {
      text_.append("\\u00");
      text_.push_back(kHex[u >> 4]);
      text_.push_back(kHex[u & 15]);
    } else {
      text_.push_back(c);
    }
  }
  text_.push_back('"');
}

navtap::Result<void> JsonBuffer::flush() {
  if (text_.empty()) return {};
  navtap::Result<void> written = navtap::platform::write(navtap::platform::Stream::kOut, text_);
  text_.clear();
  return written;
}

}  // namespace navtap::ais_tool
