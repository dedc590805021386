#include "navtap/nmea/field_reader.h"

#include "nmea/coordinate.h"
#include "nmea/number.h"
#include "nmea/refusal.h"
#include "nmea/time_date.h"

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

std::optional<char> FieldReader::enumeration(std::size_t n, std::string_view description,
                                             std::string_view letters) {
  auto field = fetch(n, description);
  if (!field || field->empty()) return std::nullopt;
  if (field->size() != 1 || letters.find((*field)[0]) == std::string_view::npos) {
    failField(n, description, *field);
    return std::nullopt;
  }
  return (*field)[0];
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
  return readCoordinate(*this, n, description);
}

std::string_view FieldReader::characterSet(std::size_t n, std::string_view description,
                                           std::string_view allowed) {
  auto field = fetch(n, description);
  if (!field) return {};
  for (char c : *field) {
    if (allowed.find(c) == std::string_view::npos) {
      failField(n, description, *field);
      return {};
    }
  }
  return *field;
}

}  // namespace navtap::nmea
