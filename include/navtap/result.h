// Errors are values: a component returns Result<T>, and only the main flow turns an Error into
// the fatal report. The member names follow std::expected so that it can replace this later;
// Result<void> is std::expected<void, Error>: success carries nothing.
//
// The members that chain steps mean what std::expected's do, with the error type fixed as
// navtap::Error:
//   value_or(d)         the value, or d converted to T when there is an error;
//   error_or(e)         the error, or e converted to Error when there is a value;
//   and_then(f)         f(value), which returns a Result<U>; the error passed on unchanged;
//   transform(f)        Result<U> of f(value), which returns U (or void: Result<void>);
//   or_else(f)          the value passed on unchanged; f(error), which returns a Result<T>;
//   transform_error(f)  the value passed on unchanged; f(error), which returns the new Error.
// A Result<void> has the same members with f() for the value side, and no value_or. Each
// passes the value or error on in the Result's own value category: on an rvalue Result the
// continuation receives T&& (or Error&&) and may move it away, on an lvalue a reference.
//
//   navtap::Result<int> depth = parseDepth(text)
//                                   .transform([](double metres) { return int(metres * 10); })
//                                   .or_else([](const navtap::Error&) -> navtap::Result<int> {
//                                     return 0;  // no depth reads as zero here
//                                   });
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "navtap/error.h"

namespace navtap {

template <class T>
class Result;

namespace detail {
template <class R>
inline constexpr bool kIsResult = false;
template <class T>
inline constexpr bool kIsResult<Result<T>> = true;
}  // namespace detail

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

  template <class U>
  T value_or(U&& fallback) const& {
    return has_value() ? **this : static_cast<T>(std::forward<U>(fallback));
  }
  template <class U>
  T value_or(U&& fallback) && {
    return has_value() ? std::move(**this) : static_cast<T>(std::forward<U>(fallback));
  }
  template <class G = Error>
  Error error_or(G&& fallback) const& {
    return has_value() ? static_cast<Error>(std::forward<G>(fallback)) : error();
  }
  template <class G = Error>
  Error error_or(G&& fallback) && {
    return has_value() ? static_cast<Error>(std::forward<G>(fallback)) : std::move(*this).error();
  }

  // Each member in the four value categories std::expected has, one line each.
  // clang-format off
  template <class F> auto and_then(F&& f) & { return andThen(*this, std::forward<F>(f)); }
  template <class F> auto and_then(F&& f) const& { return andThen(*this, std::forward<F>(f)); }
  template <class F> auto and_then(F&& f) && { return andThen(std::move(*this), std::forward<F>(f)); }
  template <class F> auto and_then(F&& f) const&& { return andThen(std::move(*this), std::forward<F>(f)); }
  template <class F> auto transform(F&& f) & { return transformed(*this, std::forward<F>(f)); }
  template <class F> auto transform(F&& f) const& { return transformed(*this, std::forward<F>(f)); }
  template <class F> auto transform(F&& f) && { return transformed(std::move(*this), std::forward<F>(f)); }
  template <class F> auto transform(F&& f) const&& { return transformed(std::move(*this), std::forward<F>(f)); }
  template <class F> Result or_else(F&& f) & { return orElse(*this, std::forward<F>(f)); }
  template <class F> Result or_else(F&& f) const& { return orElse(*this, std::forward<F>(f)); }
  template <class F> Result or_else(F&& f) && { return orElse(std::move(*this), std::forward<F>(f)); }
  template <class F> Result or_else(F&& f) const&& { return orElse(std::move(*this), std::forward<F>(f)); }
  template <class F> Result transform_error(F&& f) & { return errorTransformed(*this, std::forward<F>(f)); }
  template <class F> Result transform_error(F&& f) const& { return errorTransformed(*this, std::forward<F>(f)); }
  template <class F> Result transform_error(F&& f) && { return errorTransformed(std::move(*this), std::forward<F>(f)); }
  template <class F> Result transform_error(F&& f) const&& { return errorTransformed(std::move(*this), std::forward<F>(f)); }
  // clang-format on

 private:
  // The value and the error in self's value category: T&, const T&, T&& or const T&&.
  template <class Self>
  static decltype(auto) valueOf(Self&& self) {
    return std::get<0>(std::forward<Self>(self).v_);
  }
  template <class Self>
  static decltype(auto) errorOf(Self&& self) {
    return std::get<1>(std::forward<Self>(self).v_);
  }

