// libFuzzer target: the stream reader driven by calls in whatever order the input picks: feed()
// of a piece of any size, next() once or until it gives nothing, finish(), reset(), read() of an
// istream over a piece (or of one that fails at once), with a line limit of 1 to 200 bytes or the
// default. Each fed piece is an exact-size heap copy freed at the first moment the header allows
// (after the next feed(), finish() or reset(), or once next() has given nothing), so that
// AddressSanitizer reports any later read of it.
//
// Checked on the way: feed() gives true exactly until finish(); current() is the item next() gave
// and nothing after feed(), finish() or reset(); heldBytes() keeps the header's bound after each
// feed() and once next() has given nothing, and is 0 after reset(). Checked per stream (the calls
// between resets): its items are the first items of the same bytes fed whole to a fresh reader and
// finished; wherever next() gave nothing, they are every line those bytes complete (all of them
// once finished); and the whole-fed items match a plain model of the line rule. The counts add up
// to the items given.
//
// The calls and their sizes come from the input's back, the bytes from its front, so that a seed
// that is a plain receiver recording stays mostly stream.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/line_checks.h"
#include "navtap/nmea/reader.h"

namespace {

using navtap::nmea::Reader;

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

Seen seen(const Reader::Item& item) {
  return {item.number, item.offset, std::string(item.line), outcome(item.sentence), item.tooLong};
}

// A fed piece: a heap buffer of exactly its size, so that a read of it once freed is reported.
std::unique_ptr<char[]> copyOf(std::string_view bytes) {
  std::unique_ptr<char[]> copy(new char[bytes.size()]);
  if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
  return copy;
}

// A device that fails on the first read: the istream over it sets badbit.
class FailingDevice : public std::streambuf {
 protected:
  int_type underflow() override { throw std::runtime_error("the device failed"); }
};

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

// The items of a whole stream, fed at once to a fresh reader, against the model.
void checkModel(const std::vector<Seen>& items, std::string_view stream, std::size_t maxLine) {
  const navtap::nmea::Parser parser = navtap::nmea::navtapParser();
  const std::vector<ModelLine> model = modelLines(stream);
  if (model.size() != items.size()) fuzz::fail("not one item per line", stream);
  for (std::size_t i = 0; i < model.size(); ++i) {
    const ModelLine& m = model[i];
    const Seen& s = items[i];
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
    if (tooLong ? s.outcome != navtap::nmea::kLineTooLong
                : s.outcome != outcome(parser.parse(line))) {
      fuzz::fail("an item's outcome is not the parse of its line", stream);
    }
  }
}

// The stream bytes an item needs before a reader can give it: up to its LF, or for a too-long line
// one byte past the limit; a last line without LF needs finish() (the largest size).
std::vector<std::size_t> readyPoints(const std::vector<Seen>& items, std::string_view stream,
                                     std::size_t maxLine) {
  std::vector<std::size_t> ready;
  ready.reserve(items.size());
  for (const Seen& s : items) {
    const auto at = static_cast<std::size_t>(s.offset);
    if (s.tooLong) {
      ready.push_back(at + maxLine + 1);
    } else if (std::size_t lf = stream.find('\n', at); lf != std::string_view::npos) {
      ready.push_back(lf + 1);
    } else {
      ready.push_back(std::numeric_limits<std::size_t>::max());
    }
  }
  return ready;
}

// One reader driven by the input's calls, and what it gave, stream by stream.
class Run {
 public:
  explicit Run(std::size_t maxLine)
      : maxLine_(maxLine), reader_(navtap::nmea::navtapParser(), maxLine) {}

  void feed(std::string_view bytes) {
    std::unique_ptr<char[]> piece = copyOf(bytes);
    const bool wasFinished = reader_.finished();
    const bool took = reader_.feed(std::string_view(piece.get(), bytes.size()));
    if (took == wasFinished) fuzz::fail("feed() gives true exactly until finish()", bytes);
    if (reader_.current()) fuzz::fail("current() outlives feed()", stream_);
    // feed() has copied what was pending of the pieces fed before: they may go.
    pieces_.clear();
    if (took) {
      stream_.append(bytes);
      pieces_.push_back(std::move(piece));
    }
    // The bound after a feed(): less than maxLine plus twice the bytes not yet taken by an item.
    if (reader_.heldBytes() >= maxLine_ + 2 * (stream_.size() - taken_)) {
      fuzz::fail("heldBytes() after feed() is not below maxLine plus twice the bytes not taken",
                 stream_);
    }
  }

  // next() once; false when it gave nothing.
  bool next() {
    const Reader::Item* item = reader_.next();
    if (reader_.current() != item) fuzz::fail("current() is not what next() gave", stream_);
    if (item) {
      give(*item);
      return true;
    }
    // The reader has copied what it keeps of the pieces: they may go.
    pieces_.clear();
    drained_.push_back({stream_.size(), items_.size(), reader_.finished()});
    if (reader_.heldBytes() > maxLine_) {
      fuzz::fail("heldBytes() once next() gave nothing is more than maxLine", stream_);
    }
    return false;
  }

  void drain() {
    while (next()) {
    }
  }

  void finish() {
    reader_.finish();
    if (!reader_.finished()) fuzz::fail("finished() is false after finish()", stream_);
    if (reader_.current()) fuzz::fail("current() outlives finish()", stream_);
    pieces_.clear();  // after finish() the reader reads no byte of the caller's
  }

  void reset() {
    checkStream();
    reader_.reset();
    // reset() drops what is pending: the reader reads no byte of the pieces fed before.
    pieces_.clear();
    if (reader_.current()) fuzz::fail("current() outlives reset()", stream_);
    if (reader_.finished()) fuzz::fail("finished() is true after reset()", stream_);
    if (reader_.heldBytes() != 0) fuzz::fail("heldBytes() is not 0 after reset()", stream_);
    stream_.clear();
    items_.clear();
    drained_.clear();
    taken_ = 0;
  }

