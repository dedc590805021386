// Typed reads of a sentence's data fields, numbered from 1, for the decoders.
//
// The reader keeps the first error only: once a read has failed, every later read gives an empty
// or zero value and records nothing, so a decoder reads its fields in order and returns error()
// at the end. A field beyond the field count fails with "index out of range".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "navtap/result.h"
#include "navtap/nmea/field_list.h"
#include "navtap/nmea/detail/integer.h"
#include "navtap/nmea/values.h"

namespace navtap::nmea {

class FieldReader {
 public:
  // The sentence prefix that messages show is talker followed by type.
  FieldReader(std::string_view talker, std::string_view type, const FieldList& fields)
      : talker_(talker), type_(type), fields_(fields) {}
  FieldReader(std::string_view prefix, const FieldList& fields) : FieldReader({}, prefix, fields) {}

  std::size_t count() const { return fields_.size(); }
  bool has(std::size_t n) const { return n <= fields_.size(); }
  std::string prefix() const { return std::string(talker_).append(type_); }

  // Any text, the empty one included.
  std::string_view text(std::size_t n, std::string_view description) {
    return fetch(n, description).value_or(std::string_view{});
  }
  // The whole text must be one of the one-character values in letters ("AV" allows A and V),
  // byte for byte; empty passes. Every enumeration of NMEA 0183 that navtap reads is of letters
  // or digits.
  std::string_view enumeration(std::size_t n, std::string_view description,
                               std::string_view letters);
  // Optional sign and decimal digits within 64 bits; empty gives 0.
  std::int64_t integer(std::size_t n, std::string_view description) {
    return optionalInteger(n, description).value_or(0);
  }
  // As integer, but an empty field is absent rather than 0.
  std::optional<std::int64_t> optionalInteger(std::size_t n, std::string_view description) {
    auto field = fetch(n, description);
    if (!field || field->empty()) return std::nullopt;
    auto value = detail::parseShortInteger(*field);
    if (!value) failField(description, *field);
    return value;
  }
  // Decimal, hexadecimal with binary exponent, NaN, Inf; empty gives 0.
  double number(std::size_t n, std::string_view description);
  Time time(std::size_t n, std::string_view description);
  Date date(std::size_t n, std::string_view description);
  // Fields n and n + 1: the number and its hemisphere letter; signed decimal degrees.
  double coordinate(std::size_t n, std::string_view description);
  // Every character must be one of allowed; empty passes.
  std::string_view characterSet(std::size_t n, std::string_view description,
                                std::string_view allowed);

  // Records a whole message (the conversion forms of PGN and CDIN) unless an error is kept.
  void fail(std::string message);
  // Records "nmea: <prefix> invalid <description>: <what>" unless an error is kept.
  void failField(std::string_view description, std::string_view what);

  bool failed() const { return error_.has_value(); }
  const std::optional<navtap::Error>& error() const { return error_; }

  // The field's text, or nothing (with "index out of range" recorded) when it is missing or an
  // error is already kept.
  std::optional<std::string_view> fetch(std::size_t n, std::string_view description) {
    if (error_) return std::nullopt;
    if (n < 1 || n > fields_.size()) {
      failField(description, "index out of range");
      return std::nullopt;
    }
    return fields_[n - 1];
  }

 private:
  // Field n through parse: an empty field gives T{}; a text that parse refuses is the error.
  template <class T, class Parse>
  T convert(std::size_t n, std::string_view description, Parse parse) {
    auto field = fetch(n, description);
    if (!field || field->empty()) return T{};
    auto value = parse(*field);
    if (!value) {
      failField(description, *field);
      return T{};
    }
    return *value;
  }

  std::string_view talker_;
  std::string_view type_;
  const FieldList& fields_;
  std::optional<navtap::Error> error_;
};

}  // namespace navtap::nmea
