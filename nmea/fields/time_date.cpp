/*
 * Reads the six-character dates that plainDate refuses, taking each pair of characters on its own.
 */
#include "nmea/fields/time_date.h"

#include "base/ascii.h"

namespace navtap::nmea::detail {

namespace {

// A two-character integer: two digits, or a sign and one digit ("+1", "-2").
bool twoCharInteger(char first, char second, int& value) {
  if (!base::isDecimalDigit(second)) return false;
  const int last = second - '0';
  if (base::isDecimalDigit(first)) {
    value = (first - '0') * 10 + last;
  } else if (first == '+') {
    value = last;
  } else if (first == '-') {
    value = -last;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The caller has checked that text holds six characters. "+1-205" gives day 1, month -2, year 5.
bool signedDate(std::string_view text, Date& value) {
  return twoCharInteger(text[0], text[1], value.day) &&
         twoCharInteger(text[2], text[3], value.month) &&
         twoCharInteger(text[4], text[5], value.year);
}

}  // namespace navtap::nmea::detail
