#include "navtap/nmea/epoch_assembler.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>
#include <variant>

#include "navtap/nmea/parser.h"
#include "nmea/epoch/epoch_calendar.h"
#include "nmea/epoch/epoch_merge.h"
#include "nmea/epoch/epoch_satellite_numbers.h"
#include "nmea/epoch/epoch_sky_builder.h"
#include "nmea/epoch/satellite_set.h"

namespace navtap::nmea {
namespace {

constexpr std::int64_t kMillisPerDay = 24 * 3600 * 1000;
constexpr std::uint8_t kNoSlot = 0xFF;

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
std::uint16_t talkerOf(std::string_view talker) {
  auto letter = [&](std::size_t i) {
    return i < talker.size() ? static_cast<std::uint16_t>(static_cast<unsigned char>(talker[i]))
                             : std::uint16_t{0};
  };
  return static_cast<std::uint16_t>(letter(0) | letter(1) << 8);
}

// A GSA system identifier or GSV signal identifier as it stands in a key; -1 for none.
std::int32_t subIdOf(const std::optional<std::int64_t>& id) {
  if (!id || *id < 0 || *id > std::numeric_limits<std::int32_t>::max()) return -1;
  return static_cast<std::int32_t>(*id);
}

// The type the assembler takes a sentence as, by its index: a built-in type's own; an added type
// by the record it gave, so that one standing in for GGA with a Gga record is merged as GGA.
std::uint32_t kindOf(const Sentence& s) {
  if (s.typeIndex < kFirstAddedTypeIndex) return s.typeIndex;
  return static_cast<std::uint32_t>(s.value.index());
}

// What add() reads of a sentence before its merge: whether the assembler merges its kind at all,
// its time and the field that holds it, and for GSA and GSV the system or signal it is of.
struct Reading {
  bool merged = false;
  std::optional<Time> time;
  std::size_t timeField = 0;
  std::optional<std::int64_t> subId;
};

Reading readingOf(std::uint32_t kind, const Decoded& value) {
  switch (kind) {
    case recordIndex<Gga>:
      return {true, std::get<Gga>(value).time, 0, std::nullopt};
    case recordIndex<Gns>:
      return {true, std::get<Gns>(value).time, 0, std::nullopt};
    case recordIndex<Rmc>:
      return {true, std::get<Rmc>(value).time, 0, std::nullopt};
    case recordIndex<Gll>:
      return {true, std::get<Gll>(value).time, 4, std::nullopt};
    case recordIndex<Zda>:
      return {true, std::get<Zda>(value).time, 0, std::nullopt};
    case recordIndex<Vtg>:
      return {true, std::nullopt, 0, std::nullopt};
    case recordIndex<Gsa>:
      return {true, std::nullopt, 0, std::get<Gsa>(value).systemId};
    case recordIndex<Gsv>:
      return {true, std::nullopt, 0, std::get<Gsv>(value).systemId};
    default:
      return {};
  }
}

// The decimals of the time field as sent; an added type's field is not known: milliseconds.
int decimalsOf(const Sentence& s, std::size_t field) {
  if (s.typeIndex >= kFirstAddedTypeIndex || field >= s.fields.size()) return 3;
  std::string_view text = s.fields[field];
  std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return 0;
  return static_cast<int>(std::min<std::size_t>(text.size() - dot - 1, 3));
}

constexpr std::array<std::int64_t, 4> kCut{1000, 100, 10, 1};

std::optional<std::int64_t> integerOf(std::string_view text) {
  std::int64_t v = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

Source sourceOfKind(std::uint32_t kind) {
  return kind <= 0xFE ? static_cast<Source>(kind) : Source::kNone;
}

}  // namespace

EpochAssembler::EpochAssembler(EpochOptions options) : options_(options) {}

bool EpochAssembler::sameTime(const Stamp& a, const Stamp& b) {
  std::int64_t unit = kCut[static_cast<std::size_t>(std::min(a.decimals, b.decimals))];
  std::int64_t ta = millisOfDay(a.time), tb = millisOfDay(b.time);
  return ta / 1000 == tb / 1000 && (ta % 1000) / unit == (tb % 1000) / unit;
}

void EpochAssembler::open() {
  static const Epoch kEmpty;
  current_ = kEmpty;
  open_ = true;
  stamp_.reset();
  keyCount_ = 0;
  timedFrom_ = 0;
  usedCount_ = 0;
  lastKey_ = Key{};
  lastRun_ = 0;
  group_ = Group{};
  marker_ = Marker{};
  given_ = false;
  revised_ = false;
  seenAt_.fill(0);
  timeRepeatedAt_ = 0;
  inSkyBits_.fill(0);
}

std::optional<std::size_t> EpochAssembler::slotOf(const Key& key) const {
  for (std::size_t i = 0; i < keyCount_; ++i) {
    if (keys_[i] == key) return i;
  }
  return std::nullopt;
}

bool EpochAssembler::endsCycle(const Key& key, const Sentence& s) const {
  if (!(key == cycle_.last)) return false;
  if (auto* gsv = std::get_if<Gsv>(&s.value)) {
    return gsv->sentenceNumber && gsv->sentenceNumber == gsv->totalSentences;
  }
  return lastRun_ == cycle_.lastRun;
}

bool EpochAssembler::isStray(const std::optional<Stamp>& stamp) const {
  return stamp && endedStamp_ && sameTime(*stamp, *endedStamp_) &&
         !(open_ && stamp_ && sameTime(*stamp, *stamp_));
}

void EpochAssembler::add(const Sentence& s) {
  const std::uint32_t kind = kindOf(s);
  const Reading reading = readingOf(kind, s.value);
  if (!reading.merged) return;
  std::optional<Stamp> stamp;
  if (reading.time) stamp = Stamp{*reading.time, decimalsOf(s, reading.timeField)};
  if (isStray(stamp)) {
    ++strays_;
    return;
  }

  const Gsv* gsv = std::get_if<Gsv>(&s.value);
  const std::uint16_t talker = talkerOf(s.talker);
  std::int64_t number = gsv ? gsv->sentenceNumber.value_or(0) : 0;
  std::int64_t total = gsv ? gsv->totalSentences.value_or(0) : 0;
  // A GSV group goes on whatever its sentences' signals; a sentence that repeats the group's
  // last one, straight after it, only breaks the group.
  bool inGroup = gsv && open_ && group_.key.talker == talker && group_.total == total;
  GroupStep step;
  step.goesOn = inGroup && group_.open && number == group_.number + 1;
  step.repeat = inGroup && !step.goesOn && group_.last && number == group_.number &&
                gsv->systemId == group_.sentenceSignal;
  Key key{talker, static_cast<std::uint16_t>(s.typeIndex), subIdOf(reading.subId)};
  if (step.goesOn || step.repeat) key = group_.key;
  const bool runs = step.goesOn || step.repeat || (kind == recordIndex<Gsa> && key == lastKey_);
  // The key's slot in the epoch, and whether it came after the epoch's first timed sentence.
  std::optional<std::size_t> found = runs ? std::nullopt : slotOf(key);
  std::optional<std::size_t> known = found && *found >= timedFrom_ ? found : std::nullopt;

  if (open_ && current_.sentences > 0) {
    bool newEpoch;
    if (given_ && ((key == cycle_.first && !(stamp && stamp_ && sameTime(*stamp, *stamp_))) ||
                   (stamp && !stamp_))) {
      newEpoch = true;  // the learnt cycle starts again, or a time comes after a time-less cycle
    } else if (stamp && stamp_) {
      newEpoch = !sameTime(*stamp, *stamp_);
    } else if (known) {
      // A second sentence of an address: a GSV group only when it starts again. In an epoch with
      // a time, a sentence sent twice in a row, or again after a sentence that repeated the
      // epoch's time, is the epoch sent again (a chart plotter repeats its VTG, or a whole run of
      // RMC, VTG and ZDA), not the next cycle.
      bool sentAgain = stamp_ && (sameAsLast(s) || timeRepeatedAt_ > seenAt_[*known]);
      newEpoch = gsv ? number == 1 : !sentAgain;
    } else {
      newEpoch = false;
    }
    if (newEpoch) {
      close(true);
      found = known = std::nullopt;
    }
  }
  if (!open_) open();
  if (given_) {
    // A sentence of an epoch already given out: the receiver's order is not what was learnt.
    revised_ = true;
    learnt_ = false;
    distrusted_ = cycle_;
    candidate_.reset();
  }
  if (stamp && !stamp_) {
    timedFrom_ = keyCount_;
    known.reset();
  }

  std::size_t slot = kNoSlot;
  if (runs) {
    slot = gsv ? group_.origin : lastSlot_;
  } else if (known) {
    slot = *known;
  } else if (!gsv || number == 1) {
    // A GSV group counts from its first sentence: one seen from its middle is only a gap.
    if (found) replacePreTime(key, s.talker, *found, kind);
    if (keyCount_ < kMaxKeys) {
      slot = keyCount_;
      keys_[keyCount_++] = key;
    }
  }
  lastSlot_ = slot;
  if (slot != kNoSlot) {
    if (stamp && stamp_ && seenAt_[slot] > 0) timeRepeatedAt_ = current_.sentences + 1;
    seenAt_[slot] = current_.sentences + 1;
  }
  keepText(s, gsv != nullptr);

  if (key == lastKey_) {
    ++lastRun_;
  } else {
    lastKey_ = key;
    lastRun_ = 1;
  }
  if (current_.sentences == 0) marker_.first = key;
  marker_.last = key;
  marker_.lastRun = gsv ? 0 : lastRun_;
  ++current_.sentences;

  if (stamp) {
    if (!stamp_) {
      stamp_ = stamp;
    } else {
      stamp_->decimals = std::min(stamp_->decimals, stamp->decimals);
    }
    offerTime(current_, stamp->time, sourceOfKind(kind));
  }
  if (gsv) {
    mergeGsv(key, slot, s.talker, *gsv, step);
  } else {
    group_.last = false;
    merge(kind, slot, s);
  }

  if (options_.early && learnt_ && !given_ && endsCycle(key, s)) {
    deliver();
    given_ = true;
  }
}

bool EpochAssembler::sameAsLast(const Sentence& s) const {
  return lastTextSize_ > 0 && s.raw.size() == lastTextSize_ &&
         std::memcmp(s.raw.data(), lastText_.data(), lastTextSize_) == 0;
}

void EpochAssembler::keepText(const Sentence& s, bool isGsv) {
  // A GSV's repeat is the group's to judge; a text too long to keep is never taken as repeated.
  lastTextSize_ = isGsv || s.raw.size() > lastText_.size() ? 0 : s.raw.size();
  std::memcpy(lastText_.data(), s.raw.data(), lastTextSize_);
}

void EpochAssembler::replacePreTime(const Key& key, std::string_view talker, std::size_t slot,
                                    std::uint32_t kind) {
  // The pre-time sentence came from the cut tail of an earlier cycle: this one is the epoch's.
  keys_[slot] = Key{};
  const auto origin = static_cast<std::uint8_t>(slot);
  if (kind == recordIndex<Gsv>) {
    SkyBuilder sky(current_.sky, skyOrigin_.data());
    sky.erase(origin);
    sky.removeGap(systemOfTalker(talker),
                  key.subId < 0 ? std::nullopt : std::optional<int>(key.subId));
    return;
  }
  if (kind == recordIndex<Gsa>) {
    auto end = std::remove_if(usedNumbers_.begin(), usedNumbers_.begin() + usedCount_,
                              [&](const UsedNumber& u) { return u.keySlot == origin; });
    usedCount_ = static_cast<std::size_t>(end - usedNumbers_.begin());
  }
  forgetSource(current_, sourceOfKind(kind));
}

void EpochAssembler::merge(std::uint32_t kind, std::size_t slot, const Sentence& s) {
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
      return mergeGsa(slot, s.talker, std::get<Gsa>(s.value));
    default:
      return;
  }
}

void EpochAssembler::mergeGsa(std::size_t slot, std::string_view talker, const Gsa& gsa) {
  mergeGsaValues(current_, gsa);
  // The numbers are read when the epoch ends, against the sky its GSV sentences gave.
  UsedNumber::Scope scope = UsedNumber::Scope::kAny;
  std::optional<GnssSystem> system = systemOfTalker(talker);
  if (gsa.systemId && systemOfGsaId(*gsa.systemId)) system = systemOfGsaId(*gsa.systemId);
  if (system) {
    scope = UsedNumber::Scope::kSystem;
  } else if (talker == "GP" || gsa.systemId == 1) {
    scope = UsedNumber::Scope::kRanges;
  }
  for (std::size_t i = 0; i < gsa.satelliteIdCount && i < gsa.satelliteIds.size(); ++i) {
    auto n = integerOf(gsa.satelliteIds[i]);
    if (!n || *n < 1 || *n > 999) continue;
    if (usedCount_ == usedNumbers_.size()) return;
    usedNumbers_[usedCount_++] = {system, scope, static_cast<std::uint16_t>(*n),
                                  static_cast<std::uint8_t>(slot)};
  }
}

void EpochAssembler::mergeGsv(const Key& key, std::size_t slot, std::string_view talker,
                              const Gsv& gsv, GroupStep step) {
  SkyBuilder sky(current_.sky, skyOrigin_.data());
  sky.markPresent();
  std::optional<GnssSystem> system = systemOfTalker(talker);
  std::optional<int> signal = asInt(gsv.systemId);
  std::int64_t number = gsv.sentenceNumber.value_or(0), total = gsv.totalSentences.value_or(0);
  auto breakGroup = [&] {
    if (group_.open) {
      sky.truncate(group_.start);
      sky.addGap(group_.system, group_.signal);
      group_.open = false;
    }
  };
  if (step.repeat) {
    // The same sentence twice: which of the two is the receiver's is not known, and the group,
    // whole or not, is left out.
    sky.truncate(group_.start);
    sky.addGap(group_.system, group_.signal);
    group_.open = false;
    return;
  }
  const auto origin = static_cast<std::uint8_t>(slot);
  if (number == 1 && total >= 1) {
    breakGroup();
    group_ = Group{true, true, key, system, signal, 1, total, gsv.systemId, sky.size(), origin};
  } else if (step.goesOn) {
    group_.number = number;
    group_.sentenceSignal = gsv.systemId;
  } else {
    // A group seen from its middle on, or one that lost a sentence: none of it goes in.
    breakGroup();
    sky.addGap(system, signal);
    group_ =
        Group{false, true, key, system, signal, number, total, gsv.systemId, sky.size(), origin};
    return;
  }
  group_.last = true;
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
    // Listed twice: the first listing stands.
    SatelliteSet ever(inSkyBits_);
    if (ever.contains(out.system, out.id) && sky.has(out)) continue;
    ever.insert(out.system, out.id);
    if (!sky.append(out, group_.origin)) return breakGroup();
  }
  if (number == total) group_.open = false;  // whole: its satellites stay
}

