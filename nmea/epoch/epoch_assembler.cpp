#include "navtap/nmea/epoch_assembler.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>
#include <variant>

#include "navtap/nmea/parser.h"
#include "nmea/epoch/epoch_calendar.h"
#include "nmea/epoch/epoch_satellite_numbers.h"
#include "nmea/epoch/epoch_sky_builder.h"

namespace navtap::nmea {
namespace {

constexpr std::int64_t kMillisPerDay = 24 * 3600 * 1000;

// The orders of preference: the first type in a list that gave the value wins.
constexpr std::array kTimeOrder{Source::kGga, Source::kGns, Source::kRmc, Source::kGll,
                                Source::kZda};
constexpr std::array kPositionOrder{Source::kGga, Source::kGns, Source::kRmc, Source::kGll};
constexpr std::array kHeightOrder{Source::kGga, Source::kGns};
constexpr std::array kMotionOrder{Source::kRmc, Source::kVtg};
constexpr std::array kFaaOrder{Source::kRmc, Source::kGll, Source::kVtg};
constexpr std::array kStatusOrder{Source::kRmc, Source::kGll};
constexpr std::array kHdopOrder{Source::kGga, Source::kGns, Source::kGsa};
constexpr std::array kDateOrder{Source::kZda, Source::kRmc};
constexpr std::array kGsaOrder{Source::kGsa};
constexpr std::array kGgaOrder{Source::kGga};
constexpr std::array kGnsOrder{Source::kGns};

int rank(Source source, std::span<const Source> order) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == source) return static_cast<int>(i);
  }
  return static_cast<int>(order.size());
}

// Equal values, NaN equal to NaN: the same text in two sentences is no disagreement.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool same(char a, char b) { return a == b; }
bool same(std::int64_t a, std::int64_t b) { return a == b; }
bool same(const Time& a, const Time& b) {
  return a.hour == b.hour && a.minute == b.minute && a.second == b.second &&
         a.millisecond == b.millisecond;
}
bool same(const CalendarDate& a, const CalendarDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}
bool same(const Position& a, const Position& b) {
  return same(a.latitude, b.latitude) && same(a.longitude, b.longitude) && a.valid == b.valid;
}
bool same(const GnsMode& a, const GnsMode& b) {
  return a.count == b.count && std::memcmp(a.letters.data(), b.letters.data(), a.count) == 0;
}

// Takes a value a sentence gave: the first one, or a preferred one over it. `penalty` ranks a
// value below every value without one (a position that is not valid).
template <class T>
void offer(Sourced<T>& slot, const std::optional<T>& value, Source from,
           std::span<const Source> order, int newPenalty = 0, int oldPenalty = 0) {
  if (!value) return;
  if (!slot.value) {
    slot.value = value;
    slot.source = from;
    return;
  }
  bool preferred = rank(from, order) + newPenalty < rank(slot.source, order) + oldPenalty;
  if (!same(*slot.value, *value)) {
    slot.disputed = true;
    if (preferred) slot.value = value;
  }
  if (preferred) slot.source = from;
}

constexpr int kInvalidPenalty = 100;

void offerPosition(Epoch& e, const std::optional<double>& lat, const std::optional<double>& lon,
                   bool valid, Source from) {
  if (!lat || !lon) return;
  int oldPenalty = e.position && !e.position->valid ? kInvalidPenalty : 0;
  offer(e.position, std::optional<Position>(Position{*lat, *lon, valid}), from, kPositionOrder,
        valid ? 0 : kInvalidPenalty, oldPenalty);
}

std::optional<char> firstLetter(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return text.front();
}

// A sentence's word on its own fix: its status (or quality) and its FAA mode.
bool faaSaysValid(std::string_view faa) { return faa.empty() || faa.front() != 'N'; }

bool gnsSaysValid(std::string_view mode) {
  for (char c : mode) {
    if (c != 'N') return true;
  }
  return false;
}

std::optional<int> asInt(const std::optional<std::int64_t>& v) {
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*v);
}

std::int64_t millisOfDay(const Time& t) {
  return ((static_cast<std::int64_t>(t.hour) * 60 + t.minute) * 60 + t.second) * 1000 +
         t.millisecond;
}

// A talker of two letters, one (P) or none, as it stands in a key.
std::array<char, 2> talkerOf(std::string_view talker) {
  std::array<char, 2> letters{};
  std::copy_n(talker.begin(), std::min(talker.size(), letters.size()), letters.begin());
  return letters;
}

// The type the assembler takes a sentence as, by its index: a built-in type's own; an added type
// by the record it gave, so that one standing in for GGA with a Gga record is merged as GGA.
std::uint32_t kindOf(const Sentence& s) {
  if (s.typeIndex < kFirstAddedTypeIndex) return s.typeIndex;
  return static_cast<std::uint32_t>(s.value.index());
}

