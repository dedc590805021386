#include "tools/sim/fault.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace navtap::sim {
namespace {

std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  while (true) {
    auto cut = text.find(at);
    parts.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) return parts;
    text.remove_prefix(cut + 1);
  }
}

bool wholeNumber(std::string_view text, std::int64_t& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

bool seconds(std::string_view text, double& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
         value >= 0;
}

navtap::Error bad(std::string_view text, const std::string& why) {
  return navtap::Error{"--fault " + std::string(text) + ": " + why};
}

struct KindName {
  std::string_view name;
  FaultKind kind;
};
constexpr KindName kKinds[] = {
    {"checksum", FaultKind::kChecksum}, {"cut", FaultKind::kCut},
    {"long", FaultKind::kTooLong},      {"utf8", FaultKind::kNotUtf8},
    {"silence", FaultKind::kSilence},   {"baud", FaultKind::kBaud},
    {"close", FaultKind::kClose},
};

// Longer than any NMEA 0183 sentence may be: 82 characters with CR LF.
constexpr std::int64_t kShortestTooLong = 81;

}  // namespace

navtap::Result<Fault> parseFault(std::string_view text) {
  Fault f;
  f.text = text;
  auto at = text.rfind('@');
  if (at == std::string_view::npos) {
    return bad(text, "no place: write KIND@LINE, KIND@eEPOCH or KIND@eEPOCH/TYPE");
  }
  std::vector<std::string_view> words = split(text.substr(0, at), ':');
  std::string_view where = text.substr(at + 1);

  bool known = false;
  for (const KindName& k : kKinds) {
    if (k.name == words[0]) {
      f.kind = k.kind;
      known = true;
    }
  }
  if (!known) {
    return bad(text, "unknown fault '" + std::string(words[0]) +
                         "' (checksum, cut, long, utf8, silence, baud, close)");
  }

  // The values each kind takes: how many at least and at most.
  std::size_t least = 0, most = 0;
  switch (f.kind) {
    case FaultKind::kChecksum:
    case FaultKind::kClose:
      break;
    case FaultKind::kCut:
    case FaultKind::kTooLong:
    case FaultKind::kNotUtf8:
      most = 1;
      break;
    case FaultKind::kSilence:
      least = most = 1;
      break;
    case FaultKind::kBaud:
      least = 1, most = 2;
      break;
  }
  std::size_t values = words.size() - 1;
  if (values < least || values > most) {
    return bad(text, "'" + std::string(words[0]) + "' takes " +
                         (most == 0       ? std::string("no value")
                          : least == most ? "one value"
                                          : "up to " + std::to_string(most) + " values"));
  }
  std::int64_t n = 0;
  switch (f.kind) {
    case FaultKind::kCut:
      if (values && (!wholeNumber(words[1], n) || n < 1)) {
        return bad(text, "the bytes to keep must be a whole number from 1");
      }
      f.size = n;
      break;
    case FaultKind::kTooLong:
      f.size = 65536;
      if (values && (!wholeNumber(words[1], f.size) || f.size < kShortestTooLong)) {
        return bad(text,
                   "the length must be a whole number from " + std::to_string(kShortestTooLong));
      }
      break;
    case FaultKind::kNotUtf8:
      if (values && (!wholeNumber(words[1], n) || n < 1)) {
        return bad(text, "the field must be a whole number from 1");
      }
      f.size = n;
      break;
    case FaultKind::kSilence:
      if (!seconds(words[1], f.seconds)) return bad(text, "the silence must be seconds, 0 or more");
      break;
    case FaultKind::kBaud:
      if (!wholeNumber(words[1], f.rate) || f.rate < 1) {
        return bad(text, "the baud rate must be a whole number from 1");
      }
      if (values == 2 && (!wholeNumber(words[2], f.lines) || f.lines < 1)) {
        return bad(text, "the number of lines must be a whole number from 1");
      }
      break;
    case FaultKind::kChecksum:
    case FaultKind::kClose:
      break;
  }

  if (!where.empty() && where[0] == 'e') {
    auto slash = where.find('/');
    std::string_view epoch = where.substr(1, slash == std::string_view::npos ? slash : slash - 1);
    if (!wholeNumber(epoch, f.at.epoch)) return bad(text, "the epoch must be a whole number");
    if (slash != std::string_view::npos) {
      f.at.type = where.substr(slash + 1);
      bool letters = f.at.type.size() >= 3 && f.at.type.size() <= 5;
      for (char c : f.at.type) letters &= (c >= 'A' && c <= 'Z');
      if (!letters) return bad(text, "the type must be a data type (GGA) or address (GPGSV)");
    }
  } else if (!wholeNumber(where, f.at.line) || f.at.line < 1) {
    return bad(text, "the place must be a line from 1, eEPOCH or eEPOCH/TYPE");
  }
  return f;
}

bool addressIs(std::string_view address, std::string_view type) {
  return address == type || (address.size() == type.size() + 2 && address.ends_with(type));
}

std::string_view addressOf(std::string_view line) {
  if (line.empty() || (line[0] != '$' && line[0] != '!')) return {};
  line.remove_prefix(1);
  return line.substr(0, line.find_first_of(",*\r\n"));
}

}  // namespace navtap::sim
