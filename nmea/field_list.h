// The data fields of one sentence: views into the line, kept inline for the usual sentence
// lengths so that a parse allocates nothing; longer sentences spill to the heap.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace nmea {

class FieldList {
 public:
  static constexpr std::size_t kInline = 32;

  void push_back(std::string_view field) {
    if (size_ < kInline) {
      inline_[size_] = field;
    } else {
      if (size_ == kInline) spill_.assign(inline_.begin(), inline_.end());
      spill_.push_back(field);
    }
    ++size_;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Zero-based; field number n of a sentence is fields[n - 1].
  std::string_view operator[](std::size_t i) const {
    return size_ <= kInline ? inline_[i] : spill_[i];
  }
  const std::string_view* begin() const { return size_ <= kInline ? inline_.data() : spill_.data(); }
  const std::string_view* end() const { return begin() + size_; }

 private:
  std::array<std::string_view, kInline> inline_{};
  std::vector<std::string_view> spill_;
  std::size_t size_ = 0;
};

}  // namespace nmea
