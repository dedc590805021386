// libFuzzer target: the AIS assembler on the accepted sentences of any input. The first byte
// picks the options (sentence window, seconds window, messages per channel), so that the windows
// and the limit are reached; the rest is cut at LF into lines. Each message that comes out is held
// against the fragments it names: fragments 1 to N of one message (one key: type, talker,
// channel and id, or one tag-block group and source), in order, with no other fragment of that
// key between them, each within the sentence window of the one before; its payload their payloads
// joined, its fill bits the last one's. Every fragment must end in a message, in a broken one or
// in one in progress. The assembler must not allocate: under AddressSanitizer, an allocation hook
// counts while it runs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "allocation_count.h"
#include "invariant.h"
#include "navtap/ais/assembler.h"
#include "navtap/nmea.h"

using fuzz::allocations;
using fuzz::allocationsHooked;
using fuzz::broken;
using fuzz::counting;

namespace {

// A fragment as the target reads it, by its own rule, to check the assembler's.
struct Seen {
  std::string key;
  std::int64_t number = 0, total = 0;
  std::string payload;
  int fill = 0;
};

bool digits(std::string_view text, std::size_t& at, std::string& out) {
  std::size_t from = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  out.assign(text.substr(from, at - from));
  return at > from && at - from <= 18;
}

// "n-t-id": the sentence number, total and group id, or false.
bool group(std::string_view g, std::int64_t& number, std::int64_t& total, std::string& id) {
  std::size_t at = 0;
  std::string n, t;
  if (!digits(g, at, n) || at >= g.size() || g[at++] != '-') return false;
  if (!digits(g, at, t) || at >= g.size() || g[at++] != '-') return false;
  if (!digits(g, at, id) || at != g.size()) return false;
  number = std::stoll(n);
  total = std::stoll(t);
  id = std::to_string(std::stoll(id));
  return true;
}

// Texts the assembler does not hold (a talker or channel over 4 characters, a group's source over
// its tag-block buffer) leave a fragment with a key of its own.
std::optional<Seen> see(const navtap::nmea::Sentence& s, std::size_t line) {
  const navtap::nmea::AisFragment* f = std::get_if<navtap::nmea::Vdm>(&s.value);
  if (!f) f = std::get_if<navtap::nmea::Vdo>(&s.value);
  if (!f) return std::nullopt;
  Seen seen;
  seen.payload = std::string(f->payload);
  seen.fill = f->fillBits ? *f->fillBits - '0' : 0;
  std::string id;
  if (group(s.tagBlock.grouping, seen.number, seen.total, id)) {
    seen.key = "group " + id + " " + std::string(s.tagBlock.source);
  } else {
    seen.number = f->sentenceNumber.value_or(-1);
    seen.total = f->totalSentences.value_or(-1);
    seen.key = std::string(s.type) + " " + std::string(s.talker) + " " +
               std::string(f->radioChannel) + " " +
               (f->sequentialMessageId ? std::to_string(*f->sequentialMessageId) : "-");
  }
  if (s.talker.size() > 4 || f->radioChannel.size() > 4 ||
      (seen.key.starts_with("group") && s.tagBlock.source.size() > 192)) {
    seen.key = "unkeyed " + std::to_string(line);
  }
  return seen;
}

struct Run {
  navtap::ais::AssemblerOptions options;
  std::vector<std::optional<Seen>> lines;  // by line number less one
  std::int64_t given = 0, fragmentsGiven = 0;
};

void check(const Run& run, const navtap::ais::AssembledMessage& m) {
  auto n = static_cast<std::int64_t>(m.lines.size());
  if (n < 1 || n > static_cast<std::int64_t>(navtap::ais::kMaxFragments)) broken("fragments");
  if (m.payload.size() > navtap::ais::kMaxPayload) broken("payload over the buffer");
  std::string payload;
  const Seen* first = nullptr;
  std::int64_t previous = 0;
  for (std::int64_t k = 0; k < n; ++k) {
    std::int64_t line = m.lines[k];
    if (line < 1 || line > static_cast<std::int64_t>(run.lines.size())) broken("no such line");
    const auto& seen = run.lines[line - 1];
    if (!seen) broken("a line that is no fragment");
    if (!first) first = &*seen;
    if (seen->key != first->key) broken("fragments of two messages");
    if (seen->number != k + 1 || seen->total != n) broken("fragments out of order or count");
    if (k > 0) {
      if (line <= previous) broken("lines not in order");
      if (line - previous > run.options.sentenceWindow) broken("a fragment outside the window");
      for (std::int64_t between = previous + 1; between < line; ++between) {
        const auto& other = run.lines[between - 1];
        // A single-fragment message of the same key is a message of its own.
        if (other && other->key == first->key && !(other->number == 1 && other->total == 1)) {
          broken("a fragment of its key between its own");
        }
      }
    }
    previous = line;
    payload += seen->payload;
  }
  if (payload != m.payload) broken("payload not its fragments' joined");
  if (m.fillBits != run.lines[m.lines.back() - 1]->fill) broken("fill bits not the last's");
}

void drain(navtap::ais::Assembler& assembler, Run& run) {
  while (true) {
    counting = true;
    const navtap::ais::AssembledMessage* m = assembler.next();
    counting = false;
    if (!m) return;
    check(run, *m);
    ++run.given;
    run.fragmentsGiven += static_cast<std::int64_t>(m->lines.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const navtap::nmea::Parser parser;
  static navtap::ais::Assembler* assembler = new navtap::ais::Assembler();
  Run run;
  std::uint8_t pick = data[0];
  run.options = {.sentenceWindow = 1 + (pick & 7) * 3,
                 .secondsWindow = (pick >> 3) & 3,
                 .perChannel = std::size_t{1} + ((pick >> 5) & 7) * 2};
  counting = true;
  *assembler = navtap::ais::Assembler(run.options);
  counting = false;
  std::int64_t fragments = 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  while (!rest.empty()) {
    std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    auto sentence = parser.parse(line);
    if (!sentence) continue;
    run.lines.push_back(see(*sentence, run.lines.size()));
    if (run.lines.back()) ++fragments;
    counting = true;
    assembler->add(*sentence, static_cast<std::int64_t>(run.lines.size()));
    counting = false;
    drain(*assembler, run);
    const auto& c = assembler->counts();
    if (run.fragmentsGiven + c.fragmentsDropped + assembler->fragmentsInProgress() != fragments) {
      broken("a fragment lost");
    }
  }
  counting = true;
  assembler->finish();
  counting = false;
  drain(*assembler, run);
  const auto& c = assembler->counts();
  if (assembler->inProgress() != 0) broken("messages in progress after finish");
  if (run.fragmentsGiven + c.fragmentsDropped != fragments) broken("a fragment lost at the end");
  if (c.messages != run.given) broken("messages miscounted");
  if (allocationsHooked && allocations != 0) broken("the assembler allocated");
  return 0;
}
