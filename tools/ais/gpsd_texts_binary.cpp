/*
 * Turns the numeric codes of AIS binary and group assignment messages into fixed texts held in
 * constant tables. Codes whose table covers the full range are masked and index it directly, the
 * hazard code is checked against its table's length, and ERI ship types, being sparse, are found
 * by binary search. The views returned point at string literals, so they stay valid for the whole
 * run, and no lookup allocates.
 */
#include "tools/ais/gpsd_texts_binary.h"

#include <array>
#include <utility>

namespace navtap::ais_tool {
namespace {

// One row for each value of a 4-bit code. stationTypeText indexes it without a bounds check, so
// the table must keep its 16 rows, the repeated texts too.
constexpr std::array<std::string_view, 16> kStationType = {
    "All types of mobiles",
    "Reserved for future use",
    "All types of Class B mobile stations",
    "SAR airborne mobile station",
    "Aid to Navigation station",
    "Class B shipborne mobile station",
    "Regional use and inland waterways",
    "Regional use and inland waterways",
    "Regional use and inland waterways",
    "Regional use and inland waterways",
    "Reserved for future use",
    "Reserved for future use",
    "Reserved for future use",
    "Reserved for future use",
    "Reserved for future use",
    "Reserved for future use",
};

// In the order of their codes, for a binary search.
constexpr std::pair<std::uint16_t, std::string_view> kEriShipType[] = {
    {8000, "Vessel, type unknown"},
    {8010, "Motor freighter"},
    {8020, "Motor tanker"},
    {8021, "Motor tanker, liquid cargo, type N"},
    {8022, "Motor tanker, liquid cargo, type C"},
    {8023, "Motor tanker, dry cargo as if liquid (e.g. cement)"},
    {8030, "Container vessel"},
    {8040, "Gas tanker"},
    {8050, "Motor freighter, tug"},
    {8060, "Motor tanker, tug"},
    {8070, "Motor freighter with one or more ships alongside"},
    {8080, "Motor freighter with tanker"},
    {8090, "Motor freighter pushing one or more freighters"},
    {8100, "Motor freighter pushing at least one tank-ship"},
    {8110, "Tug, freighter"},
    {8120, "Tug, tanker"},
    {8130, "Tug freighter, coupled"},
    {8140, "Tug, freighter/tanker, coupled"},
    {8150, "Freightbarge"},
    {8160, "Tankbarge"},
    {8161, "Tankbarge, liquid cargo, type N"},
    {8162, "Tankbarge, liquid cargo, type C"},
    {8163, "Tankbarge, dry cargo as if liquid (e.g. cement)"},
    {8170, "Freightbarge with containers"},
    {8180, "Tankbarge, gas"},
    {8210, "Pushtow, one cargo barge"},
    {8220, "Pushtow, two cargo barges"},
    {8230, "Pushtow, three cargo barges"},
    {8240, "Pushtow, four cargo barges"},
    {8250, "Pushtow, five cargo barges"},
    {8260, "Pushtow, six cargo barges"},
    {8270, "Pushtow, seven cargo barges"},
    {8280, "Pushtow, eigth cargo barges"},
    {8290, "Pushtow, nine or more barges"},
    {8310, "Pushtow, one tank/gas barge"},
    {8320, "Pushtow, two barges at least one tanker or gas barge"},
    {8330, "Pushtow, three barges at least one tanker or gas barge"},
    {8340, "Pushtow, four barges at least one tanker or gas barge"},
    {8350, "Pushtow, five barges at least one tanker or gas barge"},
    {8360, "Pushtow, six barges at least one tanker or gas barge"},
    {8370, "Pushtow, seven barges at least one tanker or gas barg"},
};

// The last row is also the text for codes past the end, so a row added after "Unknown" would
// change what those codes get.
constexpr std::array<std::string_view, 6> kHazard = {
    "0 blue cones/lights", "1 blue cone/light", "2 blue cones/lights",
    "3 blue cones/lights", "4 B-Flag",          "Unknown",
};

constexpr std::array<std::string_view, 4> kLoaded = {"N/A (default)", "Loaded", "Unloaded",
                                                     "INVALID LOAD STATUS"};
constexpr std::array<std::string_view, 4> kTendency = {"steady", "decreasing", "increasing", "N/A"};
constexpr std::array<std::string_view, 8> kPrecipitation = {
    "reserved", "rain", "thunderstorm", "freezing rain", "mixed/ice", "snow", "reserved", "N/A"};
constexpr std::array<std::string_view, 4> kIce = {"no", "yes", "reserved", "N/A"};

}  // namespace

std::string_view stationTypeText(std::uint8_t type) { return kStationType[type & 15u]; }

// Finds the first row whose code is not below type, then checks that it is that very code. For
// 8022 the rows tried are 20, 10, 5, 2, 4 and 3, which leaves row 4, "Motor tanker, liquid cargo,
// type C".
std::string_view eriShipTypeText(std::uint16_t type) {
  std::size_t low = 0, high = std::size(kEriShipType);
  // Rows before low are below type and rows from high on are not. As mid is less than high, each
  // turn shortens the range and the loop ends.
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    if (kEriShipType[mid].first < type) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  // Above 8370 low ends one past the last row, so the bound is tested before the row is read. A
  // gap such as 8200 stops at 8210 and fails the comparison.
  if (low < std::size(kEriShipType) && kEriShipType[low].first == type) {
    return kEriShipType[low].second;
  }
  return "Illegal ship type value.";
}

// gpsd has no text for hazard codes 6 and 7 (it writes such a message as bits): they are
// "Unknown" here, as 5.
std::string_view hazardText(std::uint8_t hazard) {
  return hazard < kHazard.size() ? kHazard[hazard] : kHazard.back();
}
// The mask keeps the index within the four rows: 3 gives "INVALID LOAD STATUS", and 5 would wrap
// to 1, "Loaded".
std::string_view loadedText(std::uint8_t loaded) { return kLoaded[loaded & 3u]; }
std::string_view tendencyText(std::uint8_t tendency) { return kTendency[tendency & 3u]; }
std::string_view precipitationText(std::uint8_t type) { return kPrecipitation[type & 7u]; }
std::string_view iceText(std::uint8_t ice) { return kIce[ice & 3u]; }

}  // namespace navtap::ais_tool
