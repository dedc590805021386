// The records of decoded AIS messages, one per message type (or family of types that share a
// layout). Each record is a plain value of fixed size: nothing in it points elsewhere, so a
// record stays whole after the payload it came from is gone.
//
// What a caller may rely on:
// - a member named as the field holds the number as sent (xxxRaw where a converted value sits
//   beside it); the converted value is a std::optional, empty when the raw value is the one that
//   means "not available", or one the field cannot hold (a heading of 400, a longitude of 200°);
// - positions are degrees, east and north positive; speeds knots; courses and headings degrees;
//   lengths metres; draught metres;
// - text is a SixBitText: text() without the '@' padding (from the first '@' on) and without
//   trailing spaces, rawText() the characters as sent, in AIS's 6-bit ASCII;
// - a field that a short but accepted message lacks (the destination's last characters of a
//   type 5 message of 420 bits) keeps the value the record starts with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace navtap::ais {

// Text of at most N characters of 6-bit ASCII.
template <std::size_t N>
struct SixBitText {
  std::array<char, N> raw{};
  std::uint8_t rawLength = 0;
  std::uint8_t length = 0;

  std::string_view text() const { return {raw.data(), length}; }
  std::string_view rawText() const { return {raw.data(), rawLength}; }
  bool operator==(const SixBitText&) const = default;
};

// Rate of turn, from its 8-bit indicator: -128 not available; 0 not turning; 1..126 (and the
// negatives, turning left) the rate (indicator / 4.733)² in degrees a minute, 126 meaning 708°
// a minute or more; ±127 turning right (left) at more than 5° in 30 s, with no rate given
// (no turn indicator aboard). Right turns are positive.
enum class Turning : std::uint8_t {
  kNotAvailable,
  kRate,       // degreesPerMinute holds the rate, signed
  kRightFast,  // more than 5° in 30 s to the right, rate unknown
  kLeftFast,   // more than 5° in 30 s to the left, rate unknown
};
struct RateOfTurn {
  Turning turning = Turning::kNotAvailable;
  std::optional<double> degreesPerMinute;
  bool operator==(const RateOfTurn&) const = default;
};

// What every message starts with, and its length in bits.
struct Header {
  std::uint8_t type = 0;
  std::uint8_t repeat = 0;
  std::uint32_t mmsi = 0;
  std::uint16_t bits = 0;       // the message's length, fill bits dropped
  std::uint16_t extraBits = 0;  // bits beyond the type's full layout, left unread
  bool operator==(const Header&) const = default;
};

// Types 1, 2 and 3: position report, class A.
struct PositionReport {
  std::uint8_t navigationalStatus = 15;  // 15 not defined
  std::int8_t rateOfTurnRaw = -128;
  RateOfTurn rateOfTurn;
  std::uint16_t speedRaw = 1023;  // 1/10 knot; 1022 means 102.2 knots or more
  std::optional<double> speed;
  bool positionAccuracy = false;    // true: better than 10 m
  std::int32_t longitudeRaw = 0;    // 1/10,000 minute; 181° not available
  std::optional<double> longitude;  //
  std::int32_t latitudeRaw = 0;     // 1/10,000 minute; 91° not available
  std::optional<double> latitude;
  std::uint16_t courseRaw = 3600;  // 1/10 degree
  std::optional<double> course;
  std::uint16_t headingRaw = 511;
  std::optional<double> heading;
  std::uint8_t second = 60;  // 60 not available, 61 manual, 62 dead reckoning, 63 inoperative
  std::uint8_t manoeuvre = 0;
  bool raim = false;
  std::uint32_t radioStatus = 0;
  bool operator==(const PositionReport&) const = default;
};

