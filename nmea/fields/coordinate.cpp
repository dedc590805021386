#include "nmea/fields/coordinate.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "base/utf8.h"
#include "nmea/fields/number.h"
#include "nmea/scan/unicode.h"

namespace navtap::nmea {

namespace {

// The degrees-minutes-seconds form (49°16'27"), read character by character. The joined text
// is never built: the reader takes the number field, then the joining space, then the
// hemisphere field. No run of digits or multi-byte character can span the space, so this reads
// exactly what the joined text would give.
class DmsReader {
 public:
  // Reads one piece of text; false when it breaks the form.
  bool read(std::string_view text) {
    while (!text.empty()) {
      const base::Rune rune = base::decodeRune(text);
      const char32_t c = rune.value;
      if ((c >= '0' && c <= '9') || c == '.') {
        if (inNumber_) {
          pending_ = std::string_view(pending_.data(), pending_.size() + 1);
        } else if (!pending_.empty()) {
          return false;  // two numbers with only white space between them
        } else {
          pending_ = text.substr(0, 1);
          inNumber_ = true;
        }
      } else if (c == U'\u00B0' || c == '\'' || c == '"') {
        if (!closeNumber(c)) return false;
      } else if (isSpace(c)) {
        inNumber_ = false;
      } else {
        // Anything else, the digits of other scripts, superscripts and fractions included.
        return false;
      }
      text.remove_prefix(rune.length);
    }
    return true;
  }

  // The space that joins the two fields.
  void space() { inNumber_ = false; }

  // The value once everything is read; nothing when a number was left without its mark.
  std::optional<double> finish() const {
    if (!pending_.empty()) return std::nullopt;
    return (static_cast<double>(degrees_) + static_cast<double>(minutes_) / 60) +
           seconds_ / 60 / 60;
  }

 private:
  // Degrees and minutes are whole numbers within 64 bits.
  static std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  }

  // Seconds are digits with at most one point, at least one digit.
  static std::optional<double> decimalNumber(std::string_view text) {
    std::size_t points = 0;
    for (char c : text) points += c == '.';
    if (points > 1 || points == text.size()) return std::nullopt;
    return parseNumber(text);
  }

  // Gives the pending number to the unit of the mark; a unit given twice keeps the last value.
  bool closeNumber(char32_t mark) {
    if (pending_.empty()) return false;  // a mark with no number before it
    if (mark == '"') {
      const auto value = decimalNumber(pending_);
      if (!value) return false;
      seconds_ = *value;
    } else {
      const auto value = wholeNumber(pending_);
      if (!value) return false;
      (mark == '\'' ? minutes_ : degrees_) = *value;
    }
    pending_ = {};
    inNumber_ = false;
    return true;
  }

  std::int64_t degrees_ = 0;
  std::int64_t minutes_ = 0;
  double seconds_ = 0;
  std::string_view pending_;  // the number read last and not yet closed by a mark
  bool inNumber_ = false;     // whether the next digit still extends it
};

// A field error's reason, before the reader puts it under the field's description.
navtap::Error reason(FieldReason why, std::string message, std::string text = {}) {
  navtap::Error error{std::move(message), ErrorKind::kField};
  error.details.reason = why;
  error.details.text = std::move(text);
  return error;
}

std::optional<double> parseDms(std::string_view number, std::string_view hemisphere) {
  DmsReader reader;
  if (!reader.read(number)) return std::nullopt;
  reader.space();
  if (!reader.read(hemisphere)) return std::nullopt;
  return reader.finish();
}

// The NMEA form ddmm.mmmm (or dddmm.mmmm) and a hemisphere letter. The joined text split at
// every space must give exactly two parts, which are the two fields when neither has a space.
std::optional<double> parseNmea(std::string_view number, std::string_view hemisphere) {
  if (number.find(' ') != std::string_view::npos || hemisphere.size() != 1) return std::nullopt;
  const char letter = hemisphere[0];
  if (letter != 'N' && letter != 'E' && letter != 'S' && letter != 'W') return std::nullopt;
  const auto v = parseNumber(number);
  if (!v) return std::nullopt;
  // One operation per statement, so that no compiler fuses them into a multiply-add and the
  // result stays the same on every target.
  const double degrees = std::floor(*v / 100);
  const double hundreds = 100 * degrees;
  const double minutes = *v - hundreds;
  const double value = degrees + minutes / 60;
  // 0 - value, not -value: a zero coordinate in the south or west stays positive zero.
  return (letter == 'S' || letter == 'W') ? 0 - value : value;
}

}  // namespace

namespace detail {

bool otherCoordinateForms(std::string_view number, std::string_view hemisphere, double& value,
                          navtap::FieldReason& why) {
  // A hemisphere letter is no part of the degrees-minutes-seconds form, which fails on it.
  const bool letter = hemisphere.size() == 1 && (hemisphere[0] == 'N' || hemisphere[0] == 'S' ||
                                                 hemisphere[0] == 'E' || hemisphere[0] == 'W');
  std::optional<double> v = letter ? std::nullopt : parseDms(number, hemisphere);
  if (!v) v = parseNmea(number, hemisphere);
  if (!v) {
    why = FieldReason::kUnknownFormat;
    return false;
  }
  // The letter decides the check, whichever pair it stands in; NaN fails neither comparison.
  if (hemisphere == "N" || hemisphere == "S") {
    if (*v < -90 || *v > 90) {
      why = FieldReason::kLatitudeOutOfRange;
      return false;
    }
  } else if (hemisphere == "E" || hemisphere == "W") {
    if (*v < -180 || *v > 180) {
      why = FieldReason::kLongitudeOutOfRange;
      return false;
    }
  }
  value = *v;
  return true;
}

}  // namespace detail

navtap::Error coordinateRefusal(std::string_view number, std::string_view hemisphere,
                                navtap::FieldReason why) {
  if (why == FieldReason::kLatitudeOutOfRange) {
    return reason(why, "latitude is not in range (-90, 90)");
  }
  if (why == FieldReason::kLongitudeOutOfRange) {
    return reason(why, "longitude is not in range (-180, 180)");
  }
  std::string joined(number);
  joined.append(" ").append(hemisphere);
  return reason(FieldReason::kUnknownFormat, "cannot parse [" + joined + "], unknown format",
                joined);
}

navtap::Result<double> parseCoordinate(std::string_view number, std::string_view hemisphere) {
  double value;
  FieldReason why = FieldReason::kNone;
  if (!toCoordinate(number, hemisphere, value, why)) {
    return coordinateRefusal(number, hemisphere, why);
  }
  return value;
}

}  // namespace navtap::nmea
