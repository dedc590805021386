// The records of AIS's binary messages (types 6, 8, 17, 25 and 26) and of the application
// messages inside them that this decoder reads. The conventions of navtap/ais/messages.h hold:
// plain values of fixed size, raw numbers beside converted optionals, text as SixBitText.
//
// What a caller may rely on:
// - a message's application data is kept as sent in a BinaryData, whether or not its
//   application is decoded too: `bits` bits, most significant first, from bytes[0], the rest of
//   the last byte zero; view() gives the bytes that hold them;
// - a decoded application sits in the record's `application` variant (std::monostate when the
//   DAC and FI are not one this decoder reads, or the data is shorter than the application's
//   layout);
// - DAC 1 FI 31 (meteorological and hydrographic data) and DAC 200 FI 10 (inland ship static
//   and voyage data) are read from type 8. Their converted values are empty for the field's
//   not-available value and for the values it reserves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "navtap/ais/messages.h"

namespace navtap::ais {

// Bits as sent, packed most significant first, the last byte padded with zeros. Sized for the
// longest data a message may carry: all of a message's bits but its 40 bits of header.
struct BinaryData {
  static constexpr std::size_t kCapacityBits = 1'016;
  std::array<std::uint8_t, kCapacityBits / 8> bytes{};
  std::uint16_t bits = 0;