  template <class Self, class F>
  static auto andThen(Self&& self, F&& f) {
    using Next =
        std::remove_cvref_t<std::invoke_result_t<F, decltype(valueOf(std::declval<Self>()))>>;
    static_assert(detail::kIsResult<Next>, "and_then: f must return a navtap::Result");
    if (self.has_value())
      return Next(std::invoke(std::forward<F>(f), valueOf(std::forward<Self>(self))));
    return Next(errorOf(std::forward<Self>(self)));
  }
  template <class Self, class F>
  static auto transformed(Self&& self, F&& f) {
    using U = std::remove_cv_t<std::invoke_result_t<F, decltype(valueOf(std::declval<Self>()))>>;
    static_assert(!std::is_reference_v<U>, "transform: f must return a value, not a reference");
    if (!self.has_value()) return Result<U>(errorOf(std::forward<Self>(self)));
    if constexpr (std::is_void_v<U>) {
      std::invoke(std::forward<F>(f), valueOf(std::forward<Self>(self)));
      return Result<U>();
    } else {
      return Result<U>(std::in_place,
                       std::invoke(std::forward<F>(f), valueOf(std::forward<Self>(self))));
    }
  }
  template <class Self, class F>
  static Result orElse(Self&& self, F&& f) {
    using Next =
        std::remove_cvref_t<std::invoke_result_t<F, decltype(errorOf(std::declval<Self>()))>>;
    static_assert(std::is_same_v<Next, Result>, "or_else: f must return the same Result<T>");
    if (self.has_value()) return Result(std::in_place, valueOf(std::forward<Self>(self)));
    return std::invoke(std::forward<F>(f), errorOf(std::forward<Self>(self)));
  }
  template <class Self, class F>
  static Result errorTransformed(Self&& self, F&& f) {
    using G = std::remove_cvref_t<std::invoke_result_t<F, decltype(errorOf(std::declval<Self>()))>>;
    static_assert(std::is_same_v<G, Error>, "transform_error: f must return a navtap::Error");
    if (self.has_value()) return Result(std::in_place, valueOf(std::forward<Self>(self)));
    return Result(std::invoke(std::forward<F>(f), errorOf(std::forward<Self>(self))));
  }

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

  template <class G = Error>
  Error error_or(G&& fallback) const& {
    return has_value() ? static_cast<Error>(std::forward<G>(fallback)) : *error_;
  }
  template <class G = Error>
  Error error_or(G&& fallback) && {
    return has_value() ? static_cast<Error>(std::forward<G>(fallback)) : std::move(*error_);
  }

  // Each member in the four value categories std::expected has, one line each.
  // clang-format off
  template <class F> auto and_then(F&& f) & { return andThen(*this, std::forward<F>(f)); }
  template <class F> auto and_then(F&& f) const& { return andThen(*this, std::forward<F>(f)); }
  template <class F> auto and_then(F&& f) && { return andThen(std::move(*this), std::forward<F>(f)); }
  template <class F> auto and_then(F&& f) const&& { return andThen(std::move(*this), std::forward<F>(f)); }
  template <class F> auto transform(F&& f) & { return transformed(*this, std::forward<F>(f)); }
  template <class F> auto transform(F&& f) const& { return transformed(*this, std::forward<F>(f)); }
  template <class F> auto transform(F&& f) && { return transformed(std::move(*this), std::forward<F>(f)); }
  template <class F> auto transform(F&& f) const&& { return transformed(std::move(*this), std::forward<F>(f)); }
  template <class F> Result or_else(F&& f) & { return orElse(*this, std::forward<F>(f)); }
  template <class F> Result or_else(F&& f) const& { return orElse(*this, std::forward<F>(f)); }
  template <class F> Result or_else(F&& f) && { return orElse(std::move(*this), std::forward<F>(f)); }
  template <class F> Result or_else(F&& f) const&& { return orElse(std::move(*this), std::forward<F>(f)); }
  template <class F> Result transform_error(F&& f) & { return errorTransformed(*this, std::forward<F>(f)); }
  template <class F> Result transform_error(F&& f) const& { return errorTransformed(*this, std::forward<F>(f)); }
  template <class F> Result transform_error(F&& f) && { return errorTransformed(std::move(*this), std::forward<F>(f)); }
  template <class F> Result transform_error(F&& f) const&& { return errorTransformed(std::move(*this), std::forward<F>(f)); }
  // clang-format on

 private:
  // The error in self's value category; only called when there is one.
  template <class Self>
  static decltype(auto) errorOf(Self&& self) {
    return *std::forward<Self>(self).error_;
  }

  template <class Self, class F>
  static auto andThen(Self&& self, F&& f) {
    using Next = std::remove_cvref_t<std::invoke_result_t<F>>;
    static_assert(detail::kIsResult<Next>, "and_then: f must return a navtap::Result");
    if (self.has_value()) return Next(std::invoke(std::forward<F>(f)));
    return Next(errorOf(std::forward<Self>(self)));
  }
  template <class Self, class F>
  static auto transformed(Self&& self, F&& f) {
    using U = std::remove_cv_t<std::invoke_result_t<F>>;
    static_assert(!std::is_reference_v<U>, "transform: f must return a value, not a reference");
    if (!self.has_value()) return Result<U>(errorOf(std::forward<Self>(self)));
    if constexpr (std::is_void_v<U>) {
      std::invoke(std::forward<F>(f));
      return Result<U>();
    } else {
      return Result<U>(std::in_place, std::invoke(std::forward<F>(f)));
    }
  }
  template <class Self, class F>
  static Result orElse(Self&& self, F&& f) {
    using Next =
        std::remove_cvref_t<std::invoke_result_t<F, decltype(errorOf(std::declval<Self>()))>>;
    static_assert(std::is_same_v<Next, Result>, "or_else: f must return a Result<void>");
    if (self.has_value()) return Result();
    return std::invoke(std::forward<F>(f), errorOf(std::forward<Self>(self)));
  }
  template <class Self, class F>
  static Result errorTransformed(Self&& self, F&& f) {
    using G = std::remove_cvref_t<std::invoke_result_t<F, decltype(errorOf(std::declval<Self>()))>>;
    static_assert(std::is_same_v<G, Error>, "transform_error: f must return a navtap::Error");
    if (self.has_value()) return Result();
    return Result(std::invoke(std::forward<F>(f), errorOf(std::forward<Self>(self))));
  }

  std::optional<Error> error_;
};

}  // namespace navtap
