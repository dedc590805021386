#include "navtap/nmea/field_reader.h"

#include "nmea/fields/coordinate.h"
#include "nmea/fields/integer.h"
#include "nmea/fields/letter_set.h"
#include "nmea/fields/number.h"
#include "nmea/fields/time_date.h"
#include "nmea/scan/refusal.h"

namespace navtap::nmea {
void FieldReader::fail(navtap::Error error) {
  if (!failed()) error_ = std::move(error);
}

void FieldReader::failField(std::size_t n, std::string_view description, std::string_view text) {
  failField(n, description, navtap::FieldReason::kOffendingText, text);
}

void FieldReader::failField(std::size_t n, std::string_view description, navtap::FieldReason reason,
                            std::string_view text) {
  if (failed()) return;
  error_ = fieldError(prefix(), n, description, reason, text);
}

void FieldReader::failCoordinate(std::size_t n, std::string_view description,
                                 std::string_view number, std::string_view hemisphere,
                                 navtap::FieldReason why) {
  if (failed()) return;
  const navtap::Error refusal = coordinateRefusal(number, hemisphere, why);
  failField(n, description, refusal.details.reason, refusal.details.text);
}

std::optional<char> FieldReader::enumeration(std::size_t n, std::string_view description,
                                             std::string_view letters) {
  auto field = fetch(n, description);
  if (!field || field->empty()) return std::nullopt;
  char value;
  if (!toLetter(*field, LetterSet::of(letters), value)) {
    failField(n, description, *field);
    return std::nullopt;
  }
  return value;
}

std::optional<std::int64_t> FieldReader::integer(std::size_t n, std::string_view description) {
  return convert(n, description, parseInteger);
}

std::optional<double> FieldReader::number(std::size_t n, std::string_view description) {
  return convert(n, description, parseNumber);
}

std::optional<Time> FieldReader::time(std::size_t n, std::string_view description) {
  return convert(n, description, parseTime);
}

std::optional<Date> FieldReader::date(std::size_t n, std::string_view description) {
  return convert(n, description, parseDate);
}

std::optional<double> FieldReader::coordinate(std::size_t n, std::string_view description) {
  // Both fields are fetched before anything is converted, so a sentence that ends after the
  // number field fails under this pair's description, and under its first field's number.
  std::string_view number = text(n, description);
  if (failed()) return std::nullopt;  // missing, or an error kept before
  if (count() <= n) {
    failField(n, description, navtap::FieldReason::kIndexOutOfRange);
    return std::nullopt;
  }
  std::string_view hemisphere = text(n + 1, description);
  // Two empty fields are a position the talker does not have. (Either alone is an error, and
  // white space alone reads as 0 in the degrees-minutes-seconds form: both have text.)
  if (number.empty() && hemisphere.empty()) return std::nullopt;
  double value;
  navtap::FieldReason why = navtap::FieldReason::kNone;
  if (!toCoordinate(number, hemisphere, value, why)) {
    failCoordinate(n, description, number, hemisphere, why);
    return std::nullopt;
  }
  return value;
}

std::string_view FieldReader::characterSet(std::size_t n, std::string_view description,
                                           std::string_view allowed) {
  auto field = fetch(n, description);
  if (!field) return {};
  if (!allIn(*field, LetterSet::of(allowed))) {
    failField(n, description, *field);
    return {};
  }
  return *field;
}

}  // namespace navtap::nmea
