// The spare records of a stream reader: one of each type whose record holds a std::vector, kept
// from the last sentence of its type, so that the next sentence of the type is decoded into the
// vector's capacity instead of a new one (detail::reuse in nmea/scan/record_reuse.h resets such a
// record, vectors kept).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <variant>

#include "navtap/nmea/parser.h"
#include "navtap/nmea/records.h"

namespace navtap::nmea::detail {

// The slot of each record index among R..., -1 for the records not among them.
template <class... R>
struct StashedRecords {
  static constexpr std::size_t kCount = sizeof...(R);
  static constexpr std::array<int, std::variant_size_v<Decoded>> slots() {
    std::array<int, std::variant_size_v<Decoded>> slot{};
    slot.fill(-1);
    int next = 0;
    ((slot[recordIndex<R>] = next++), ...);
    return slot;
  }
};

// The records that hold a std::vector (the layouts' growing lists and groups, and PGN's and
// CDIN's bytes); a record left out here decodes correctly but allocates on every sentence.
using GrowingRecords = StashedRecords<Xdr, Rte, Alc, Dse, Tlb, Pgn, Cdin>;

class RecordStash {
 public:
  // Takes value's record into the stash when its type holds a vector; value keeps what stood in
  // its place (nothing, or an older spare).
  void keep(Decoded& value) {
    const int slot = kSlot[value.index()];
    if (slot >= 0) [[unlikely]]
      trade(slot, value);
  }
  // Puts the spare record of the built-in type index, if any, into out, a fresh sentence's value.
  void lend(std::uint32_t index, Decoded& out) {
    if (index >= kSlot.size()) return;
    const int slot = kSlot[index];
    if (slot >= 0) [[unlikely]]
      trade(slot, out);
  }

 private:
  // Out of line, in its own file: an exchange of two values of Decoded is a switch over all of
  // its records, which would crowd the parse it sits in for the few types that hold a vector. By
  // moves rather than std::swap, whose two visits make a function for every pair of records.
  void trade(int slot, Decoded& value);
  static constexpr std::array<int, std::variant_size_v<Decoded>> kSlot = GrowingRecords::slots();

  std::array<Decoded, GrowingRecords::kCount> spare_;
};

}  // namespace navtap::nmea::detail
