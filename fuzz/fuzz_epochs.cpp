// libFuzzer target: the epoch assembler on the accepted sentences of any input, in any order.
// The input is cut at LF into lines; each line the parser accepts goes to the assembler, and
// every epoch that comes out is held against what an epoch promises, and against the epoch before
// it. Every merged sentence must end in an epoch or be counted as a stray. The low bit of the
// first byte picks the mode: set, epochs come out only when the next one begins. The assembler
// must not allocate: under AddressSanitizer, an allocation hook counts while it runs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "allocation_count.h"
#include "invariant.h"
#include "navtap/nmea.h"
#include "navtap/nmea/epoch_assembler.h"

using fuzz::allocations;
using fuzz::allocationsHooked;
using fuzz::broken;
using fuzz::counting;

namespace {

void check(const navtap::nmea::Epoch& e) {
  using navtap::nmea::Source;
  const auto& sky = e.sky;
  if (sky.satellites().size() > navtap::nmea::Sky::kMaxEntries) broken("sky overflows");
  if (sky.complete() && (!sky.present() || !sky.gaps().empty())) broken("complete with gaps");
  if (!sky.present() && !sky.satellites().empty()) broken("satellites without a sky");
  if (sky.inView() > static_cast<int>(sky.satellites().size())) broken("more in view than sent");
  for (const auto& s : sky.satellites()) {
    // Whether a satellite is used is known only in an epoch with a GSA: it is used exactly when
    // a GSA of the epoch listed it.
    if (s.used.has_value() != e.hasGsa) broken("used known without a GSA, or unknown with one");
    if (s.used && *s.used != e.used.contains(s.system, s.id)) {
      broken("used not as the GSA listing says");
    }
    if (s.id < 1) broken("satellite number below 1");
  }
  auto sats = sky.satellites();
  for (std::size_t i = 0; i < sats.size(); ++i) {
    for (std::size_t j = i + 1; j < sats.size(); ++j) {
      if (sats[i].system == sats[j].system && sats[i].signal == sats[j].signal &&
          sats[i].id == sats[j].id) {
        broken("one satellite twice on one signal in a sky");
      }
    }
  }
  if (e.used.count > 0 && !e.hasGsa) broken("used satellites without a GSA");
  if (e.date && (e.date->month < 1 || e.date->month > 12 || e.date->day < 1 || e.date->day > 31)) {
    broken("a date out of range");
  }
  if (e.position) {
    Source s = e.position.source;
    if (s != Source::kGga && s != Source::kGns && s != Source::kRmc && s != Source::kGll) {
      broken("a position from a type that has none");
    }
  }
  if (e.time && e.time.source == Source::kNone) broken("a value without its source");
}

// What one input's epochs have shown so far: the last epoch, and the sentences given out.
struct Run {
  bool early = true;
  bool any = false;
  std::optional<navtap::nmea::Time> time;  // of the last epoch
  int revision = 0;
  int sentences = 0;
  std::int64_t delivered = 0;  // sentences in the epochs given, a revision's replacing its own
};

void follow(Run& run, const navtap::nmea::Epoch& e) {
  std::optional<navtap::nmea::Time> time = e.time.value;
  if (e.revision < 0) broken("a negative revision");
  if (e.revision > 0) {
    if (!run.early) broken("a revision without early epochs");
    if (!run.any) broken("a revision first of all");
    if (e.revision != run.revision + 1) broken("a revision that does not follow its epoch");
    // The epoch's time may come from a finer sentence of it, to the same second.
    if (time.has_value() != run.time.has_value()) broken("a revision gains or loses its time");
    if (time && (time->hour != run.time->hour || time->minute != run.time->minute ||
                 time->second != run.time->second)) {
      broken("a revision of another second");
    }
    run.delivered += e.sentences - run.sentences;
  } else {
    if (run.any && time && run.time && *time == *run.time) broken("one time in two epochs");
    run.delivered += e.sentences;
  }
  if (e.sentences < 1) broken("an epoch without sentences");
  run.any = true;
  run.time = time;
  run.revision = e.revision;
  run.sentences = e.sentences;
}

void drain(navtap::nmea::EpochAssembler& assembler, Run& run) {
  while (true) {
    counting = true;
    const navtap::nmea::Epoch* e = assembler.next();
    counting = false;
    if (!e) return;
    check(*e);
    follow(run, *e);
  }
}

// Whether the assembler merges the sentence's type: an added type by the record it gives.
bool merged(const navtap::nmea::Sentence& s) {
  using navtap::nmea::recordIndex;
  std::uint32_t kind = s.typeIndex < navtap::nmea::kFirstAddedTypeIndex
                           ? s.typeIndex
                           : static_cast<std::uint32_t>(s.value.index());
  return kind == recordIndex<navtap::nmea::Gga> || kind == recordIndex<navtap::nmea::Gns> ||
         kind == recordIndex<navtap::nmea::Rmc> || kind == recordIndex<navtap::nmea::Gll> ||
         kind == recordIndex<navtap::nmea::Vtg> || kind == recordIndex<navtap::nmea::Gsa> ||
         kind == recordIndex<navtap::nmea::Gsv> || kind == recordIndex<navtap::nmea::Zda>;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const navtap::nmea::Parser parser;
  // The assembler is large (its epochs hold their skies inline): one for the whole run, reset by
  // assignment, as a program would keep one per receiver.
  static navtap::nmea::EpochAssembler* assembler = new navtap::nmea::EpochAssembler();
  Run run;
  run.early = size == 0 || (data[0] & 1) == 0;
  counting = true;
  *assembler = navtap::nmea::EpochAssembler(navtap::nmea::EpochOptions{.early = run.early});
  counting = false;
  std::int64_t accepted = 0;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    auto sentence = parser.parse(line);
    if (!sentence) continue;
    if (merged(*sentence)) ++accepted;
    counting = true;
    assembler->add(*sentence);
    counting = false;
    drain(*assembler, run);
  }
  counting = true;
  assembler->finish();
  counting = false;
  drain(*assembler, run);
  if (run.delivered + assembler->strays() != accepted) broken("a sentence lost");
  if (allocationsHooked && allocations != 0) broken("the assembler allocated");
  return 0;
}
