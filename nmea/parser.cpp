#include "navtap/nmea/parser.h"

#include <utility>

#include "nmea/body_scan.h"
#include "nmea/checksum.h"
#include "nmea/refusal.h"
#include "nmea/tag_block.h"
#include "nmea/type_table.h"
#include "nmea/unicode.h"

namespace navtap::nmea {
namespace {

// Splits the address field into talker and data type.
void readAddress(Sentence& s) {
  std::string_view a = s.address;
  if (a[0] == 'P') {  // proprietary: the maker's code and type follow the P
    s.talker = a.substr(0, 1);
    s.type = a.substr(1);
  } else if (a.size() == 5 && a[4] == 'Q') {  // query: CCGPQ, CC asks GP
    s.talker = a.substr(0, 2);
    s.type = a.substr(4);
  } else if (a.size() == 5) {
    s.talker = a.substr(0, 2);
    s.type = a.substr(2);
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

// Recognises line into s: the error of the first failing check, or success.
navtap::Result<void> recognise(std::string_view line, const std::vector<AddedType>& added,
                               Sentence& s) {
  std::string_view text = trimSpace(line);
  if (text.empty()) {
    return refusal(ErrorKind::kEmptyInput, "nmea: can not parse empty input");
  }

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
  s.raw = text;
  s.start = text[0];

  std::string_view body = text.substr(1);
  std::string_view checksum;
  if (auto star = body.find('*'); star != std::string_view::npos) {
    checksum = body.substr(star + 1);
    body = body.substr(0, star);
  }
  // The first piece is the address field, every further one a data field.
  std::size_t pieceStart = 0;
  bool inAddress = true;
  std::uint8_t sum = scanBody(body, [&](std::size_t comma) {
    std::string_view piece(body.data() + pieceStart, comma - pieceStart);  // within body
    if (inAddress) [[unlikely]] {
      s.address = piece;
      inAddress = false;
    } else {
      s.fields.push_back(piece);
    }
    pieceStart = comma + 1;
  });
  if (inAddress) {
    s.address = body;
  } else {
    s.fields.push_back(body.substr(pieceStart));
  }

  if (s.address.empty()) {
    return refusal(ErrorKind::kEmptyPrefix, "nmea: sentence prefix is empty");
  }
  readAddress(s);

  if (checksum.empty()) {
    return refusal(ErrorKind::kNoChecksumSeparator,
                   "nmea: sentence does not contain checksum separator");
  }
  if (!checksumMatches(checksum, sum)) {
    return checksumMismatch(ErrorKind::kChecksumMismatch, sum, checksum);
  }

  // Added types first, after either start character; then the built-in ones. Both decode in
  // the same form, the record made in place in s.value.
  FieldReader reader(s.talker, s.type, s.fields);
  if (const AddedType* type = findAdded(added, s.type)) {
    type->decode(reader, s, s.value);
  } else if (const TypeEntry* entry = findType(s.type, s.start)) {
    entry->decode(reader, s, s.value);
  } else {
    return unsupportedType(s.talker, s.type);
  }
  if (reader.failed()) return reader.result();
  return {};
}

// Puts the refusal into the result in place of the sentence. Out of line: an Error is large, and
// its move here would otherwise keep recognise() from being inlined into parse().
[[gnu::noinline]] void refuse(navtap::Result<Sentence>& result, navtap::Result<void>&& refusal) {
  result = std::move(refusal).error();
}

}  // namespace

Parser::Parser(std::vector<AddedType> added) : added_(std::move(added)) {}

navtap::Result<Sentence> Parser::parse(std::string_view line) const {
  // The sentence is built inside the result that carries it out, so that neither its fields nor
  // its record are copied on the way.
  navtap::Result<Sentence> result{Sentence{}};
  if (auto recognised = recognise(line, added_, *result); !recognised) {
    refuse(result, std::move(recognised));
  }
  return result;
}

}  // namespace navtap::nmea
