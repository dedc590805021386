/*
 * Builds the parser's error values, putting the wording and the kind together. The functions that
 * know more than a fixed message also fill the error's details, so that a caller can read the
 * parts without taking the message apart. Where a prefix is both shown and kept, the message is
 * composed first and the prefix moved into the details afterwards; the other order would print an
 * empty prefix.
 */
#include "nmea/scan/refusal.h"

#include <utility>

#include "navtap/nmea/prefix.h"
#include "nmea/fields/text.h"
#include "nmea/scan/checksum.h"

namespace navtap::nmea {

navtap::Error refusal(navtap::ErrorKind kind, std::string_view message) {
  return navtap::Error{std::string(message), kind};
}

navtap::Error checksumMismatch(navtap::ErrorKind kind, std::uint8_t sum,
                               std::string_view received) {
  auto want = checksumText(sum);
  std::string message = "nmea: ";
  message.append(kind == navtap::ErrorKind::kTagBlockChecksumMismatch ? "tagblock" : "sentence");
  message.append(" checksum mismatch [").append(want.data(), 2);
  message.append(" != ").append(upperCase(received)).append("]");
  navtap::Error error{std::move(message), kind};
  error.details.computed = sum;
  error.details.received = received;
  return error;
}

// With the message "nmea: tagblock unable to parse uint64" and the text "12x" this gives "nmea:
// tagblock unable to parse uint64 [12x]"; an empty text still shows its brackets.
navtap::Error tagBlockRefusal(navtap::ErrorKind kind, std::string_view message,
                              std::string_view text) {
  std::string full(message);
  full.append(" [").append(text).append("]");
  navtap::Error error{std::move(full), kind};
  error.details.text = text;
  return error;
}

navtap::Error unsupportedType(std::string_view talker, std::string_view type) {
  // The message starts empty because the prefix is first put together in the details and then read
  // back from there, so both hold the same text.
  navtap::Error error{{}, navtap::ErrorKind::kUnsupportedType};
  appendPrefix(error.details.prefix, talker, type);
  error.message.append("nmea: sentence prefix '").append(error.details.prefix);
  error.message.append("' not supported");
  return error;
}

navtap::Error fieldError(std::string prefix, std::size_t n, std::string_view description,
                         navtap::FieldReason reason, std::string_view text) {
  // A field error always says what was wrong: without a reason, it was the text.
  if (reason == navtap::FieldReason::kNone) reason = navtap::FieldReason::kOffendingText;
  // For prefix "GPGGA", description "latitude" and kLatitudeOutOfRange the whole is "nmea: GPGGA
  // invalid latitude: latitude is not in range (-90, 90)".
  std::string message = "nmea: ";
  message.append(prefix).append(" invalid ").append(description).append(": ");
  switch (reason) {
    case navtap::FieldReason::kIndexOutOfRange:
      message.append("index out of range");
      break;
    case navtap::FieldReason::kUnknownFormat:
      message.append("cannot parse [").append(text).append("], unknown format");
      break;
    case navtap::FieldReason::kLatitudeOutOfRange:
      message.append("latitude is not in range (-90, 90)");
      break;
    case navtap::FieldReason::kLongitudeOutOfRange:
      message.append("longitude is not in range (-180, 180)");
      break;
    case navtap::FieldReason::kNone:  // made kOffendingText above
    case navtap::FieldReason::kOffendingText:
      message.append(text);
      break;
  }
  navtap::Error error{std::move(message), navtap::ErrorKind::kField};
  error.details.prefix = std::move(prefix);
  // The field number is found only here; the message doesn't mention it.
  error.details.field = n;
  error.details.description = description;
  error.details.reason = reason;
  // The range reasons name no text; the others keep the text their message shows.
  if (reason != navtap::FieldReason::kLatitudeOutOfRange &&
      reason != navtap::FieldReason::kLongitudeOutOfRange &&
      reason != navtap::FieldReason::kIndexOutOfRange) {
    error.details.text = text;
  }
  return error;
}

// Unlike fieldError, the message leaves out the description and the field's text, which go only
// into the details; why has to carry whatever the reader should see of the value.
navtap::Error conversionError(std::string prefix, std::size_t n, std::string_view description,
                              std::string_view failure, std::string_view why,
                              std::string_view text) {
  std::string message = "nmea: ";
  message.append(prefix).append(" ").append(failure).append(": ").append(why);
  navtap::Error error{std::move(message), navtap::ErrorKind::kConversion};
  error.details.prefix = std::move(prefix);
  error.details.field = n;
  error.details.description = description;
  error.details.text = text;
  return error;
}

}  // namespace navtap::nmea