  // read() of an istream over bytes, or of one whose device fails at once.
  void read(std::string_view bytes, bool failing) {
    const bool wasFinished = reader_.finished();
    const std::size_t given = items_.size();
    FailingDevice device;
    std::istringstream text{std::string(bytes)};
    std::istream failingStream(&device);
    std::istream& in = failing ? failingStream : static_cast<std::istream&>(text);
    auto onItem = [this](const Reader::Item& item) {
      if (reader_.current() != &item) fuzz::fail("read() gave an item not current()", stream_);
      give(item);
    };
    const navtap::Result<void> result = reader_.read(in, onItem);
    pieces_.clear();  // read() finishes the stream
    if (wasFinished) {
      if (result || result.error().message != "nmea: the stream has ended" ||
          items_.size() != given) {
        fuzz::fail("read() of a finished stream does not fail at once", stream_);
      }
      return;
    }
    if (!failing) stream_.append(bytes);
    if (bool(result) == failing) fuzz::fail("read() fails exactly on a read error", stream_);
    if (!reader_.finished() || reader_.current()) {
      fuzz::fail("read() does not end finished and drained", stream_);
    }
    drained_.push_back({stream_.size(), items_.size(), true});
  }

  // The stream so far against the same bytes fed whole to a fresh reader.
  void checkStream() const {
    Reader whole(navtap::nmea::navtapParser(), maxLine_);
    whole.feed(stream_);
    whole.finish();
    std::vector<Seen> all;
    while (const auto* item = whole.next()) all.push_back(seen(*item));
    checkModel(all, stream_, maxLine_);

    if (items_.size() > all.size() || !std::equal(items_.begin(), items_.end(), all.begin())) {
      fuzz::fail("an item differs from the stream's fed whole", stream_);
    }
    const std::vector<std::size_t> ready = readyPoints(all, stream_, maxLine_);
    for (const Drained& d : drained_) {
      const auto complete = static_cast<std::size_t>(
          std::upper_bound(ready.begin(), ready.end(), d.fed) - ready.begin());
      if (d.given != (d.finished ? all.size() : complete)) {
        fuzz::fail("next() gave nothing before every line the bytes fed complete", stream_);
      }
    }
  }

  // Counts run on over reset(): they add up to every item given.
  void checkCounts() const {
    const auto& c = reader_.counts();
    std::uint64_t byType = 0;
    for (const auto& t : c.acceptedByType) byType += t.count;
    if (c.lines != given_ || c.accepted + c.refused != c.lines || c.accepted != accepted_ ||
        byType != c.accepted || c.refusedOf(navtap::ErrorKind::kLineTooLong) != tooLong_) {
      fuzz::fail("the counts do not add up to the items", stream_);
    }
  }

 private:
  struct Drained {
    std::size_t fed;    // the stream bytes fed by then
    std::size_t given;  // the items given by then
    bool finished;
  };

  // Records an item, and how far into the stream the items have taken bytes.
  void give(const Reader::Item& item) {
    items_.push_back(seen(item));
    ++given_;
    accepted_ += bool(item.sentence);
    tooLong_ += item.tooLong;
    std::size_t end = static_cast<std::size_t>(item.offset) + item.line.size();
    if (!item.tooLong) {
      if (end < stream_.size() && stream_[end] == '\r') ++end;
      if (end < stream_.size() && stream_[end] == '\n') ++end;
    }
    taken_ = std::max(taken_, std::min(end, stream_.size()));
  }

  std::size_t maxLine_;
  Reader reader_;
  std::vector<std::unique_ptr<char[]>> pieces_;  // fed, and not yet free to go
  std::string stream_;                           // the bytes of this stream the reader took
  std::vector<Seen> items_;                      // what it gave of them
  std::vector<Drained> drained_;                 // where next() gave nothing
  std::size_t taken_ = 0;  // the stream bytes up to the end of the last item's line
  std::uint64_t given_ = 0, accepted_ = 0, tooLong_ = 0;  // items over all streams
};

// A piece's size from one byte: any of 0 to 127, or a multiple of 64 up to 8192.
std::size_t pieceSize(FuzzedDataProvider& in) {
  const auto b = in.ConsumeIntegral<std::uint8_t>();
  return b < 128 ? b : std::size_t{b - 127u} * 64;
}

constexpr int kMaxCalls = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const auto limit = in.ConsumeIntegral<std::uint8_t>();
  Run run(limit < 200 ? std::size_t{limit} + 1u : navtap::nmea::kMaxLine);
  for (int calls = 0; in.remaining_bytes() > 0 && calls < kMaxCalls; ++calls) {
    switch (in.ConsumeIntegralInRange<int>(0, 15)) {
      case 0:
      case 1:
      case 2:
      case 3:
        run.feed(in.ConsumeBytesAsString(pieceSize(in)));
        break;
      case 4:
      case 5:  // the usual loop
        run.feed(in.ConsumeBytesAsString(pieceSize(in)));
        run.drain();
        break;
      case 6:
      case 7:
        run.next();
        break;
      case 8:
      case 9:
        run.drain();
        break;
      case 10:
        run.finish();
        break;
      case 11:
        run.finish();
        run.drain();
        break;
      case 12:
        run.reset();
        break;
      case 13:
        run.read(in.ConsumeBytesAsString(pieceSize(in)), false);
        break;
      case 14:
        run.read({}, true);
        break;
      default:  // next() twice: an item taken, then the one after it
        run.next();
        run.next();
        break;
    }
  }
  run.finish();
  run.drain();
  run.checkStream();
  run.checkCounts();
  return 0;
}