// What add() reads of a sentence before its merge: whether the assembler merges its kind at all,
// its time, and for GSA and GSV the system or signal that it is of.
struct Reading {
  bool merged = false;
  std::optional<Time> time;
  std::optional<std::int64_t> subId;
};

Reading readingOf(std::uint32_t kind, const Decoded& value) {
  switch (kind) {
    case recordIndex<Gga>:
      return {true, std::get<Gga>(value).time, std::nullopt};
    case recordIndex<Gns>:
      return {true, std::get<Gns>(value).time, std::nullopt};
    case recordIndex<Rmc>:
      return {true, std::get<Rmc>(value).time, std::nullopt};
    case recordIndex<Gll>:
      return {true, std::get<Gll>(value).time, std::nullopt};
    case recordIndex<Zda>:
      return {true, std::get<Zda>(value).time, std::nullopt};
    case recordIndex<Vtg>:
      return {true, std::nullopt, std::nullopt};
    case recordIndex<Gsa>:
      return {true, std::nullopt, std::get<Gsa>(value).systemId};
    case recordIndex<Gsv>:
      return {true, std::nullopt, std::get<Gsv>(value).systemId};
    default:
      return {};
  }
}

std::optional<std::int64_t> integerOf(std::string_view text) {
  std::int64_t v = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

void mergeGga(Epoch& e, const Gga& v) {
  offer(e.time, v.time, Source::kGga, kTimeOrder);
  offerPosition(e, v.latitude, v.longitude, v.fixQuality && *v.fixQuality != '0', Source::kGga);
  offer(e.altitude, v.altitude, Source::kGga, kHeightOrder);
  offer(e.separation, v.separation, Source::kGga, kHeightOrder);
  offer(e.quality, v.fixQuality, Source::kGga, kGgaOrder);
  offer(e.hdop, v.hdop, Source::kGga, kHdopOrder);
  offer(e.satellitesInUse, v.satellitesInUse, Source::kGga, kHeightOrder);
}

void mergeGns(Epoch& e, const Gns& v) {
  offer(e.time, v.time, Source::kGns, kTimeOrder);
  offerPosition(e, v.latitude, v.longitude, gnsSaysValid(v.mode), Source::kGns);
  offer(e.altitude, v.altitude, Source::kGns, kHeightOrder);
  offer(e.separation, v.separation, Source::kGns, kHeightOrder);
  offer(e.hdop, v.hdop, Source::kGns, kHdopOrder);
  offer(e.satellitesInUse, v.satellitesInUse, Source::kGns, kHeightOrder);
  if (!v.mode.empty()) {
    GnsMode mode;
    mode.count = std::min(v.mode.size(), mode.letters.size());
    std::memcpy(mode.letters.data(), v.mode.data(), mode.count);
    offer(e.gnsMode, std::optional<GnsMode>(mode), Source::kGns, kGnsOrder);
  }
}

void mergeRmc(Epoch& e, const Rmc& v) {
  offer(e.time, v.time, Source::kRmc, kTimeOrder);
  bool valid = v.validity == 'A' && faaSaysValid(v.faaMode);
  offerPosition(e, v.latitude, v.longitude, valid, Source::kRmc);
  offer(e.speed, v.speed, Source::kRmc, kMotionOrder);
  offer(e.course, v.course, Source::kRmc, kMotionOrder);
  offer(e.status, v.validity, Source::kRmc, kStatusOrder);
  offer(e.faaMode, firstLetter(v.faaMode), Source::kRmc, kFaaOrder);
  if (v.date) {
    if (auto year = centuryYear(v.date->year)) {
      offer(e.date, checkedDate(*year, v.date->month, v.date->day), Source::kRmc, kDateOrder);
    }
  }
}

void mergeGll(Epoch& e, const Gll& v) {
  offer(e.time, v.time, Source::kGll, kTimeOrder);
  bool valid = v.validity == 'A' && faaSaysValid(v.faaMode);
  offerPosition(e, v.latitude, v.longitude, valid, Source::kGll);
  offer(e.status, v.validity, Source::kGll, kStatusOrder);
  offer(e.faaMode, firstLetter(v.faaMode), Source::kGll, kFaaOrder);
}

void mergeVtg(Epoch& e, const Vtg& v) {
  offer(e.speed, v.speed, Source::kVtg, kMotionOrder);
  offer(e.course, v.course, Source::kVtg, kMotionOrder);
  offer(e.faaMode, firstLetter(v.faaMode), Source::kVtg, kFaaOrder);
}

void mergeZda(Epoch& e, const Zda& v) {
  offer(e.time, v.time, Source::kZda, kTimeOrder);
  if (v.year && v.month && v.day) {
    // A receiver that sends two digits here means what RMC's two digits mean.
    std::optional<std::int64_t> year = *v.year < 100 ? centuryYear(*v.year) : v.year;
    if (year) offer(e.date, checkedDate(*year, *v.month, *v.day), Source::kZda, kDateOrder);
  }
}

void mergeGsa(Epoch& e, const Gsa& v, std::string_view talker) {
  e.hasGsa = true;
  offer(e.fixType, v.fixType, Source::kGsa, kGsaOrder);
  offer(e.pdop, v.pdop, Source::kGsa, kGsaOrder);
  offer(e.hdop, v.hdop, Source::kGsa, kHdopOrder);
  offer(e.vdop, v.vdop, Source::kGsa, kGsaOrder);
  std::optional<GnssSystem> system = systemOfTalker(talker);
  if (v.systemId && systemOfGsaId(*v.systemId)) system = systemOfGsaId(*v.systemId);
  for (std::size_t i = 0; i < v.satelliteIdCount && i < v.satelliteIds.size(); ++i) {
    auto n = integerOf(v.satelliteIds[i]);
    if (!n) continue;
    auto sat = identify(system, *n);
    if (!sat || e.used.contains(sat->system, sat->id)) continue;
    if (e.used.count == UsedSatellites::kMax) return;
    e.used.entries[e.used.count++] = {sat->system, sat->id};
  }
}

}  // namespace

