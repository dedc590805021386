#include "nmea/types/nmea2000_decoders.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hex.h"
#include "base/quote.h"
#include "nmea/scan/record_reuse.h"
#include "nmea/scan/refusal.h"

namespace navtap::nmea {
namespace {

// A field as a double-quoted literal in which every byte that is not printable ASCII is \xNN,
// so that the message shows exactly what was received.
std::string quoted(std::string_view text) { return base::quote(text, base::QuoteForm::kBytes); }

// Where a conversion failed: the message's own words for the field.
struct Conversion {
  std::string_view description;  // for the field error of a missing field, and the details
  std::string_view failure;      // "failed to parse PGN field", "failed to decode data"
};

// Records the conversion error of field n, whose text is field.
void failConversion(FieldReader& f, std::size_t n, const Conversion& c, const std::string& why,
                    std::string_view field) {
  f.fail(conversionError(f.prefix(), n, c.description, c.failure, why, field));
}

// One to maxDigits hexadecimal digits and nothing else (no sign, no 0x, no space).
std::uint32_t readHexNumber(FieldReader& f, std::size_t n, const Conversion& c,
                            std::size_t maxDigits) {
  std::string_view field = f.text(n, c.description);
  if (f.failed()) return 0;  // missing, or an error kept before
  if (field.empty()) {
    failConversion(f, n, c, "empty hexadecimal number", field);
    return 0;
  }
  std::uint32_t value = 0;
  for (char ch : field) {
    int d = base::hexDigitValue(ch);
    if (d < 0) {
      failConversion(f, n, c, "invalid hexadecimal number " + quoted(field), field);
      return 0;
    }
    value = value << 4 | static_cast<std::uint32_t>(d);
  }
  if (field.size() > maxDigits) {
    failConversion(f, n, c,
                   "hexadecimal number " + quoted(field) + " has more than " +
                       std::to_string(maxDigits) + " digits",
                   field);
    return 0;
  }
  return value;
}

// Two hexadecimal digits per byte, first pair first, into bytes, which is empty (its capacity
// kept from an earlier sentence); the empty text gives no bytes.
void readHexBytes(FieldReader& f, std::size_t n, const Conversion& c,
                  std::vector<std::uint8_t>& bytes) {
  std::string_view field = f.text(n, c.description);
  if (f.failed()) return;  // missing, or an error kept before
  for (char ch : field) {
    if (base::hexDigitValue(ch) < 0) {
      failConversion(f, n, c, "invalid hexadecimal data " + quoted(field), field);
      return;
    }
  }
  if (field.size() % 2 != 0) {
    failConversion(f, n, c, "hexadecimal data " + quoted(field) + " has an odd number of digits",
                   field);
    return;
  }
  bytes.reserve(field.size() / 2);
  for (std::size_t i = 0; i < field.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(base::hexDigitValue(field[i]) << 4 |
                                              base::hexDigitValue(field[i + 1])));
  }
}

constexpr Conversion kPgnNumber{"pgn", "failed to parse PGN field"};
constexpr Conversion kAttributes{"attributes", "failed to parse attributes field"};
constexpr Conversion kTimestamp{"timestamp", "failed to parse timestamp field"};
constexpr Conversion kSource{"source", "failed to parse source field"};
constexpr Conversion kData{"data", "failed to decode data"};

}  // namespace

// $--PGN,pppppp,aaaa,c--c: PGN, attribute word, one CAN frame written last byte first.
void decodePgn(FieldReader& f, const Sentence&, Decoded& out) {
  Pgn& pgn = detail::reuse<Pgn>(out, &Pgn::data);
  pgn.pgn = readHexNumber(f, 1, kPgnNumber, 6);
  pgn.attributes = static_cast<std::uint16_t>(readHexNumber(f, 2, kAttributes, 4));
  pgn.sent = (pgn.attributes & 0x8000) != 0;
  pgn.priority = (pgn.attributes >> 12) & 0x7;
  pgn.dataLength = (pgn.attributes >> 8) & 0xf;
  pgn.address = static_cast<std::uint8_t>(pgn.attributes & 0xff);
  readHexBytes(f, 3, kData, pgn.data);
  std::reverse(pgn.data.begin(), pgn.data.end());
}

// $PCDIN,pppppp,tttttttt,ss,c--c: PGN, timestamp, source address, the message first byte first.
void decodeCdin(FieldReader& f, const Sentence&, Decoded& out) {
  Cdin& cdin = detail::reuse<Cdin>(out, &Cdin::data);
  cdin.pgn = readHexNumber(f, 1, kPgnNumber, 6);
  cdin.timestamp = readHexNumber(f, 2, kTimestamp, 8);
  cdin.source = static_cast<std::uint8_t>(readHexNumber(f, 3, kSource, 2));
  readHexBytes(f, 4, kData, cdin.data);
}

}  // namespace navtap::nmea
