// Decoded values of the alert, ship-system and distress-call sentences. Text values are views
// into the line.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "navtap/nmea/values.h"

namespace navtap::nmea {

// $--ACK: acknowledge alarm.
struct Ack {
  std::int64_t alarmId = 0;
};

// $--ACN: alert command.
struct Acn {
  Time time;
  std::string_view manufacturerCode;  // empty for standard alerts
  std::int64_t alertId = 0;
  std::int64_t alertInstance = 0;
  std::string_view alertCommand;        // A acknowledge, Q request/repeat, O transfer, S silence
  std::string_view sentenceStatusFlag;  // C
};

// $--ALA: set detail alarm condition.
struct Ala {
  Time time;
  std::string_view systemIndicator;
  std::string_view subSystemIndicator;
  std::string_view instanceNumber;
  std::string_view alarmType;
  std::string_view alarmCondition;
  std::string_view acknowledgeState;
  std::string_view description;
};

// One alert entry of an ALC sentence.
struct AlcEntry {
  std::string_view manufacturerCode;
  std::int64_t alertId = 0;
  std::int64_t alertInstance = 0;
  std::int64_t revisionCounter = 0;
};

// $--ALC: cyclic alert list.
struct Alc {
  std::int64_t totalSentences = 0;
  std::int64_t sentenceNumber = 0;
  std::int64_t sequentialMessageId = 0;
  std::int64_t numberOfAlertEntries = 0;  // as sent; not compared with entries
  std::vector<AlcEntry> entries;
};

// $--ALF: alert sentence.
struct Alf {
  std::int64_t totalSentences = 0;
  std::int64_t sentenceNumber = 0;
  std::int64_t sequentialMessageId = 0;
  Time time;                       // of the last change
  std::string_view alertCategory;  // A, B, C
  std::string_view alertPriority;  // E emergency alarm, A alarm, W warning, C caution
  std::string_view alertState;     // A, S, N, O, U, V
  std::string_view manufacturerCode;
  std::int64_t alertId = 0;
  std::int64_t alertInstance = 0;
  std::int64_t revisionCounter = 0;
  std::int64_t escalationCounter = 0;
  std::string_view alertText;
};

// $--ALR: set alarm state.
struct Alr {
  Time time;
  std::int64_t alarmId = 0;
  std::string_view alarmCondition;    // A threshold exceeded, V not exceeded
  std::string_view acknowledgeState;  // A acknowledged, V unacknowledged
  std::string_view description;
};

// $--ARC: alert command refused.
struct Arc {
  Time time;
  std::string_view manufacturerCode;
  std::int64_t alertId = 0;
  std::int64_t alertInstance = 0;
  std::string_view refusedCommand;  // A, Q, O, S as in ACN
};

// $--DOR: door status detection.
struct Dor {
  std::string_view messageType;  // S section status, E single door, F fault
  Time time;
  std::string_view doorMonitoringSystem;  // WT watertight, FD fire door, ...
  std::string_view firstDivisionIndicator;
  std::string_view secondDivisionIndicator;
  std::int64_t doorNumber = 0;
  std::string_view doorStatus;     // O open, C closed, S secured, F free, X fault
  std::string_view switchSetting;  // O harbour mode, C sea mode; or an older device's text
  std::string_view description;    // field 9, when sent
};

// $--EVE: general event message.
struct Eve {
  Time time;
  std::string_view tagCode;
  std::string_view eventDescription;
};

// $--FIR: fire detection.
struct Fir {
  std::string_view messageType;
  Time time;
  std::string_view fireDetectionSystem;
  std::string_view firstDivisionIndicator;
  std::string_view secondDivisionIndicator;
  std::int64_t fireDetectorNumber = 0;
  std::string_view condition;  // A activation, V non-activation, X fault
  std::string_view acknowledgeState;
  std::string_view description;
};

// $--HBT: heartbeat supervision.
struct Hbt {
  double repeatInterval = 0;         // seconds
  std::string_view equipmentStatus;  // A normal operation, V not
  std::int64_t sequentialSentenceId = 0;
};

// $--DSC: digital selective calling information. The coded fields are kept as sent.
struct Dsc {
  std::string_view formatSpecifier;
  std::string_view address;
  std::string_view category;
  std::string_view firstTelecommand;
  std::string_view secondTelecommand;
  std::string_view positionOrChannel;
  std::string_view timeOrTelephoneNumber;
  std::string_view distressMmsi;
  std::string_view natureOfDistress;
  std::string_view acknowledgement;     // R request, B acknowledgement, S neither
  std::string_view expansionIndicator;  // field 11: E when a DSE follows
};

// One data set of a DSE sentence.
struct DseDataSet {
  std::string_view code;  // 00 enhanced position resolution, ...
  std::string_view data;
};

// $--DSE: expanded digital selective calling.
struct Dse {
  std::int64_t totalSentences = 0;
  std::int64_t sentenceNumber = 0;
  std::string_view queryReplyFlag;  // Q query, R reply, A automatic
  std::string_view mmsi;
  std::vector<DseDataSet> dataSets;
};

}  // namespace navtap::nmea
