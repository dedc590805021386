// The layouts of the binary messages and of the applications read from them. Offsets and widths
// are in bits from the start of the message, but for types 25 and 26, whose fields move with the
// flags: each of their tables counts from where its fields start, and decode() places it.
#pragma once

#include <cstdint>

#include "navtap/ais/messages_binary.h"
#include "nmea/ais/layouts.h"
#include "nmea/ais/layouts_control.h"

namespace navtap::ais::detail {

// A field of this kind runs to the end of the message, or of the window the table is walked in, so
// it belongs last in its table.
inline constexpr FieldKind kBits = FieldKind::kBitsToEnd;
inline constexpr std::uint16_t kAllBits = BinaryData::kCapacityBits;

using B6 = AddressedBinaryMessage;
// The data starts at 88, which is also the shortest type 6 accepted, so a message of just 88 bits
// is valid and carries no data; one of 100 bits carries 12. Bit 71 has no row.
inline constexpr BitField<B6> kAddressedBinaryMessage[] = {
    {"sequence number", 38, 2, U, to<&B6::sequenceNumber>},
    {"destination mmsi", 40, 30, U, to<&B6::destinationMmsi>},
    {"retransmit flag", 70, 1, U, to<&B6::retransmitted>},
    {"dac", 72, 10, U, to<&B6::dac>},
    {"fi", 82, 6, U, to<&B6::fi>},
    {"data", 88, kAllBits, kBits, to<&B6::data>},
};

using B8 = BinaryBroadcastMessage;
// The dac and fi read here decide in decodeBinaryBroadcast() whether the message is walked again
// with an application's table. The data row is filled in either case, so the raw bits stay
// available beside the decoded application.
inline constexpr BitField<B8> kBinaryBroadcastMessage[] = {
    {"dac", 40, 10, U, to<&B8::dac>},
    {"fi", 50, 6, U, to<&B8::fi>},
    {"data", 56, kAllBits, kBits, to<&B8::data>},
};

using G = DgnssBroadcast;
// Longitude takes the 18 bits from 40 to 57 and latitude the 17 from 58 to 74, in the coarse units
// of type 27. Bits 75 to 79 have no row, and the data begins at 80, the shortest length accepted.
inline constexpr BitField<G> kDgnssBroadcast[] = {
    tenthMinuteLongitudeAt<&G::longitudeRaw, &G::longitude>(40),
    tenthMinuteLatitudeAt<&G::latitudeRaw, &G::latitude>(58),
    {"data", 80, kAllBits, kBits, to<&G::data>},
};

using SB = SlotBinaryMessage;
// These two bits never move, so their offsets count from the start of the message.
// decodeSlotBinary() reads them beforehand to place the other tables: with both set, the
// destination starts at 40, the application identifier at 72 and the data at 40 + 32 + 16 = 88.
inline constexpr BitField<SB> kSlotBinaryFlags[] = {
    {"destination indicator", 38, 1, U, to<&SB::addressed>},
    {"binary data flag", 39, 1, U, to<&SB::structured>},
};
// From bit 40 when addressed: the destination and 2 spare bits.
inline constexpr BitField<SB> kSlotBinaryDestination[] = {
    {"destination mmsi", 0, 30, U, to<&SB::destinationMmsi>},
};
// Where the data starts when structured: the application identifier.
inline constexpr BitField<SB> kSlotBinaryApplicationId[] = {
    {"dac", 0, 10, U, to<&SB::dac>},
    {"fi", 10, 6, U, to<&SB::fi>},
};
// The window's end keeps the radio status of a type 26 out of the data. With no flag set in a
// message of 168 bits, the data is bits 40 to 147 and the status bits 148 to 167.
inline constexpr BitField<SB> kSlotBinaryData[] = {
    {"data", 0, kAllBits, kBits, to<&SB::data>},
};
// The last 20 bits of a type 26.
inline constexpr BitField<SB> kSlotBinaryRadioStatus[] = {
    {"radio status", 0, 20, U, to<&SB::radioStatus>},
};

// DAC 1 FI 31, from bit 56 of a type 8: positions in 1/1,000 minute.
using MH = MeteoHydroData;
// The numbers are raw values before scaling, as in the shared helpers. The kind comes last and
// defaults to unsigned, so a row that can be negative must pass S.
template <auto Raw, auto Value>
constexpr BitField<MH> meteoRow(std::string_view name, std::uint16_t offset, std::uint16_t width,
                                double scale, std::int64_t notAvailable,
                                std::int64_t validMagnitude, FieldKind kind = U) {
  // No shift is passed on, so a row whose scale doesn't start at zero has to be written out in
  // full, as air pressure and water level are.
  return {name, offset, width, kind, to<Raw>, to<Value>, scale, notAvailable, validMagnitude};
}
// Offsets count from the start of the type 8 message, so the first row is at 56, not 0. Two rows
// end in a shift added after scaling: pressure raw 214 is 214 + 799 = 1013 hPa, and water level
// raw 1234 is 12.34 - 10 = 2.34 metres. Their limits still apply to the raw value. Air temperature
// uses -1024, the lowest 11-bit signed value, for "not available", while dew point and water
// temperature use 501.
inline constexpr BitField<MH> kMeteoHydroData[] = {
    meteoRow<&MH::longitudeRaw, &MH::longitude>("longitude", 56, 25, 1.0 / 60'000, 181 * 60'000,
                                                180 * 60'000, S),
    meteoRow<&MH::latitudeRaw, &MH::latitude>("latitude", 81, 24, 1.0 / 60'000, 91 * 60'000,
                                              90 * 60'000, S),
    {"position accuracy", 105, 1, U, to<&MH::positionAccuracy>},
    {"day", 106, 5, U, to<&MH::day>},
    {"hour", 111, 5, U, to<&MH::hour>},
    {"minute", 116, 6, U, to<&MH::minute>},
    meteoRow<&MH::windSpeedRaw, &MH::windSpeed>("wind speed", 122, 7, 1, 127, 126),
    meteoRow<&MH::windGustRaw, &MH::windGust>("wind gust", 129, 7, 1, 127, 126),
    meteoRow<&MH::windDirectionRaw, &MH::windDirection>("wind direction", 136, 9, 1, 360, 359),
    meteoRow<&MH::windGustDirectionRaw, &MH::windGustDirection>("wind gust direction", 145, 9, 1,
                                                                360, 359),
    meteoRow<&MH::airTemperatureRaw, &MH::airTemperature>("air temperature", 154, 11, 0.1, -1024,
                                                          600, S),
    meteoRow<&MH::humidityRaw, &MH::humidity>("relative humidity", 165, 7, 1, 101, 100),
    meteoRow<&MH::dewPointRaw, &MH::dewPoint>("dew point", 172, 10, 0.1, 501, 500, S),
    {"air pressure", 182, 9, U, to<&MH::pressureRaw>, to<&MH::pressure>, 1, 511, 402, 799},
    {"air pressure tendency", 191, 2, U, to<&MH::pressureTendency>},
    {"visibility greater than", 193, 1, U, to<&MH::visibilityGreater>},
    meteoRow<&MH::visibilityRaw, &MH::visibility>("horizontal visibility", 194, 7, 0.1, 127, 126),
    {"water level", 201, 12, U, to<&MH::waterLevelRaw>, to<&MH::waterLevel>, 0.01, 4001, 4000, -10},
    {"water level trend", 213, 2, U, to<&MH::waterLevelTrend>},
    meteoRow<&MH::surfaceCurrentSpeedRaw, &MH::surfaceCurrentSpeed>("surface current speed", 215, 8,
                                                                    0.1, 255, 251),
    meteoRow<&MH::surfaceCurrentDirectionRaw, &MH::surfaceCurrentDirection>(
        "surface current direction", 223, 9, 1, 360, 359),
    meteoRow<&MH::current2SpeedRaw, &MH::current2Speed>("current 2 speed", 232, 8, 0.1, 255, 251),
    meteoRow<&MH::current2DirectionRaw, &MH::current2Direction>("current 2 direction", 240, 9, 1,
                                                                360, 359),
    meteoRow<&MH::current2DepthRaw, &MH::current2Depth>("current 2 depth", 249, 5, 1, 31, 30),
    meteoRow<&MH::current3SpeedRaw, &MH::current3Speed>("current 3 speed", 254, 8, 0.1, 255, 251),
    meteoRow<&MH::current3DirectionRaw, &MH::current3Direction>("current 3 direction", 262, 9, 1,
                                                                360, 359),
    meteoRow<&MH::current3DepthRaw, &MH::current3Depth>("current 3 depth", 271, 5, 1, 31, 30),
    meteoRow<&MH::waveHeightRaw, &MH::waveHeight>("significant wave height", 276, 8, 0.1, 255, 251),
    meteoRow<&MH::wavePeriodRaw, &MH::wavePeriod>("wave period", 284, 6, 1, 63, 60),
    meteoRow<&MH::waveDirectionRaw, &MH::waveDirection>("wave direction", 290, 9, 1, 360, 359),
    meteoRow<&MH::swellHeightRaw, &MH::swellHeight>("swell height", 299, 8, 0.1, 255, 251),
    meteoRow<&MH::swellPeriodRaw, &MH::swellPeriod>("swell period", 307, 6, 1, 63, 60),
    meteoRow<&MH::swellDirectionRaw, &MH::swellDirection>("swell direction", 313, 9, 1, 360, 359),
    {"sea state", 322, 4, U, to<&MH::seaState>},
    meteoRow<&MH::waterTemperatureRaw, &MH::waterTemperature>("water temperature", 326, 10, 0.1,
                                                              501, 500, S),
    {"precipitation type", 336, 3, U, to<&MH::precipitationType>},
    meteoRow<&MH::salinityRaw, &MH::salinity>("salinity", 339, 9, 0.1, 510, 501),
    {"ice", 348, 2, U, to<&MH::ice>},
};
// The last row ends at 350, but the whole 360 bits are required before the table is walked. A
// shorter message with this dac and fi is still decoded as a type 8, with its data and no
// application.
inline constexpr std::size_t kMeteoHydroBits = 360;

// DAC 200 FI 10, from bit 56 of a type 8.
using IS = InlandStaticVoyageData;
// Zero means "not available" for length, beam and draught. Draught is in hundredths of a metre,
// finer than the tenths of type 5: raw 280 is 2.80 metres, while a length of raw 1350 is 135.0.
// The eni holds 8 characters.
inline constexpr BitField<IS> kInlandStaticVoyageData[] = {
    {"eni", 56, 48, T, to<&IS::eni>},
    {"length", 104, 13, U, to<&IS::lengthRaw>, to<&IS::length>, 0.1, 0},
    {"beam", 117, 10, U, to<&IS::beamRaw>, to<&IS::beam>, 0.1, 0},
    {"ship type", 127, 14, U, to<&IS::shipType>},
    {"hazardous cargo", 141, 3, U, to<&IS::hazard>},
    {"draught", 144, 11, U, to<&IS::draughtRaw>, to<&IS::draught>, 0.01, 0},
    {"loaded", 155, 2, U, to<&IS::loaded>},
    {"speed quality", 157, 1, U, to<&IS::speedQualityHigh>},
    {"course quality", 158, 1, U, to<&IS::courseQualityHigh>},
    {"heading quality", 159, 1, U, to<&IS::headingQualityHigh>},
};
// The rows end at 160 and 8 more bits must follow, so a message of 160 to 167 bits keeps only its
// raw data.
inline constexpr std::size_t kInlandStaticVoyageBits = 168;

}  // namespace navtap::ais::detail
