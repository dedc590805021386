// The data fields of one sentence, read as views into its line.
//
// The usual list is compact: a place in the line, and for each field where it starts, counted in
// bytes from there, with one byte (the comma) between a field and the next. It holds up to
// kInline fields this way, within the first 65,534 bytes from that place, and then allocates
// nothing. Any other list (more fields, a longer text, or views built up that do not
// follow one another after one byte) keeps a view per field on the heap instead: it reads the
// same, and has no limit but memory.
//
// A field read back is the view put in, its place included. Copies of a list view the same text.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace navtap::nmea {

namespace detail {
struct FieldSlots;
}

class FieldList {
 public:
  static constexpr std::size_t kInline = 32;

  // The fields in order, as std::string_view values; valid while the list is not changed.
  class Iterator {
   public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::input_iterator_tag;  // each field is made as it is read
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;

    Iterator() = default;
    std::string_view operator*() const { return (*list_)[i_]; }
    std::string_view operator[](difference_type n) const {
      return (*list_)[static_cast<std::size_t>(static_cast<difference_type>(i_) + n)];
    }
    Iterator& operator+=(difference_type n) {
      i_ = static_cast<std::size_t>(static_cast<difference_type>(i_) + n);
      return *this;
    }
    Iterator& operator-=(difference_type n) { return *this += -n; }
    Iterator& operator++() { return *this += 1; }
    Iterator operator++(int) {
      Iterator was = *this;
      ++i_;
      return was;
    }
    Iterator& operator--() { return *this -= 1; }
    Iterator operator--(int) {
      Iterator was = *this;
      --i_;
      return was;
    }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(Iterator a, Iterator b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(Iterator a, Iterator b) { return a.i_ == b.i_; }
    friend std::strong_ordering operator<=>(Iterator a, Iterator b) { return a.i_ <=> b.i_; }

   private:
    friend class FieldList;
    Iterator(const FieldList* list, std::size_t i) : list_(list), i_(i) {}

    const FieldList* list_ = nullptr;
    std::size_t i_ = 0;
  };

  FieldList() = default;
  FieldList(const FieldList&) = default;
  FieldList& operator=(const FieldList&) = default;
  // The moved-from list is empty, and may be filled again.
  FieldList(FieldList&& other) noexcept
      : views_(std::move(other.views_)),
        text_(std::exchange(other.text_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        starts_(other.starts_) {
    other.views_.clear();
  }
  FieldList& operator=(FieldList&& other) noexcept {
    if (this == &other) return *this;
    views_ = std::move(other.views_);
    text_ = std::exchange(other.text_, nullptr);
    size_ = std::exchange(other.size_, 0);
    starts_ = other.starts_;
    other.views_.clear();
    return *this;
  }

  // Adds field after the others. The list stays compact while field starts one byte after the
  // previous one ends.
  void push_back(std::string_view field) {
    if (size_ == 0) {
      views_.clear();
      text_ = field.data();
      starts_[0] = 0;
    }
    if (text_ && size_ < kInline) {
      const std::uintptr_t start = distance(field.data());
      if (start == starts_[size_] && start + field.size() + 1 <= kMaxStart) {
        starts_[size_ + 1] = static_cast<std::uint16_t>(start + field.size() + 1);
        ++size_;
        return;
      }
    }
    if (text_) spill();
    views_.push_back(field);
    ++size_;
  }

  // Replaces the fields with the count views from first on.
  void assign(const std::string_view* first, std::size_t count) {
    clear();
    for (std::size_t i = 0; i < count; ++i) push_back(first[i]);
  }

  // Empty again, as after a move.
  void clear() {
    views_.clear();
    text_ = nullptr;
    size_ = 0;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Zero-based; field number n of a sentence is fields[n - 1].
  std::string_view operator[](std::size_t i) const {
    if (!text_) [[unlikely]]
      return views_[i];
    return {text_ + starts_[i], starts_[i + 1] - 1u - starts_[i]};
  }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size_}; }

 private:
  friend struct detail::FieldSlots;  // the parser's cut writes the starts from its scan

  // The largest start, and end of the last field plus one, that the compact form holds.
  static constexpr std::uintptr_t kMaxStart = 65535;

  std::uintptr_t distance(const char* at) const {
    return reinterpret_cast<std::uintptr_t>(at) - reinterpret_cast<std::uintptr_t>(text_);
  }
  // Turns the compact list into its views.
  void spill() {
    views_.clear();
    views_.reserve(size_ + 1);
    for (std::size_t i = 0; i < size_; ++i) views_.push_back((*this)[i]);
    text_ = nullptr;
  }

  std::vector<std::string_view> views_;  // the fields, when text_ is null
  const char* text_ = nullptr;           // where the starts are counted from, in the compact form
  std::uint32_t size_ = 0;
  // starts_[i] is where field i begins; starts_[size_] is where a next field would begin.
  std::array<std::uint16_t, kInline + 1> starts_{};
};

}  // namespace navtap::nmea