// Types 4 (base station report) and 11 (UTC and date response).
struct BaseStationReport {
  std::uint16_t year = 0;  // 0 not available
  std::uint8_t month = 0;  // 0 not available
  std::uint8_t day = 0;    // 0 not available
  std::uint8_t hour = 24;  // 24 not available
  std::uint8_t minute = 60;
  std::uint8_t second = 60;
  bool positionAccuracy = false;
  std::int32_t longitudeRaw = 0;
  std::optional<double> longitude;
  std::int32_t latitudeRaw = 0;
  std::optional<double> latitude;
  std::uint8_t epfd = 0;  // type of position fixing device, 0 undefined
  bool raim = false;
  std::uint32_t radioStatus = 0;
  bool operator==(const BaseStationReport&) const = default;
};

// Type 5: static and voyage related data. Receivers send 420 to 426 bits of its 424.
struct StaticVoyageData {
  std::uint8_t aisVersion = 0;
  std::uint32_t imo = 0;
  SixBitText<7> callSign;
  SixBitText<20> name;
  std::uint8_t shipType = 0;
  // From the reference point, metres: 0 not available, 511 (bow, stern) or 63 (port, starboard)
  // that much or more.
  std::uint16_t toBow = 0;
  std::uint16_t toStern = 0;
  std::uint8_t toPort = 0;
  std::uint8_t toStarboard = 0;
  std::uint8_t epfd = 0;
  std::uint8_t etaMonth = 0;    // 0 not available
  std::uint8_t etaDay = 0;      // 0 not available
  std::uint8_t etaHour = 24;    // 24 not available
  std::uint8_t etaMinute = 60;  // 60 not available
  std::uint8_t draughtRaw = 0;  // 1/10 m, 0 not available
  std::optional<double> draught;
  SixBitText<20> destination;
  bool dteNotReady = true;  // data terminal: false ready, true not available
  bool operator==(const StaticVoyageData&) const = default;
};

// Type 18: standard position report, class B.
struct ClassBPositionReport {
  std::uint8_t reserved = 0;  // the 8 bits after the MMSI, kept for regional use
  std::uint16_t speedRaw = 1023;
  std::optional<double> speed;
  bool positionAccuracy = false;
  std::int32_t longitudeRaw = 0;
  std::optional<double> longitude;
  std::int32_t latitudeRaw = 0;
  std::optional<double> latitude;
  std::uint16_t courseRaw = 3600;
  std::optional<double> course;
  std::uint16_t headingRaw = 511;
  std::optional<double> heading;
  std::uint8_t second = 60;
  std::uint8_t regional = 0;  // 2 bits after the time stamp, kept for regional use
  bool carrierSense = false;  // true: class B "CS" unit, false: SOTDMA
  bool hasDisplay = false;
  bool hasDsc = false;
  bool wholeMarineBand = false;
  bool acceptsMessage22 = false;
  bool assigned = false;
  bool raim = false;
  std::uint32_t radioStatus = 0;  // 20 bits, the first telling SOTDMA (0) from ITDMA (1)
  bool operator==(const ClassBPositionReport&) const = default;
};

// Type 19: extended position report, class B.
struct ExtendedClassBReport {
  std::uint8_t reserved = 0;  // the 8 bits after the MMSI, kept for regional use
  std::uint16_t speedRaw = 1023;
  std::optional<double> speed;
  bool positionAccuracy = false;
  std::int32_t longitudeRaw = 0;
  std::optional<double> longitude;
  std::int32_t latitudeRaw = 0;
  std::optional<double> latitude;
  std::uint16_t courseRaw = 3600;
  std::optional<double> course;
  std::uint16_t headingRaw = 511;
  std::optional<double> heading;
  std::uint8_t second = 60;
  std::uint8_t regional = 0;  // 4 bits after the time stamp, kept for regional use
  SixBitText<20> name;
  std::uint8_t shipType = 0;
  // From the reference point, metres: 0 not available, 511 (bow, stern) or 63 (port, starboard)
  // that much or more.
  std::uint16_t toBow = 0;
  std::uint16_t toStern = 0;
  std::uint8_t toPort = 0;
  std::uint8_t toStarboard = 0;
  std::uint8_t epfd = 0;
  bool raim = false;
  bool dteNotReady = true;
  bool assigned = false;
  bool operator==(const ExtendedClassBReport&) const = default;
};

