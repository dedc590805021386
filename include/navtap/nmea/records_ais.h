// Decoded values of the radar and AIS sentences: tracked targets, radar system data, voyage
// data and the 6-bit armoured encapsulated messages (after "!"). Text values are views into the
// line; a payload is kept armoured, as sent.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "navtap/nmea/values.h"

namespace navtap::nmea {

// $--RSD: radar system data.
struct Rsd {
  double origin1Range = 0;
  double origin1Bearing = 0;
  double variableRangeMarker1 = 0;
  double bearingLine1 = 0;
  double origin2Range = 0;
  double origin2Bearing = 0;
  double variableRangeMarker2 = 0;
  double bearingLine2 = 0;
  double cursorRange = 0;
  double cursorBearing = 0;
  double rangeScale = 0;
  std::string_view displayRotation;  // C course up, H heading up, N north up
};

// One target and its label in a TLB sentence.
struct TargetLabel {
  double targetNumber = 0;  // written x.x by the standard
  std::string_view label;
};

// $--TLB: target labels.
struct Tlb {
  std::vector<TargetLabel> labels;
};

// $--TLL: target latitude and longitude.
struct Tll {
  std::int64_t targetNumber = 0;
  double latitude = 0;
  double longitude = 0;
  std::string_view targetName;
  Time time;
  std::string_view targetStatus;     // L lost, Q acquiring, T tracking
  std::string_view referenceTarget;  // R, or empty
};

// $--TTM: tracked target message.
struct Ttm {
  std::int64_t targetNumber = 0;
  double distance = 0;
  double bearing = 0;
  std::string_view bearingReference;  // T true, R relative
  double speed = 0;
  double course = 0;
  std::string_view courseReference;
  double cpaDistance = 0;
  double timeToCpa = 0;  // minutes, negative: increasing
  std::string_view targetName;
  std::string_view targetStatus;
  std::string_view referenceTarget;
  Time time;                         // field 14, when sent
  std::string_view acquisitionType;  // field 15: A automatic, M manual, R reported
};

// $--VSD: AIS voyage static data.
struct Vsd {
  std::int64_t shipType = 0;
  double draught = 0;  // metres
  std::int64_t personsOnBoard = 0;
  std::string_view destination;
  std::string_view arrivalTime;  // hhmmss.ss, as sent (shorter forms are seen)
  std::int64_t arrivalDay = 0;
  std::int64_t arrivalMonth = 0;
  std::int64_t navigationalStatus = 0;
  std::int64_t regionalApplicationFlags = 0;
};

// One fragment of an AIS message; the layout of VDM (received) and VDO (own vessel).
struct AisFragment {
  std::int64_t totalSentences = 0;  // the fragments of the message
  std::int64_t sentenceNumber = 0;
  std::int64_t sequentialMessageId = 0;  // 0 when empty, as for a one-fragment message
  std::string_view radioChannel;         // A or B; 1 and 2 are seen too
  std::string_view payload;              // 6-bit armoured
  std::string_view fillBits;             // 0 to 5
};
struct Vdm : AisFragment {};
struct Vdo : AisFragment {};

// !--ABM: addressed binary and safety-related message.
struct Abm {
  std::int64_t totalSentences = 0;
  std::int64_t sentenceNumber = 0;
  std::int64_t sequentialMessageId = 0;
  std::int64_t destinationMmsi = 0;
  std::int64_t channel = 0;  // 0 no preference, 1 A, 2 B, 3 both
  std::int64_t messageId = 0;
  std::string_view data;  // 6-bit armoured
  std::string_view fillBits;
};

// !--BBM: broadcast binary message.
struct Bbm {
  std::int64_t totalSentences = 0;
  std::int64_t sentenceNumber = 0;
  std::int64_t sequentialMessageId = 0;
  std::int64_t channel = 0;
  std::int64_t messageId = 0;
  std::string_view data;
  std::string_view fillBits;
};

// !--TTD: tracked target data from a radar.
struct Ttd {
  std::string_view totalSentences;  // two hexadecimal digits
  std::string_view sentenceNumber;     // two hexadecimal digits
  std::int64_t sequentialMessageId = 0;
  std::string_view trackedTargetData;  // 6-bit armoured
  std::string_view fillBits;
};

}  // namespace navtap::nmea