  // The bytes that hold the bits.
  std::span<const std::uint8_t> view() const { return {bytes.data(), (bits + 7u) / 8u}; }
  // Bit index (0 first), false past the end.
  bool bit(std::size_t index) const {
    return index < bits && ((bytes[index >> 3] >> (7 - (index & 7))) & 1u) != 0;
  }
  bool operator==(const BinaryData&) const = default;
};

// DAC 1, FI 31: meteorological and hydrographic data (IMO circular 289). Each raw field has the
// scale and not-available value noted; the converted value is in the unit named.
struct MeteoHydroData {
  std::int32_t longitudeRaw = 0;  // 1/1,000 minute; 181° not available
  std::optional<double> longitude;
  std::int32_t latitudeRaw = 0;  // 1/1,000 minute; 91° not available
  std::optional<double> latitude;
  bool positionAccuracy = false;
  std::uint8_t day = 0;             // 0 not available
  std::uint8_t hour = 24;           // 24 not available
  std::uint8_t minute = 60;         // 60 not available
  std::uint8_t windSpeedRaw = 127;  // knots, 127 not available, 126 that much or more
  std::optional<double> windSpeed;
  std::uint8_t windGustRaw = 127;  // knots, as the wind speed
  std::optional<double> windGust;
  std::uint16_t windDirectionRaw = 360;  // degrees, 360 not available
  std::optional<double> windDirection;
  std::uint16_t windGustDirectionRaw = 360;
  std::optional<double> windGustDirection;
  std::int16_t airTemperatureRaw = -1024;  // 1/10 °C, -60.0 to 60.0; -1024 not available
  std::optional<double> airTemperature;
  std::uint8_t humidityRaw = 101;  // percent, 101 not available
  std::optional<double> humidity;
  std::int16_t dewPointRaw = 501;  // 1/10 °C, -20.0 to 50.0; 501 not available
  std::optional<double> dewPoint;
  // hPa less 799: 0 means 799 or less, 402 means 1201 or more; 511 not available.
  std::uint16_t pressureRaw = 511;
  std::optional<double> pressure;     // hPa
  std::uint8_t pressureTendency = 3;  // 0 steady, 1 decreasing, 2 increasing, 3 not available
  bool visibilityGreater = false;     // true: visibility is more than the value given
  std::uint8_t visibilityRaw = 127;   // 1/10 nautical mile, 127 not available
  std::optional<double> visibility;   // nautical miles
  // 1/100 m from -10 m: 0 to 4000 stand for -10.00 to 30.00 m; 4001 not available.
  std::uint16_t waterLevelRaw = 4001;
  std::optional<double> waterLevel;  // metres
  std::uint8_t waterLevelTrend = 3;  // 0 steady, 1 decreasing, 2 increasing, 3 not available
  std::uint8_t surfaceCurrentSpeedRaw = 255;  // 1/10 knot, 251 that much or more, 255 n/a
  std::optional<double> surfaceCurrentSpeed;
  std::uint16_t surfaceCurrentDirectionRaw = 360;
  std::optional<double> surfaceCurrentDirection;
  std::uint8_t current2SpeedRaw = 255;
  std::optional<double> current2Speed;
  std::uint16_t current2DirectionRaw = 360;
  std::optional<double> current2Direction;
  std::uint8_t current2DepthRaw = 31;  // metres, 31 not available
  std::optional<double> current2Depth;
  std::uint8_t current3SpeedRaw = 255;
  std::optional<double> current3Speed;
  std::uint16_t current3DirectionRaw = 360;
  std::optional<double> current3Direction;
  std::uint8_t current3DepthRaw = 31;
  std::optional<double> current3Depth;
  std::uint8_t waveHeightRaw = 255;  // 1/10 m, 251 that much or more, 255 not available
  std::optional<double> waveHeight;
  std::uint8_t wavePeriodRaw = 63;  // seconds, 63 not available
  std::optional<double> wavePeriod;
  std::uint16_t waveDirectionRaw = 360;
  std::optional<double> waveDirection;
  std::uint8_t swellHeightRaw = 255;
  std::optional<double> swellHeight;
  std::uint8_t swellPeriodRaw = 63;
  std::optional<double> swellPeriod;
  std::uint16_t swellDirectionRaw = 360;
  std::optional<double> swellDirection;
  std::uint8_t seaState = 13;              // Beaufort 0 to 12, 13 not available
  std::int16_t waterTemperatureRaw = 501;  // 1/10 °C, -10.0 to 50.0; 501 not available
  std::optional<double> waterTemperature;
  // 1 rain, 2 thunderstorm, 3 freezing rain, 4 mixed or ice, 5 snow, 7 not available.
  std::uint8_t precipitationType = 7;
  // 1/10 ‰, 501 that much or more; 510 not available, 511 no sensor.
  std::uint16_t salinityRaw = 510;
  std::optional<double> salinity;
  std::uint8_t ice = 3;  // 0 no, 1 yes, 3 not available
  bool operator==(const MeteoHydroData&) const = default;
};

// DAC 200, FI 10: inland ship static and voyage data.
struct InlandStaticVoyageData {
  SixBitText<8> eni;            // European vessel identification number
  std::uint16_t lengthRaw = 0;  // 1/10 m, 0 not available
  std::optional<double> length;
  std::uint16_t beamRaw = 0;  // 1/10 m, 0 not available
  std::optional<double> beam;
  std::uint16_t shipType = 0;  // ERI classification, 0 not available
  // Blue cones or lights: 0 to 3, 4 B-flag, 5 unknown.
  std::uint8_t hazard = 5;
  std::uint16_t draughtRaw = 0;  // 1/100 m, 0 not available
  std::optional<double> draught;
  std::uint8_t loaded = 0;        // 1 loaded, 2 unloaded, 0 (and 3) not available
  bool speedQualityHigh = false;  // true: the speed comes from a certified sensor
  bool courseQualityHigh = false;
  bool headingQualityHigh = false;
  bool operator==(const InlandStaticVoyageData&) const = default;
};

using BinaryApplication = std::variant<std::monostate, MeteoHydroData, InlandStaticVoyageData>;

// Type 6: binary message addressed to one station.
struct AddressedBinaryMessage {
  std::uint8_t sequenceNumber = 0;
  std::uint32_t destinationMmsi = 0;
  bool retransmitted = false;
  std::uint16_t dac = 0;  // designated area code
  std::uint8_t fi = 0;    // function identifier
  BinaryData data;        // the application data after the DAC and FI
  bool operator==(const AddressedBinaryMessage&) const = default;
};

// Type 8: binary broadcast message.
struct BinaryBroadcastMessage {
  std::uint16_t dac = 0;
  std::uint8_t fi = 0;
  BinaryData data;  // the application data after the DAC and FI
  BinaryApplication application;
  bool operator==(const BinaryBroadcastMessage&) const = default;
};

// Type 17: DGNSS corrections broadcast by a base station; the corrections kept as sent.
struct DgnssBroadcast {
  std::int32_t longitudeRaw = 0;  // 1/10 minute; 181° not available
  std::optional<double> longitude;
  std::int32_t latitudeRaw = 0;  // 1/10 minute; 91° not available
  std::optional<double> latitude;
  BinaryData data;
  bool operator==(const DgnssBroadcast&) const = default;
};

// Types 25 (single slot) and 26 (multiple slot) binary messages. The flags tell which fields
// were sent: destinationMmsi only when addressed, dac and fi only when structured.
struct SlotBinaryMessage {
  bool addressed = false;
  bool structured = false;
  std::uint32_t destinationMmsi = 0;
  std::uint16_t dac = 0;
  std::uint8_t fi = 0;
  BinaryData data;                // what follows, up to the radio status of a type 26
  std::uint32_t radioStatus = 0;  // type 26: 20 bits, the first telling SOTDMA (0) from ITDMA (1)
  bool operator==(const SlotBinaryMessage&) const = default;
};

}  // namespace navtap::ais
