// The lines of a std::istream as a range of reader items (navtap/nmea/reader.h):
//
//   std::ifstream in(path, std::ios::binary);  // binary: CR LF and 0x1A arrive unchanged
//   auto lines = navtap::nmea::items(in, navtap::nmea::navtapParser());
//   for (const auto& item : lines | std::views::filter([](const auto& i) { return !i.sentence; }))
//     report(item.number, item.sentence.error().message);
//   if (!lines.status()) fail(lines.status().error().message);  // a read error (badbit)
//
// The range reads the stream in blocks as the loop goes, one item per line, and finishes it at
// its end: a last line without LF is the last item. It is an input range (one pass: begin() once;
// an item is valid until the iterator moves on, as Reader::next() keeps it) of const
// Reader::Item&, and works with range-for and the std::views adaptors that take one. It holds the
// reader, so it must stay in place while it is iterated; the stream must outlive it. A file path
// is not taken: open the file in binary mode and pass the stream, which leaves its error visible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <iterator>
#include <utility>
#include <vector>

#include "navtap/nmea/line.h"
#include "navtap/nmea/parser.h"
#include "navtap/nmea/reader.h"
#include "navtap/result.h"

namespace navtap::nmea {

class ItemRange {
 public:
  class iterator {
   public:
    using iterator_concept = std::input_iterator_tag;
    using value_type = Reader::Item;
    using difference_type = std::ptrdiff_t;

    iterator() = default;

    const Reader::Item& operator*() const { return *range_->item_; }
    const Reader::Item* operator->() const { return range_->item_; }
    iterator& operator++() {
      range_->advance();
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& i, std::default_sentinel_t) { return i.atEnd(); }

   private:
    friend class ItemRange;
    explicit iterator(ItemRange* range) : range_(range) {}
    bool atEnd() const { return range_ == nullptr || range_->item_ == nullptr; }
    ItemRange* range_ = nullptr;
  };

  // Reads in with parser; maxLine as Reader's.
  explicit ItemRange(std::istream& in, Parser parser = Parser(), std::size_t maxLine = kMaxLine)
      : in_(&in), reader_(std::move(parser), maxLine) {}

  ItemRange(const ItemRange&) = delete;
  ItemRange& operator=(const ItemRange&) = delete;
  ItemRange(ItemRange&&) = default;  // before begin() only: an iterator points at its range
  ItemRange& operator=(ItemRange&&) = default;

  // The first item; once per range.
  iterator begin() {
    advance();
    return iterator(this);
  }
  std::default_sentinel_t end() const { return {}; }

  // After the loop: success, or "nmea: reading the stream failed" when the stream reported a
  // read error (badbit); the items up to there were given.
  const navtap::Result<void>& status() const { return status_; }
  // What the reader has seen so far.
  const ReaderCounts& counts() const { return reader_.counts(); }

 private:
  // Makes item_ the next line's item, reading blocks as needed; nullptr at the end.
  void advance();

  std::istream* in_;
  Reader reader_;
  std::vector<char> block_;
  const Reader::Item* item_ = nullptr;
  navtap::Result<void> status_;
};

// The items of in, read with parser (a plain Parser unless given: navtapParser() for navtap's
// own configuration) and lines of at most maxLine bytes.
inline ItemRange items(std::istream& in, Parser parser = Parser(), std::size_t maxLine = kMaxLine) {
  return ItemRange(in, std::move(parser), maxLine);
}

}  // namespace navtap::nmea
