// Decoded values of the sentence-level query, of MediaTek's acknowledgement, which a program adds
// (navtap/nmea/parser.h: mtk001()), and of a sentence whose type the parser does not know.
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

// A sentence of a type that neither the built-in nor the added types know, accepted as it stands
// where ParserOptions::keepUnknownTypes asks for it (navtap/nmea/parser.h): its data fields are
// the sentence's (Sentence::fields), as received, for the program to read.
struct Unknown {
  std::string_view address;  // PUBX, GPGST: the address field as received
  std::string_view talker;   // as Sentence::talker: "P" for a proprietary sentence
  std::string_view type;     // as Sentence::type: UBX, GST

  bool operator==(const Unknown&) const = default;
};

}  // namespace navtap::nmea