void EpochAssembler::settleDate(Epoch& e) {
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

void EpochAssembler::resolveUsed(Epoch& e) const {
  auto sky = e.sky.satellites();
  // The sky's entries by their number as sent, in buckets of the number's low bits, in order.
  constexpr std::uint16_t kEnd = 0xFFFF;
  std::array<std::uint16_t, 128> first;
  first.fill(kEnd);
  std::array<std::uint16_t, Sky::kMaxEntries> next;
  for (std::size_t i = sky.size(); i-- > 0;) {
    auto bucket = static_cast<std::size_t>(sky[i].nmea) % first.size();
    next[i] = first[bucket];
    first[bucket] = static_cast<std::uint16_t>(i);
  }
  SatelliteBits usedBits{};
  SatelliteSet used(usedBits);
  e.used.count = 0;
  for (std::size_t i = 0; i < usedCount_; ++i) {
    const UsedNumber& u = usedNumbers_[i];
    // The numbering of the receiver's own GSV first: its sky's satellite of that number, the
    // one the ranges give if it is there, else the first that the GSA's system allows.
    std::optional<SatelliteNumber> sat = identify(u.system, u.number);
    const Satellite* fallback = nullptr;
    bool inSky = false;
    for (std::uint16_t j = first[u.number % first.size()]; j != kEnd && !inSky; j = next[j]) {
      const Satellite& s = sky[j];
      if (s.nmea != u.number) continue;
      inSky = sat && s.system == sat->system && s.id == sat->id;
      if (!fallback && u.scope != UsedNumber::Scope::kRanges &&
          (!u.system || s.system == u.system)) {
        fallback = &s;
      }
    }
    if (!inSky && fallback) sat = SatelliteNumber{fallback->system, fallback->id};
    if (!sat || used.contains(sat->system, sat->id)) continue;
    if (e.used.count == UsedSatellites::kMax) break;
    used.insert(sat->system, sat->id);
    e.used.entries[e.used.count++] = {sat->system, sat->id};
  }
  SkyBuilder builder(e.sky);
  for (std::size_t i = 0; i < builder.size(); ++i) {
    Satellite& s = builder.at(i);
    s.used = e.hasGsa ? std::optional<bool>(used.contains(s.system, s.id)) : std::nullopt;
  }
}

void EpochAssembler::deliver() {
  std::size_t slot = (readyHead_ + readyCount_) % ready_.size();
  if (readyCount_ == ready_.size()) {
    // The caller left the epochs of an earlier add() untaken: the oldest gives way.
    readyHead_ = (readyHead_ + 1) % ready_.size();
  } else {
    ++readyCount_;
  }
  Epoch& e = ready_[slot];
  e = current_;
  if (group_.open) {
    // A group the epoch's end cut: none of it goes in.
    SkyBuilder sky(e.sky);
    sky.truncate(group_.start);
    sky.addGap(group_.system, group_.signal);
  }
  settleDate(e);
  resolveUsed(e);
}

void EpochAssembler::close(bool byNextEpoch) {
  if (!open_) return;
  if (byNextEpoch) {
    // An epoch that ended because the next one began shows the cycle; two alike teach it.
    learnt_ = candidate_ && candidate_->endsLike(marker_) &&
              !(distrusted_ && distrusted_->endsLike(marker_));
    if (learnt_) cycle_ = marker_;
    candidate_ = marker_;
  }
  if (current_.sentences > 0 && (!given_ || revised_)) {
    if (revised_) ++current_.revision;
    deliver();
  }
  if (stamp_) endedStamp_ = stamp_;
  open_ = false;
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
