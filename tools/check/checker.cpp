/*
 * Runs each input through a fresh line reader in blocks, reports the refused lines and adds the
 * reader's counts to totals shared by all inputs. check feeds a block, then drain empties the
 * reader before the next one; after the last read, finish and one more drain pick up what is left.
 * summaryText turns the totals into text.
 */
#include "tools/check/checker.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/output.h"
#include "tools/check/input.h"

namespace navtap::check {
namespace {

constexpr std::size_t kBlock = 1 << 16;  // bytes per read

}  // namespace

navtap::Result<void> Checker::check(const std::string& name) {
  navtap::Result<Input> input = Input::open(name);
  if (!input) return unreadable(name, input.error());
  navtap::nmea::Reader reader(parser_);
  std::vector<char> block(kBlock);
  // Declared outside the loop so that a failed read is still known after it. The loop ends on a
  // zero count or an error; the error is reported only once the lines read so far are out and
  // counted.
  navtap::Result<std::size_t> n = std::size_t{0};
  while ((n = input->read(block)) && *n > 0) {
    reader.feed(std::string_view(block.data(), *n));
    if (auto drained = drain(name, reader); !drained) return drained;
  }
  // After a failed read, the bytes held still make their lines, the last without LF, as navtap
  // gives them after a failed read of its port.
  reader.finish();
  if (auto drained = drain(name, reader); !drained) return drained;
  add(reader.counts());
  if (!n) return unreadable(name, n.error());
  return {};
}

navtap::Result<void> Checker::drain(const std::string& name, navtap::nmea::Reader& reader) {
  while (const auto* item = reader.next()) {
    if (item->sentence) continue;
    if (auto added = out_.add(name, item->number, item->sentence.error().message); !added) {
      return added;
    }
  }
  return out_.flush();
}

// Returns the result of the write, not the input's error: once the message is out, the caller sees
// success and can go on to the next input.
navtap::Result<void> Checker::unreadable(const std::string& name, const navtap::Error& error) {
  ++totals_.unreadable;
  return navtap::platform::write(navtap::platform::Stream::kErr,
                                 "navtap-check: " + name + ": " + error.message + "\n");
}

void Checker::add(const navtap::nmea::ReaderCounts& counts) {
  totals_.lines += counts.lines;
  totals_.accepted += counts.accepted;
  for (const auto& t : counts.acceptedByType) totals_.acceptedByType[t.type] += t.count;
  totals_.refused += counts.refused;
  for (std::size_t k = 0; k < navtap::kErrorKindCount; ++k) {
    totals_.refusedByKind[k] += counts.refusedByKind[k];
  }
}

std::string summaryText(const Totals& totals) {
  std::string text = "lines: " + std::to_string(totals.lines) + "\n";
  text += "accepted: " + std::to_string(totals.accepted);
  if (!totals.acceptedByType.empty()) {
    std::string_view separator = " (";
    for (const auto& [type, count] : totals.acceptedByType) {
      text.append(separator).append(type).append(" ").append(std::to_string(count));
      separator = ", ";
    }
    text += ")";
  }
  text += "\nrefused: " + std::to_string(totals.refused);
  // By kind, in the order of the parser's checks, each named as navtap::name names it.
  std::string_view separator = " (";
  for (std::size_t k = 0; k < navtap::kErrorKindCount; ++k) {
    if (totals.refusedByKind[k] == 0) continue;
    text.append(separator).append(navtap::name(static_cast<navtap::ErrorKind>(k)));
    text.append(" ").append(std::to_string(totals.refusedByKind[k]));
    separator = ", ";
  }
  // The bracket opens with the first kind that has a count but closes on the total, so refused
  // must be the sum of refusedByKind for the two to match.
  if (totals.refused > 0) text += ")";
  text += "\n";
  if (totals.unreadable > 0) {
    text += "unreadable inputs: " + std::to_string(totals.unreadable) + "\n";
  }
  return text;
}

}  // namespace navtap::check
