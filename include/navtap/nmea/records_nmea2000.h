// Decoded values of NMEA 2000 messages carried in NMEA 0183 sentences.
#pragma once

#include <cstdint>
#include <vector>

namespace navtap::nmea {

// $--PGN: one NMEA 2000 CAN frame from a gateway. Messages longer than a frame arrive as
// fast-packet frames, one sentence each; nothing is reassembled.
struct Pgn {
  std::uint32_t pgn = 0;
  std::uint16_t attributes = 0;    // the attribute word; its parts follow
  bool sent = false;               // bit 15: sent (true) or received
  int priority = 0;                // bits 14-12
  int dataLength = 0;              // bits 11-8, as sent; not compared with data
  std::uint8_t address = 0;        // bits 7-0: destination when sent, source when received
  std::vector<std::uint8_t> data;  // in transmission order (the field writes the last byte first)

  bool operator==(const Pgn&) const = default;
};

// $PCDIN: a whole NMEA 2000 message.
struct Cdin {
  std::uint32_t pgn = 0;
  std::uint32_t timestamp = 0;
  std::uint8_t source = 0;
  std::vector<std::uint8_t> data;  // first byte first, as the field writes it

  bool operator==(const Cdin&) const = default;
};

}  // namespace navtap::nmea
