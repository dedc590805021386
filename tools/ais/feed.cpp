/*
 * Turns named inputs into JSON lines, one for each decoded AIS message, and keeps the counts that
 * the closing summary prints. Feed::read pulls blocks of bytes into a reader. drainReader hands
 * the reader's sentences to the assembler, and drainAssembler decodes each whole message into the
 * shared buffer out_. The totals build up in two ways: some are raised as sentences and messages
 * pass, while the reader's and assembler's own counts are added once, at the end of an input. A
 * failed write stops the work and is returned up through every level.
 */
#include "tools/ais/feed.h"

#include <memory>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "navtap/ais/decode.h"
#include "platform/output.h"
#include "tools/ais/json_writer.h"
#include "tools/check/input.h"

namespace navtap::ais_tool {
namespace {

constexpr std::size_t kBlock = 1 << 16;  // bytes per read

bool isAis(const navtap::nmea::Sentence& sentence) {
  return std::holds_alternative<navtap::nmea::Vdm>(sentence.value) ||
         std::holds_alternative<navtap::nmea::Vdo>(sentence.value);
}

// The assembler's counts that are messages lost, each with its name for the summary.
constexpr std::pair<std::string_view, std::int64_t navtap::ais::AssemblerCounts::*> kBroken[] = {
    {"duplicate", &navtap::ais::AssemblerCounts::duplicate},
    {"out_of_order", &navtap::ais::AssemblerCounts::outOfOrder},
    {"count_changed", &navtap::ais::AssemblerCounts::countChanged},
    {"restarted", &navtap::ais::AssemblerCounts::restarted},
    {"timed_out_sentences", &navtap::ais::AssemblerCounts::timedOutSentences},
    {"timed_out_seconds", &navtap::ais::AssemblerCounts::timedOutSeconds},
    {"evicted", &navtap::ais::AssemblerCounts::evicted},
    {"too_long", &navtap::ais::AssemblerCounts::tooLong},
    {"unfinished", &navtap::ais::AssemblerCounts::unfinished},
    {"not_taken", &navtap::ais::AssemblerCounts::notTaken},
};
// And those that are fragments of no message.
constexpr std::pair<std::string_view, std::int64_t navtap::ais::AssemblerCounts::*> kLoose[] = {
    {"orphans", &navtap::ais::AssemblerCounts::orphans},
    {"malformed", &navtap::ais::AssemblerCounts::malformed},
};

// Appends " (name count, ...)" for the counts that are not 0, if any.
template <class Each>
void appendCounts(std::string& text, std::size_t n, Each each) {
  // The separator doubles as a flag: it becomes ", " once a count has been written, so the closing
  // parenthesis is added only if one was opened. Counts a 0, b 2, c 1 give " (b 2, c 1)", and all
  // zeros leave the text untouched.
  std::string_view separator = " (";
  for (std::size_t i = 0; i < n; ++i) {
    const auto [name, count] = each(i);
    if (count == 0) continue;
    text.append(separator).append(name).append(" ").append(std::to_string(count));
    separator = ", ";
  }
  if (separator == ", ") text += ")";
}

}  // namespace

std::uint64_t Totals::written() const {
  std::uint64_t n = 0;
  for (std::uint64_t count : writtenByType) n += count;
  return n;
}

// Dropped fragments stand in for the assembler's separate loss counts. An unreadable input alone
// leaves this false, as it has its own count in the totals.
bool Totals::anyFault() const {
  std::uint64_t failures = 0;
  for (std::uint64_t count : failed) failures += count;
  return refused > 0 || failures > 0 || assembly.fragmentsDropped > 0;
}

navtap::nmea::Parser aisParser() {
  navtap::nmea::ParserOptions options;
  // Without this, other sentence types would count as refused and so make anyFault() true.
  options.keepUnknownTypes = true;
  // Comma fields after the checksum (a trailer: receivers' metadata, as in gpsd's samples) are
  // taken, the sentence checked and decoded without them.
  options.trailerAfterChecksum = true;
  return navtap::nmea::Parser({navtap::nmea::mtk001()}, options);
}

navtap::Result<void> Feed::read(const std::string& name) {
  // The view may point into name, which outlives every use of it in this call.
  const std::string_view device = name == "-" ? std::string_view("stdin") : name;
  navtap::Result<navtap::check::Input> input = navtap::check::Input::open(name);
  if (!input) return unreadable(name, input.error());
  navtap::nmea::Reader reader(parser_);
  // One per input (about 96 kB), so that fragments of two inputs never make one message.
  auto assembler = std::make_unique<navtap::ais::Assembler>();
  std::vector<char> block(kBlock);
  // Declared outside the loop because its last value is needed afterwards: zero bytes means the
  // input ended, an error means the read failed.
  navtap::Result<std::size_t> n = std::size_t{0};
  while ((n = input->read(block)) && *n > 0) {
    reader.feed(std::string_view(block.data(), *n));
    if (auto drained = drainReader(reader, *assembler, device); !drained) return drained;
  }
  // After a failed read, the bytes held still make their lines, as navtap-check reads them.
  reader.finish();
  if (auto drained = drainReader(reader, *assembler, device); !drained) return drained;
  // The counts are taken only after both the reader and the assembler have finished, so that they
  // include whatever those last steps add.
  assembler->finish();
  add(reader.counts(), assembler->counts());
  if (!n) return unreadable(name, n.error());
  return {};
}

navtap::Result<void> Feed::drainReader(navtap::nmea::Reader& reader,
                                       navtap::ais::Assembler& assembler, std::string_view device) {
  while (const auto* item = reader.next()) {
    if (!item->sentence) continue;  // counted by the reader
    // Every sentence goes to the assembler, which passes over the others but counts them
    // toward its window of sentences.
    assembler.add(*item->sentence, static_cast<std::int64_t>(item->number));
    // A sentence that is not AIS adds no fragment, so the assembler is not drained for it.
    if (!isAis(*item->sentence)) {
      ++totals_.notAis;
      continue;
    }
    ++totals_.fragments;
    drainAssembler(assembler, device);
    // Keeps the buffer from growing with the number of messages in one block.
    if (auto flushed = out_.flushIfFull(); !flushed) return flushed;
  }
  // Sends out what is left before the next read, which on a live input may wait a long time.
  return out_.flush();
}

// Messages only go into out_ here; the flushing, and with it any write error, is left to
// drainReader. A message that fails to decode is counted and the loop goes on.
void Feed::drainAssembler(navtap::ais::Assembler& assembler, std::string_view device) {
  while (const navtap::ais::AssembledMessage* m = assembler.next()) {
    navtap::Result<navtap::ais::Message> message = navtap::ais::decode(m->payload, m->fillBits);
    if (!message) {
      // Every error of decode() is one of its failures.
      const auto failure = navtap::ais::failureOf(message.error());
      ++totals_.failed[static_cast<std::size_t>(
          failure.value_or(navtap::ais::DecodeFailure::kUnknownType))];
      continue;
    }
    writeMessage(out_, *message, device, scale_);
    // The mask keeps the index inside the 64 entries; types 0 to 63 are unchanged by it, so type
    // 27 stays 27.
    ++totals_.writtenByType[message->header.type & 63u];
  }
}

// Returns the outcome of writing the report, not the input's error, so a run can go on to its next
// input after an unreadable one.
navtap::Result<void> Feed::unreadable(const std::string& name, const navtap::Error& error) {
  ++totals_.unreadable;
  return navtap::platform::write(navtap::platform::Stream::kErr,
                                 "navtap-ais: " + name + ": " + error.message + "\n");
}

void Feed::add(const navtap::nmea::ReaderCounts& counts,
               const navtap::ais::AssemblerCounts& assembly) {
  totals_.lines += counts.lines;
  totals_.refused += counts.refused;
  for (std::size_t k = 0; k < navtap::kErrorKindCount; ++k) {
    totals_.refusedByKind[k] += counts.refusedByKind[k];
  }
  totals_.assembly.messages += assembly.messages;
  // The same two tables drive this sum and the summary, so an assembler count listed in neither
  // would be missing from both.
  for (const auto& [name, member] : kBroken) totals_.assembly.*member += assembly.*member;
  for (const auto& [name, member] : kLoose) totals_.assembly.*member += assembly.*member;
  totals_.assembly.fragmentsDropped += assembly.fragmentsDropped;
}

std::string summaryText(const Totals& totals) {
  std::string text = "lines: " + std::to_string(totals.lines) + "\n";
  text += "not AIS: " + std::to_string(totals.notAis) + "\n";
  text += "refused: " + std::to_string(totals.refused);
  appendCounts(text, navtap::kErrorKindCount, [&](std::size_t k) {
    return std::pair{navtap::name(static_cast<navtap::ErrorKind>(k)), totals.refusedByKind[k]};
  });
  text += "\nfragments: " + std::to_string(totals.fragments);
  text += "\nfragments dropped: " + std::to_string(totals.assembly.fragmentsDropped);
  appendCounts(text, std::size(kLoose), [&](std::size_t i) {
    return std::pair{kLoose[i].first, totals.assembly.*kLoose[i].second};
  });
  text += "\nmessages: " + std::to_string(totals.assembly.messages);
  text += "\nwritten: " + std::to_string(totals.written());
  // The name is a string built for each type; appendCounts holds the pair by value, which keeps it
  // alive while it is appended.
  appendCounts(text, totals.writtenByType.size(), [&](std::size_t t) {
    return std::pair{"type " + std::to_string(t), totals.writtenByType[t]};
  });
  std::int64_t broken = 0;
  for (const auto& [name, member] : kBroken) broken += totals.assembly.*member;
  text += "\nbroken: " + std::to_string(broken);
  appendCounts(text, std::size(kBroken), [&](std::size_t i) {
    return std::pair{kBroken[i].first, totals.assembly.*kBroken[i].second};
  });
  std::uint64_t failures = 0;
  for (std::uint64_t count : totals.failed) failures += count;
  text += "\nnot decoded: " + std::to_string(failures);
  appendCounts(text, kFailureCount, [&](std::size_t k) {
    return std::pair{navtap::ais::name(static_cast<navtap::ais::DecodeFailure>(k)),
                     totals.failed[k]};
  });
  text += "\n";
  // Unlike the lines above, this one appears only when its count is not 0.
  if (totals.unreadable > 0) {
    text += "unreadable inputs: " + std::to_string(totals.unreadable) + "\n";
  }
  return text;
}

}  // namespace navtap::ais_tool
