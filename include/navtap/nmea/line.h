// navtap's line rule, for everything that cuts a byte stream into lines: an LF ends a line, and
// one CR right before it is dropped (a line ending in CR CR LF keeps one CR; a CR anywhere else
// stays). A line is at most kMaxLine bytes before its LF, its CR included.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "navtap/error.h"

namespace navtap::nmea {

// The longest line, in bytes before its LF: 65536 bytes in hand without an LF make a line too
// long.
inline constexpr std::size_t kMaxLine = 65535;

// The message of a line longer than the limit, as navtap's line scanner ends intake with it.
inline constexpr std::string_view kLineTooLong = "line scanner: token too long";

// The error of such a line: kLineTooLong, of kind ErrorKind::kLineTooLong.
inline navtap::Error lineTooLongError() {
  return navtap::Error{std::string(kLineTooLong), navtap::ErrorKind::kLineTooLong};
}

// The offset of the first LF in bytes, or std::string_view::npos when there is none.
inline std::size_t findLineEnd(std::string_view bytes) noexcept {
  if (bytes.empty()) return std::string_view::npos;  // memchr wants a valid pointer
  const void* lf = std::memchr(bytes.data(), '\n', bytes.size());
  return lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data())
            : std::string_view::npos;
}

// The line that the bytes before an LF (or before the end of the stream) make: all of them, less
// one CR if that is the last.
constexpr std::string_view lineOf(std::string_view bytes) noexcept {
  if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
  return bytes;
}

}  // namespace navtap::nmea
