// Field tables of the GNSS sentences that are a plain sequence of kinds, each read by
// layout::decode where the type table names it, and GSV's satellite block, which decodeGsv reads
// once per block.
#pragma once

#include "nmea/layout.h"

namespace navtap::nmea::layout {

// $--VTG,x.x,T,x.x,M,x.x,N,x.x,K[,a]
inline constexpr auto kVtg = fields<Vtg>({
    number(1, "true track", &Vtg::course),
    number(3, "magnetic track", &Vtg::magneticCourse),
    number(5, "ground speed (knots)", &Vtg::speed),
    number(7, "ground speed (km/h)", &Vtg::speedKph),
    optional(text(9, "FAA mode", &Vtg::faaMode)),
});

// $--ZDA,hhmmss.ss,dd,mm,yyyy,zh,zm
inline constexpr auto kZda = fields<Zda>({
    time(1, "time", &Zda::time),
    integer(2, "day", &Zda::day),
    integer(3, "month", &Zda::month),
    integer(4, "year", &Zda::year),
    integer(5, "offset (hours)", &Zda::offsetHours),
    integer(6, "offset (minutes)", &Zda::offsetMinutes),
});

// $--GNS,hhmmss.ss,llll.ll,a,yyyyy.yy,a,c--c,xx,x.x,x.x,x.x,x.x,xxxx[,a]
inline constexpr auto kGns = fields<Gns>({
    time(1, "time", &Gns::time),
    coordinate(2, "latitude", &Gns::latitude),
    coordinate(4, "longitude", &Gns::longitude),
    characterSet(6, "mode", &Gns::mode, "NADPRFEMS"),
    integer(7, "SVs", &Gns::satellitesInUse),
    number(8, "HDOP", &Gns::hdop),
    number(9, "altitude", &Gns::altitude),
    number(10, "separation", &Gns::separation),
    number(11, "age", &Gns::dgpsAge),
    integer(12, "station", &Gns::dgpsStationId),
    optional(enumeration(13, "navigation status", &Gns::navigationStatus, "SCUV")),
});

// $--DTM,ccc[,a,x.x,a,x.x,a,x.x,ccc]: everything after the local datum is optional, as some
// receivers send only $GPDTM,W84,C.
inline constexpr auto kDtm = fields<Dtm>({
    text(1, "local datum", &Dtm::localDatum),
    optional(text(2, "local datum subcode", &Dtm::localDatumSubcode)),
    optional(number(3, "latitude offset", &Dtm::latitudeOffset)),
    optional(enumeration(4, "latitude offset direction", &Dtm::latitudeOffsetDirection, "NS")),
    optional(number(5, "longitude offset", &Dtm::longitudeOffset)),
    optional(enumeration(6, "longitude offset direction", &Dtm::longitudeOffsetDirection, "EW")),
    optional(number(7, "altitude offset", &Dtm::altitudeOffset)),
    optional(text(8, "reference datum", &Dtm::referenceDatum)),
});

// The four fields of a GSV satellite block, numbered within the block: decodeGsv reads block k
// at field offset 3 + 4k, fields 4 + 4k to 7 + 4k of $--GSV,x,x,xx,...
//   xx,xx,xxx,xx
//   1  2  3   4
inline constexpr auto kGsvBlock = fields<GsvBlock>({
    integer(1, "SV prn number", &GsvBlock::satelliteId),
    integer(2, "elevation", &GsvBlock::elevation),
    integer(3, "azimuth", &GsvBlock::azimuth),
    integer(4, "SNR", &GsvBlock::snr),
});

// $PGRME,x.x,M,x.x,M,x.x,M
inline constexpr auto kGrme = fields<Grme>({
    number(1, "horizontal error", &Grme::horizontalError),
    number(3, "vertical error", &Grme::verticalError),
    number(5, "spherical error", &Grme::sphericalError),
});

}  // namespace navtap::nmea::layout
