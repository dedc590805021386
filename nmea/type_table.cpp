#include "nmea/type_table.h"

#include <array>
#include <cstdint>

#include "nmea/ais_layouts.h"
#include "nmea/alert_layouts.h"
#include "nmea/core_decoders.h"
#include "nmea/gnss_decoders.h"
#include "nmea/gnss_layouts.h"
#include "nmea/group_decoders.h"
#include "nmea/instrument_layouts.h"
#include "nmea/navigation_layouts.h"
#include "nmea/nmea2000_decoders.h"
#include "nmea/position_decoders.h"
#include "nmea/position_layouts.h"

namespace navtap::nmea {
namespace {

// Sorted by type; each type is accepted after one start character only. A
// type read wholly by its field table decodes with layout::decode<Record, table>; the others
// have a decoder of their own.
constexpr std::array kTypes = std::to_array<TypeEntry>({
    {"AAM", '$', layout::decode<Aam, layout::kAam>},
    {"ABM", '!', layout::decode<Abm, layout::kAbm>},
    {"ACK", '$', layout::decode<Ack, layout::kAck>},
    {"ACN", '$', layout::decode<Acn, layout::kAcn>},
    {"ALA", '$', layout::decode<Ala, layout::kAla>},
    {"ALC", '$', decodeAlc},
    {"ALF", '$', layout::decode<Alf, layout::kAlf>},
    {"ALR", '$', layout::decode<Alr, layout::kAlr>},
    {"APB", '$', layout::decode<Apb, layout::kApb>},
    {"ARC", '$', layout::decode<Arc, layout::kArc>},
    {"BBM", '!', layout::decode<Bbm, layout::kBbm>},
    {"BEC", '$', layout::decode<Bec, layout::kBearingDistance>},
    {"BOD", '$', layout::decode<Bod, layout::kWaypointBearing>},
    {"BWC", '$', layout::decode<Bwc, layout::kBearingDistance>},
    {"BWR", '$', layout::decode<Bwr, layout::kBearingDistance>},
    {"BWW", '$', layout::decode<Bww, layout::kWaypointBearing>},
    {"CDIN", '$', decodeCdin},
    {"DBK", '$', layout::decode<Dbk, layout::kDepth>},
    {"DBS", '$', layout::decode<Dbs, layout::kDepth>},
    {"DBT", '$', layout::decode<Dbt, layout::kDepth>},
    {"DOR", '$', layout::decode<Dor, layout::kDor>},
    {"DPT", '$', layout::decode<Dpt, layout::kDpt>},
    {"DSC", '$', layout::decode<Dsc, layout::kDsc>},
    {"DSE", '$', decodeDse},
    {"DTM", '$', layout::decode<Dtm, layout::kDtm>},
    {"EVE", '$', layout::decode<Eve, layout::kEve>},
    {"FIR", '$', layout::decode<Fir, layout::kFir>},
    {"GGA", '$', layout::decode<Gga, layout::kGga>},
    {"GLL", '$', layout::decode<Gll, layout::kGll>},
    {"GNS", '$', layout::decode<Gns, layout::kGns>},
    {"GRME", '$', layout::decode<Grme, layout::kGrme>},
    {"GSA", '$', decodeGsa},
    {"GSV", '$', decodeGsv},
    {"HBT", '$', layout::decode<Hbt, layout::kHbt>},
    {"HDG", '$', layout::decode<Hdg, layout::kHdg>},
    {"HDM", '$', layout::decode<Hdm, layout::kHeading>},
    {"HDT", '$', layout::decode<Hdt, layout::kHeading>},
    {"HSC", '$', layout::decode<Hsc, layout::kHsc>},
    {"HTRO", '$', layout::decode<Htro, layout::kHtro>},
    {"MDA", '$', layout::decode<Mda, layout::kMda>},
    {"MTA", '$', layout::decode<Mta, layout::kTemperature>},
    {"MTW", '$', layout::decode<Mtw, layout::kTemperature>},
    {"MWD", '$', layout::decode<Mwd, layout::kMwd>},
    {"MWV", '$', layout::decode<Mwv, layout::kMwv>},
    {"OSD", '$', layout::decode<Osd, layout::kOsd>},
    {"PGN", '$', decodePgn},
    {"Q", '$', decodeQuery},
    {"RDID", '$', layout::decode<Rdid, layout::kRdid>},
    {"RMB", '$', layout::decode<Rmb, layout::kRmb>},
    {"RMC", '$', decodeRmc},
    {"ROT", '$', layout::decode<Rot, layout::kRot>},
    {"RPM", '$', layout::decode<Rpm, layout::kRpm>},
    {"RSA", '$', layout::decode<Rsa, layout::kRsa>},
    {"RSD", '$', layout::decode<Rsd, layout::kRsd>},
    {"RTE", '$', decodeRte},
    {"SKPDPT", '$', layout::decode<Skpdpt, layout::kSkpdpt>},
    {"SONCMS", '$', layout::decode<Soncms, layout::kSoncms>},
    {"THS", '$', layout::decode<Ths, layout::kThs>},
    {"TLB", '$', decodeTlb},
    {"TLL", '$', layout::decode<Tll, layout::kTll>},
    {"TTD", '!', layout::decode<Ttd, layout::kTtd>},
    {"TTM", '$', layout::decode<Ttm, layout::kTtm>},
    {"TXT", '$', decodeTxt},
    {"VBW", '$', layout::decode<Vbw, layout::kVbw>},
    {"VDM", '!', layout::decode<Vdm, layout::kAisFragment>},
    {"VDO", '!', layout::decode<Vdo, layout::kAisFragment>},
    {"VDR", '$', layout::decode<Vdr, layout::kVdr>},
    {"VHW", '$', layout::decode<Vhw, layout::kVhw>},
    {"VLW", '$', layout::decode<Vlw, layout::kVlw>},
    {"VPW", '$', layout::decode<Vpw, layout::kVpw>},
    {"VSD", '$', layout::decode<Vsd, layout::kVsd>},
    {"VTG", '$', layout::decode<Vtg, layout::kVtg>},
    {"VWR", '$', layout::decode<Vwr, layout::kWind>},
    {"VWT", '$', layout::decode<Vwt, layout::kWind>},
    {"WPL", '$', layout::decode<Wpl, layout::kWpl>},
    {"XDR", '$', decodeXdr},
    {"XTE", '$', layout::decode<Xte, layout::kXte>},
    {"ZDA", '$', layout::decode<Zda, layout::kZda>},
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
