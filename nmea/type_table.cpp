#include "nmea/type_table.h"

#include <algorithm>
#include <array>

#include "nmea/core_decoders.h"
#include "nmea/position_decoders.h"

namespace nmea {
namespace {

// Sorted by type for binary search; each type is accepted after one start character only.
constexpr std::array kTypes = std::to_array<TypeEntry>({
    {"AAM", '$', decodeRaw},
    {"ABM", '!', decodeRaw},
    {"ACK", '$', decodeRaw},
    {"ACN", '$', decodeRaw},
    {"ALA", '$', decodeRaw},
    {"ALC", '$', decodeRaw},
    {"ALF", '$', decodeRaw},
    {"ALR", '$', decodeRaw},
    {"APB", '$', decodeRaw},
    {"ARC", '$', decodeRaw},
    {"BBM", '!', decodeRaw},
    {"BEC", '$', decodeRaw},
    {"BOD", '$', decodeRaw},
    {"BWC", '$', decodeRaw},
    {"BWR", '$', decodeRaw},
    {"BWW", '$', decodeRaw},
    {"CDIN", '$', decodeRaw},
    {"DBK", '$', decodeRaw},
    {"DBS", '$', decodeRaw},
    {"DBT", '$', decodeRaw},
    {"DOR", '$', decodeRaw},
    {"DPT", '$', decodeRaw},
    {"DSC", '$', decodeRaw},
    {"DSE", '$', decodeRaw},
    {"DTM", '$', decodeRaw},
    {"EVE", '$', decodeRaw},
    {"FIR", '$', decodeRaw},
    {"GGA", '$', decodeGga},
    {"GLL", '$', decodeGll},
    {"GNS", '$', decodeRaw},
    {"GRME", '$', decodeRaw},
    {"GSA", '$', decodeRaw},
    {"GSV", '$', decodeRaw},
    {"HBT", '$', decodeRaw},
    {"HDG", '$', decodeRaw},
    {"HDM", '$', decodeRaw},
    {"HDT", '$', decodeRaw},
    {"HSC", '$', decodeRaw},
    {"HTRO", '$', decodeRaw},
    {"MDA", '$', decodeRaw},
    {"MTA", '$', decodeRaw},
    {"MTW", '$', decodeRaw},
    {"MWD", '$', decodeRaw},
    {"MWV", '$', decodeRaw},
    {"OSD", '$', decodeRaw},
    {"PGN", '$', decodeRaw},
    {"Q", '$', decodeQuery},
    {"RDID", '$', decodeRaw},
    {"RMB", '$', decodeRaw},
    {"RMC", '$', decodeRmc},
    {"ROT", '$', decodeRaw},
    {"RPM", '$', decodeRaw},
    {"RSA", '$', decodeRaw},
    {"RSD", '$', decodeRaw},
    {"RTE", '$', decodeRaw},
    {"SKPDPT", '$', decodeRaw},
    {"SONCMS", '$', decodeRaw},
    {"THS", '$', decodeRaw},
    {"TLB", '$', decodeRaw},
    {"TLL", '$', decodeRaw},
    {"TTD", '!', decodeRaw},
    {"TTM", '$', decodeRaw},
    {"TXT", '$', decodeRaw},
    {"VBW", '$', decodeRaw},
    {"VDM", '!', decodeRaw},
    {"VDO", '!', decodeRaw},
    {"VDR", '$', decodeRaw},
    {"VHW", '$', decodeRaw},
    {"VLW", '$', decodeRaw},
    {"VPW", '$', decodeRaw},
    {"VSD", '$', decodeRaw},
    {"VTG", '$', decodeRaw},
    {"VWR", '$', decodeRaw},
    {"VWT", '$', decodeRaw},
    {"WPL", '$', decodeRaw},
    {"XDR", '$', decodeRaw},
    {"XTE", '$', decodeRaw},
    {"ZDA", '$', decodeRaw},
});

constexpr bool sortedByType() {
  for (std::size_t i = 1; i < kTypes.size(); ++i) {
    if (!(kTypes[i - 1].type < kTypes[i].type)) return false;
  }
  return true;
}
static_assert(sortedByType());

}  // namespace

const TypeEntry* findType(std::string_view type, char start) {
  auto it = std::lower_bound(kTypes.begin(), kTypes.end(), type,
                             [](const TypeEntry& e, std::string_view t) { return e.type < t; });
  if (it == kTypes.end() || it->type != type || it->start != start) return nullptr;
  return &*it;
}

}  // namespace nmea
