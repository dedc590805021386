// Double-quoted literals with backslash escapes, in which messages show a text exactly as it was
// received. Two forms, for two kinds of text.
#pragma once

#include <string>
#include <string_view>

namespace navtap::base {

enum class QuoteForm {
  // For a text a person typed (an option value): byte for byte where it is printable UTF-8
  // (non-ASCII letters included). Escaped: \a \b \f \n \r \t \v for those controls; \x and two
  // lower-case hex digits for other controls below U+0020, for U+007F and for each byte that
  // does not begin a valid UTF-8 sequence; \u and four (\U and eight) lower-case hex digits for
  // any other unprintable character, such as U+0085 or U+00A0.
  kText,
  // For bytes off the wire (an NMEA 2000 field): printable ASCII as it is; every other byte,
  // controls, DEL and each byte from 0x80 on, as \x and two lower-case hex digits (a tab is
  // \x09, é is \xc3\xa9).
  kBytes,
};

// text between double quotes in the given form, with a backslash before " and \ in both.
std::string quote(std::string_view text, QuoteForm form);

}  // namespace navtap::base
