#include "tools/ais/gpsd_texts.h"

#include <array>

namespace navtap::ais_tool {
namespace {

constexpr std::array<std::string_view, 16> kStatus = {
    "Under way using engine",
    "At anchor",
    "Not under command",
    "Restricted manoeuverability",
    "Constrained by her draught",
    "Moored",
    "Aground",
    "Engaged in fishing",
    "Under way sailing",
    "Reserved for HSC",
    "Reserved for WIG",
    "Reserved",
    "Reserved",
    "Reserved",
    "Reserved",
    "Not defined",
};

constexpr std::array<std::string_view, 16> kEpfd = {
    "Undefined",
    "GPS",
    "GLONASS",
    "Combined GPS/GLONASS",
    "Loran-C",
    "Chayka",
    "Integrated navigation system",
    "Surveyed",
    "Galileo",
};

constexpr std::array<std::string_view, 32> kAidType = {
    "Unspecified",
    "Reference point",
    "RACON",
    "Fixed offshore structure",
    "Spare, Reserved for future use.",
    "Light, without sectors",
    "Light, with sectors",
    "Leading Light Front",
    "Leading Light Rear",
    "Beacon, Cardinal N",
    "Beacon, Cardinal E",
    "Beacon, Cardinal S",
    "Beacon, Cardinal W",
    "Beacon, Port hand",
    "Beacon, Starboard hand",
    "Beacon, Preferred Channel port hand",
    "Beacon, Preferred Channel starboard hand",
    "Beacon, Isolated danger",
    "Beacon, Safe water",
    "Beacon, Special mark",
    "Cardinal Mark N",
    "Cardinal Mark E",
    "Cardinal Mark S",
    "Cardinal Mark W",
    "Port hand Mark",
    "Starboard hand Mark",
    "Preferred Channel Port hand",
    "Preferred Channel Starboard hand",
    "Isolated danger",
    "Safe Water",
    "Special Mark",
    "Light Vessel / LANBY / Rigs",
};

// Ship types 20 to 99 are a family (the tens) and a kind (the units); the families of
// dangerous goods carriers share their kinds.
constexpr std::array<std::string_view, 10> kCategory = {
    "all ships of this type",    "Hazardous category A",    "Hazardous category B",
    "Hazardous category C",      "Hazardous category D",    "Reserved for future use",
    "Reserved for future use",   "Reserved for future use", "Reserved for future use",
    "No additional information",
};

constexpr std::array<std::string_view, 10> kSpecialType = {
    "Fishing",
    "Towing",
    "Towing: length exceeds 200m or breadth exceeds 25m",
    "Dredging or underwater ops",
    "Diving ops",
    "Military ops",
    "Sailing",
    "Pleasure Craft",
    "Reserved",
    "Reserved",
};

constexpr std::array<std::string_view, 10> kServiceType = {
    "Pilot Vessel",
    "Search and Rescue vessel",
    "Tug",
    "Port Tender",
    "Anti-pollution equipment",
    "Law Enforcement",
    "Spare - Local Vessel",
    "Spare - Local Vessel",
    "Medical Transport",
    "Ship according to RR Resolution No. 18",
};

// The whole texts of the families of ship types 20 to 99, by their tens; the special and
// service families (30s, 50s) have one text per type instead.
constexpr std::array<std::string_view, 10> kFamily = {
    "",      "",       "Wing in ground (WIG)", "", "High speed craft (HSC)", "", "Passenger",
    "Cargo", "Tanker", "Other Type",
};

}  // namespace

std::string_view navigationalStatusText(std::uint8_t status) {
  return status < kStatus.size() ? kStatus[status] : "Not defined";
}

std::string_view epfdText(std::uint8_t epfd) {
  return epfd < kEpfd.size() && !kEpfd[epfd].empty() ? kEpfd[epfd] : "INVALID EPFD";
}

std::string_view aidTypeText(std::uint8_t type) {
  return type < kAidType.size() ? kAidType[type] : "INVALID AID TYPE";
}

std::string_view shipTypeText(std::uint8_t type) {
  // gpsd's texts for the families are "FAMILY - KIND": joined once, at compile time, so that a
  // text is a view and nothing is put together per message.
  static constexpr auto kJoined = [] {
    std::array<std::array<char, 64>, 100> texts{};
    std::array<std::uint8_t, 100> sizes{};
    for (std::size_t code = 20; code < 100; ++code) {
      const std::size_t family = code / 10, kind = code % 10;
      std::size_t n = 0;
      auto put = [&](std::string_view piece) {
        for (char c : piece) texts[code][n++] = c;
      };
      if (family == 3) {
        put(kSpecialType[kind]);
      } else if (family == 5) {
        put(kServiceType[kind]);
      } else {
        put(kFamily[family]);
        put(" - ");
        // Wing in ground's 29 is reserved where the other families' x9 is "No additional
        // information", which gpsd writes in lower case for "Other Type".
        if (family == 2 && kind == 9) {
          put(kCategory[5]);
        } else if (family == 9 && kind == 9) {
          put("no additional information");
        } else {
          put(kCategory[kind]);
        }
      }
      sizes[code] = static_cast<std::uint8_t>(n);
    }
    return std::pair{texts, sizes};
  }();
  if (type == 0) return "Not available";
  if (type < 20) return "Reserved for future use";
  if (type >= 100) return "INVALID SHIP TYPE";
  return {kJoined.first[type].data(), kJoined.second[type]};
}

}  // namespace navtap::ais_tool
