// The data fields of one sentence: views into the line, kept inline for the usual sentence
// lengths so that a parse allocates nothing; longer sentences spill to the heap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace navtap::nmea {

namespace detail {
struct FieldSlots;
}

class FieldList {
 public:
  static constexpr std::size_t kInline = 32;

  FieldList() {}  // the inline slots stay unwritten until a field fills them
  FieldList(const FieldList& other) { *this = other; }
  FieldList& operator=(const FieldList& other) {
    if (this == &other) return *this;
    // Only the filled slots are copied: a sentence is moved once per parse.
    std::copy(other.inline_, other.inline_ + std::min<std::size_t>(other.size_, kInline), inline_);
    spill_ = other.spill_;
    size_ = other.size_;
    return *this;
  }
  // The moved-from list is empty, and may be filled again.
  FieldList(FieldList&& other) noexcept { *this = std::move(other); }
  FieldList& operator=(FieldList&& other) noexcept {
    if (this == &other) return *this;
    std::copy(other.inline_, other.inline_ + std::min<std::size_t>(other.size_, kInline), inline_);
    spill_ = std::move(other.spill_);
    size_ = other.size_;
    other.spill_.clear();
    other.size_ = 0;
    return *this;
  }

  void push_back(std::string_view field) {
    if (size_ < kInline) {
      inline_[size_] = field;
    } else {
      if (size_ == kInline) spill_.assign(inline_, inline_ + kInline);
      spill_.push_back(field);
    }
    ++size_;
  }

  // Replaces the fields with the count views from first on.
  void assign(const std::string_view* first, std::size_t count) {
    if (count <= kInline) {
      std::copy(first, first + count, inline_);
      spill_.clear();
    } else {
      spill_.assign(first, first + count);
    }
    size_ = static_cast<std::uint32_t>(count);
  }

  // Empty again, as after a move.
  void clear() {
    spill_.clear();
    size_ = 0;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Zero-based; field number n of a sentence is fields[n - 1].
  std::string_view operator[](std::size_t i) const { return begin()[i]; }
  const std::string_view* begin() const { return size_ <= kInline ? inline_ : spill_.data(); }
  const std::string_view* end() const { return begin() + size_; }

 private:
  friend struct detail::FieldSlots;  // the parser's cut fills the inline slots in place

  union {
    std::string_view inline_[kInline];
  };
  std::vector<std::string_view> spill_;
  // Not a std::size_t, which a view's length is too: the compiler may then keep the count in a
  // register while a sentence's fields are written one after another.
  std::uint32_t size_ = 0;
};

}  // namespace navtap::nmea
