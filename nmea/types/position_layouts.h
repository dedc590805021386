// The position sentences GGA, GLL and RMC: their field tables, which decode and write them, and
// beside RMC's what its table cannot say, the sign of its variation.
#pragma once

#include <string>
#include <string_view>

#include "navtap/nmea/record_writers.h"
#include "nmea/types/layout.h"
#include "nmea/types/layout_read.h"
#include "nmea/types/layout_write.h"

namespace navtap::nmea::layout {

// One row a line, as the field diagrams above them read.
// clang-format off

template <>
struct FormatOf<Gga> {
  using type = GgaFormat;
};
template <>
struct FormatOf<Gll> {
  using type = GllFormat;
};
template <>
struct FormatOf<Rmc> {
  using type = RmcFormat;
};

// $--GGA,hhmmss.ss,llll.ll,a,yyyyy.yy,a,x,xx,x.x,x.x,M,x.x,M,x.x,xxxx
//        1         2       3 4        5 6 7  8   9   10 11 12 13  14
// Quality 7 (manual input) and 8 (simulator) are not positions.
inline constexpr auto kGga = fields<Gga>(
    time(1, "time", &Gga::time).written(&GgaFormat::timeDecimals),
    latitude(2, "latitude", &Gga::latitude).written(&GgaFormat::coordinateDecimals),
    longitude(4, "longitude", &Gga::longitude).written(&GgaFormat::coordinateDecimals),
    enumeration(6, "fix quality", &Gga::fixQuality, "0123456"),
    integer(7, "number of satellites", &Gga::satellitesInUse).written(&GgaFormat::satellitesDigits),
    number(8, "hdop", &Gga::hdop).written(&GgaFormat::hdopDecimals),
    number(9, "altitude", &Gga::altitude).written(&GgaFormat::altitudeDecimals),
    unit(10, "M", &Gga::altitude),
    number(11, "separation", &Gga::separation).written(&GgaFormat::separationDecimals),
    unit(12, "M", &Gga::separation),
    text(13, "dgps age", &Gga::dgpsAge),
    text(14, "dgps id", &Gga::dgpsStationId)
);

// $--GLL,llll.ll,a,yyyyy.yy,a,hhmmss.ss,A[,m]
//        1       2 3        4 5         6  7
inline constexpr auto kGll = fields<Gll>(
    latitude(1, "latitude", &Gll::latitude).written(&GllFormat::coordinateDecimals),
    longitude(3, "longitude", &Gll::longitude).written(&GllFormat::coordinateDecimals),
    time(5, "time", &Gll::time).written(&GllFormat::timeDecimals),
    enumeration(6, "validity", &Gll::validity, "AV"),
    optional(text(7, "FAA mode", &Gll::faaMode))
);

// $--RMC,hhmmss.ss,A,llll.ll,a,yyyyy.yy,a,x.x,x.x,ddmmyy,x.x,a[,m[,s]]
//        1         2 3       4 5        6 7   8   9      10  11 12 13
// The variation is unsigned in the line, and west when its direction is W.
inline constexpr auto kRmc = fields<Rmc>(
    time(1, "time", &Rmc::time).written(&RmcFormat::timeDecimals),
    enumeration(2, "validity", &Rmc::validity, "AV"),
    latitude(3, "latitude", &Rmc::latitude).written(&RmcFormat::coordinateDecimals),
    longitude(5, "longitude", &Rmc::longitude).written(&RmcFormat::coordinateDecimals),
    number(7, "speed", &Rmc::speed).written(&RmcFormat::speedDecimals),
    number(8, "course", &Rmc::course).circle().written(&RmcFormat::courseDecimals),
    date(9, "date", &Rmc::date),
    number(10, "variation", &Rmc::variation).written(&RmcFormat::variationDecimals),
    enumeration(11, "direction", &Rmc::variationDirection, "WE"),
    optional(text(12, "FAA mode", &Rmc::faaMode)),
    optional(enumeration(13, "navigation status", &Rmc::navigationStatus, "SCUV"))
);

// clang-format on

// The record holds the variation signed, west negative; 0 - v, not -v, so that a variation of
// 0 W stays +0 either way.
inline void decodeRmc(FieldReader& f, const Sentence& s, Decoded& out) {
  Rmc& r = decodeRecord<Rmc, kRmc>(f, s, out);
  if (r.variation && r.variationDirection == 'W') r.variation = 0 - *r.variation;
}
inline navtap::Result<void> writeRmc(std::string& out, char start, std::string_view address,
                                     Rmc rmc, const RmcFormat& format, WriteOptions options) {
  if (rmc.variation && rmc.variationDirection == 'W') rmc.variation = 0 - *rmc.variation;
  return write<kRmc>(out, start, address, rmc, format, options);
}
inline navtap::Result<void> writeRmcRecord(std::string& out, char start, std::string_view address,
                                           const Decoded& record, WriteOptions options) {
  return writeRmc(out, start, address, std::get<Rmc>(record), RmcFormat{}, options);
}

}  // namespace navtap::nmea::layout
