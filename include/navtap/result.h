// Errors are values: a component returns Result<T>, and only the main flow turns an Error into
// the fatal report. The member names follow std::expected so that it can replace this later;
// Result<void> is std::expected<void, Error>: success carries nothing.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "navtap/error.h"

namespace navtap {

// A value of T, or the Error that kept it from being made. Reading the value of a Result that
// holds an error (operator*, ->, value()) throws std::bad_variant_access, as does error() on one
// that holds a value: test has_value() first.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(const T& value) : v_(std::in_place_index<0>, value) {}
  Result(T&& value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}
  // The value made in place from args, as std::expected does: nothing is moved into the result.
  template <class... Args>
  explicit Result(std::in_place_t, Args&&... args)
      : v_(std::in_place_index<0>, std::forward<Args>(args)...) {}

  constexpr bool has_value() const noexcept { return v_.index() == 0; }
  constexpr explicit operator bool() const noexcept { return has_value(); }

  T& operator*() & { return std::get<0>(v_); }
  const T& operator*() const& { return std::get<0>(v_); }
  T&& operator*() && { return std::get<0>(std::move(v_)); }
  T* operator->() { return &std::get<0>(v_); }
  const T* operator->() const { return &std::get<0>(v_); }
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }

  const Error& error() const& { return std::get<1>(v_); }
  Error&& error() && { return std::get<1>(std::move(v_)); }

 private:
  std::variant<T, Error> v_;
};

// Success, which carries nothing, or an Error: Result<void>{} succeeded. error() on a success
// gives an Error without a message. The error is held in an optional, so that a success (the
// parser makes and checks several on every line) constructs and destroys no string.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() noexcept = default;
  Result(Error error) : error_(std::move(error)) {}

  constexpr bool has_value() const noexcept { return !error_.has_value(); }
  constexpr explicit operator bool() const noexcept { return has_value(); }
  constexpr void operator*() const noexcept {}

  const Error& error() const& noexcept {
    static const Error none;
    return error_ ? *error_ : none;
  }
  Error&& error() && noexcept {
    if (!error_) error_.emplace();
    return std::move(*error_);
  }

 private:
  std::optional<Error> error_;
};

}  // namespace navtap
