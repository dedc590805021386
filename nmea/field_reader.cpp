#include "navtap/nmea/field_reader.h"

#include "nmea/coordinate.h"
#include "nmea/integer.h"
#include "nmea/number.h"
#include "nmea/refusal.h"
#include "nmea/time_date.h"

namespace navtap::nmea {
namespace {

// Whether c is one of the few letters of set. A loop, not set.find: the sets are a handful of
// letters, and find's call to memchr costs more than reading them.
bool isOneOf(std::string_view set, char c) {
  for (char s : set) {
    if (s == c) return true;
  }
  return false;
}

}  // namespace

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

std::optional<char> FieldReader::enumeration(std::size_t n, std::string_view description,
                                             std::string_view letters) {
  auto field = fetch(n, description);
  if (!field || field->empty()) return std::nullopt;
  if (field->size() != 1 || !isOneOf(letters, (*field)[0])) {
    failField(n, description, *field);
    return std::nullopt;
  }
  return (*field)[0];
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
  auto value = parseCoordinate(number, hemisphere);
  if (!value) {
    const navtap::ErrorDetails& why = value.error().details;
    failField(n, description, why.reason, why.text);
    return std::nullopt;
  }
  return *value;
}

std::string_view FieldReader::characterSet(std::size_t n, std::string_view description,
                                           std::string_view allowed) {
  auto field = fetch(n, description);
  if (!field) return {};
  for (char c : *field) {
    if (!isOneOf(allowed, c)) {
      failField(n, description, *field);
      return {};
    }
  }
  return *field;
}

}  // namespace navtap::nmea
