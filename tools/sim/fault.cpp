/*
 * Parses a --fault value into a Fault, and matches sentence addresses against the type a fault
 * names. parseFault splits the value at its last @, finds the kind in kKinds, checks the number of
 * values before the switch reads them, and then reads the place. Each failure returns at once
 * through bad, which quotes the whole value.
 */
#include "tools/sim/fault.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "tools/sim/number_text.h"

namespace navtap::sim {
namespace {

// Empty pieces are kept, so the result has at least one: "" gives one empty piece, and "cut:"
// gives "cut" and "", the second of which counts as a value.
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
  return numberOf(text, value) && value >= 0;
}

// The test for a finite number is needed because infinity would pass value >= 0.
bool seconds(std::string_view text, double& value) {
  return numberOf(text, value) && std::isfinite(value) && value >= 0;
}

navtap::Error bad(std::string_view text, const std::string& why) {
  return navtap::Error{"--fault " + std::string(text) + ": " + why};
}

// Each kind's name and how many values it takes, at least and at most.
struct KindRule {
  std::string_view name;
  FaultKind kind;
  std::size_t least, most;
};
constexpr KindRule kKinds[] = {
    {"checksum", FaultKind::kChecksum, 0, 0}, {"cut", FaultKind::kCut, 0, 1},
    {"long", FaultKind::kTooLong, 0, 1},      {"utf8", FaultKind::kNotUtf8, 0, 1},
    {"silence", FaultKind::kSilence, 1, 1},   {"baud", FaultKind::kBaud, 1, 2},
    {"close", FaultKind::kClose, 0, 0},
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

  // words[0] exists even for "@5": it is then empty and matches no rule.
  const KindRule* rule = std::find_if(std::begin(kKinds), std::end(kKinds),
                                      [&](const KindRule& k) { return k.name == words[0]; });
  if (rule == std::end(kKinds)) {
    return bad(text, "unknown fault '" + std::string(words[0]) +
                         "' (checksum, cut, long, utf8, silence, baud, close)");
  }
  f.kind = rule->kind;

  std::size_t values = words.size() - 1;
  // The switch relies on this check: silence and baud read words[1] without asking whether it is
  // there.
  if (values < rule->least || values > rule->most) {
    return bad(text, "'" + std::string(words[0]) + "' takes " +
                         (rule->most == 0 ? std::string("no value")
                          : rule->least == rule->most
                              ? "one value"
                              : "up to " + std::to_string(rule->most) + " values"));
  }
  switch (f.kind) {
    case FaultKind::kCut:
    case FaultKind::kNotUtf8:
      // A count from 1 if given; 0 leaves the choice to the kind (half the line, the last field).
      if (values && (!wholeNumber(words[1], f.size) || f.size < 1)) {
        return bad(text,
                   std::string(f.kind == FaultKind::kCut ? "the bytes to keep" : "the field") +
                       " must be a whole number from 1");
      }
      break;
    case FaultKind::kTooLong:
      f.size = 65536;
      if (values && (!wholeNumber(words[1], f.size) || f.size < kShortestTooLong)) {
        return bad(text,
                   "the length must be a whole number from " + std::to_string(kShortestTooLong));
      }
      break;
    case FaultKind::kSilence:
      if (!seconds(words[1], f.seconds)) return bad(text, "the silence must be seconds, 0 or more");
      break;
    case FaultKind::kBaud:
      if (!wholeNumber(words[1], f.rate) || f.rate < 1) {
        return bad(text, "the baud rate must be a whole number from 1");
      }
      // baud:4800@7 leaves lines at its default of 1; baud:4800:3@7 sets it to 3.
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
    // The count runs from after the e up to the slash: in e12/GSV the slash is at 3, so two
    // characters, "12", are taken. With no slash, npos takes all the rest.
    std::string_view epoch = where.substr(1, slash == std::string_view::npos ? slash : slash - 1);
    if (!wholeNumber(epoch, f.at.epoch)) return bad(text, "the epoch must be a whole number");
    if (slash != std::string_view::npos) {
      f.at.type = where.substr(slash + 1);
      // The length test also refuses an empty type, as in e3/, so an empty at.type in the result
      // means that none was asked for.
      bool letters = f.at.type.size() >= 3 && f.at.type.size() <= 5;
      for (char c : f.at.type) letters &= (c >= 'A' && c <= 'Z');
      if (!letters) return bad(text, "the type must be a data type (GGA) or address (GPGSV)");
    }
  } else if (!wholeNumber(where, f.at.line) || f.at.line < 1) {
    return bad(text, "the place must be a line from 1, eEPOCH or eEPOCH/TYPE");
  }
  return f;
}

// GPGSV is of type GSV because 5 is 3 + 2 and the endings agree. The length test allows exactly
// two characters before the type, so a longer address with the same ending does not match.
bool addressIs(std::string_view address, std::string_view type) {
  return address == type || (address.size() == type.size() + 2 && address.ends_with(type));
}

// The result is a view into line, valid only as long as the characters behind it. With no comma,
// asterisk or line ending, all that follows the start character is the address.
std::string_view addressOf(std::string_view line) {
  if (line.empty() || (line[0] != '$' && line[0] != '!')) return {};
  line.remove_prefix(1);
  return line.substr(0, line.find_first_of(",*\r\n"));
}

}  // namespace navtap::sim
