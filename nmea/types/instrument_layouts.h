// Field tables of the ship's instrument sentences. Unit and reference letters that only repeat
// what the standard fixes are units: written beside their values, and never read, since devices
// send them in lower case, other units or not at all.
#pragma once

#include "nmea/types/layout.h"

namespace navtap::nmea::layout {

// One row a line, as the field diagrams above them read.
// clang-format off

// $--DBK / DBS / DBT,x.x,f,x.x,M,x.x,F
inline constexpr auto kDepth = fields<Depth>(
    number(1, "depth (feet)", &Depth::depthFeet),
    unit<Depth>(2, "f", &Depth::depthFeet),
    number(3, "depth (meters)", &Depth::depthMeters),
    unit<Depth>(4, "M", &Depth::depthMeters),
    number(5, "depth (fathoms)", &Depth::depthFathoms),
    unit<Depth>(6, "F", &Depth::depthFathoms)
);

// $--DPT,x.x,x.x[,x.x]
inline constexpr auto kDpt = fields<Dpt>(
    number(1, "depth", &Dpt::depth),
    number(2, "offset", &Dpt::offset),
    optional(number(3, "range scale", &Dpt::rangeScale))
);

// $--HDG,x.x,x.x,a,x.x,a
inline constexpr auto kHdg = fields<Hdg>(
    number(1, "heading", &Hdg::heading).circle(),
    number(2, "deviation", &Hdg::deviation),
    enumeration(3, "deviation direction", &Hdg::deviationDirection, "EW"),
    number(4, "variation", &Hdg::variation),
    enumeration(5, "variation direction", &Hdg::variationDirection, "EW")
);

// $--HDM,x.x,M and $--HDT,x.x,T
inline constexpr auto kHeading = fields<Heading>(
    number(1, "heading", &Heading::heading).circle()
);

// $--HSC,x.x,T,x.x,M
inline constexpr auto kHsc = fields<Hsc>(
    number(1, "true heading", &Hsc::trueHeading).circle(),
    unit<Hsc>(2, "T", &Hsc::trueHeading),
    number(3, "magnetic heading", &Hsc::magneticHeading).circle(),
    unit<Hsc>(4, "M", &Hsc::magneticHeading)
);

// $--MDA,x.x,I,x.x,B,x.x,C,x.x,C,x.x,x.x,x.x,C,x.x,T,x.x,M,x.x,N,x.x,M
inline constexpr auto kMda = fields<Mda>(
    number(1, "pressure (inches)", &Mda::pressureInches),
    unit<Mda>(2, "I", &Mda::pressureInches),
    number(3, "pressure (bars)", &Mda::pressureBars),
    unit<Mda>(4, "B", &Mda::pressureBars),
    number(5, "air temperature", &Mda::airTemperature),
    unit<Mda>(6, "C", &Mda::airTemperature),
    number(7, "water temperature", &Mda::waterTemperature),
    unit<Mda>(8, "C", &Mda::waterTemperature),
    number(9, "relative humidity", &Mda::relativeHumidity),
    number(10, "absolute humidity", &Mda::absoluteHumidity),
    number(11, "dew point", &Mda::dewPoint),
    unit<Mda>(12, "C", &Mda::dewPoint),
    number(13, "true wind direction", &Mda::trueWindDirection).circle(),
    unit<Mda>(14, "T", &Mda::trueWindDirection),
    number(15, "magnetic wind direction", &Mda::magneticWindDirection).circle(),
    unit<Mda>(16, "M", &Mda::magneticWindDirection),
    number(17, "wind speed (knots)", &Mda::windSpeedKnots),
    unit<Mda>(18, "N", &Mda::windSpeedKnots),
    number(19, "wind speed (m/s)", &Mda::windSpeedMps),
    unit<Mda>(20, "M", &Mda::windSpeedMps)
);

// $--MTA,x.x,C and $--MTW,x.x,C
inline constexpr auto kTemperature = fields<Temperature>(
    number(1, "temperature", &Temperature::temperature),
    unit<Temperature>(2, "C", &Temperature::temperature)
);

// $--MWD,x.x,T,x.x,M,x.x,N,x.x,M: always these four pairs, in this order.
inline constexpr auto kMwd = fields<Mwd>(
    number(1, "true wind direction", &Mwd::trueWindDirection).circle(),
    unit<Mwd>(2, "T", &Mwd::trueWindDirection),
    number(3, "magnetic wind direction", &Mwd::magneticWindDirection).circle(),
    unit<Mwd>(4, "M", &Mwd::magneticWindDirection),
    number(5, "wind speed (knots)", &Mwd::windSpeedKnots),
    unit<Mwd>(6, "N", &Mwd::windSpeedKnots),
    number(7, "wind speed (m/s)", &Mwd::windSpeedMps),
    unit<Mwd>(8, "M", &Mwd::windSpeedMps)
);

// $--MWV,x.x,a,x.x,a,A
inline constexpr auto kMwv = fields<Mwv>(
    number(1, "wind angle", &Mwv::windAngle).circle(),
    enumeration(2, "reference", &Mwv::reference, "RT"),
    number(3, "wind speed", &Mwv::windSpeed),
    enumeration(5, "status", &Mwv::status, "AV")
);

// $--VWR / VWT,x.x,a,x.x,N,x.x,M,x.x,K
inline constexpr auto kWind = fields<Wind>(
    number(1, "wind angle", &Wind::windAngle),
    enumeration(2, "wind direction", &Wind::windDirection, "LR"),
    number(3, "wind speed (knots)", &Wind::windSpeedKnots),
    unit<Wind>(4, "N", &Wind::windSpeedKnots),
    number(5, "wind speed (m/s)", &Wind::windSpeedMps),
    unit<Wind>(6, "M", &Wind::windSpeedMps),
    number(7, "wind speed (km/h)", &Wind::windSpeedKph),
    unit<Wind>(8, "K", &Wind::windSpeedKph)
);

// $--ROT,x.x,A
inline constexpr auto kRot = fields<Rot>(
    number(1, "rate of turn", &Rot::rateOfTurn),
    enumeration(2, "status", &Rot::status, "AV")
);

// $--RPM,a,x,x.x,x.x,A
inline constexpr auto kRpm = fields<Rpm>(
    enumeration(1, "source", &Rpm::source, "SE"),
    integer(2, "engine number", &Rpm::engineNumber),
    number(3, "speed", &Rpm::speed),
    number(4, "pitch", &Rpm::pitch),
    enumeration(5, "status", &Rpm::status, "AV")
);

// $--RSA,x.x,A,x.x,A
inline constexpr auto kRsa = fields<Rsa>(
    number(1, "starboard rudder angle", &Rsa::starboardRudderAngle),
    enumeration(2, "starboard rudder status", &Rsa::starboardRudderStatus, "AV"),
    number(3, "port rudder angle", &Rsa::portRudderAngle),
    enumeration(4, "port rudder status", &Rsa::portRudderStatus, "AV")
);

// $--THS,x.x,a
inline constexpr auto kThs = fields<Ths>(
    number(1, "heading", &Ths::heading).circle(),
    enumeration(2, "mode", &Ths::mode, "AEMSV")
);

// $--VBW,x.x,x.x,A,x.x,x.x,A[,x.x,A,x.x,A]
inline constexpr auto kVbw = fields<Vbw>(
    number(1, "longitudinal water speed", &Vbw::longitudinalWaterSpeed),
    number(2, "transverse water speed", &Vbw::transverseWaterSpeed),
    enumeration(3, "water speed status", &Vbw::waterSpeedStatus, "AV"),
    number(4, "longitudinal ground speed", &Vbw::longitudinalGroundSpeed),
    number(5, "transverse ground speed", &Vbw::transverseGroundSpeed),
    enumeration(6, "ground speed status", &Vbw::groundSpeedStatus, "AV"),
    optional(number(7, "stern water speed", &Vbw::sternWaterSpeed)),
    optional(enumeration(8, "stern water speed status", &Vbw::sternWaterSpeedStatus, "AV")),
    optional(number(9, "stern ground speed", &Vbw::sternGroundSpeed)),
    optional(enumeration(10, "stern ground speed status", &Vbw::sternGroundSpeedStatus, "AV"))
);

// $--VDR,x.x,T,x.x,M,x.x,N
inline constexpr auto kVdr = fields<Vdr>(
    number(1, "true set", &Vdr::trueSet),
    unit<Vdr>(2, "T", &Vdr::trueSet),
    number(3, "magnetic set", &Vdr::magneticSet),
    unit<Vdr>(4, "M", &Vdr::magneticSet),
    number(5, "drift", &Vdr::drift),
    unit<Vdr>(6, "N", &Vdr::drift)
);

// $--VHW,x.x,T,x.x,M,x.x,N,x.x,K
inline constexpr auto kVhw = fields<Vhw>(
    number(1, "true heading", &Vhw::trueHeading).circle(),
    unit<Vhw>(2, "T", &Vhw::trueHeading),
    number(3, "magnetic heading", &Vhw::magneticHeading).circle(),
    unit<Vhw>(4, "M", &Vhw::magneticHeading),
    number(5, "water speed (knots)", &Vhw::waterSpeedKnots),
    unit<Vhw>(6, "N", &Vhw::waterSpeedKnots),
    number(7, "water speed (km/h)", &Vhw::waterSpeedKph),
    unit<Vhw>(8, "K", &Vhw::waterSpeedKph)
);

// $--VLW,x.x,N,x.x,N[,x.x,N,x.x,N]
inline constexpr auto kVlw = fields<Vlw>(
    number(1, "total water distance", &Vlw::totalWaterDistance),
    unit<Vlw>(2, "N", &Vlw::totalWaterDistance),
    number(3, "water distance since reset", &Vlw::waterDistanceSinceReset),
    unit<Vlw>(4, "N", &Vlw::waterDistanceSinceReset),
    optional(number(5, "total ground distance", &Vlw::totalGroundDistance)),
    optional(unit<Vlw>(6, "N", &Vlw::totalGroundDistance)),
    optional(number(7, "ground distance since reset", &Vlw::groundDistanceSinceReset)),
    optional(unit<Vlw>(8, "N", &Vlw::groundDistanceSinceReset))
);

// $--VPW,x.x,N,x.x,M
inline constexpr auto kVpw = fields<Vpw>(
    number(1, "speed (knots)", &Vpw::speedKnots),
    unit<Vpw>(2, "N", &Vpw::speedKnots),
    number(3, "speed (m/s)", &Vpw::speedMps),
    unit<Vpw>(4, "M", &Vpw::speedMps)
);

// One quadruple of $--XDR,a,x.x,a,c--c,...; its unit (field 3) is not examined.
inline constexpr auto kXdrMeasurement = fields<XdrMeasurement>(
    text(1, "transducer type", &XdrMeasurement::transducerType),
    number(2, "measurement", &XdrMeasurement::measurement),
    text(4, "transducer id", &XdrMeasurement::transducerId)
);

// $--XDR,a,x.x,a,c--c,...: a sentence with three fields still fails under "transducer id".
inline constexpr auto kXdr = fields<Xdr>(
    groups<kXdrMeasurement>(1, 4, &Xdr::measurements, /*alwaysFirst=*/true)
);

// $PHTRO,x.x,a,x.x,a
inline constexpr auto kHtro = fields<Htro>(
    number(1, "pitch", &Htro::pitch),
    enumeration(2, "pitch direction", &Htro::pitchDirection, "MP"),
    number(3, "roll", &Htro::roll),
    enumeration(4, "roll direction", &Htro::rollDirection, "BT")
);

// $PRDID,x.x,x.x,x.x
inline constexpr auto kRdid = fields<Rdid>(
    number(1, "pitch", &Rdid::pitch),
    number(2, "roll", &Rdid::roll),
    number(3, "heading", &Rdid::heading).circle()
);

// $PSKPDPT,x.x,x.x,x.x,x,x,c--c
inline constexpr auto kSkpdpt = fields<Skpdpt>(
    number(1, "depth", &Skpdpt::depth),
    number(2, "offset", &Skpdpt::offset),
    number(3, "range scale", &Skpdpt::rangeScale),
    integer(4, "echo strength", &Skpdpt::echoStrength),
    integer(5, "channel number", &Skpdpt::channelNumber),
    text(6, "transducer location", &Skpdpt::transducerLocation)
);

// $PSONCMS,x.x,... (14 numbers)
inline constexpr auto kSoncms = fields<Soncms>(
    number(1, "quaternion 1", &Soncms::quaternion1),
    number(2, "quaternion 2", &Soncms::quaternion2),
    number(3, "quaternion 3", &Soncms::quaternion3),
    number(4, "quaternion 4", &Soncms::quaternion4),
    number(5, "acceleration x", &Soncms::accelerationX),
    number(6, "acceleration y", &Soncms::accelerationY),
    number(7, "acceleration z", &Soncms::accelerationZ),
    number(8, "rate of turn x", &Soncms::rateOfTurnX),
    number(9, "rate of turn y", &Soncms::rateOfTurnY),
    number(10, "rate of turn z", &Soncms::rateOfTurnZ),
    number(11, "magnetic field x", &Soncms::magneticFieldX),
    number(12, "magnetic field y", &Soncms::magneticFieldY),
    number(13, "magnetic field z", &Soncms::magneticFieldZ),
    number(14, "temperature", &Soncms::temperature)
);

// clang-format on

}  // namespace navtap::nmea::layout
