// Faults on request: what goes wrong, and at which line of the stream.
//
//   KIND[:VALUE...]@WHERE   WHERE is N (the N-th line sent, from 1), eN (epoch N's first line;
//                           e0 is the power-up banner) or eN/TYPE (epoch N's first sentence of
//                           that data type, GSV, or address, GLGSV)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "navtap/result.h"

namespace navtap::sim {

enum class FaultKind {
  kChecksum,  // the checksum spoiled
  kCut,       // the line cut short, then CR LF
  kTooLong,   // the line stretched to a length, its checksum kept right
  kNotUtf8,   // bytes that are not UTF-8 put into a field, the checksum kept right
  kSilence,   // nothing on the line for a while before the line
  kBaud,      // lines sent at another baud rate: garbage to the reader
  kClose,     // the far end closes before the line
};

struct Place {
  std::int64_t line = 0;  // from 1; 0 when the place is an epoch
  std::int64_t epoch = 0;
  std::string type;  // with an epoch: data type or address; empty for its first line
};

struct Fault {
  FaultKind kind = FaultKind::kChecksum;
  std::string text;  // as given, for messages
  Place at;
  std::int64_t size = 0;   // cut: bytes kept (0: half); tooLong: bytes before CR LF; notUtf8: the
                           // field (0: the last)
  double seconds = 0;      // silence
  std::int64_t rate = 0;   // baud: the sender's rate
  std::int64_t lines = 1;  // baud: how many lines
};

// The fault a --fault value describes; the error says what is wrong with it.
navtap::Result<Fault> parseFault(std::string_view text);

// Whether a sentence whose address field is `address` (GPGSV) is of `type` (GSV or GPGSV).
bool addressIs(std::string_view address, std::string_view type);

// The address field of a sentence line ("GPGGA" of "$GPGGA,..."); empty if it is no sentence.
std::string_view addressOf(std::string_view line);

}  // namespace navtap::sim
