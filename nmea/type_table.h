// The built-in data types: which start character each follows, its decoder and its writer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"
#include "navtap/nmea/writer.h"
#include "navtap/result.h"

namespace navtap::nmea {

// Reads the sentence's fields into a record it makes in out (out is the sentence's own value, so
// the record is built where it stays). Errors go into the reader.
using DecodeFn = void (*)(FieldReader&, const Sentence&, Decoded& out);

// Appends the sentence of record, which holds the type's alternative, with start and address.
using WriteFn = navtap::Result<void> (*)(std::string& out, char start, std::string_view address,
                                         const Decoded& record, WriteOptions options);

// The index of record type R among the alternatives of Decoded.
template <class R, class V = Decoded>
inline constexpr std::size_t kRecordIndex = 0;
template <class R, class... Rs>
inline constexpr std::size_t kRecordIndex<R, std::variant<Rs...>> = [] {
  constexpr bool same[] = {std::is_same_v<R, Rs>...};
  std::size_t i = 0;
  while (!same[i]) ++i;
  return i;
}();

struct TypeEntry {
  std::string_view type;  // GGA, CDIN, SKPDPT, VDM, Q
  char start;             // '$' or '!'
  DecodeFn decode;
  WriteFn write;       // nullptr for a type that has no writer
  std::size_t record;  // the index of its record among Decoded's alternatives
};

// The entry for type after the start character, or nullptr when it is not accepted there.
const TypeEntry* findType(std::string_view type, char start);
// The entry of the type whose record record holds, or nullptr for none (std::monostate, or a
// record of a type navtap adds).
const TypeEntry* findTypeOf(const Decoded& record);

}  // namespace navtap::nmea
