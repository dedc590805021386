// The changes the content faults make to a line: a sentence as "$", body, "*", checksum and its
// ending (CR LF, LF, or none). Where a change leaves the body different, the checksum is made
// right again, so that only the change itself is at fault.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "navtap/result.h"

namespace navtap::sim {

// Bytes that no UTF-8 decoder accepts: a lead byte before an ASCII one, a lone continuation
// byte, and 0xFF, which UTF-8 never uses.
inline constexpr std::string_view kNotUtf8 = "\xC3(\x80\xFF";

// The line with a checksum that is one more than the right one.
navtap::Result<std::string> withBadChecksum(std::string_view line);

// The first `keep` bytes of the line (0: half of it), then its ending.
navtap::Result<std::string> cutShort(std::string_view line, std::int64_t keep);

// The line made `size` bytes long before its ending, by zeros in front of its last field.
navtap::Result<std::string> stretched(std::string_view line, std::int64_t size);

// The line with kNotUtf8 at the end of data field `field` (from 1; 0: the last).
navtap::Result<std::string> withBytesNotUtf8(std::string_view line, std::int64_t field);

}  // namespace navtap::sim
