// The error value: the message a user reads, and beside it what kind of failure it was, so that a
// program can tell one refusal from another without reading the text.
//
//   auto sentence = parser.parse(line);
//   if (!sentence) {
//     const navtap::Error& e = sentence.error();
//     switch (e.kind) {
//       case navtap::ErrorKind::kChecksumMismatch:
//         resend(e.details.computed, e.details.received);  // the bytes came damaged
//         break;
//       case navtap::ErrorKind::kField:
//         note(e.details.field, e.details.description, e.details.reason, e.details.text);
//         break;
//       default:
//         log(navtap::name(e.kind), e.message);
//     }
//   }
//
// The message is the final text, exactly as navtap prints it; the kind and its details add to it
// and never change it. Every text in the details is a copy, made only when the error is: an
// error stays whole after the line it describes is gone.
//
// Both print: an Error as its message, an ErrorKind as its name(kind), through operator<< and,
// where the standard library has <format>, through std::format with the options a string takes
// there (width, fill, alignment):
//
//   std::cerr << e.kind << ": " << e << '\n';                // checksum_mismatch: nmea: ...
//   std::string line = std::format("{:<20} {}", e.kind, e);  // the kind padded to 20
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <version>

#if defined(__cpp_lib_format)
#include <format>
#endif

namespace navtap {

// What failed, one kind per check of the parser, in the order in which the checks run, and the
// line scanner's too-long line. An error made from a message alone (an operating-system error, a
// command-line error) is kOther.
enum class ErrorKind : std::uint8_t {
  kOther,
  kEmptyInput,                   // nothing but white space
  kTagBlockMissingEnd,           // one backslash in the line
  kTagBlockNoChecksumSeparator,  // no '*' in the tag block
  kTagBlockChecksumMismatch,     // computed, received
  kTagBlockMalformedItem,        // an item without ':' (text: the item)
  kTagBlockBadInteger,           // a c, n or r value that is no integer (text: the value)
  kStartCharacter,               // the sentence does not begin with '$' or '!'
  kEmptyPrefix,                  // an empty address field
  kNoChecksumSeparator,          // no '*', or nothing after it
  kChecksumMismatch,             // computed, received
  kUnsupportedType,              // prefix: the sentence prefix, such as PUBX
  kField,                        // prefix, field, description, reason, text
  kConversion,                   // prefix, field, description, text: a PGN or CDIN number or data
  kLineTooLong,                  // a line longer than the line limit, before its LF
};

// The number of kinds, so that counts can be an array indexed by kind.
inline constexpr std::size_t kErrorKindCount =
    static_cast<std::size_t>(ErrorKind::kLineTooLong) + 1;

// What was wrong with a field (ErrorKind::kField). The message shows the field's text for
// kOffendingText and a reason text for the others.
enum class FieldReason : std::uint8_t {
  kNone,                 // not a field error
  kOffendingText,        // the field's text was refused (text: the field as received)
  kIndexOutOfRange,      // the sentence has fewer data fields: "index out of range"
  kUnknownFormat,        // a coordinate pair in neither form: "cannot parse [text], unknown format"
  kLatitudeOutOfRange,   // "latitude is not in range (-90, 90)"
  kLongitudeOutOfRange,  // "longitude is not in range (-180, 180)"
};

// The details of a failure: each member is set for the kinds its comment names, and empty or
// zero for the others. Every member has an initializer, so that designated initializers
// ({.computed = 0x47}) may leave any out without a warning.
struct ErrorDetails {
  // kUnsupportedType, kField, kConversion: the sentence prefix, talker and type (GPGGA, CCQ).
  std::string prefix = {};
  // kField, kConversion: the field's number, from 1; a coordinate pair gives its number field's.
  std::size_t field = 0;
  // kField, kConversion: the field's description, the decoder's words for it ("latitude").
  std::string description = {};
  // kField: what was wrong.
  FieldReason reason = FieldReason::kNone;
  // kField with kOffendingText, kConversion: the field's text as received; kField with
  // kUnknownFormat: the two fields joined by one space; kTagBlockMalformedItem: the item;
  // kTagBlockBadInteger: the value.
  std::string text = {};
  // kChecksumMismatch, kTagBlockChecksumMismatch: the checksum of the bytes received, and the
  // checksum text as the line holds it (the message shows it upper-cased).
  std::uint8_t computed = 0;
  std::string received = {};
};

// The final text of a failure, exactly as the user will read it, and what kind of failure it was.
// Error{"text"} is an error of kind kOther without details.
struct Error {
  std::string message;
  ErrorKind kind = ErrorKind::kOther;
  ErrorDetails details = {};
};

// A short, stable name for each kind ("checksum_mismatch"), for summaries and logs: lower case,
// words joined by '_'. Names never change once given; a new kind gets a new name.
constexpr std::string_view name(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::kOther:
      return "other";
    case ErrorKind::kEmptyInput:
      return "empty_input";
    case ErrorKind::kTagBlockMissingEnd:
      return "tag_block_missing_end";
    case ErrorKind::kTagBlockNoChecksumSeparator:
      return "tag_block_no_checksum_separator";
    case ErrorKind::kTagBlockChecksumMismatch:
      return "tag_block_checksum_mismatch";
    case ErrorKind::kTagBlockMalformedItem:
      return "tag_block_malformed_item";
    case ErrorKind::kTagBlockBadInteger:
      return "tag_block_bad_integer";
    case ErrorKind::kStartCharacter:
      return "start_character";
    case ErrorKind::kEmptyPrefix:
      return "empty_prefix";
    case ErrorKind::kNoChecksumSeparator:
      return "no_checksum_separator";
    case ErrorKind::kChecksumMismatch:
      return "checksum_mismatch";
    case ErrorKind::kUnsupportedType:
      return "unsupported_type";
    case ErrorKind::kField:
      return "field";
    case ErrorKind::kConversion:
      return "conversion";
    case ErrorKind::kLineTooLong:
      return "line_too_long";
  }
  return "unknown";  // not an enumerator: a value cast from a number out of range
}

// A short, stable name for each field reason ("index_out_of_range"), as name(ErrorKind).
constexpr std::string_view name(FieldReason reason) {
  switch (reason) {
    case FieldReason::kNone:
      return "none";
    case FieldReason::kOffendingText:
      return "offending_text";
    case FieldReason::kIndexOutOfRange:
      return "index_out_of_range";
    case FieldReason::kUnknownFormat:
      return "unknown_format";
    case FieldReason::kLatitudeOutOfRange:
      return "latitude_out_of_range";
    case FieldReason::kLongitudeOutOfRange:
      return "longitude_out_of_range";
  }
  return "unknown";
}

// The message, as it is, and name(kind); nothing added (no newline).
std::ostream& operator<<(std::ostream& out, const Error& error);
std::ostream& operator<<(std::ostream& out, ErrorKind kind);

}  // namespace navtap

#if defined(__cpp_lib_format)
// std::format("{}", error) and std::format("{}", kind), with the width, fill and alignment a
// string takes: the text is error.message, or name(kind).
template <>
struct std::formatter<navtap::ErrorKind> : std::formatter<std::string_view> {
  template <class FormatContext>
  auto format(navtap::ErrorKind kind, FormatContext& context) const {
    return std::formatter<std::string_view>::format(navtap::name(kind), context);
  }
};

template <>
struct std::formatter<navtap::Error> : std::formatter<std::string_view> {
  template <class FormatContext>
  auto format(const navtap::Error& error, FormatContext& context) const {
    return std::formatter<std::string_view>::format(error.message, context);
  }
};
#endif
