// libFuzzer target: any bytes as an AIS feed, the whole way through. The input is fed to the
// stream reader with the AIS parser options (a receiver's trailer after the checksum let
// through), each accepted sentence goes to the AIS assembler, and each whole message to the
// payload decoder. It must not crash, and:
// - a trailer is the text after the comma that follows the sentence's raw text, and the line less
//   it is what the plain parser accepts; a line without one is accepted by the plain parser as
//   it is, with the same raw text;
// - every message decodes, with a header that matches its payload, or is refused with a failure
//   of navtap::ais (never a bad character: the parser let none into a payload);
// - in the steady state nothing allocates. Under AddressSanitizer an allocation hook counts
//   within each call of the assembler and each successful decode, and within the reader's next()
//   for each accepted line of at most FieldList::kInline fields (the reader's own promise) in the
//   second of two passes over the bytes: the first warms the reader up (each type's first
//   sentence, its records' lists). A refused line or decode makes its message, which may
//   allocate.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "allocation_count.h"
#include "invariant.h"
#include "navtap/ais/assembler.h"
#include "navtap/ais/decode.h"
#include "navtap/nmea.h"

using fuzz::allocations;
using fuzz::allocationsHooked;
using fuzz::broken;
using fuzz::counting;

namespace {

constexpr navtap::nmea::ParserOptions kAisOptions{.trailerAfterChecksum = true};

// Allocations of one call, and whether it must have made none.
void expectNoAllocation(std::size_t before, bool checked, const char* what) {
  if (checked && allocationsHooked && allocations != before) broken(what);
}

// The trailer against the plain parser: the sentence less its trailer, or the line as it is.
void checkTrailer(const navtap::nmea::Parser& plain, std::string_view line,
                  const navtap::nmea::Sentence& s) {
  const char* rawEnd = s.raw.data() + s.raw.size();
  const char* lineEnd = line.data() + line.size();
  if (s.raw.data() < line.data() || rawEnd > lineEnd) broken("raw text outside the line");
  const bool comma = rawEnd < lineEnd && *rawEnd == ',';
  if (!comma) {
    if (!s.trailer.empty()) broken("a trailer without its comma");
    auto again = plain.parse(line);
    if (!again || again->raw != s.raw || again->typeIndex != s.typeIndex) {
      broken("a line without trailer not as the plain parser takes it");
    }
    return;
  }
  if (!s.hasChecksum || s.raw.size() < 3 || s.raw[s.raw.size() - 3] != '*') {
    broken("a trailer after no checksum");
  }
  if (s.trailer.data() != rawEnd + 1 || s.trailer.data() + s.trailer.size() > lineEnd) {
    broken("a trailer not right after its comma");
  }
  auto whole = plain.parse(line);
  if (whole || whole.error().kind != navtap::ErrorKind::kChecksumMismatch) {
    broken("a trailer line not refused as a mismatch by the plain parser");
  }
  auto cut =
      plain.parse(std::string_view(line.data(), static_cast<std::size_t>(rawEnd - line.data())));
  if (!cut || cut->raw != s.raw || cut->typeIndex != s.typeIndex ||
      cut->fields.size() != s.fields.size()) {
    broken("the sentence less its trailer not as the plain parser takes it");
  }
}

void checkMessage(const navtap::ais::AssembledMessage& m) {
  const std::size_t before = allocations;
  counting = true;
  auto message = navtap::ais::decode(m.payload, m.fillBits);
  counting = false;
  if (message) {
    expectNoAllocation(before, true, "a message decoded with an allocation");
    if (m.payload.empty() || message->header.type != navtap::ais::armourValue(m.payload[0])) {
      broken("a message type not its first character's");
    }
    if (std::size_t{message->header.bits} !=
        m.payload.size() * 6 - static_cast<std::size_t>(m.fillBits)) {
      broken("a message length not its payload's");
    }
    return;
  }
  const auto failure = navtap::ais::failureOf(message.error());
  if (!failure) broken("a refusal that is no AIS failure");
  if (navtap::ais::name(*failure) == "unknown") broken("a failure without a name");
  if (*failure == navtap::ais::DecodeFailure::kBadArmour) broken("a bad character let through");
  if (message.error().kind != navtap::ErrorKind::kConversion ||
      !message.error().message.starts_with("ais: ")) {
    broken("an AIS failure not in the AIS error form");
  }
}

void drain(navtap::ais::Assembler& assembler) {
  while (true) {
    const std::size_t before = allocations;
    counting = true;
    const navtap::ais::AssembledMessage* m = assembler.next();
    counting = false;
    expectNoAllocation(before, true, "the assembler allocated in next()");
    if (!m) return;
    checkMessage(*m);
  }
}

void takeItems(navtap::nmea::Reader& reader, navtap::ais::Assembler& assembler,
               const navtap::nmea::Parser& plain, bool checked) {
  while (true) {
    std::size_t before = allocations;
    counting = true;
    const navtap::nmea::Reader::Item* item = reader.next();
    counting = false;
    if (!item) return;
    if (!item->sentence) continue;
    const navtap::nmea::Sentence& s = *item->sentence;
    expectNoAllocation(before, checked && s.fields.size() <= navtap::nmea::FieldList::kInline,
                       "the reader allocated for an accepted line");
    checkTrailer(plain, item->line, s);
    before = allocations;
    counting = true;
    assembler.add(s, static_cast<std::int64_t>(item->number));
    counting = false;
    expectNoAllocation(before, true, "the assembler allocated in add()");
    drain(assembler);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const navtap::nmea::Parser plain;
  static navtap::nmea::Reader reader{navtap::nmea::Parser({}, kAisOptions)};
  static navtap::ais::Assembler* assembler = new navtap::ais::Assembler();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const bool checked : {false, true}) {
    reader.reset();
    *assembler = navtap::ais::Assembler();
    reader.feed(bytes);
    takeItems(reader, *assembler, plain, checked);
    reader.finish();
    takeItems(reader, *assembler, plain, checked);
    assembler->finish();
    drain(*assembler);
    if (assembler->inProgress() != 0) broken("messages in progress after finish");
  }
  return 0;
}
