// A stream reader: bytes in, in pieces of any size; one item per line out, each with where the
// line stood and what the parser made of it. Unlike navtap itself, it never stops: after a line
// that fails to parse, or one that is too long, the next item is the next line.
//
//   using namespace navtap::nmea;
//   Reader reader(navtapParser());  // navtap's configuration: the built-in types and MTK001
//   reader.feed(bytes);                       // as many pieces as the stream brings
//   while (const auto* item = reader.next()) {
//     if (!item->sentence) report(item->number, item->sentence.error().message);
//   }
//   reader.finish();                          // the stream has ended: a last line without LF
//   while (const auto* item = reader.next()) { ... }
//
// Lines are cut by navtap's line rule (<navtap/nmea/line.h>): an LF ends a line and one CR right
// before it is dropped. A line of more than maxLine bytes before its LF comes out as one item whose
// error is "line scanner: token too long" (kLineTooLong); the reader then skips to the next LF and
// never holds more than maxLine bytes of a line.
//
// Lifetimes. The bytes given to feed() are not copied while lines are cut from them: they must
// stay valid until next() has given nothing, or until the next feed(), finish() or reset(): the
// first two copy what is still pending into the reader's own buffer, reset() drops it; after
// finish() the reader never reads a byte of the caller's. The start of a line that a piece leaves
// unfinished is copied too, and kept until its end arrives. A program that feeds without draining
// costs time and memory in proportion to what is pending: the reader keeps every fed byte that no
// item has taken. An item, and every view in it (line, and those of its sentence), is valid until
// the next call of next(), feed(), finish() or reset(), or the reader's destruction.
//
// Moves and threads. A Reader is movable, not copyable. An item pointer belongs to the reader
// object that gave it: after a move, the moved-to reader goes on with the stream where the
// moved-from one stood, and its current() gives the current item (the old pointer does not);
// the moved-from reader may only be assigned to or destroyed. A Reader holds its own copy of the
// Parser and has no lock: one thread at a time may use it, while separate readers may run in
// separate threads at once.
//
// Allocation. Once running, an accepted line allocates nothing when it has at most 32 fields and
// none of its lists (XDR's measurements, RTE's waypoints, ALC's and DSE's entries, TLB's labels,
// PGN's and CDIN's bytes) is longer than in an earlier accepted sentence of its type, whatever
// other types came between: the reader keeps one record of each such type for the next sentence
// of the type. The first sentence of each data type adds that type to the counts; a refused
// line's message, a longer sentence's field list, a longer list than before and the copy of an
// unfinished line's start may allocate.
//
// A range over a std::istream, items(in), is in <navtap/nmea/items.h>, included below.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "navtap/nmea/line.h"
#include "navtap/nmea/parser.h"
#include "navtap/nmea/sentence.h"
#include "navtap/result.h"

namespace navtap::nmea {

namespace detail {
class RecordStash;
}  // namespace detail

class ItemRange;

// What a reader has seen so far.
struct ReaderCounts {
  struct TypeCount {
    std::string type;  // the data type, as Sentence::type gives it: GGA, Q, MTK001
    std::uint64_t count = 0;
  };

  // Counts run on over reset(): a reader that reads several streams counts them all.
  std::uint64_t lines = 0;     // items given, accepted or not
  std::uint64_t accepted = 0;  // lines that parsed
  // Accepted sentences by data type, in the order each type was first seen. Each type counts
  // under its text: an added type under its own, like GGA where it stands in for the built-in GGA.
  std::vector<TypeCount> acceptedByType;
  // Lines that did not parse, the too-long ones included, in total and by the kind of their
  // error (indexed by navtap::ErrorKind; navtap::name(kind) names each).
  std::uint64_t refused = 0;
  std::array<std::uint64_t, navtap::kErrorKindCount> refusedByKind{};

  std::uint64_t refusedOf(navtap::ErrorKind kind) const {
    return refusedByKind[static_cast<std::size_t>(kind)];
  }
  // The accepted sentences of the data type with this text ("GGA", as Sentence::type gives it),
  // all of its entries together; 0 for a type never seen.
  std::uint64_t acceptedOf(std::string_view type) const;
};

class Reader {
 public:
  struct Item {
    std::uint64_t number = 0;  // the line number in the stream, from 1
    std::uint64_t offset = 0;  // the stream offset of the line's first byte, from 0
    // The line without its LF and CR; of a too-long line, its first maxLine bytes.
    std::string_view line;
    // What Parser::parse gave for the line, or the too-long error (kLineTooLong).
    navtap::Result<Sentence> sentence = Sentence();
    bool tooLong = false;  // the line is longer than the limit, and was not parsed
  };

  // Reads with parser (navtap's own configuration adds MTK001, as above); maxLine is the longest
  // line in bytes before its LF (at least 1).
  explicit Reader(Parser parser = Parser(), std::size_t maxLine = kMaxLine);

  Reader(Reader&&);
  Reader& operator=(Reader&&);
  ~Reader();

