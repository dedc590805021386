/*
 * Folds the values of a parsed sentence into the epoch, slot by slot. The functions for position
 * and motion sentences first judge whether the sentence vouches for its own fix, then pass its
 * fields to offer(), which keeps, replaces or marks a value by validity and by the slot's order
 * list. As a slot remembers its source, a preferred sentence may come late and still win, and
 * forgetSource() can take one sentence's values out again. The time goes through offerTime(), by
 * order alone.
 */
#include "nmea/epoch/epoch_merge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>

#include "nmea/epoch/epoch_calendar.h"

namespace navtap::nmea {
namespace {

// The orders of preference: the first type in a list that gave the value wins.
constexpr std::array kTimeOrder{Source::kGga, Source::kGns, Source::kRmc, Source::kGll,
                                Source::kZda};
constexpr std::array kPositionOrder{Source::kGga, Source::kGns, Source::kRmc, Source::kGll};
// Ranks the altitude and the separation, and the satellites in use as well.
constexpr std::array kHeightOrder{Source::kGga, Source::kGns};
constexpr std::array kMotionOrder{Source::kRmc, Source::kVtg};
constexpr std::array kFaaOrder{Source::kRmc, Source::kGll, Source::kVtg};
constexpr std::array kStatusOrder{Source::kRmc, Source::kGll};
constexpr std::array kHdopOrder{Source::kGga, Source::kGns, Source::kGsa};
constexpr std::array kDateOrder{Source::kZda, Source::kRmc};
// With a single source no value outranks another: the first stays, and a later one that differs
// only marks a dispute.
constexpr std::array kGsaOrder{Source::kGsa};
constexpr std::array kGgaOrder{Source::kGga};
constexpr std::array kGnsOrder{Source::kGns};

// A source missing from the list gets the list's length, which ranks it behind all that are in it.
int rank(Source source, std::span<const Source> order) {
  auto at = std::find(order.begin(), order.end(), source);
  return static_cast<int>(at - order.begin());
}

// Equal values, NaN equal to NaN: the same text in two sentences is no disagreement.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool same(char a, char b) { return a == b; }
bool same(std::int64_t a, std::int64_t b) { return a == b; }
bool same(const CalendarDate& a, const CalendarDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}
// The validity is part of the comparison, so equal coordinates count as a disagreement when one
// sentence calls them valid and the other does not.
bool same(const Position& a, const Position& b) {
  return same(a.latitude, b.latitude) && same(a.longitude, b.longitude) && a.valid == b.valid;
}
// Compares just the letters in use; what lies beyond the count has no say.
bool same(const GnsMode& a, const GnsMode& b) {
  return a.count == b.count && std::memcmp(a.letters.data(), b.letters.data(), a.count) == 0;
}

// Takes a value a sentence gave: the first one, or a preferred one over it. A valid value is
// preferred over one that is not, then the order decides.
template <class T>
void offer(Sourced<T>& slot, const std::optional<T>& value, Source from,
           std::span<const Source> order, bool valid = true) {
  if (!value) return;
  if (!slot.value) {
    slot.value = value;
    slot.source = from;
    slot.valid = valid;
    return;
  }
  // Validity outweighs rank: an altitude from a valid GNS replaces one from an invalid GGA, though
  // GGA stands first. With equal validity a source has to rank strictly better, so a repeat from
  // the same source does not replace the value.
  bool preferred = valid != slot.valid ? valid : rank(from, order) < rank(slot.source, order);
  if (!same(*slot.value, *value)) {
    slot.disputed = true;
    if (preferred) {
      // The old value moves to `other` before it is overwritten. If VTG gave speed 5.0 and RMC
      // then gives 5.1, both valid, the slot holds 5.1 from RMC with 5.0 from VTG beside it.
      slot.other = slot.value;
      slot.otherSource = slot.source;
      slot.value = value;
    } else if (!slot.other) {
      // Only the first losing value is kept. With HDOP 0.9 from GGA, 1.0 from GNS and 1.1 from
      // GSA, in that order, `other` stays 1.0.
      slot.other = value;
      slot.otherSource = from;
    }
  }
  // Runs for equal values too: the better source takes over the slot, so forgetting the earlier
  // source no longer empties it.
  if (preferred) {
    slot.source = from;
    slot.valid = valid;
  }
}

template <class T>
void forget(Sourced<T>& slot, Source source) {
  if (slot.source == source) slot = Sourced<T>{};
  if (slot.otherSource == source) {
    // Here the source gave the losing value, so the kept one stays and the dispute ends.
    slot.other.reset();
    slot.otherSource = Source::kNone;
    slot.disputed = false;
  }
}

void offerPosition(Epoch& e, const std::optional<double>& lat, const std::optional<double>& lon,
                   bool valid, Source from) {
  // Half a position is dropped, so a latitude is not paired with another sentence's longitude.
  if (!lat || !lon) return;
  offer(e.position, std::optional<Position>(Position{*lat, *lon, valid}), from, kPositionOrder,
        valid);
}

std::optional<char> firstLetter(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return text.front();
}

// A sentence's word on its own fix: its status (or quality) and its FAA mode.
bool faaSaysValid(std::string_view faa) { return faa.empty() || faa.front() != 'N'; }

// One constellation with a fix is enough: "NA" is valid, "NN" is not, and neither is an empty
// mode.
bool gnsSaysValid(std::string_view mode) {
  return std::any_of(mode.begin(), mode.end(), [](char c) { return c != 'N'; });
}

// Speed and course are separate slots: when RMC leaves the course empty, VTG's can stand beside
// RMC's speed.
void offerMotion(Epoch& e, const std::optional<double>& speed, const std::optional<double>& course,
                 bool valid, Source from) {
  offer(e.speed, speed, from, kMotionOrder, valid);
  offer(e.course, course, from, kMotionOrder, valid);
}

}  // namespace

// A time that loses leaves no trace, and the sentence's validity is not asked.
void offerTime(Epoch& e, const Time& time, Source from) {
  Sourced<Time>& slot = e.time;
  if (!slot.value || rank(from, kTimeOrder) < rank(slot.source, kTimeOrder)) {
    slot.value = time;
    slot.source = from;
  }
}

void mergeGga(Epoch& e, const Gga& v) {
  // A missing quality counts as no fix, the same as '0'. The quality itself is offered below as
  // valid, so that a '0' is reported and not outranked.
  bool valid = v.fixQuality && *v.fixQuality != '0';
  offerPosition(e, v.latitude, v.longitude, valid, Source::kGga);
  offer(e.altitude, v.altitude, Source::kGga, kHeightOrder, valid);
  offer(e.separation, v.separation, Source::kGga, kHeightOrder, valid);
  offer(e.quality, v.fixQuality, Source::kGga, kGgaOrder);
  offer(e.hdop, v.hdop, Source::kGga, kHdopOrder);
  offer(e.satellitesInUse, v.satellitesInUse, Source::kGga, kHeightOrder);
}

void mergeGns(Epoch& e, const Gns& v) {
  bool valid = gnsSaysValid(v.mode);
  offerPosition(e, v.latitude, v.longitude, valid, Source::kGns);
  offer(e.altitude, v.altitude, Source::kGns, kHeightOrder, valid);
  offer(e.separation, v.separation, Source::kGns, kHeightOrder, valid);
  offer(e.hdop, v.hdop, Source::kGns, kHdopOrder);
  offer(e.satellitesInUse, v.satellitesInUse, Source::kGns, kHeightOrder);
  if (!v.mode.empty()) {
    GnsMode mode;
    // The cut to the array's size keeps the copy inside `letters` when the mode is longer.
    mode.count = std::min(v.mode.size(), mode.letters.size());
    std::memcpy(mode.letters.data(), v.mode.data(), mode.count);
    offer(e.gnsMode, std::optional<GnsMode>(mode), Source::kGns, kGnsOrder);
  }
}

void mergeRmc(Epoch& e, const Rmc& v) {
  // Both must agree: status 'A' with FAA mode 'N' is not valid. An empty FAA mode leaves the
  // decision to the status, and an empty status fails.
  bool valid = v.validity == 'A' && faaSaysValid(v.faaMode);
  offerPosition(e, v.latitude, v.longitude, valid, Source::kRmc);
  offerMotion(e, v.speed, v.course, valid, Source::kRmc);
  offer(e.status, v.validity, Source::kRmc, kStatusOrder);
  offer(e.faaMode, firstLetter(v.faaMode), Source::kRmc, kFaaOrder);
  if (v.date) {
    if (auto year = centuryYear(v.date->year)) {
      // A date that does not exist comes back empty, and offer() then leaves the slot untouched.
      offer(e.date, checkedDate(*year, v.date->month, v.date->day), Source::kRmc, kDateOrder);
    }
  }
}

void mergeGll(Epoch& e, const Gll& v) {
  bool valid = v.validity == 'A' && faaSaysValid(v.faaMode);
  offerPosition(e, v.latitude, v.longitude, valid, Source::kGll);
  offer(e.status, v.validity, Source::kGll, kStatusOrder);
  offer(e.faaMode, firstLetter(v.faaMode), Source::kGll, kFaaOrder);
}

void mergeVtg(Epoch& e, const Vtg& v) {
  // VTG is judged by its FAA mode alone, so without one its values count as valid.
  offerMotion(e, v.speed, v.course, faaSaysValid(v.faaMode), Source::kVtg);
  offer(e.faaMode, firstLetter(v.faaMode), Source::kVtg, kFaaOrder);
}

void mergeZda(Epoch& e, const Zda& v) {
  // All three fields are needed. A year such as 2024 goes on as sent; a negative one is refused by
  // centuryYear().
  if (v.year && v.month && v.day) {
    // A receiver that sends two digits here means what RMC's two digits mean.
    std::optional<std::int64_t> year = *v.year < 100 ? centuryYear(*v.year) : v.year;
    if (year) offer(e.date, checkedDate(*year, *v.month, *v.day), Source::kZda, kDateOrder);
  }
}

void mergeGsaValues(Epoch& e, const Gsa& v) {
  e.hasGsa = true;
  offer(e.fixType, v.fixType, Source::kGsa, kGsaOrder);
  offer(e.pdop, v.pdop, Source::kGsa, kGsaOrder);
  offer(e.hdop, v.hdop, Source::kGsa, kHdopOrder);
  offer(e.vdop, v.vdop, Source::kGsa, kGsaOrder);
}

// A new sourced field of the epoch needs its line here, or its value would outlive its sentence.
// The time is not touched.
void forgetSource(Epoch& e, Source source) {
  forget(e.date, source);
  forget(e.position, source);
  forget(e.altitude, source);
  forget(e.separation, source);
  forget(e.speed, source);
  forget(e.course, source);
  forget(e.quality, source);
  forget(e.faaMode, source);
  forget(e.gnsMode, source);
  forget(e.status, source);
  forget(e.fixType, source);
  forget(e.pdop, source);
  forget(e.hdop, source);
  forget(e.vdop, source);
  forget(e.satellitesInUse, source);
}

}  // namespace navtap::nmea
