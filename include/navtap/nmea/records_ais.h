// Decoded values of the radar and AIS sentences: tracked targets, radar system data, voyage
// data and the 6-bit armoured encapsulated messages (after "!"). Text values are views into the
// line; a payload is kept armoured, as sent.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "navtap/nmea/values.h"

namespace navtap::nmea {

// $--RSD: radar system data.
struct Rsd {
  std::optional<double> origin1Range;
  std::optional<double> origin1Bearing;
  std::optional<double> variableRangeMarker1;
  std::optional<double> bearingLine1;
  std::optional<double> origin2Range;
  std::optional<double> origin2Bearing;
  std::optional<double> variableRangeMarker2;
  std::optional<double> bearingLine2;
  std::optional<double> cursorRange;
  std::optional<double> cursorBearing;
  std::optional<double> rangeScale;
  std::string_view displayRotation;  // C course up, H heading up, N north up

  bool operator==(const Rsd&) const = default;
};

// One target and its label in a TLB sentence.
struct TargetLabel {
  std::optional<double> targetNumber;  // written x.x by the standard
  std::string_view label;

  bool operator==(const TargetLabel&) const = default;
};

// $--TLB: target labels.
struct Tlb {
  std::vector<TargetLabel> labels;

  bool operator==(const Tlb&) const = default;
};

// $--TLL: target latitude and longitude.
struct Tll {
  std::optional<std::int64_t> targetNumber;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::string_view targetName;
  std::optional<Time> time;
  std::optional<char> targetStatus;     // L lost, Q acquiring, T tracking
  std::optional<char> referenceTarget;  // R, or empty

  bool operator==(const Tll&) const = default;
};

// $--TTM: tracked target message.
struct Ttm {
  std::optional<std::int64_t> targetNumber;
  std::optional<double> distance;
  std::optional<double> bearing;
  std::string_view bearingReference;  // T true, R relative
  std::optional<double> speed;
  std::optional<double> course;
  std::string_view courseReference;
  std::optional<double> cpaDistance;
  std::optional<double> timeToCpa;  // minutes, negative: increasing
  std::string_view targetName;
  std::optional<char> targetStatus;
  std::optional<char> referenceTarget;
  std::optional<Time> time;             // field 14, when sent
  std::optional<char> acquisitionType;  // field 15: A automatic, M manual, R reported

  bool operator==(const Ttm&) const = default;
};

// $--VSD: AIS voyage static data.
struct Vsd {
  std::optional<std::int64_t> shipType;
  std::optional<double> draught;  // metres
  std::optional<std::int64_t> personsOnBoard;
  std::string_view destination;
  std::string_view arrivalTime;  // hhmmss.ss, as sent (shorter forms are seen)
  std::optional<std::int64_t> arrivalDay;
  std::optional<std::int64_t> arrivalMonth;
  std::optional<std::int64_t> navigationalStatus;
  std::optional<std::int64_t> regionalApplicationFlags;

  bool operator==(const Vsd&) const = default;
};

// One fragment of an AIS message; the layout of VDM (received) and VDO (own vessel).
struct AisFragment {
  std::optional<std::int64_t> totalSentences;  // the fragments of the message
  std::optional<std::int64_t> sentenceNumber;
  std::optional<std::int64_t> sequentialMessageId;  // empty for a one-fragment message
  std::string_view radioChannel;                    // A or B; 1 and 2 are seen too
  std::string_view payload;                         // 6-bit armoured
  std::optional<char> fillBits;                     // 0 to 5

  bool operator==(const AisFragment&) const = default;
};
struct Vdm : AisFragment {
  bool operator==(const Vdm&) const = default;
};
struct Vdo : AisFragment {
  bool operator==(const Vdo&) const = default;
};

// !--ABM: addressed binary and safety-related message.
struct Abm {
  std::optional<std::int64_t> totalSentences;
  std::optional<std::int64_t> sentenceNumber;
  std::optional<std::int64_t> sequentialMessageId;
  std::optional<std::int64_t> destinationMmsi;
  std::optional<std::int64_t> channel;  // 0 no preference, 1 A, 2 B, 3 both
  std::optional<std::int64_t> messageId;
  std::string_view data;  // 6-bit armoured
  std::optional<char> fillBits;

  bool operator==(const Abm&) const = default;
};

// !--BBM: broadcast binary message.
struct Bbm {
  std::optional<std::int64_t> totalSentences;
  std::optional<std::int64_t> sentenceNumber;
  std::optional<std::int64_t> sequentialMessageId;
  std::optional<std::int64_t> channel;
  std::optional<std::int64_t> messageId;
  std::string_view data;
  std::optional<char> fillBits;

  bool operator==(const Bbm&) const = default;
};

// !--TTD: tracked target data from a radar.
struct Ttd {
  std::string_view totalSentences;  // two hexadecimal digits
  std::string_view sentenceNumber;  // two hexadecimal digits
  std::optional<std::int64_t> sequentialMessageId;
  std::string_view trackedTargetData;  // 6-bit armoured
  std::optional<char> fillBits;

  bool operator==(const Ttd&) const = default;
};

}  // namespace navtap::nmea
