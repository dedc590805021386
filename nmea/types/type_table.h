// The built-in data types: which start character each follows, its decoder and its writer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"
#include "navtap/nmea/writer.h"
#include "navtap/result.h"

namespace navtap::nmea {

// Reads the sentence's fields into a record it makes in out (out is the sentence's own value, so
// the record is built where it stays). Errors go into the reader.
using DecodeFn = void (*)(FieldReader&, const Sentence&, Decoded& out);

// Appends the sentence of record, which holds the type's record, with start and address.
using WriteFn = navtap::Result<void> (*)(std::string& out, char start, std::string_view address,
                                         const Decoded& record, WriteOptions options);

struct TypeEntry {
  std::string_view type;  // GGA, CDIN, SKPDPT, VDM, Q: a literal, so type.data() ends in a NUL
  char start;             // '$' or '!'
  std::uint8_t index;     // the type's index, its record's in Decoded (navtap/nmea/parser.h)
  DecodeFn decode;
  WriteFn write;  // nullptr for a type that has no writer
};

// The entry for type after the start character, or nullptr when it is not accepted there.
const TypeEntry* findType(std::string_view type, char start);

// The entry of the type whose record record holds, or nullptr for none (std::monostate, or a
// record of a type a program adds).
const TypeEntry* findTypeOf(const Decoded& record);

// Every built-in type, sorted by type.
std::span<const TypeEntry> builtInTypes();

}  // namespace navtap::nmea
