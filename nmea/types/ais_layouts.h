// Field tables of the radar and AIS sentences. The encapsulated payloads after "!" are 6-bit
// ASCII armour: a character set of the 64 characters ASCII 48 to 87 and 96 to 119.
#pragma once

#include <string_view>

#include "nmea/types/layout.h"

namespace navtap::nmea::layout {

// One row a line, as the field diagrams above them read.
// clang-format off

// The armour alphabet; X to _ (88 to 95) and everything else, space and comma included, fail.
inline constexpr std::string_view kArmour =
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVW`abcdefghijklmnopqrstuvw";
// The digits a fill-bits field may hold, shared by the VDM/VDO, ABM, BBM and TTD tables, so a
// change here alters all four. Each armour character carries six bits, and the fill count says how
// many bits at the end of the last character are padding. It stops at 5 because six padding bits
// would be a whole character that need not be sent. A message of 168 bits fills 28 characters
// exactly and has 0 fill bits; one of 64 bits needs 11 characters, 66 bits, and has 2. The digits
// are listed as characters because enumeration() takes its choices as text.
inline constexpr std::string_view kFillBits = "012345";

// $--RSD,x.x,x.x,x.x,x.x,x.x,x.x,x.x,x.x,x.x,x.x,x.x,a,a
inline constexpr auto kRsd = fields<Rsd>(
    number(1, "origin 1 range", &Rsd::origin1Range),
    number(2, "origin 1 bearing", &Rsd::origin1Bearing).circle(),
    number(3, "variable range marker 1", &Rsd::variableRangeMarker1),
    number(4, "bearing line 1", &Rsd::bearingLine1).circle(),
    number(5, "origin 2 range", &Rsd::origin2Range),
    number(6, "origin 2 bearing", &Rsd::origin2Bearing).circle(),
    number(7, "variable range marker 2", &Rsd::variableRangeMarker2),
    number(8, "bearing line 2", &Rsd::bearingLine2).circle(),
    number(9, "cursor range", &Rsd::cursorRange),
    number(10, "cursor bearing", &Rsd::cursorBearing).circle(),
    number(11, "range scale", &Rsd::rangeScale),
    text(13, "display rotation", &Rsd::displayRotation)
);

// One pair of $--TLB,x.x,c--c,...
inline constexpr auto kTargetLabel = fields<TargetLabel>(
    number(1, "target number", &TargetLabel::targetNumber),
    text(2, "label", &TargetLabel::label)
);

// $--TLB,x.x,c--c,...: a sentence with one field still fails under "label".
inline constexpr auto kTlb = fields<Tlb>(
    groups<kTargetLabel>(1, 2, &Tlb::labels, /*alwaysFirst=*/true)
);

// $--TLL,xx,llll.ll,a,yyyyy.yy,a,c--c,hhmmss.ss,a,a
inline constexpr auto kTll = fields<Tll>(
    integer(1, "target number", &Tll::targetNumber),
    latitude(2, "latitude", &Tll::latitude),
    longitude(4, "longitude", &Tll::longitude),
    text(6, "target name", &Tll::targetName),
    time(7, "time", &Tll::time),
    enumeration(8, "target status", &Tll::targetStatus, "LQT"),
    enumeration(9, "reference target", &Tll::referenceTarget, "R")
);

// $--TTM,xx,x.x,x.x,a,x.x,x.x,a,x.x,x.x,a,c--c,a,a[,hhmmss.ss[,a]]
inline constexpr auto kTtm = fields<Ttm>(
    integer(1, "target number", &Ttm::targetNumber),
    number(2, "distance", &Ttm::distance),
    number(3, "bearing", &Ttm::bearing).circle(),
    text(4, "bearing reference", &Ttm::bearingReference),
    number(5, "speed", &Ttm::speed),
    number(6, "course", &Ttm::course).circle(),
    text(7, "course reference", &Ttm::courseReference),
    number(8, "cpa distance", &Ttm::cpaDistance),
    number(9, "time to cpa", &Ttm::timeToCpa),
    text(11, "target name", &Ttm::targetName),
    enumeration(12, "target status", &Ttm::targetStatus, "LQT"),
    enumeration(13, "reference target", &Ttm::referenceTarget, "R"),
    optional(time(14, "time", &Ttm::time)),
    optional(enumeration(15, "acquisition type", &Ttm::acquisitionType, "AMR"))
);

// $--VSD,x.x,x.x,x.x,c--c,hhmmss.ss,xx,xx,x.x,x.x
inline constexpr auto kVsd = fields<Vsd>(
    integer(1, "ship type", &Vsd::shipType),
    number(2, "draught", &Vsd::draught),
    integer(3, "persons on board", &Vsd::personsOnBoard),
    text(4, "destination", &Vsd::destination),
    text(5, "arrival time", &Vsd::arrivalTime),
    integer(6, "arrival day", &Vsd::arrivalDay),
    integer(7, "arrival month", &Vsd::arrivalMonth),
    integer(8, "navigational status", &Vsd::navigationalStatus),
    integer(9, "regional application flags", &Vsd::regionalApplicationFlags)
);

// !--VDM / VDO,x,x,x,a,s--s,x
inline constexpr auto kAisFragment = fields<AisFragment>(
    integer(1, "number of fragments", &AisFragment::totalSentences),
    integer(2, "fragment number", &AisFragment::sentenceNumber),
    integer(3, "sequential message id", &AisFragment::sequentialMessageId),
    text(4, "radio channel", &AisFragment::radioChannel),
    characterSet(5, "payload", &AisFragment::payload, kArmour),
    enumeration(6, "fill bits", &AisFragment::fillBits, kFillBits)
);

// !--ABM,x,x,x,xxxxxxxxx,x,xx,s--s,x
inline constexpr auto kAbm = fields<Abm>(
    integer(1, "number of sentences", &Abm::totalSentences),
    integer(2, "sentence number", &Abm::sentenceNumber),
    integer(3, "sequential message id", &Abm::sequentialMessageId),
    integer(4, "destination MMSI", &Abm::destinationMmsi),
    integer(5, "channel", &Abm::channel),
    integer(6, "message id", &Abm::messageId),
    characterSet(7, "data", &Abm::data, kArmour),
    enumeration(8, "fill bits", &Abm::fillBits, kFillBits)
);

// !--BBM,x,x,x,x,xx,s--s,x
inline constexpr auto kBbm = fields<Bbm>(
    integer(1, "number of sentences", &Bbm::totalSentences),
    integer(2, "sentence number", &Bbm::sentenceNumber),
    integer(3, "sequential message id", &Bbm::sequentialMessageId),
    integer(4, "channel", &Bbm::channel),
    integer(5, "message id", &Bbm::messageId),
    characterSet(6, "data", &Bbm::data, kArmour),
    enumeration(7, "fill bits", &Bbm::fillBits, kFillBits)
);

// !--TTD,hh,hh,x,s--s,x
inline constexpr auto kTtd = fields<Ttd>(
    text(1, "number of sentences", &Ttd::totalSentences),
    text(2, "sentence number", &Ttd::sentenceNumber),
    integer(3, "sequential message id", &Ttd::sequentialMessageId),
    characterSet(4, "tracked target data", &Ttd::trackedTargetData, kArmour),
    enumeration(5, "fill bits", &Ttd::fillBits, kFillBits)
);

// clang-format on

}  // namespace navtap::nmea::layout
