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

// Cuts the body (the text after the start character) into the address field and the data
// fields, up to its first '*'. The pieces are gathered in an array of the function's own, where
// the compiler keeps their count in a register, and handed to the list in one copy; a sentence
// with more fields than the list keeps inline is cut again, field by field.
BodyScan cutBody(std::string_view body, Sentence& s) {
  constexpr std::size_t kGathered = FieldList::kInline + 1;  // the address field, and the data
  struct Gathered {
    Gathered() {}  // unwritten until a piece fills it: the usual sentence uses half of them
    union {
      std::string_view at[kGathered];
    };
  } gathered;
  std::string_view* pieces = gathered.at;
  std::size_t count = 0;
  std::size_t pieceStart = 0;
  BodyScan scan = scanBody(body, [&](std::size_t comma) {
    if (count < kGathered) [[likely]] {
      pieces[count] = std::string_view(body.data() + pieceStart, comma - pieceStart);
    }
    ++count;
    pieceStart = comma + 1;
  });
  if (scan.backslash) return scan;
  std::string_view last(body.data() + pieceStart, scan.star - pieceStart);
  if (count < kGathered) [[likely]] {
    pieces[count] = last;
    s.address = pieces[0];
    s.fields.assign(pieces + 1, count);
    return scan;
  }
  // Every comma ends a piece; the first piece is the address field.
  s.address = pieces[0];
  s.fields.assign(pieces + 1, kGathered - 1);
  pieceStart = pieces[kGathered - 1].data() + pieces[kGathered - 1].size() + 1 - body.data();
  for (std::size_t i = pieceStart; i < scan.star; ++i) {
    if (body[i] == ',') {
      s.fields.push_back(body.substr(pieceStart, i - pieceStart));
      pieceStart = i + 1;
    }
  }
  s.fields.push_back(last);
  return scan;
}

// Recognises line into s: the error of the first failing check, or success.
navtap::Result<void> recognise(std::string_view line, const std::vector<AddedType>& added,
                               Sentence& s) {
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
  if (scan.star < text.size() - 1) checksum = text.substr(scan.star + 2);
  std::uint8_t sum = scan.sum;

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
