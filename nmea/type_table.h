// The built-in data types: which start character each follows, and its decoder.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"

namespace navtap::nmea {

// Reads the sentence's fields into a record it makes in out (out is the sentence's own value, so
// the record is built where it stays). Errors go into the reader.
using DecodeFn = void (*)(FieldReader&, const Sentence&, Decoded& out);

struct TypeEntry {
  std::string_view type;  // GGA, CDIN, SKPDPT, VDM, Q: a literal, so type.data() ends in a NUL
  char start;             // '$' or '!'
  std::uint8_t index;     // the type's index, its record's in Decoded (navtap/nmea/parser.h)
  DecodeFn decode;
};

// The entry for type after the start character, or nullptr when it is not accepted there.
const TypeEntry* findType(std::string_view type, char start);

// Every built-in type, sorted by type.
std::span<const TypeEntry> builtInTypes();

}  // namespace navtap::nmea
