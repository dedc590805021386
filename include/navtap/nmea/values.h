// Value kinds that decoded sentences share. A record holds each as std::optional: empty when the
// talker left the field empty.
#pragma once

namespace navtap::nmea {

// A UTC time of day as the sentence gave it; fields are not range-checked (996061 is 99:60:61).
struct Time {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  bool operator==(const Time&) const = default;
};

// A date ddmmyy; the year keeps its two digits and nothing is range-checked.
struct Date {
  int day = 0;
  int month = 0;
  int year = 0;

  bool operator==(const Date&) const = default;
};

}  // namespace navtap::nmea
