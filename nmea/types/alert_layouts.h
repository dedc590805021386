// Field tables of the alert, ship-system and distress-call sentences.
#pragma once

#include "nmea/types/layout.h"

namespace navtap::nmea::layout {

// One row a line, as the field diagrams above them read.
// clang-format off

// $--ACK,xxx
inline constexpr auto kAck = fields<Ack>(
    integer(1, "alarm id", &Ack::alarmId)
);

// $--ACN,hhmmss.ss,aaa,x.x,x.x,c,a
inline constexpr auto kAcn = fields<Acn>(
    time(1, "time", &Acn::time),
    text(2, "manufacturer mnemonic code", &Acn::manufacturerCode),
    integer(3, "alert identifier", &Acn::alertId),
    integer(4, "alert instance", &Acn::alertInstance),
    enumeration(5, "alert command", &Acn::alertCommand, "AQOS"),
    enumeration(6, "sentence status flag", &Acn::sentenceStatusFlag, "C")
);

// $--ALA,hhmmss.ss,aa,aa,xx,xxx,a,a,c--c
inline constexpr auto kAla = fields<Ala>(
    time(1, "time", &Ala::time),
    text(2, "system indicator", &Ala::systemIndicator),
    text(3, "sub-system indicator", &Ala::subSystemIndicator),
    text(4, "instance number", &Ala::instanceNumber),
    text(5, "alarm type", &Ala::alarmType),
    text(6, "alarm condition", &Ala::alarmCondition),
    text(7, "acknowledge state", &Ala::acknowledgeState),
    text(8, "description", &Ala::description)
);

// One alert entry of an ALC sentence, four fields from field 5 on.
inline constexpr auto kAlcEntry = fields<AlcEntry>(
    text(1, "manufacturer mnemonic code", &AlcEntry::manufacturerCode),
    integer(2, "alert identifier", &AlcEntry::alertId),
    integer(3, "alert instance", &AlcEntry::alertInstance),
    integer(4, "revision counter", &AlcEntry::revisionCounter)
);

// $--ALC,xx,xx,xx,x.x,aaa,x.x,x.x,x.x,...: then the entries, four fields each.
inline constexpr auto kAlc = fields<Alc>(
    integer(1, "total number of sentences", &Alc::totalSentences),
    integer(2, "sentence number", &Alc::sentenceNumber),
    integer(3, "sequential message id", &Alc::sequentialMessageId),
    integer(4, "number of alert entries", &Alc::numberOfAlertEntries),
    groups<kAlcEntry>(5, 4, &Alc::entries)
);

// $--ALF,x,x,x,hhmmss.ss,a,a,a,aaa,x.x,x.x,x.x,x,c--c
inline constexpr auto kAlf = fields<Alf>(
    integer(1, "total number of sentences", &Alf::totalSentences),
    integer(2, "sentence number", &Alf::sentenceNumber),
    integer(3, "sequential message id", &Alf::sequentialMessageId),
    time(4, "time", &Alf::time),
    enumeration(5, "alert category", &Alf::alertCategory, "ABC"),
    enumeration(6, "alert priority", &Alf::alertPriority, "EAWC"),
    enumeration(7, "alert state", &Alf::alertState, "ASNOUV"),
    text(8, "manufacturer mnemonic code", &Alf::manufacturerCode),
    integer(9, "alert identifier", &Alf::alertId),
    integer(10, "alert instance", &Alf::alertInstance),
    integer(11, "revision counter", &Alf::revisionCounter),
    integer(12, "escalation counter", &Alf::escalationCounter),
    text(13, "alert text", &Alf::alertText)
);

// $--ALR,hhmmss.ss,xxx,A,A,c--c
inline constexpr auto kAlr = fields<Alr>(
    time(1, "time", &Alr::time),
    integer(2, "alarm id", &Alr::alarmId),
    enumeration(3, "alarm condition", &Alr::alarmCondition, "AV"),
    enumeration(4, "acknowledge state", &Alr::acknowledgeState, "AV"),
    text(5, "description", &Alr::description)
);

// $--ARC,hhmmss.ss,aaa,x.x,x.x,c
inline constexpr auto kArc = fields<Arc>(
    time(1, "time", &Arc::time),
    text(2, "manufacturer mnemonic code", &Arc::manufacturerCode),
    integer(3, "alert identifier", &Arc::alertId),
    integer(4, "alert instance", &Arc::alertInstance),
    enumeration(5, "refused alert command", &Arc::refusedCommand, "AQOS")
);

// $--DOR,a,hhmmss.ss,aa,cc,xxx,xxx,a,a[,c--c]
inline constexpr auto kDor = fields<Dor>(
    enumeration(1, "message type", &Dor::messageType, "SEF"),
    time(2, "time", &Dor::time),
    text(3, "door monitoring system", &Dor::doorMonitoringSystem),
    text(4, "first division indicator", &Dor::firstDivisionIndicator),
    text(5, "second division indicator", &Dor::secondDivisionIndicator),
    integer(6, "door number", &Dor::doorNumber),
    text(7, "door status", &Dor::doorStatus),
    text(8, "switch setting", &Dor::switchSetting),
    optional(text(9, "description", &Dor::description))
);

// $--EVE,hhmmss.ss,c--c,c--c
inline constexpr auto kEve = fields<Eve>(
    time(1, "time", &Eve::time),
    text(2, "tag code", &Eve::tagCode),
    text(3, "event description", &Eve::eventDescription)
);

// $--FIR,a,hhmmss.ss,aa,cc,xxx,xxx,a,a,c--c
inline constexpr auto kFir = fields<Fir>(
    text(1, "message type", &Fir::messageType),
    time(2, "time", &Fir::time),
    text(3, "fire detection system", &Fir::fireDetectionSystem),
    text(4, "first division indicator", &Fir::firstDivisionIndicator),
    text(5, "second division indicator", &Fir::secondDivisionIndicator),
    integer(6, "fire detector number", &Fir::fireDetectorNumber),
    text(7, "condition", &Fir::condition),
    text(8, "acknowledge state", &Fir::acknowledgeState),
    text(9, "description", &Fir::description)
);

// $--HBT,x.x,A,x
inline constexpr auto kHbt = fields<Hbt>(
    number(1, "repeat interval", &Hbt::repeatInterval),
    enumeration(2, "equipment status", &Hbt::equipmentStatus, "AV"),
    integer(3, "sequential sentence id", &Hbt::sequentialSentenceId)
);

// $--DSC,xx,xxxxxxxxxx,xx,xx,xx,x.x,x.x,xxxxxxxxxx,xx,a[,a]
inline constexpr auto kDsc = fields<Dsc>(
    text(1, "format specifier", &Dsc::formatSpecifier),
    text(2, "address", &Dsc::address),
    text(3, "category", &Dsc::category),
    text(4, "first telecommand", &Dsc::firstTelecommand),
    text(5, "second telecommand", &Dsc::secondTelecommand),
    text(6, "position or channel", &Dsc::positionOrChannel),
    text(7, "time or telephone number", &Dsc::timeOrTelephoneNumber),
    text(8, "distress MMSI", &Dsc::distressMmsi),
    text(9, "nature of distress", &Dsc::natureOfDistress),
    enumeration(10, "acknowledgement", &Dsc::acknowledgement, "RBS"),
    optional(enumeration(11, "expansion indicator", &Dsc::expansionIndicator, "E"))
);

// One data set of a DSE sentence, two fields from field 5 on.
inline constexpr auto kDseDataSet = fields<DseDataSet>(
    text(1, "data set code", &DseDataSet::code),
    text(2, "data set data", &DseDataSet::data)
);

// $--DSE,x,x,a,xxxxxxxxxx,xx,c--c,...: then the data sets, two fields each.
inline constexpr auto kDse = fields<Dse>(
    integer(1, "total number of sentences", &Dse::totalSentences),
    integer(2, "sentence number", &Dse::sentenceNumber),
    enumeration(3, "query/reply flag", &Dse::queryReplyFlag, "QRA"),
    text(4, "MMSI", &Dse::mmsi),
    groups<kDseDataSet>(5, 2, &Dse::dataSets)
);

// clang-format on

}  // namespace navtap::nmea::layout
