// navtap-ais's standard output: JSON lines built in place in one buffer that keeps its size, so
// that writing a message allocates nothing once the buffer has grown, and written in large
// pieces of whole lines. Each piece is written through a pointer after one check of the room
// left: the JSON is most of what navtap-ais does. The program flushes after each read of its input,
// so a message goes out as soon as its last fragment has been read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "navtap/result.h"

namespace navtap::ais_tool {

// A member's name made ready where the code is made: "name": in a block of a fixed size, so that
// writing it is one copy of that size. Made from a string literal, as the member tables give it.
class JsonName {
 public:
  static constexpr std::size_t kBlock = 32;
  template <std::size_t N>
  constexpr JsonName(const char (&name)[N]) : size_(N + 2) {  // N counts the literal's NUL
    static_assert(N + 2 <= kBlock, "a member name of at most 29 characters");
    text_[0] = '"';
    for (std::size_t i = 0; i + 1 < N; ++i) text_[i + 1] = name[i];
    text_[N] = '"';
    text_[N + 1] = ':';
  }
  const char* block() const { return text_.data(); }
  std::size_t size() const { return size_; }
  std::string_view text() const { return {text_.data() + 1, size_ - 3}; }  // the name alone

 private:
  std::array<char, kBlock> text_{};
  std::size_t size_;
};

class JsonBuffer {
 public:
  JsonBuffer() : text_(kFlushAt + kSlack) {}
  JsonBuffer(const JsonBuffer&) = delete;
  JsonBuffer& operator=(const JsonBuffer&) = delete;

  // The pieces of an object: "{", then ,"name": before each member but the first, then "}\n".
  void open();
  void name(const JsonName& member) {
    char* p = room(JsonName::kBlock + 1);
    *p = ',';
    p += first_ ? 0 : 1;
    first_ = false;
    std::memcpy(p, member.block(), JsonName::kBlock);  // the whole block: what follows overwrites
    advanceTo(p + member.size());
  }
  void close();

  void integer(std::int64_t value);
  void boolean(bool value);
  // value with that many decimals, as printf's %.Nf writes it ("-0" never: "0").
  void fixed(double value, int decimals);
  // numerator / divisor (divisor > 0) with that many decimals (0 to 6), exactly as fixed() writes
  // the double of that quotient, made with integer arithmetic: the two round alike but where the
  // exact quotient is a tie between two last digits, which fixed() then settles.
  void ratio(std::int64_t numerator, std::int64_t divisor, int decimals);
  // The same in quotes: "-73.500000".
  void quotedFixed(double value, int decimals);
  // Bits as gpsd writes them: "98:e06f855b566c803fe7a0306140", the count then the bytes that
  // hold them in lower-case hex.
  void bitsAndHex(std::size_t bits, std::span<const std::uint8_t> bytes);
  // A JSON string, with ", \ and the control characters escaped.
  void string(std::string_view text);
  // text as it is: a literal that needs no escaping ("nan" with its quotes, a number).
  void literal(std::string_view text) { put(text); }

  // What is held, for the tests.
  std::string_view view() const { return {text_.data(), used_}; }
  void clear() { used_ = 0; }

  // Writes what is held once it reaches 64 KiB; flush() writes it whatever its size. The error
  // is that of the write.
  navtap::Result<void> flushIfFull() { return used_ >= kFlushAt ? flush() : Result<void>{}; }
  navtap::Result<void> flush();

 private:
  static constexpr std::size_t kFlushAt = 1 << 16;
  static constexpr std::size_t kSlack = 1 << 14;  // more than most messages take
  // Where the next n characters go, the buffer grown first if they would not fit.
  char* room(std::size_t n) {
    if (text_.size() - used_ < n) grow(n);
    return text_.data() + used_;
  }
  [[gnu::noinline, gnu::cold]] void grow(std::size_t n);
  void advanceTo(const char* end) { used_ = static_cast<std::size_t>(end - text_.data()); }
  void put(std::string_view text);
  void put(char c) { *room(1) = c, ++used_; }

  std::vector<char> text_;
  std::size_t used_ = 0;
  bool first_ = true;
};

}  // namespace navtap::ais_tool