  // Hands the reader the stream's next bytes (see Lifetimes above) and gives true. Bytes fed
  // while earlier ones still hold lines not taken are kept behind them, both in the reader's own
  // buffer. After finish(), the stream has ended: feed() takes nothing and gives false (reset()
  // starts a new stream).
  bool feed(std::string_view bytes);
  // A temporary string would be gone before its lines are cut: keep the bytes in a variable.
  bool feed(std::string&&) = delete;

  // Says that the stream has ended: the bytes after its last LF, if any, become the final line.
  // Once more is harmless.
  void finish();
  // Whether finish() has been called since the reader was made or reset.
  bool finished() const { return finished_; }

  // Starts a new stream: the bytes pending of the old one, and its unfinished last line, are
  // dropped, and line numbers and offsets start again from 1 and 0. The counts go on (a new
  // Reader counts from nothing). The current item is gone.
  void reset();

  // The next line's item, or nullptr when the bytes fed so far hold no further complete line
  // (feed more, or finish()).
  const Item* next();
  // The item that next() gave last, while it is valid: nullptr before the first, once next() has
  // given nothing, and after feed(), finish() or reset().
  const Item* current() const { return hasItem_ ? &item_ : nullptr; }

  // The bytes of the stream the reader holds copies of: an unfinished line's start and the
  // bytes kept while earlier ones wait. From next() giving nothing until the next feed(): at most
  // maxLine. Right after a feed(), whether it took its bytes or not: less than maxLine plus twice
  // the bytes fed that lie past the last item given (past its LF, or past the first maxLine bytes
  // of a too-long line). 0 after reset().
  std::size_t heldBytes() const { return partial_.size() + backlog_.size(); }

  const ReaderCounts& counts() const { return counts_; }

  // Reads in to its end, in blocks, calling onItem(const Item&) for every line, and finishes
  // the stream. A file should be opened with std::ios::binary, so that a 0x1A byte or a CR LF
  // reaches the reader unchanged on Windows. Fails, with the items up to there given, when the
  // stream reports a read error (badbit); fails without reading when the reader has finished
  // ("nmea: the stream has ended": reset() first to read another stream).
  template <class OnItem>
  navtap::Result<void> read(std::istream& in, OnItem&& onItem);

 private:
  // Makes the current item from a line, or from a too-long one's first bytes.
  const Item* emit(std::string_view line, std::uint64_t offset, bool tooLong);
  // Counts an accepted sentence of a type not counted under its index yet (Sentence::typeIndex).
  void countAccepted(std::string_view type, std::uint32_t index);
  void countRefused(navtap::ErrorKind kind) {
    ++counts_.refused;
    ++counts_.refusedByKind[static_cast<std::size_t>(kind)];
  }
  // Makes the pending bytes the reader's own (in backlog_), unless they are already.
  void own();
  // Drops the reader's buffer once every byte of it is taken (nothing is pending).
  void dropTaken();
  // Drops the front of the buffer that items have taken, once it is half of it (pending_ lies in
  // the buffer).
  void dropTakenFront();
  // Reads the stream's next block into block; its size, 0 at the end (or on an error).
  static std::size_t readBlock(std::istream& in, std::vector<char>& block);
  // The error of read() on a finished reader.
  static navtap::Error streamEnded();
  friend class ItemRange;  // reads in blocks as read() does

  Parser parser_;
  std::size_t maxLine_;
  std::string_view pending_;     // fed bytes not yet cut into lines
  std::uint64_t pendingAt_ = 0;  // the stream offset of pending_'s first byte
  std::vector<char> partial_;    // the start of a line that a piece left unfinished
  std::uint64_t partialAt_ = 0;  // its stream offset
  bool partialTaken_ = false;    // the current item is partial_: clear it on the next call
  std::vector<char> backlog_;    // bytes fed before earlier ones were all taken
  bool skipping_ = false;        // in a too-long line, dropping bytes up to its LF
  bool finished_ = false;
  bool hasItem_ = false;          // item_ is the current item
  std::uint64_t lineNumber_ = 0;  // the current item's number in this stream
  Item item_;
  ReaderCounts counts_;
  // A record of each type that holds a vector, for the next line of its type.
  std::unique_ptr<detail::RecordStash> stash_;
  // By a type's index: where its count is in counts_.acceptedByType, plus one (0: not counted yet,
  // or kUntypedIndex, whose sentences count by their text).
  std::vector<std::uint32_t> countOfType_;
};

template <class OnItem>
navtap::Result<void> Reader::read(std::istream& in, OnItem&& onItem) {
  if (finished_) return streamEnded();
  std::vector<char> block;
  while (std::size_t n = readBlock(in, block)) {
    feed(std::string_view(block.data(), n));
    while (const Item* item = next()) onItem(*item);
  }
  finish();
  while (const Item* item = next()) onItem(*item);
  if (in.bad()) return navtap::Error{"nmea: reading the stream failed"};
  return {};
}

}  // namespace navtap::nmea

#include "navtap/nmea/items.h"