EpochAssembler::EpochAssembler() = default;

void EpochAssembler::open() {
  current_ = Epoch{};
  open_ = true;
  content_ = false;
  keyCount_ = 0;
  lastKey_ = Key{};
  lastRun_ = 0;
  inGroup_ = false;
  marker_ = Marker{};
  group_ = Group{};
}

bool EpochAssembler::repeats(const Key& key) const {
  for (std::size_t i = 0; i < keyCount_; ++i) {
    if (keys_[i] == key) return true;
  }
  return false;
}

bool EpochAssembler::endsCycle(const Key& key, const Sentence& s) const {
  if (!(key == cycle_.last)) return false;
  if (auto* gsv = std::get_if<Gsv>(&s.value)) {
    return gsv->sentenceNumber && gsv->sentenceNumber == gsv->totalSentences;
  }
  return lastRun_ == cycle_.lastRun;
}

void EpochAssembler::add(const Sentence& s) {
  const std::uint32_t kind = kindOf(s);
  const Reading reading = readingOf(kind, s.value);
  if (!reading.merged) return;
  Key key{talkerOf(s.talker), s.typeIndex, reading.subId.value_or(-1)};
  const std::optional<Time>& time = reading.time;

  if (strayMode_) {
    bool newTime = time && !(emittedTime_ && same(*time, *emittedTime_));
    bool cycleStart = key == cycle_.first && !(time && emittedTime_ && same(*time, *emittedTime_));
    if (!newTime && !cycleStart) {
      // It belongs to the epoch already given out: the receiver's order is not what was learnt.
      ++strays_;
      learnt_ = false;
      distrusted_ = cycle_;
      candidate_.reset();
      return;
    }
    strayMode_ = false;
  }

  const Gsv* gsv = std::get_if<Gsv>(&s.value);
  bool continues =
      key == lastKey_ && (!gsv || (inGroup_ && gsv->sentenceNumber && *gsv->sentenceNumber > 1));
  if (open_ && content_) {
    bool newTime = time && current_.time && !same(*time, *current_.time);
    if (newTime || (!continues && repeats(key))) {
      close(true);
      continues = false;
    }
  }
  if (!open_) open();
  // Time-less sentences before the epoch's first timed one may be the tail of a cycle that the
  // input cut: they stay in the epoch, but its own cycle starts here, and only from here on does
  // a repeat start the next epoch.
  if (time && !current_.time) keyCount_ = 0;

  if (continues) {
    ++lastRun_;
  } else {
    // A GSV group counts from its first sentence: one seen from its middle is only a gap.
    bool groupStart = !gsv || gsv->sentenceNumber == 1;
    if (groupStart && keyCount_ < kMaxKeys) keys_[keyCount_++] = key;
    lastKey_ = key;
    lastRun_ = 1;
  }
  inGroup_ = gsv && gsv->sentenceNumber && gsv->totalSentences &&
             *gsv->sentenceNumber < *gsv->totalSentences;
  if (!content_) marker_.first = key;
  marker_.last = key;
  marker_.lastRun = gsv ? 0 : lastRun_;
  content_ = true;

  merge(kind, key, s);

  if (learnt_ && endsCycle(key, s)) {
    emittedTime_ = current_.time.value;
    close(false);
    strayMode_ = true;
  }
}

