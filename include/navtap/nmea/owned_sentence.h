// A parsed sentence that owns its line: a value to keep, copy, move and put in containers after
// the buffer it was read from is gone.
//
// A Sentence's views (raw, address, talker, type, fields, trailer, the tag block's texts and the
// texts of its record) point into the line it was parsed from. OwnedSentence copies the line once
// into an immutable buffer on the heap, parses it there, and keeps both: every view of sentence()
// points into that buffer, which never moves. Copies share the buffer (and copy the Sentence, whose
// views then point into the same bytes), so a copy costs a reference count and the Sentence's copy,
// and the buffer lives while any copy does. Moving keeps the buffer where it is too: views taken
// from sentence() stay valid while the OwnedSentence they came from (or a copy or move of it)
// exists. A moved-from OwnedSentence may only be assigned to or destroyed.
//
// What a caller may rely on:
// - sentence() is what Parser::parse gives for the line, with the same views, but into line();
// - the buffer is never written after the parse, so copies may be read from different threads at
//   once (each copy is its own object: one thread per copy when a copy is assigned to);
// - an added type's decoder that returns views into the line gets them owned too; views it takes
//   from elsewhere (its own storage) are its own affair.
//
//   std::vector<navtap::nmea::OwnedSentence> kept;
//   auto owned = navtap::nmea::OwnedSentence::parse(parser, readBuffer);
//   if (owned) kept.push_back(std::move(*owned));
//   ...                                     // readBuffer reused or freed
//   std::string_view text = std::get<navtap::nmea::Txt>(kept[0]->value).message;  // valid
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

#include "navtap/nmea/parser.h"
#include "navtap/nmea/sentence.h"
#include "navtap/result.h"

namespace navtap::nmea {

class OwnedSentence {
 public:
  // Copies line and parses the copy with parser; the error is the parser's.
  static navtap::Result<OwnedSentence> parse(const Parser& parser, std::string_view line);

  const Sentence& sentence() const noexcept { return sentence_; }
  const Sentence& operator*() const noexcept { return sentence_; }
  const Sentence* operator->() const noexcept { return &sentence_; }
  // The line as it was handed to parse, white space and all; sentence().raw lies within it.
  std::string_view line() const noexcept { return {bytes_.get(), size_}; }

 private:
  OwnedSentence(std::shared_ptr<const char[]> bytes, std::size_t size, Sentence sentence)
      : bytes_(std::move(bytes)), size_(size), sentence_(std::move(sentence)) {}

  std::shared_ptr<const char[]> bytes_;
  std::size_t size_ = 0;
  Sentence sentence_;
};

}  // namespace navtap::nmea
