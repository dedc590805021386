// Field tables of the further GNSS sentences: GSA, GSV, VTG, ZDA, TXT, GNS, DTM and Garmin's
// GRME, which their decoders and writers read.
#pragma once

#include "navtap/nmea/record_writers.h"
#include "nmea/types/layout.h"

namespace navtap::nmea::layout {

// One row a line, as the field diagrams above them read.
// clang-format off

template <>
struct FormatOf<Gsa> {
  using type = GsaFormat;
};
template <>
struct FormatOf<Gsv> {
  using type = GsvFormat;
};
template <>
struct FormatOf<GsvBlock> {
  using type = GsvFormat;
};
template <>
struct FormatOf<Vtg> {
  using type = VtgFormat;
};
template <>
struct FormatOf<Zda> {
  using type = ZdaFormat;
};
template <>
struct FormatOf<Gns> {
  using type = GnsFormat;
};

// $--GSA,a,x,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,x.x,x.x,x.x[,h]
//        1 2 3                                14 15  16  17   18
// The satellites used fill fields 3 on, in field order; the writer leaves the rest empty.
inline constexpr auto kGsa = fields<Gsa>(
    enumeration(1, "selection mode", &Gsa::selectionMode, "AM"),
    enumeration(2, "fix type", &Gsa::fixType, "123"),
    list(3, 14, "satellite in view", &Gsa::satelliteIds, &Gsa::satelliteIdCount, "satellites used", "satellite used"),
    number(15, "pdop", &Gsa::pdop).written(&GsaFormat::dopDecimals),
    number(16, "hdop", &Gsa::hdop).written(&GsaFormat::dopDecimals),
    number(17, "vdop", &Gsa::vdop).written(&GsaFormat::dopDecimals),
    optional(integer(18, "system ID", &Gsa::systemId).written(&GsaFormat::systemIdDigits))
);

// The four fields of a GSV satellite block, numbered within the block: block k stands at field
// offset 3 + 4k, fields 4 + 4k to 7 + 4k of $--GSV,x,x,xx,...
//   xx,xx,xxx,xx
//   1  2  3   4
inline constexpr auto kGsvBlock = fields<GsvBlock>(
    integer(1, "SV prn number", &GsvBlock::satelliteId).written(&GsvFormat::satelliteIdDigits),
    integer(2, "elevation", &GsvBlock::elevation).written(&GsvFormat::elevationDigits),
    integer(3, "azimuth", &GsvBlock::azimuth).written(&GsvFormat::azimuthDigits),
    integer(4, "SNR", &GsvBlock::snr).written(&GsvFormat::snrDigits)
);

// $--GSV,x,x,xx,xx,xx,xxx,xx,...[,h]: up to four blocks of satellite, elevation, azimuth and
// SNR. NMEA 4.10 adds the system identifier as the one field after the last whole block; any
// other leftover (an incomplete block, or fields after a fourth block) is ignored.
inline constexpr auto kGsv = fields<Gsv>(
    integer(1, "total number of messages", &Gsv::totalSentences) .written(&GsvFormat::totalSentencesDigits),
    integer(2, "message number", &Gsv::sentenceNumber).written(&GsvFormat::sentenceNumberDigits),
    integer(3, "number of SVs in view", &Gsv::satellitesInView) .written(&GsvFormat::satellitesInViewDigits),
    groups<kGsvBlock>(4, 4, &Gsv::blocks, &Gsv::blockCount, "satellite blocks"),
    afterGroups(integer(0, "system ID", &Gsv::systemId).written(&GsvFormat::systemIdDigits))
);

// $--VTG,x.x,T,x.x,M,x.x,N,x.x,K[,a]: the reference letters are written with or without values.
inline constexpr auto kVtg = fields<Vtg>(
    number(1, "true track", &Vtg::course).circle().written(&VtgFormat::courseDecimals),
    unit<Vtg>(2, "T"),
    number(3, "magnetic track", &Vtg::magneticCourse).circle().written(&VtgFormat::courseDecimals),
    unit<Vtg>(4, "M"),
    number(5, "ground speed (knots)", &Vtg::speed).written(&VtgFormat::speedDecimals),
    unit<Vtg>(6, "N"),
    number(7, "ground speed (km/h)", &Vtg::speedKph).written(&VtgFormat::speedDecimals),
    unit<Vtg>(8, "K"),
    optional(text(9, "FAA mode", &Vtg::faaMode))
);

// $--ZDA,hhmmss.ss,dd,mm,yyyy,zh,zm: the read takes any day, month and year as sent.
inline constexpr auto kZda = fields<Zda>(
    time(1, "time", &Zda::time).written(&ZdaFormat::timeDecimals),
    integer(2, "day", &Zda::day).written(2).within(1, 31),
    integer(3, "month", &Zda::month).written(2).within(1, 12),
    integer(4, "year", &Zda::year).written(4).within(0, 9999),
    integer(5, "offset (hours)", &Zda::offsetHours).written(2),
    integer(6, "offset (minutes)", &Zda::offsetMinutes).written(2)
);

// $--TXT,xx,xx,xx,c--c: the text may itself hold commas, which split it into several fields.
inline constexpr auto kTxt = fields<Txt>(
    integer(1, "total number of sentences", &Txt::totalSentences).written(2),
    integer(2, "sentence number", &Txt::sentenceNumber).written(2),
    integer(3, "sentence identifier", &Txt::sentenceId).written(2),
    rest(4, "message", &Txt::message)
);

// $--GNS,hhmmss.ss,llll.ll,a,yyyyy.yy,a,c--c,xx,x.x,x.x,x.x,x.x,xxxx[,a]
inline constexpr auto kGns = fields<Gns>(
    time(1, "time", &Gns::time).written(&GnsFormat::timeDecimals),
    latitude(2, "latitude", &Gns::latitude).written(&GnsFormat::coordinateDecimals),
    longitude(4, "longitude", &Gns::longitude).written(&GnsFormat::coordinateDecimals),
    characterSet(6, "mode", &Gns::mode, "NADPRFEMS"),
    integer(7, "SVs", &Gns::satellitesInUse).written(&GnsFormat::satellitesDigits),
    number(8, "HDOP", &Gns::hdop).written(&GnsFormat::hdopDecimals),
    number(9, "altitude", &Gns::altitude).written(&GnsFormat::altitudeDecimals),
    number(10, "separation", &Gns::separation).written(&GnsFormat::separationDecimals),
    number(11, "age", &Gns::dgpsAge).written(&GnsFormat::ageDecimals),
    integer(12, "station", &Gns::dgpsStationId).written(&GnsFormat::stationDigits),
    optional(enumeration(13, "navigation status", &Gns::navigationStatus, "SCUV"))
);

// $--DTM,ccc[,a,x.x,a,x.x,a,x.x,ccc]: everything after the local datum is optional, as some
// receivers send only $GPDTM,W84,C.
inline constexpr auto kDtm = fields<Dtm>(
    text(1, "local datum", &Dtm::localDatum),
    optional(text(2, "local datum subcode", &Dtm::localDatumSubcode)),
    optional(number(3, "latitude offset", &Dtm::latitudeOffset)),
    optional(enumeration(4, "latitude offset direction", &Dtm::latitudeOffsetDirection, "NS")),
    optional(number(5, "longitude offset", &Dtm::longitudeOffset)),
    optional(enumeration(6, "longitude offset direction", &Dtm::longitudeOffsetDirection, "EW")),
    optional(number(7, "altitude offset", &Dtm::altitudeOffset)),
    optional(text(8, "reference datum", &Dtm::referenceDatum))
);

// $PGRME,x.x,M,x.x,M,x.x,M
inline constexpr auto kGrme = fields<Grme>(
    number(1, "horizontal error", &Grme::horizontalError),
    unit<Grme>(2, "M"),
    number(3, "vertical error", &Grme::verticalError),
    unit<Grme>(4, "M"),
    number(5, "spherical error", &Grme::sphericalError),
    unit<Grme>(6, "M")
);

// clang-format on

}  // namespace navtap::nmea::layout
