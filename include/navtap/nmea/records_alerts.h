// Decoded values of the alert, ship-system and distress-call sentences. Text values are views
// into the line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "navtap/nmea/values.h"

namespace navtap::nmea {

// $--ACK: acknowledge alarm.
struct Ack {
  std::optional<std::int64_t> alarmId;

  bool operator==(const Ack&) const = default;
};

// $--ACN: alert command.
struct Acn {
  std::optional<Time> time;
  std::string_view manufacturerCode;  // empty for standard alerts
  std::optional<std::int64_t> alertId;
  std::optional<std::int64_t> alertInstance;
  std::optional<char> alertCommand;        // A acknowledge, Q request/repeat, O transfer, S silence
  std::optional<char> sentenceStatusFlag;  // C

  bool operator==(const Acn&) const = default;
};

// $--ALA: set detail alarm condition.
struct Ala {
  std::optional<Time> time;
  std::string_view systemIndicator;
  std::string_view subSystemIndicator;
  std::string_view instanceNumber;
  std::string_view alarmType;
  std::string_view alarmCondition;
  std::string_view acknowledgeState;
  std::string_view description;

  bool operator==(const Ala&) const = default;
};

// One alert entry of an ALC sentence.
struct AlcEntry {
  std::string_view manufacturerCode;
  std::optional<std::int64_t> alertId;
  std::optional<std::int64_t> alertInstance;
  std::optional<std::int64_t> revisionCounter;

  bool operator==(const AlcEntry&) const = default;
};

// $--ALC: cyclic alert list.
struct Alc {
  std::optional<std::int64_t> totalSentences;
  std::optional<std::int64_t> sentenceNumber;
  std::optional<std::int64_t> sequentialMessageId;
  std::optional<std::int64_t> numberOfAlertEntries;  // as sent; not compared with entries
  std::vector<AlcEntry> entries;

  bool operator==(const Alc&) const = default;
};

// $--ALF: alert sentence.
struct Alf {
  std::optional<std::int64_t> totalSentences;
  std::optional<std::int64_t> sentenceNumber;
  std::optional<std::int64_t> sequentialMessageId;
  std::optional<Time> time;           // of the last change
  std::optional<char> alertCategory;  // A, B, C
  std::optional<char> alertPriority;  // E emergency alarm, A alarm, W warning, C caution
  std::optional<char> alertState;     // A, S, N, O, U, V
  std::string_view manufacturerCode;
  std::optional<std::int64_t> alertId;
  std::optional<std::int64_t> alertInstance;
  std::optional<std::int64_t> revisionCounter;
  std::optional<std::int64_t> escalationCounter;
  std::string_view alertText;

  bool operator==(const Alf&) const = default;
};

// $--ALR: set alarm state.
struct Alr {
  std::optional<Time> time;
  std::optional<std::int64_t> alarmId;
  std::optional<char> alarmCondition;    // A threshold exceeded, V not exceeded
  std::optional<char> acknowledgeState;  // A acknowledged, V unacknowledged
  std::string_view description;

  bool operator==(const Alr&) const = default;
};

// $--ARC: alert command refused.
struct Arc {
  std::optional<Time> time;
  std::string_view manufacturerCode;
  std::optional<std::int64_t> alertId;
  std::optional<std::int64_t> alertInstance;
  std::optional<char> refusedCommand;  // A, Q, O, S as in ACN

  bool operator==(const Arc&) const = default;
};

// $--DOR: door status detection.
struct Dor {
  std::optional<char> messageType;  // S section status, E single door, F fault
  std::optional<Time> time;
  std::string_view doorMonitoringSystem;  // WT watertight, FD fire door, ...
  std::string_view firstDivisionIndicator;
  std::string_view secondDivisionIndicator;
  std::optional<std::int64_t> doorNumber;
  std::string_view doorStatus;     // O open, C closed, S secured, F free, X fault
  std::string_view switchSetting;  // O harbour mode, C sea mode; or an older device's text
  std::string_view description;    // field 9, when sent

  bool operator==(const Dor&) const = default;
};

// $--EVE: general event message.
struct Eve {
  std::optional<Time> time;
  std::string_view tagCode;
  std::string_view eventDescription;

  bool operator==(const Eve&) const = default;
};

// $--FIR: fire detection.
struct Fir {
  std::string_view messageType;
  std::optional<Time> time;
  std::string_view fireDetectionSystem;
  std::string_view firstDivisionIndicator;
  std::string_view secondDivisionIndicator;
  std::optional<std::int64_t> fireDetectorNumber;
  std::string_view condition;  // A activation, V non-activation, X fault
  std::string_view acknowledgeState;
  std::string_view description;

  bool operator==(const Fir&) const = default;
};

// $--HBT: heartbeat supervision.
struct Hbt {
  std::optional<double> repeatInterval;  // seconds
  std::optional<char> equipmentStatus;   // A normal operation, V not
  std::optional<std::int64_t> sequentialSentenceId;

  bool operator==(const Hbt&) const = default;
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
  std::optional<char> acknowledgement;     // R request, B acknowledgement, S neither
  std::optional<char> expansionIndicator;  // field 11: E when a DSE follows

  bool operator==(const Dsc&) const = default;
};

// One data set of a DSE sentence.
struct DseDataSet {
  std::string_view code;  // 00 enhanced position resolution, ...
  std::string_view data;

  bool operator==(const DseDataSet&) const = default;
};

// $--DSE: expanded digital selective calling.
struct Dse {
  std::optional<std::int64_t> totalSentences;
  std::optional<std::int64_t> sentenceNumber;
  std::optional<char> queryReplyFlag;  // Q query, R reply, A automatic
  std::string_view mmsi;
  std::vector<DseDataSet> dataSets;

  bool operator==(const Dse&) const = default;
};

}  // namespace navtap::nmea
