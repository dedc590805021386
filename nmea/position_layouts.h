// Field tables of the position sentences GGA, GLL and RMC. GGA and GLL are read by
// layout::decode; RMC's table is read by decodeRmc, which then signs the variation.
#pragma once

#include "nmea/layout.h"

namespace navtap::nmea::layout {

// $--GGA,hhmmss.ss,llll.ll,a,yyyyy.yy,a,x,xx,x.x,x.x,M,x.x,M,x.x,xxxx
//        1         2       3 4        5 6 7  8   9   10 11 12 13  14
// Quality 7 (manual input) and 8 (simulator) are not positions.
inline constexpr auto kGga = fields<Gga>({
    time(1, "time", &Gga::time),
    coordinate(2, "latitude", &Gga::latitude),
    coordinate(4, "longitude", &Gga::longitude),
    enumeration(6, "fix quality", &Gga::fixQuality, "0123456"),
    integer(7, "number of satellites", &Gga::satellitesInUse),
    number(8, "hdop", &Gga::hdop),
    number(9, "altitude", &Gga::altitude),
    number(11, "separation", &Gga::separation),
    text(13, "dgps age", &Gga::dgpsAge),
    text(14, "dgps id", &Gga::dgpsStationId),
});

// $--GLL,llll.ll,a,yyyyy.yy,a,hhmmss.ss,A[,m]
//        1       2 3        4 5         6  7
inline constexpr auto kGll = fields<Gll>({
    coordinate(1, "latitude", &Gll::latitude),
    coordinate(3, "longitude", &Gll::longitude),
    time(5, "time", &Gll::time),
    enumeration(6, "validity", &Gll::validity, "AV"),
    optional(text(7, "FAA mode", &Gll::faaMode)),
});

// $--RMC,hhmmss.ss,A,llll.ll,a,yyyyy.yy,a,x.x,x.x,ddmmyy,x.x,a[,m[,s]]
//        1         2 3       4 5        6 7   8   9      10  11 12 13
inline constexpr auto kRmc = fields<Rmc>({
    time(1, "time", &Rmc::time),
    enumeration(2, "validity", &Rmc::validity, "AV"),
    coordinate(3, "latitude", &Rmc::latitude),
    coordinate(5, "longitude", &Rmc::longitude),
    number(7, "speed", &Rmc::speed),
    number(8, "course", &Rmc::course),
    date(9, "date", &Rmc::date),
    number(10, "variation", &Rmc::variation),
    enumeration(11, "direction", &Rmc::variationDirection, "WE"),
    optional(text(12, "FAA mode", &Rmc::faaMode)),
    optional(enumeration(13, "navigation status", &Rmc::navigationStatus, "SCUV")),
});

// GGA's and GLL's decoders are compiled beside RMC's in position_decoders.cpp, and not where the
// type table names them: among the table's many decoders g++ inlines less into each, and apart
// from them RMC's coordinates are not inlined either, which costs the three position types, the
// most frequent ones, some 25 instructions a line.
extern template void decode<Gga, kGga>(FieldReader&, const Sentence&, Decoded&);
extern template void decode<Gll, kGll>(FieldReader&, const Sentence&, Decoded&);

}  // namespace navtap::nmea::layout