void EpochAssembler::merge(std::uint32_t kind, const Key& key, const Sentence& s) {
  Epoch& e = current_;
  switch (kind) {
    case recordIndex<Gga>:
      return mergeGga(e, std::get<Gga>(s.value));
    case recordIndex<Gns>:
      return mergeGns(e, std::get<Gns>(s.value));
    case recordIndex<Rmc>:
      return mergeRmc(e, std::get<Rmc>(s.value));
    case recordIndex<Gll>:
      return mergeGll(e, std::get<Gll>(s.value));
    case recordIndex<Vtg>:
      return mergeVtg(e, std::get<Vtg>(s.value));
    case recordIndex<Zda>:
      return mergeZda(e, std::get<Zda>(s.value));
    case recordIndex<Gsa>:
      return mergeGsa(e, std::get<Gsa>(s.value), s.talker);
    case recordIndex<Gsv>:
      return mergeGsv(key, s.talker, std::get<Gsv>(s.value));
    default:
      return;
  }
}

void EpochAssembler::mergeGsv(const Key& key, std::string_view talker, const Gsv& gsv) {
  SkyBuilder sky(current_.sky);
  sky.markPresent();
  std::optional<GnssSystem> system = systemOfTalker(talker);
  std::optional<int> signal = asInt(gsv.systemId);
  auto breakGroup = [&] {
    if (group_.open) {
      sky.truncate(group_.start);
      sky.addGap(group_.system, group_.signal);
      group_.open = false;
    }
  };
  std::int64_t number = gsv.sentenceNumber.value_or(0), total = gsv.totalSentences.value_or(0);
  bool inOrder =
      group_.open && group_.key == key && group_.total == total && group_.nextNumber == number;
  if (number == 1 && total >= 1) {
    breakGroup();
    group_ = Group{true, key, system, signal, total, 1, sky.size()};
  } else if (!inOrder) {
    // A group seen from its middle on, or one that lost a sentence: none of it goes in.
    breakGroup();
    sky.addGap(system, signal);
    return;
  }
  group_.nextNumber = number + 1;
  for (std::size_t i = 0; i < gsv.blockCount && i < gsv.blocks.size(); ++i) {
    const GsvBlock& b = gsv.blocks[i];
    if (!b.satelliteId) continue;  // an empty block: some receivers fill the last sentence so
    auto sat = identify(system, *b.satelliteId);
    if (!sat) continue;
    Satellite out;
    out.system = sat->system;
    out.signal = signal;
    out.id = sat->id;
    out.nmea = static_cast<int>(*b.satelliteId);
    out.elevation = asInt(b.elevation);
    out.azimuth = asInt(b.azimuth);
    out.snr = asInt(b.snr);
    if (!sky.append(out)) return breakGroup();
  }
  if (number == total) group_.open = false;  // whole: its satellites stay
}

void EpochAssembler::settleDate() {
  Epoch& e = current_;
  std::optional<std::int64_t> now;
  if (e.time) now = millisOfDay(*e.time);
  if (e.date) {
    carriedDate_ = e.date.value;
  } else if (carriedDate_) {
    if (now && lastMillisOfDay_ && *lastMillisOfDay_ - *now > kMillisPerDay / 2) {
      carriedDate_ = nextDay(*carriedDate_);
    }
    e.date.value = carriedDate_;
    e.date.source = Source::kCarried;
  }
  if (now) lastMillisOfDay_ = now;
}

void EpochAssembler::close(bool byNextEpoch) {
  if (!open_) return;
  if (group_.open) {
    SkyBuilder sky(current_.sky);
    sky.truncate(group_.start);
    sky.addGap(group_.system, group_.signal);
    group_.open = false;
  }
  settleDate();
  SkyBuilder sky(current_.sky);
  for (std::size_t i = 0; i < sky.size(); ++i) {
    Satellite& sat = sky.at(i);
    sat.used = current_.used.contains(sat.system, sat.id);
  }
  if (byNextEpoch) {
    // An epoch that ended because the next one began shows the cycle; two alike teach it.
    learnt_ = candidate_ && candidate_->endsLike(marker_) &&
              !(distrusted_ && distrusted_->endsLike(marker_));
    if (learnt_) cycle_ = marker_;
    candidate_ = marker_;
  }
  if (content_) {
    std::size_t slot = (readyHead_ + readyCount_) % ready_.size();
    if (readyCount_ == ready_.size()) {
      // The caller left the epochs of an earlier add() untaken: the oldest gives way.
      readyHead_ = (readyHead_ + 1) % ready_.size();
    } else {
      ++readyCount_;
    }
    ready_[slot] = current_;
  }
  open_ = false;
  content_ = false;
}

void EpochAssembler::finish() { close(false); }

const Epoch* EpochAssembler::next() {
  if (readyCount_ == 0) return nullptr;
  const Epoch* e = &ready_[readyHead_];
  readyHead_ = (readyHead_ + 1) % ready_.size();
  --readyCount_;
  return e;
}

}  // namespace navtap::nmea
