#include "nmea/type_table.h"

#include <array>
#include <cstdint>

#include "nmea/ais_layouts.h"
#include "nmea/alert_layouts.h"
#include "nmea/core_decoders.h"
#include "nmea/gnss_layouts.h"
#include "nmea/instrument_layouts.h"
#include "nmea/layout_read.h"
#include "nmea/layout_write.h"
#include "nmea/navigation_layouts.h"
#include "nmea/nmea2000_decoders.h"
#include "nmea/position_layouts.h"
#include "nmea/position_types.h"

namespace navtap::nmea {
namespace {

// The row of a type that its table decodes and writes.
template <class R, const auto& kRows>
constexpr TypeEntry entry(std::string_view type, char start) {
  return {type, start, layout::decode<R, kRows>, layout::writeRecord<R, kRows>, kRecordIndex<R>};
}

// Sorted by type; each type is accepted after one start character only. A type read wholly by
// its field table decodes and writes with its table; the others have functions of their own
// (and no writer where none is built).
constexpr std::array kTypes = std::to_array<TypeEntry>({
    entry<Aam, layout::kAam>("AAM", '$'),
    entry<Abm, layout::kAbm>("ABM", '!'),
    entry<Ack, layout::kAck>("ACK", '$'),
    entry<Acn, layout::kAcn>("ACN", '$'),
    entry<Ala, layout::kAla>("ALA", '$'),
    entry<Alc, layout::kAlc>("ALC", '$'),
    entry<Alf, layout::kAlf>("ALF", '$'),
    entry<Alr, layout::kAlr>("ALR", '$'),
    entry<Apb, layout::kApb>("APB", '$'),
    entry<Arc, layout::kArc>("ARC", '$'),
    entry<Bbm, layout::kBbm>("BBM", '!'),
    entry<Bec, layout::kBearingDistance>("BEC", '$'),
    entry<Bod, layout::kWaypointBearing>("BOD", '$'),
    entry<Bwc, layout::kBearingDistance>("BWC", '$'),
    entry<Bwr, layout::kBearingDistance>("BWR", '$'),
    entry<Bww, layout::kWaypointBearing>("BWW", '$'),
    {"CDIN", '$', decodeCdin, nullptr, kRecordIndex<Cdin>},
    entry<Dbk, layout::kDepth>("DBK", '$'),
    entry<Dbs, layout::kDepth>("DBS", '$'),
    entry<Dbt, layout::kDepth>("DBT", '$'),
    entry<Dor, layout::kDor>("DOR", '$'),
    entry<Dpt, layout::kDpt>("DPT", '$'),
    entry<Dsc, layout::kDsc>("DSC", '$'),
    entry<Dse, layout::kDse>("DSE", '$'),
    entry<Dtm, layout::kDtm>("DTM", '$'),
    entry<Eve, layout::kEve>("EVE", '$'),
    entry<Fir, layout::kFir>("FIR", '$'),
    entry<Gga, layout::kGga>("GGA", '$'),
    entry<Gll, layout::kGll>("GLL", '$'),
    entry<Gns, layout::kGns>("GNS", '$'),
    entry<Grme, layout::kGrme>("GRME", '$'),
    entry<Gsa, layout::kGsa>("GSA", '$'),
    entry<Gsv, layout::kGsv>("GSV", '$'),
    entry<Hbt, layout::kHbt>("HBT", '$'),
    entry<Hdg, layout::kHdg>("HDG", '$'),
    entry<Hdm, layout::kHeading>("HDM", '$'),
    entry<Hdt, layout::kHeading>("HDT", '$'),
    entry<Hsc, layout::kHsc>("HSC", '$'),
    entry<Htro, layout::kHtro>("HTRO", '$'),
    entry<Mda, layout::kMda>("MDA", '$'),
    entry<Mta, layout::kTemperature>("MTA", '$'),
    entry<Mtw, layout::kTemperature>("MTW", '$'),
    entry<Mwd, layout::kMwd>("MWD", '$'),
    entry<Mwv, layout::kMwv>("MWV", '$'),
    entry<Osd, layout::kOsd>("OSD", '$'),
    {"PGN", '$', decodePgn, nullptr, kRecordIndex<Pgn>},
    {"Q", '$', decodeQuery, nullptr, kRecordIndex<Query>},
    entry<Rdid, layout::kRdid>("RDID", '$'),
    entry<Rmb, layout::kRmb>("RMB", '$'),
    {"RMC", '$', decodeRmc, writeRmcRecord, kRecordIndex<Rmc>},
    entry<Rot, layout::kRot>("ROT", '$'),
    entry<Rpm, layout::kRpm>("RPM", '$'),
    entry<Rsa, layout::kRsa>("RSA", '$'),
    entry<Rsd, layout::kRsd>("RSD", '$'),
    entry<Rte, layout::kRte>("RTE", '$'),
    entry<Skpdpt, layout::kSkpdpt>("SKPDPT", '$'),
    entry<Soncms, layout::kSoncms>("SONCMS", '$'),
    entry<Ths, layout::kThs>("THS", '$'),
    entry<Tlb, layout::kTlb>("TLB", '$'),
    entry<Tll, layout::kTll>("TLL", '$'),
    entry<Ttd, layout::kTtd>("TTD", '!'),
    entry<Ttm, layout::kTtm>("TTM", '$'),
    entry<Txt, layout::kTxt>("TXT", '$'),
    entry<Vbw, layout::kVbw>("VBW", '$'),
    entry<Vdm, layout::kAisFragment>("VDM", '!'),
    entry<Vdo, layout::kAisFragment>("VDO", '!'),
    entry<Vdr, layout::kVdr>("VDR", '$'),
    entry<Vhw, layout::kVhw>("VHW", '$'),
    entry<Vlw, layout::kVlw>("VLW", '$'),
    entry<Vpw, layout::kVpw>("VPW", '$'),
    entry<Vsd, layout::kVsd>("VSD", '$'),
    entry<Vtg, layout::kVtg>("VTG", '$'),
    entry<Vwr, layout::kWind>("VWR", '$'),
    entry<Vwt, layout::kWind>("VWT", '$'),
    entry<Wpl, layout::kWpl>("WPL", '$'),
    entry<Xdr, layout::kXdr>("XDR", '$'),
    entry<Xte, layout::kXte>("XTE", '$'),
    entry<Zda, layout::kZda>("ZDA", '$'),
});

constexpr bool sortedByType() {
  for (std::size_t i = 1; i < kTypes.size(); ++i) {
    if (!(kTypes[i - 1].type < kTypes[i].type)) return false;
  }
  return true;
}
static_assert(sortedByType());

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

// A hash table over the keys, looked up once per sentence instead of a binary search: the slot of
// a key is its product with kHashFactor, top kHashBits bits, and holds the index of its type plus
// one (0 for none). kHashFactor is the first odd factor from a fixed start under which no two
// types share a slot, found at compile time.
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
  static_assert(kTypes.size() < 255);
  std::array<std::uint8_t, std::size_t{1} << kHashBits> slots{};
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    slots[slotOf(kKeys[i], kHashFactor)] = static_cast<std::uint8_t>(i + 1);
  }
  return slots;
}();

}  // namespace

const TypeEntry* findTypeOf(const Decoded& record) {
  for (const TypeEntry& e : kTypes) {
    if (e.record == record.index()) return &e;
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
  std::size_t slot = kSlots[slotOf(key, kHashFactor)];
  if (slot == 0 || kKeys[slot - 1] != key) return nullptr;
  const TypeEntry& e = kTypes[slot - 1];
  // A NUL byte would pad a text into another's key; the length tells them apart.
  if (e.type.size() != type.size() || e.start != start) return nullptr;
  return &e;
}

}  // namespace navtap::nmea
