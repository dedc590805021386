#include "navtap/nmea/parser.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "nmea/scan/body_scan.h"
#include "nmea/scan/checksum.h"
#include "nmea/scan/field_slots.h"
#include "nmea/scan/refusal.h"
#include "nmea/scan/tag_block.h"
#include "nmea/scan/unicode.h"
#include "nmea/stream/record_stash.h"
#include "nmea/types/type_table.h"

namespace navtap::nmea {
namespace {

// Splits the address field into talker and data type.
void readAddress(Sentence& s) {
  const std::string_view a = s.address;
  const char* at = a.data();
  if (a.size() == 5 && a[0] != 'P') {  // the usual GPGGA, or a query: CCGPQ, CC asks GP
    s.talker = std::string_view(at, 2);
    s.type = a[4] == 'Q' ? std::string_view(at + 4, 1) : std::string_view(at + 2, 3);
  } else if (a[0] == 'P') {  // proprietary: the maker's code and type follow the P
    s.talker = std::string_view(at, 1);
    s.type = std::string_view(at + 1, a.size() - 1);
  } else {
    s.talker = {};
    s.type = a;
  }
}

const AddedType* findAdded(const std::vector<AddedType>& added, std::string_view type) {
  for (const AddedType& candidate : added) {
    if (candidate.type == type) return &candidate;
  }
  return nullptr;
}

// Cuts body, the text after the start character, into its pieces the slow way: the address field
// up to the first comma, then a data field at every comma, up to end. For a sentence with more
// data fields than the list keeps compact, or a text too long for it.
void cutLongBody(std::string_view body, std::size_t end, Sentence& s) {
  s.fields.clear();
  std::size_t pieceStart = body.substr(0, end).find(',');
  if (pieceStart == std::string_view::npos) {
    s.address = body.substr(0, end);
    return;
  }
  s.address = body.substr(0, pieceStart);
  ++pieceStart;
  for (std::size_t i = pieceStart; i < end; ++i) {
    if (body[i] == ',') {
      s.fields.push_back(body.substr(pieceStart, i - pieceStart));
      pieceStart = i + 1;
    }
  }
  s.fields.push_back(body.substr(pieceStart, end - pieceStart));
}

// Cuts body, the text after the start character, into the address field and the data fields, up
// to its first '*'. The scan hands over a block's commas at a time; each comma's next byte starts
// a field (the first comma's, field 1), written into the list's starts as it comes, without a
// check each while sixteen are left.
BodyScan cutBody(std::string_view body, Sentence& s) {
  using detail::FieldSlots;
  if (body.size() >= FieldSlots::kMaxText) [[unlikely]] {
    BodyScan scan = scanBody(body, [](std::size_t, std::uint32_t) {});
    if (!scan.backslash) cutLongBody(body, scan.star, s);
    return scan;
  }
  std::uint16_t* const starts = FieldSlots::open(s.fields, body.data());
  std::uint16_t* const startsEnd = starts + FieldSlots::kCount;
  // Up to here, the at most sixteen commas of a block fit without a check.
  std::uint16_t* const lastUnchecked = startsEnd - 16;
  std::uint16_t* out = starts;
  bool tooMany = false;
  BodyScan scan = scanBody(body, [&](std::size_t base, std::uint32_t commas) {
    const auto next = static_cast<unsigned>(base + 1);
    if (out <= lastUnchecked) [[likely]] {
      for (; commas; commas &= commas - 1)
        *out++ = static_cast<std::uint16_t>(next + static_cast<unsigned>(std::countr_zero(commas)));
    } else {
      for (; commas && out != startsEnd; commas &= commas - 1)
        *out++ = static_cast<std::uint16_t>(next + static_cast<unsigned>(std::countr_zero(commas)));
      tooMany = tooMany || commas;  // more fields than the list keeps compact: cut again below
    }
  });
  if (scan.backslash) return scan;
  const auto commas = static_cast<std::size_t>(out - starts);
  if (commas == 0) {  // all of it is the address field
    s.address = body.substr(0, scan.star);
    return scan;
  }
  if (tooMany || out == startsEnd) [[unlikely]] {
    cutLongBody(body, scan.star, s);
    return scan;
  }
  *out = static_cast<std::uint16_t>(scan.star + 1);
  s.address = std::string_view(body.data(), starts[0] - 1u);
  FieldSlots::close(s.fields, commas);
  return scan;
}

// Whether the text after a '*' is two characters and then a comma: a receiver's trailer follows.
bool startsTrailer(std::string_view afterStar) {
  return afterStar.size() > 2 && afterStar[2] == ',';
}

// Recognises line into s: the error of the first failing check, or success. lend(index, value)
// may hand a built-in type's decoder a record of its type to reuse (the reader's parse form).
template <class Lend>
navtap::Result<void> recognise(std::string_view line, const std::vector<AddedType>& added,
                               const ParserOptions& options, Sentence& s, Lend lend) {
  std::string_view text = trimSpace(line);
  if (text.empty()) {
    return refusal(ErrorKind::kEmptyInput, "nmea: can not parse empty input");
  }

  // The usual line has no tag block: one scan then finds the fields, the checksum and that there
  // is no backslash. A line with one is cut again after its tag block.
  BodyScan scan;
  scan.backslash = true;
  if (text[0] == '$' || text[0] == '!') {
    scan = cutBody(text.substr(1), s);
    if (scan.backslash) s.fields.clear();
  }
  if (scan.backslash) {
    auto firstBackslash = text.find('\\');
    if (firstBackslash != std::string_view::npos) {
      auto lastBackslash = text.rfind('\\');
      if (lastBackslash == firstBackslash) {
        return refusal(ErrorKind::kTagBlockMissingEnd,
                       "nmea: sentence tag block is missing '\\' at the end");
      }
      auto tag = text.substr(firstBackslash + 1, lastBackslash - firstBackslash - 1);
      if (auto tagBlock = parseTagBlock(tag, s.tagBlock); !tagBlock) return tagBlock;
      text = text.substr(lastBackslash + 1);
    }

    if (text.empty() || (text[0] != '$' && text[0] != '!')) {
      return refusal(ErrorKind::kStartCharacter, "nmea: sentence does not start with a '$' or '!'");
    }
    scan = cutBody(text.substr(1), s);
  }
  s.raw = text;
  s.start = text[0];
  std::string_view checksum;
  if (scan.star + 2 < text.size()) {
    checksum = std::string_view(text.data() + scan.star + 2, text.size() - scan.star - 2);
  }
  std::uint8_t sum = scan.sum;

  if (s.address.empty()) {
    return refusal(ErrorKind::kEmptyPrefix, "nmea: sentence prefix is empty");
  }
  readAddress(s);

  s.hasChecksum = true;
  if (checksum.empty()) [[unlikely]] {
    // The star is the text's end when there is none: the body is all of the text after the start.
    const bool noStar = scan.star + 1 == text.size();
    if (!options.checksumOptional || !noStar) {
      return refusal(ErrorKind::kNoChecksumSeparator,
                     "nmea: sentence does not contain checksum separator");
    }
    s.hasChecksum = false;
  } else if (!checksumMatches(checksum, sum)) {
    // Only a line that fails the plain check can hold a trailer, so the option costs nothing on
    // the usual path.
    if (!options.trailerAfterChecksum || !startsTrailer(checksum)) {
      return checksumMismatch(ErrorKind::kChecksumMismatch, sum, checksum);
    }
    const std::string_view digits = checksum.substr(0, 2);
    if (!checksumMatches(digits, sum)) {
      return checksumMismatch(ErrorKind::kChecksumMismatch, sum, digits);
    }
    s.trailer = checksum.substr(3);
    s.raw = text.substr(0, scan.star + 4);  // the start character, the body, '*' and two digits
  }

  // Added types first, after either start character; then the built-in ones. Both decode in
  // the same form, the record made in place in s.value.
  FieldReader reader(s.talker, s.type, s.fields);
  if (const AddedType* type = findAdded(added, s.type)) {
    s.typeIndex = kFirstAddedTypeIndex + static_cast<std::uint32_t>(type - added.data());
    type->decode(reader, s, s.value);
  } else if (const TypeEntry* entry = findType(s.type, s.start)) {
    s.typeIndex = entry->index;
    lend(s.typeIndex, s.value);
    entry->decode(reader, s, s.value);
  } else if (options.keepUnknownTypes) {
    s.typeIndex = kUntypedIndex;
    s.value.emplace<Unknown>(Unknown{s.address, s.talker, s.type});
  } else {
    return unsupportedType(s.talker, s.type);
  }
  if (reader.failed()) return reader.result();
  return {};
}

// Parser::parse hands its decoders no record: each makes its own.
constexpr auto kLendNothing = [](std::uint32_t, Decoded&) {};

}  // namespace

Parser::Parser(std::vector<AddedType> added, ParserOptions options)
    : added_(std::move(added)), options_(options) {}

navtap::Result<Sentence> Parser::parse(std::string_view line) const {
  // The sentence is built inside the result that carries it out, so that neither its fields nor
  // its record are copied on the way.
  navtap::Result<Sentence> result{std::in_place};
  if (auto recognised = recognise(line, added_, options_, *result, kLendNothing); !recognised) {
    result = std::move(recognised).error();
  }
  return result;
}

navtap::Result<Sentence> Parser::parseLending(std::string_view line,
                                              detail::RecordStash& stash) const {
  navtap::Result<Sentence> result{std::in_place};
  auto lend = [&stash](std::uint32_t index, Decoded& value) { stash.lend(index, value); };
  if (auto recognised = recognise(line, added_, options_, *result, lend); !recognised) {
    // A record lent to a decoder that then failed goes back, its capacity with it.
    stash.keep(result->value);
    result = std::move(recognised).error();
  }
  return result;
}

}  // namespace navtap::nmea
