// libFuzzer target: the sentence writer against the parser. For any line the parser accepts,
// writing its start character, address field and data fields again in the verbatim form gives
// Sentence::raw byte for byte, but for a lower-case checksum, which comes out upper-case; the
// verbatim form refuses only a line holding an LF inside (no stream of lines delivers one). In the
// checked form the writer may refuse only a sentence that holds a byte NMEA reserves; in strict
// mode also one outside printable ASCII, or one over 82 characters with CR LF. Written with its
// tag block as well, the line parses back to the same tag-block values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/line_checks.h"
#include "navtap/nmea/parser.h"
#include "navtap/nmea/writer.h"

namespace {

using navtap::nmea::Sentence;
using navtap::nmea::TagBlock;
using navtap::nmea::WriteOptions;

using navtap::nmea::FieldText;

// The bytes that the checked form refuses in any field, written out again here rather than taken
// from the writer: , * $ ! \ ^ ~ CR LF DEL; the verbatim form refuses only those that break the
// frame, , * \ LF.
bool refused(unsigned char c, FieldText form) {
  if (c == ',' || c == '*' || c == '\\' || c == '\n') return true;
  return form == FieldText::kChecked &&
         (c == '$' || c == '!' || c == '^' || c == '~' || c == '\r' || c == 0x7F);
}

bool unwritable(std::string_view text, WriteOptions o) {
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (refused(c, o.text) || (o.strict && (c < 0x20 || c > 0x7E))) return true;
  }
  return false;
}

bool sentenceUnwritable(const Sentence& s, WriteOptions o) {
  // From the start character to the LF: raw ends in "*hh", CR LF follows.
  if (o.strict && s.raw.size() + 2 > navtap::nmea::kStrictSentenceLength) return true;
  if (unwritable(s.address, o)) return true;
  for (std::string_view f : s.fields) {
    if (unwritable(f, o)) return true;
  }
  return false;
}

bool tagBlockUnwritable(const TagBlock& t, WriteOptions o) {
  return unwritable(t.destination, o) || unwritable(t.grouping, o) || unwritable(t.source, o) ||
         unwritable(t.text, o);
}

std::string written(const Sentence& s, WriteOptions options, const TagBlock& tags,
                    navtap::Result<void>& result) {
  std::string out;
  navtap::nmea::SentenceWriter w(out, s.start, s.address, options, tags);
  for (std::string_view f : s.fields) w.text(f);
  result = w.finish();
  return out;
}

void checkSentence(std::string_view line, const Sentence& s, WriteOptions options) {
  navtap::Result<void> result;
  std::string out = written(s, options, TagBlock{}, result);
  bool refusable = sentenceUnwritable(s, options);
  if (!result) {
    if (!refusable)
      fuzz::fail("the writer refused a writable sentence: " + result.error().message, line);
    if (!out.empty()) fuzz::fail("a refusal left bytes in the output", line);
    return;
  }
  if (refusable) fuzz::fail("the writer wrote a byte that no field can carry", line);
  std::string want(s.raw);
  for (std::size_t i = want.size() - 2; i < want.size(); ++i) {
    if (want[i] >= 'a' && want[i] <= 'f') want[i] = static_cast<char>(want[i] - 'a' + 'A');
  }
  if (out != want) fuzz::fail("written again, the sentence differs: " + out, line);
}

// Each field written in the escaped form is never refused, holds no reserved byte but the '^' of
// its escapes, and unescapes to the field again.
void checkEscaped(std::string_view line, const Sentence& s) {
  for (std::string_view f : s.fields) {
    std::string out;
    navtap::nmea::SentenceWriter w(out, '$', "GPTXT",
                                   WriteOptions{false, false, FieldText::kEscaped});
    w.text(f);
    if (auto done = w.finish(); !done) {
      fuzz::fail("the escaped form refused a field: " + done.error().message, line);
    }
    std::string_view field = std::string_view(out).substr(7, out.size() - 10);
    for (char c : field) {
      if (c != '^' && refused(static_cast<unsigned char>(c), FieldText::kChecked)) {
        fuzz::fail("an escaped field holds a reserved byte", out);
      }
    }
    auto back = navtap::nmea::unescape(field);
    if (!back || *back != f) fuzz::fail("an escaped field does not unescape to itself", out);
  }
}

// The parser keeps the codes c, d, g, n, r, s and t: written from those values, the tag block
// must give them back.
void checkTagBlock(std::string_view line, const navtap::nmea::Parser& parser, const Sentence& s) {
  const TagBlock& t = s.tagBlock;
  const WriteOptions options{false, false, FieldText::kVerbatim};
  if (sentenceUnwritable(s, options)) return;
  navtap::Result<void> result;
  std::string out = written(s, options, t, result);
  if (!result) {
    if (!tagBlockUnwritable(t, options)) {
      fuzz::fail("the writer refused a writable tag block: " + result.error().message, line);
    }
    return;
  }
  auto again = parser.parse(out);
  if (!again) fuzz::fail("a written tag block is refused: " + again.error().message, out);
  const TagBlock& u = again->tagBlock;
  if (u.time != t.time || u.destination != t.destination || u.grouping != t.grouping ||
      u.lineCount != t.lineCount || u.relativeTime != t.relativeTime || u.source != t.source ||
      u.text != t.text) {
    fuzz::fail("the tag block did not come back from: " + out, line);
  }
  if (again->raw.substr(0, again->raw.size() - 2) != s.raw.substr(0, s.raw.size() - 2)) {
    fuzz::fail("the sentence after the tag block differs: " + out, line);
  }
}

void check(std::string_view line) {
  static const navtap::nmea::Parser parser(
      {navtap::nmea::AddedType{"MTK001", navtap::nmea::decodeMtk001}});
  // An exact-size heap copy, so that AddressSanitizer sees any read past the line's end.
  const std::vector<char> copy(line.begin(), line.end());
  std::string_view exact(copy.data(), copy.size());
  auto sentence = parser.parse(exact);
  if (!sentence) return;
  for (FieldText form : {FieldText::kChecked, FieldText::kVerbatim}) {
    checkSentence(exact, *sentence, WriteOptions{false, false, form});
    checkSentence(exact, *sentence, WriteOptions{true, false, form});
  }
  checkEscaped(exact, *sentence);
  checkTagBlock(exact, parser, *sentence);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  check(line);
  // A mutation rarely keeps a checksum right: an input that starts a sentence and has no asterisk
  // is also taken as a body and sealed here, with an XOR of this file's own, so that the fields
  // the writer sees vary as freely as the input does.
  if (!line.empty() && (line[0] == '$' || line[0] == '!') &&
      line.find('*') == std::string_view::npos) {
    unsigned sum = 0;
    for (char c : line.substr(1)) sum ^= static_cast<unsigned char>(c);
    const char digits[] = "0123456789abcdef";  // lower case: the writer must upper-case them
    check(std::string(line) + '*' + digits[sum >> 4] + digits[sum & 0xF]);
  }
  return 0;
}
