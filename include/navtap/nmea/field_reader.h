// Typed reads of a sentence's data fields, numbered from 1, for the decoders (the built-in ones
// and those a program adds).
//
// Every read of a kind that has a value (enumeration, integer, number, time, date, coordinate)
// gives std::nullopt for an empty field, which is no error: the talker may leave any of them
// empty. Text reads give the field as it is, empty or not.
//
// The reader keeps the first error only: once a read has failed, every later read gives an empty
// value and records nothing, so a decoder reads its fields in order and returns error() at the
// end. A field beyond the field count fails with "index out of range".
//
// The error kept is of kind navtap::ErrorKind::kField, with the field's number, its description
// and what was wrong (navtap/error.h), or whatever error a decoder records with fail().
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "navtap/nmea/field_list.h"
#include "navtap/nmea/prefix.h"
#include "navtap/nmea/values.h"
#include "navtap/result.h"

namespace navtap::nmea {

class FieldReader {
 public:
  // The sentence prefix that messages show is talker followed by type. The reader keeps a
  // reference to fields, which must outlive it: a temporary list is refused.
  FieldReader(std::string_view talker, std::string_view type, const FieldList& fields)
      : talker_(talker), type_(type), fields_(&fields), count_(fields.size()) {}
  FieldReader(std::string_view talker, std::string_view type, FieldList&& fields) = delete;

  std::size_t count() const { return count_; }
  // Field n's text as it stands, for 1 <= n <= count(): no check, and nothing recorded.
  std::string_view field(std::size_t n) const { return (*fields_)[n - 1]; }
  // The list read.
  const FieldList& fields() const { return *fields_; }
  std::string prefix() const {
    std::string out;
    return appendPrefix(out, talker_, type_);
  }

  // Any text, the empty one included.
  std::string_view text(std::size_t n, std::string_view description) {
    return fetch(n, description).value_or(std::string_view{});
  }
  // The whole text must be one of the one-character values in letters ("AV" allows A and V),
  // byte for byte. Every enumeration of NMEA 0183 that navtap reads is of letters or digits.
  std::optional<char> enumeration(std::size_t n, std::string_view description,
                                  std::string_view letters);
  // Optional sign and decimal digits within 64 bits.
  std::optional<std::int64_t> integer(std::size_t n, std::string_view description);
  // Decimal, hexadecimal with binary exponent, NaN, Inf.
  std::optional<double> number(std::size_t n, std::string_view description);
  // hhmmss with an optional fraction of a second.
  std::optional<Time> time(std::size_t n, std::string_view description);
  // ddmmyy.
  std::optional<Date> date(std::size_t n, std::string_view description);
  // Fields n and n + 1: the number and its hemisphere letter; signed decimal degrees. Empty when
  // both fields are.
  std::optional<double> coordinate(std::size_t n, std::string_view description);
  // Every character must be one of allowed; empty passes.
  std::string_view characterSet(std::size_t n, std::string_view description,
                                std::string_view allowed);
  // Field n through parse, a function of the field's text that gives an optional value (an added
  // type's own kind of field, say): an empty field gives nothing; a text that parse refuses is
  // the error.
  template <class Parse>
  auto convert(std::size_t n, std::string_view description, Parse parse) -> decltype(parse({})) {
    auto field = fetch(n, description);
    if (!field || field->empty()) return std::nullopt;
    auto value = parse(*field);
    if (!value) failField(n, description, *field);
    return value;
  }

  // Records error as it is, its message whole and its kind the caller's (the conversion forms of
  // PGN and CDIN, kConversion), unless an error is kept.
  void fail(navtap::Error error);
  // Records "nmea: <prefix> invalid <description>: <text>" for field n, text being the field's
  // offending text (FieldReason::kOffendingText), unless an error is kept. A coordinate pair
  // gives the number of its first field.
  void failField(std::size_t n, std::string_view description, std::string_view text);
  // The same for a reason that is not the field's text: the message shows the reason's words
  // ("index out of range", "latitude is not in range (-90, 90)"); text is the joined pair that
  // kUnknownFormat shows, and is not used by the other reasons.
  void failField(std::size_t n, std::string_view description, navtap::FieldReason reason,
                 std::string_view text = {});

  // Records the refusal of coordinate pair n (fields n and n + 1) for why, a reason other than
  // kOffendingText, unless an error is kept.
  void failCoordinate(std::size_t n, std::string_view description, std::string_view number,
                      std::string_view hemisphere, navtap::FieldReason why);

  bool failed() const { return !error_.has_value(); }
  // Success, or the first error that a read recorded.
  const navtap::Result<void>& result() const { return error_; }

 private:
  // The field's text, or nothing (with "index out of range" recorded) when it is missing or an
  // error is already kept.
  std::optional<std::string_view> fetch(std::size_t n, std::string_view description) {
    if (failed()) return std::nullopt;
    if (n < 1 || n > count_) {
      failField(n, description, navtap::FieldReason::kIndexOutOfRange);
      return std::nullopt;
    }
    return (*fields_)[n - 1];
  }

  std::string_view talker_;
  std::string_view type_;
  // The list, which no decoder can change; its size is read once.
  const FieldList* fields_;
  std::size_t count_;
  navtap::Result<void> error_;
};

}  // namespace navtap::nmea
