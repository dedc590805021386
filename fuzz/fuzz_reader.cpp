// libFuzzer target: the stream reader on a byte stream fed in pieces of sizes the fuzzer picks,
// with a line limit it picks (small, so that too-long lines are common). The pieces must change no
// item: every item (number, offset, line, outcome) equals the one that the whole stream fed at
// once gives, and both equal a plain model of the line rule: lines cut at LF, one CR before it
// dropped, the bytes after the last LF a final line, and a line of more than the limit before its
// LF one too-long item holding its first limit bytes. The counts add up to the items.
//
// The stream is taken from the front of the input and the choices (limit, piece sizes) from its
// back, so that a seed that is a plain receiver recording stays mostly stream.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/line_checks.h"
#include "navtap/nmea/reader.h"

namespace {

struct Seen {
  std::uint64_t number;
  std::uint64_t offset;
  std::string line;
  std::string outcome;
  bool tooLong;

  bool operator==(const Seen&) const = default;
};

std::string outcome(const navtap::Result<navtap::nmea::Sentence>& sentence) {
  return sentence ? "ok " + std::string(sentence->type) : sentence.error().message;
}

Seen seen(const navtap::nmea::Reader::Item& item) {
  return {item.number, item.offset, std::string(item.line), outcome(item.sentence), item.tooLong};
}

std::string parsed(const navtap::nmea::Parser& parser, std::string_view line) {
  return outcome(parser.parse(line));
}

navtap::nmea::Parser navtapsParser() { return navtap::nmea::navtapParser(); }

void drain(navtap::nmea::Reader& reader, std::vector<Seen>& out) {
  while (const auto* item = reader.next()) out.push_back(seen(*item));
}

// The line rule, written plainly: the offset of each line of the stream and its bytes before the
// LF (or the end).
struct ModelLine {
  std::size_t offset;
  std::string_view bytes;
};

std::vector<ModelLine> modelLines(std::string_view stream) {
  std::vector<ModelLine> lines;
  std::size_t at = 0;
  while (at < stream.size()) {
    std::size_t lf = stream.find('\n', at);
    std::size_t end = lf == std::string_view::npos ? stream.size() : lf;
    lines.push_back({at, stream.substr(at, end - at)});
    at = lf == std::string_view::npos ? stream.size() : lf + 1;
  }
  return lines;
}

void checkCounts(const navtap::nmea::Reader& reader, const std::vector<Seen>& items,
                 std::string_view stream) {
  const auto& c = reader.counts();
  std::uint64_t byType = 0;
  for (const auto& t : c.acceptedByType) byType += t.count;
  std::uint64_t tooLong = 0;
  for (const Seen& s : items) tooLong += s.tooLong;
  if (c.lines != items.size() || c.accepted + c.refused != c.lines || byType != c.accepted ||
      c.refusedOf(navtap::ErrorKind::kLineTooLong) != tooLong) {
    fuzz::fail("the counts do not add up to the items", stream);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::size_t maxLine = in.ConsumeIntegralInRange<std::size_t>(1, 300);
  std::vector<std::size_t> pieces;
  for (int i = 0, n = in.ConsumeIntegralInRange<int>(0, 16); i < n; ++i) {
    pieces.push_back(in.ConsumeIntegralInRange<std::size_t>(0, 400));
  }
  const std::string stream = in.ConsumeRemainingBytesAsString();

  navtap::nmea::Reader whole(navtapsParser(), maxLine);
  std::vector<Seen> once;
  whole.feed(stream);
  drain(whole, once);
  whole.finish();
  drain(whole, once);
  checkCounts(whole, once, stream);

  // In pieces; the sizes repeat to the end of the stream. An empty piece is fed too.
  navtap::nmea::Reader cut(navtapsParser(), maxLine);
  std::vector<Seen> inPieces;
  std::size_t at = 0;
  std::size_t emptyInARow = 0;
  for (std::size_t i = 0; at < stream.size(); ++i) {
    std::size_t n = pieces.empty() ? 1 : pieces[i % pieces.size()];
    if (n > 0) {
      emptyInARow = 0;
    } else if (++emptyInARow > pieces.size()) {
      n = 1;  // every size is 0: go on byte by byte
    }
    std::string piece = stream.substr(at, n);  // a copy of its own, gone after the next feed
    cut.feed(piece);
    drain(cut, inPieces);
    at += piece.size();
  }
  cut.finish();
  drain(cut, inPieces);
  checkCounts(cut, inPieces, stream);
  if (inPieces != once) fuzz::fail("feeding in pieces changed an item", stream);

  const navtap::nmea::Parser parser = navtapsParser();
  const std::vector<ModelLine> model = modelLines(stream);
  if (model.size() != once.size()) fuzz::fail("not one item per line", stream);
  for (std::size_t i = 0; i < model.size(); ++i) {
    const ModelLine& m = model[i];
    const Seen& s = once[i];
    const bool tooLong = m.bytes.size() > maxLine;
    std::string_view line = m.bytes;
    if (tooLong) {
      line = line.substr(0, maxLine);
    } else if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (s.number != i + 1 || s.offset != m.offset || s.line != line || s.tooLong != tooLong) {
      fuzz::fail("an item is not the line the rule cuts", stream);
    }
    if (tooLong ? s.outcome != navtap::nmea::kLineTooLong : s.outcome != parsed(parser, line)) {
      fuzz::fail("an item's outcome is not the parse of its line", stream);
    }
  }
  return 0;
}
