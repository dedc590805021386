// A parsed NMEA 0183 sentence. Every view points into the line handed to the parser: a sentence
// is valid only while that line is, and nothing of it needs to outlive the line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "navtap/nmea/field_list.h"
#include "navtap/nmea/prefix.h"
#include "navtap/nmea/records.h"

namespace navtap::nmea {

// IEC 61162-450 tag block values, each empty when the tag block (or the line) has no such code.
struct TagBlock {
  std::optional<std::int64_t> time;          // c
  std::string_view destination;              // d
  std::string_view grouping;                 // g
  std::optional<std::int64_t> lineCount;     // n
  std::optional<std::int64_t> relativeTime;  // r
  std::string_view source;                   // s
  std::string_view text;                     // t

  // Equal when every value is; the texts compare as text, wherever they lie.
  bool operator==(const TagBlock&) const = default;
};

struct Sentence {
  // So that a sentence made in place for a parse is not zero-filled first: the parse writes it.
  Sentence() {}

  std::string_view raw;      // the sentence from its start character on, after any tag block
  char start = '$';          // '$' or '!'
  std::string_view address;  // the address field as received: GPGGA, CCGPQ, PMTK001
  std::string_view talker;   // GP; "P" for proprietary; empty for other lengths
  std::string_view type;     // GGA, Q, MTK001
  FieldList fields;          // data fields, fields[0] is field 1
  TagBlock tagBlock;
  Decoded value;
  // The type as a number: a built-in type's record index in Decoded, an added type's after all of
  // those (the type indices in navtap/nmea/parser.h).
  std::uint32_t typeIndex = 0;
  // Whether the sentence carried a checksum: always, unless ParserOptions::checksumOptional let
  // one without it through.
  bool hasChecksum = true;
  // What a receiver wrote after the checksum when ParserOptions::trailerAfterChecksum let it
  // through: the text after the comma that follows the two digits, to the end of the line
  // (s28089,d-103,T39.44353985 ...); empty when there is none. raw then ends at the digits.
  std::string_view trailer;

  // The talker and the type, GPGGA or CCQ, as messages name the sentence.
  std::string prefix() const {
    std::string out;
    return appendPrefix(out, talker, type);
  }
};

}  // namespace navtap::nmea