// Type 24, part A (part number 0): the name. Sent as 160 or 168 bits.
struct StaticDataPartA {
  SixBitText<20> name;
  bool operator==(const StaticDataPartA&) const = default;
};

// Type 24, part B (part number 1). An auxiliary craft (MMSI 98xxxyyyy) gives its mothership's
// MMSI where other ships give their dimensions: then mothershipMmsi is set and the dimensions
// stay 0; for any other MMSI mothershipMmsi is empty.
struct StaticDataPartB {
  std::uint8_t shipType = 0;
  SixBitText<3> vendorId;
  std::uint8_t unitModel = 0;
  std::uint32_t serialNumber = 0;
  SixBitText<7> callSign;
  // From the reference point, metres: 0 not available, 511 (bow, stern) or 63 (port, starboard)
  // that much or more.
  std::uint16_t toBow = 0;
  std::uint16_t toStern = 0;
  std::uint8_t toPort = 0;
  std::uint8_t toStarboard = 0;
  std::optional<std::uint32_t> mothershipMmsi;
  bool operator==(const StaticDataPartB&) const = default;
};

// Type 21: aid-to-navigation report, its name extension (up to 14 more characters) apart.
struct AidToNavigationReport {
  std::uint8_t aidType = 0;
  SixBitText<20> name;
  bool positionAccuracy = false;
  std::int32_t longitudeRaw = 0;
  std::optional<double> longitude;
  std::int32_t latitudeRaw = 0;
  std::optional<double> latitude;
  // From the reference point, metres: 0 not available, 511 (bow, stern) or 63 (port, starboard)
  // that much or more.
  std::uint16_t toBow = 0;
  std::uint16_t toStern = 0;
  std::uint8_t toPort = 0;
  std::uint8_t toStarboard = 0;
  std::uint8_t epfd = 0;
  std::uint8_t second = 60;
  bool offPosition = false;
  std::uint8_t regional = 0;
  bool raim = false;
  bool virtualAid = false;
  bool assigned = false;
  SixBitText<14> nameExtension;
  bool operator==(const AidToNavigationReport&) const = default;
};

// Type 27: long-range position report, positions in 1/10 minute.
struct LongRangeReport {
  bool positionAccuracy = false;
  bool raim = false;
  std::uint8_t navigationalStatus = 15;
  std::int32_t longitudeRaw = 0;  // 1/10 minute; 181° not available
  std::optional<double> longitude;
  std::int32_t latitudeRaw = 0;  // 1/10 minute; 91° not available
  std::optional<double> latitude;
  std::uint8_t speedRaw = 63;  // knots, 63 not available
  std::optional<double> speed;
  std::uint16_t courseRaw = 511;  // degrees, 511 not available
  std::optional<double> course;
  bool notCurrentGnss = false;  // true: the position is not the current GNSS one
  bool operator==(const LongRangeReport&) const = default;
};

// Type 9: standard SAR aircraft position report.
struct SarAircraftReport {
  std::uint16_t altitudeRaw = 4095;  // metres, 4095 not available, 4094 that much or more
  std::optional<double> altitude;
  std::uint16_t speedRaw = 1023;  // knots, 1022 that much or more
  std::optional<double> speed;
  bool positionAccuracy = false;
  std::int32_t longitudeRaw = 0;
  std::optional<double> longitude;
  std::int32_t latitudeRaw = 0;
  std::optional<double> latitude;
  std::uint16_t courseRaw = 3600;
  std::optional<double> course;
  std::uint8_t second = 60;
  std::uint8_t regional = 0;
  bool dteNotReady = true;
  bool assigned = false;
  bool raim = false;
  std::uint32_t radioStatus = 0;
  bool operator==(const SarAircraftReport&) const = default;
};

// Type 10: UTC and date inquiry.
struct UtcInquiry {
  std::uint32_t destinationMmsi = 0;
  bool operator==(const UtcInquiry&) const = default;
};

}  // namespace navtap::ais
