// Each ship's name and position, from an AIS receiver's or feed's lines on standard input: one
// line per position report, with the name the ship last gave in its static data.
//
//   ais_ships < ais-nmea.nmea
//   244670316 NOORDERLICHT 51.93442 4.11327
#include <navtap/ais/assembler.h>
#include <navtap/ais/decode.h>
#include <navtap/nmea.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

namespace ais = navtap::ais;

struct Position {
  std::optional<double> latitude, longitude;
};

// The names come in static data (types 5, 19 and 24 part A), the positions in the reports of
// class A (1-3) and B (18, 19) and the long-range one (27).
std::optional<std::string> nameIn(const ais::MessageBody& body) {
  if (auto* m = std::get_if<ais::StaticVoyageData>(&body)) return std::string(m->name.text());
  if (auto* m = std::get_if<ais::ExtendedClassBReport>(&body)) return std::string(m->name.text());
  if (auto* m = std::get_if<ais::StaticDataPartA>(&body)) return std::string(m->name.text());
  return std::nullopt;
}

std::optional<Position> positionIn(const ais::MessageBody& body) {
  if (auto* m = std::get_if<ais::PositionReport>(&body)) return Position{m->latitude, m->longitude};
  if (auto* m = std::get_if<ais::ClassBPositionReport>(&body))
    return Position{m->latitude, m->longitude};
  if (auto* m = std::get_if<ais::ExtendedClassBReport>(&body))
    return Position{m->latitude, m->longitude};
  if (auto* m = std::get_if<ais::LongRangeReport>(&body))
    return Position{m->latitude, m->longitude};
  return std::nullopt;
}

int main() {
  const navtap::nmea::Parser parser;
  static ais::Assembler assembler;  // about 96 kB: one for the whole feed
  std::unordered_map<std::uint32_t, std::string> names;
  for (std::string line; std::getline(std::cin, line);) {
    if (auto sentence = parser.parse(line)) assembler.add(*sentence);
    while (const ais::AssembledMessage* whole = assembler.next()) {
      auto message = ais::decode(whole->payload, whole->fillBits);
      if (!message) continue;  // message.error() says why; failureOf() gives its kind
      const std::uint32_t mmsi = message->header.mmsi;
      if (auto name = nameIn(message->body); name && !name->empty()) names[mmsi] = *name;
      auto position = positionIn(message->body);
      if (!position || !position->latitude || !position->longitude) continue;
      auto known = names.find(mmsi);
      std::printf("%09u %s %.5f %.5f\n", static_cast<unsigned>(mmsi),
                  known == names.end() ? "?" : known->second.c_str(), *position->latitude,
                  *position->longitude);
    }
  }
}
