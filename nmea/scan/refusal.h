// The parser's errors, each with its message and its kind: one function per kind of refusal, so
// that the text and the kind are made in one place. Error paths only: these allocate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "navtap/error.h"

namespace navtap::nmea {

// A check whose message is fixed: empty input, the tag block's missing end or separator, the
// start character, an empty prefix, a missing checksum separator.
navtap::Error refusal(navtap::ErrorKind kind, std::string_view message);

// "nmea: <subject> checksum mismatch [<computed> != <received, upper-cased>]", subject "sentence"
// for kChecksumMismatch and "tagblock" for kTagBlockChecksumMismatch.
navtap::Error checksumMismatch(navtap::ErrorKind kind, std::uint8_t sum, std::string_view received);

// "<message> [<text>]": a tag-block item without a colon, or a c, n or r value that is no integer.
navtap::Error tagBlockRefusal(navtap::ErrorKind kind, std::string_view message,
                              std::string_view text);

// "nmea: sentence prefix '<talker><type>' not supported".
navtap::Error unsupportedType(std::string_view talker, std::string_view type);

// "nmea: <prefix> invalid <description>: <what>", what being text for kOffendingText and the
// reason's words for the others.
navtap::Error fieldError(std::string prefix, std::size_t n, std::string_view description,
                         navtap::FieldReason reason, std::string_view text);

// "nmea: <prefix> <failure>: <why>", a PGN or CDIN conversion that failed on field n, whose text
// is text ("failed to parse PGN field", "invalid hexadecimal number \"G1\"").
navtap::Error conversionError(std::string prefix, std::size_t n, std::string_view description,
                              std::string_view failure, std::string_view why,
                              std::string_view text);

}  // namespace navtap::nmea
