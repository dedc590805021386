#include "nmea/types/type_table.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "navtap/nmea/parser.h"
#include "nmea/types/ais_layouts.h"
#include "nmea/types/alert_layouts.h"
#include "nmea/types/core_decoders.h"
#include "nmea/types/gnss_layouts.h"
#include "nmea/types/instrument_layouts.h"
#include "nmea/types/layout_read.h"
#include "nmea/types/layout_write.h"
#include "nmea/types/navigation_layouts.h"
#include "nmea/types/nmea2000_decoders.h"
#include "nmea/types/position_layouts.h"
#include "nmea/types/type_search.h"

namespace navtap::nmea {
namespace {

// A row of a type read wholly by its field table, and one of a type with a decoder of its own.
// The record names the type's index, so that a row says its record once.
static_assert(kFirstAddedTypeIndex <= 0x100, "a built-in type's index fits TypeEntry::index");

template <class Record, const auto& kRows>
constexpr TypeEntry byTable(std::string_view type, char start) {
  return {type, start, recordIndex<Record>, layout::decode<Record, kRows>,
          layout::writeRecord<Record, kRows>};
}
template <class Record>
constexpr TypeEntry byDecoder(std::string_view type, char start, DecodeFn decode,
                              WriteFn write = nullptr) {
  return {type, start, recordIndex<Record>, decode, write};
}

// Sorted by type; each type is accepted after one start character only. A type read wholly by
// its field table decodes and writes by it; the others have functions of their own (and no
// writer where none is built). Each type has a record of its own, and so an index of its own.
constexpr std::array kTypes = std::to_array<TypeEntry>({
    byTable<Aam, layout::kAam>("AAM", '$'),
    byTable<Abm, layout::kAbm>("ABM", '!'),
    byTable<Ack, layout::kAck>("ACK", '$'),
    byTable<Acn, layout::kAcn>("ACN", '$'),
    byTable<Ala, layout::kAla>("ALA", '$'),
    byTable<Alc, layout::kAlc>("ALC", '$'),
    byTable<Alf, layout::kAlf>("ALF", '$'),
    byTable<Alr, layout::kAlr>("ALR", '$'),
    byTable<Apb, layout::kApb>("APB", '$'),
    byTable<Arc, layout::kArc>("ARC", '$'),
    byTable<Bbm, layout::kBbm>("BBM", '!'),
    byTable<Bec, layout::kBearingDistance>("BEC", '$'),
    byTable<Bod, layout::kWaypointBearing>("BOD", '$'),
    byTable<Bwc, layout::kBearingDistance>("BWC", '$'),
    byTable<Bwr, layout::kBearingDistance>("BWR", '$'),
    byTable<Bww, layout::kWaypointBearing>("BWW", '$'),
    byDecoder<Cdin>("CDIN", '$', decodeCdin),
    byTable<Dbk, layout::kDepth>("DBK", '$'),
    byTable<Dbs, layout::kDepth>("DBS", '$'),
    byTable<Dbt, layout::kDepth>("DBT", '$'),
    byTable<Dor, layout::kDor>("DOR", '$'),
    byTable<Dpt, layout::kDpt>("DPT", '$'),
    byTable<Dsc, layout::kDsc>("DSC", '$'),
    byTable<Dse, layout::kDse>("DSE", '$'),
    byTable<Dtm, layout::kDtm>("DTM", '$'),
    byTable<Eve, layout::kEve>("EVE", '$'),
    byTable<Fir, layout::kFir>("FIR", '$'),
    byTable<Gga, layout::kGga>("GGA", '$'),
    byTable<Gll, layout::kGll>("GLL", '$'),
    byTable<Gns, layout::kGns>("GNS", '$'),
    byTable<Grme, layout::kGrme>("GRME", '$'),
    byTable<Gsa, layout::kGsa>("GSA", '$'),
    byTable<Gsv, layout::kGsv>("GSV", '$'),
    byTable<Hbt, layout::kHbt>("HBT", '$'),
    byTable<Hdg, layout::kHdg>("HDG", '$'),
    byTable<Hdm, layout::kHeading>("HDM", '$'),
    byTable<Hdt, layout::kHeading>("HDT", '$'),
    byTable<Hsc, layout::kHsc>("HSC", '$'),
    byTable<Htro, layout::kHtro>("HTRO", '$'),
    byTable<Mda, layout::kMda>("MDA", '$'),
    byTable<Mta, layout::kTemperature>("MTA", '$'),
    byTable<Mtw, layout::kTemperature>("MTW", '$'),
    byTable<Mwd, layout::kMwd>("MWD", '$'),
    byTable<Mwv, layout::kMwv>("MWV", '$'),
    byTable<Osd, layout::kOsd>("OSD", '$'),
    byDecoder<Pgn>("PGN", '$', decodePgn),
    byDecoder<Query>("Q", '$', decodeQuery),
    byTable<Rdid, layout::kRdid>("RDID", '$'),
    byTable<Rmb, layout::kRmb>("RMB", '$'),
    byDecoder<Rmc>("RMC", '$', layout::decodeRmc, layout::writeRmcRecord),
    byTable<Rot, layout::kRot>("ROT", '$'),
    byTable<Rpm, layout::kRpm>("RPM", '$'),
    byTable<Rsa, layout::kRsa>("RSA", '$'),
    byTable<Rsd, layout::kRsd>("RSD", '$'),
    byTable<Rte, layout::kRte>("RTE", '$'),
    byTable<Skpdpt, layout::kSkpdpt>("SKPDPT", '$'),
    byTable<Soncms, layout::kSoncms>("SONCMS", '$'),
    byTable<Ths, layout::kThs>("THS", '$'),
    byTable<Tlb, layout::kTlb>("TLB", '$'),
    byTable<Tll, layout::kTll>("TLL", '$'),
    byTable<Ttd, layout::kTtd>("TTD", '!'),
    byTable<Ttm, layout::kTtm>("TTM", '$'),
    byTable<Txt, layout::kTxt>("TXT", '$'),
    byTable<Vbw, layout::kVbw>("VBW", '$'),
    byTable<Vdm, layout::kAisFragment>("VDM", '!'),
    byTable<Vdo, layout::kAisFragment>("VDO", '!'),
    byTable<Vdr, layout::kVdr>("VDR", '$'),
    byTable<Vhw, layout::kVhw>("VHW", '$'),
    byTable<Vlw, layout::kVlw>("VLW", '$'),
    byTable<Vpw, layout::kVpw>("VPW", '$'),
    byTable<Vsd, layout::kVsd>("VSD", '$'),
    byTable<Vtg, layout::kVtg>("VTG", '$'),
    byTable<Vwr, layout::kWind>("VWR", '$'),
    byTable<Vwt, layout::kWind>("VWT", '$'),
    byTable<Wpl, layout::kWpl>("WPL", '$'),
    byTable<Xdr, layout::kXdr>("XDR", '$'),
    byTable<Xte, layout::kXte>("XTE", '$'),
    byTable<Zda, layout::kZda>("ZDA", '$'),
});

constexpr bool sortedByType() {
  for (std::size_t i = 1; i < kTypes.size(); ++i) {
    if (!(kTypes[i - 1].type < kTypes[i].type)) return false;
  }
  return true;
}
static_assert(sortedByType());

constexpr bool oneTypePerRecord() {
  for (std::size_t i = 0; i < kTypes.size(); ++i) {
    if (kTypes[i].index == kUntypedIndex || kTypes[i].index >= kFirstAddedTypeIndex) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kTypes[j].index == kTypes[i].index) return false;
    }
  }
  return true;
}
static_assert(oneTypePerRecord());

