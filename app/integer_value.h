// The integer grammar of option values.
#pragma once

#include <cstdint>
#include <string_view>

#include "navtap/result.h"

namespace navtap::app {

// Reads all of text as a signed 64-bit integer: an optional + or -, then 0x/0X (hex), 0b/0B
// (binary), 0o/0O (octal), a bare leading 0 (octal) or none (decimal), then digits of that base.
// A single underscore may stand between two digits or between the prefix and the first digit.
// Nothing is trimmed. The error is "parse error" for any text outside that grammar, and
// "value out of range" for one inside it that lies outside [-2^63, 2^63-1].
navtap::Result<std::int64_t> parseIntegerValue(std::string_view text);

}  // namespace navtap::app
