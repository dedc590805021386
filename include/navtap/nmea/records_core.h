// Decoded values of the sentence-level query and of MediaTek's acknowledgement, which a program
// adds (navtap/nmea/parser.h: mtk001()).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace navtap::nmea {

// $--Q: a query, "$CCGPQ,GGA" asks talker GP for its GGA.
struct Query {
  std::string_view destinationTalker;  // GP
  std::string_view requestedSentence;  // GGA

  bool operator==(const Query&) const = default;
};

// $PMTK001: MediaTek's acknowledgement of a command.
struct Mtk001 {
  std::optional<std::int64_t> command;
  std::optional<std::int64_t> flag;

  bool operator==(const Mtk001&) const = default;
};

}  // namespace navtap::nmea