// A type of up to eight characters as one integer, first character highest: integers compare
// as the texts do, so the table's order holds for the keys too.
constexpr std::uint64_t keyOf(std::string_view type) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < type.size() && i < 8; ++i) {
    key |= std::uint64_t{static_cast<unsigned char>(type[i])} << (56 - 8 * i);
  }
  return key;
}

constexpr auto kKeys = [] {
  std::array<std::uint64_t, kTypes.size()> keys{};
  for (std::size_t i = 0; i < kTypes.size(); ++i) keys[i] = keyOf(kTypes[i].type);
  return keys;
}();

// A perfect hash: under kHashFactor, found at compile time, no two keys share a slot (the top
// kHashBits bits of key * factor). A slot holds its key's row; an empty one holds row 0, whose
// key has a slot of its own and so matches no key sent here. scripts/bench's row "parse_file
// with a sorted type search" shows what it saves over std::lower_bound on kKeys.
constexpr int kHashBits = 10;

constexpr std::size_t slotOf(std::uint64_t key, std::uint64_t factor) {
  return static_cast<std::size_t>((key * factor) >> (64 - kHashBits));
}

constexpr std::uint64_t kHashFactor = [] {
  for (std::uint64_t factor = 0x9E3779B97F4A7C15;; factor += 2) {
    std::array<bool, std::size_t{1} << kHashBits> used{};
    bool distinct = true;
    for (std::uint64_t key : kKeys) {
      std::size_t slot = slotOf(key, factor);
      distinct = distinct && !used[slot];
      used[slot] = true;
    }
    if (distinct) return factor;
  }
}();

constexpr auto kSlots = [] {
  static_assert(kTypes.size() <= 256);
  std::array<std::uint8_t, std::size_t{1} << kHashBits> slots{};
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    slots[slotOf(kKeys[i], kHashFactor)] = static_cast<std::uint8_t>(i);
  }
  return slots;
}();

// The row of key, or a row of another key when none has it.
std::size_t rowOf(std::uint64_t key) {
  if constexpr (kSortedTypeSearch) {
    const auto at = std::lower_bound(kKeys.begin(), kKeys.end(), key);
    return at == kKeys.end() ? 0 : static_cast<std::size_t>(at - kKeys.begin());
  } else {
    return kSlots[slotOf(key, kHashFactor)];
  }
}

}  // namespace

const TypeEntry* findTypeOf(const Decoded& record) {
  for (const TypeEntry& e : kTypes) {
    if (e.index == record.index()) return &e;
  }
  return nullptr;
}

const TypeEntry* findType(std::string_view type, char start) {
  if (type.empty() || type.size() > 8) return nullptr;
  // Most types have three letters: their key without a loop.
  const auto byte = [&](std::size_t i) {
    return std::uint64_t{static_cast<unsigned char>(type[i])};
  };
  const std::uint64_t key =
      type.size() == 3 ? byte(0) << 56 | byte(1) << 48 | byte(2) << 40 : keyOf(type);
  const std::size_t row = rowOf(key);
  if (kKeys[row] != key) return nullptr;
  const TypeEntry& e = kTypes[row];
  // A NUL byte would pad a text into another's key; the length tells them apart.
  if (e.type.size() != type.size() || e.start != start) return nullptr;
  return &e;
}

std::span<const TypeEntry> builtInTypes() { return kTypes; }

}  // namespace navtap::nmea
