// Result's chaining members: what each passes on for a value and for an error, in which value
// category, and the Result<void> forms.
#include "navtap/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace {

using navtap::Error;
using navtap::ErrorKind;
using navtap::Result;

// ok and failed both return temporaries, so a member called on them directly runs in its rvalue
// form. Tests that need an lvalue or a const result name one first.
Result<int> ok(int v) { return v; }
Result<int> failed(std::string message) { return Error{std::move(message)}; }

// The category a continuation received its argument in.
enum class Got { kLvalue, kConstLvalue, kRvalue, kConstRvalue };
// The overloads differ only in the reference they bind, so overload resolution itself reports the
// category. Without the const T&& overload a const rvalue would bind to const T& and be taken for
// kConstLvalue.
struct Category {
  Got operator()(int&) const { return Got::kLvalue; }
  Got operator()(const int&) const { return Got::kConstLvalue; }
  Got operator()(int&&) const { return Got::kRvalue; }
  Got operator()(const int&&) const { return Got::kConstRvalue; }
  // The same four for Error, so that one functor serves transform, which passes the value, and
  // or_else, which passes the error.
  Got operator()(Error&) const { return Got::kLvalue; }
  Got operator()(const Error&) const { return Got::kConstLvalue; }
  Got operator()(Error&&) const { return Got::kRvalue; }
  Got operator()(const Error&&) const { return Got::kConstRvalue; }
};

TEST(Result, ValueOrAndErrorOrGiveTheFallbackOnlyForTheOtherSide) {
  EXPECT_EQ(ok(4).value_or(9), 4);
  EXPECT_EQ(failed("x").value_or(9), 9);
  // On a const lvalue value_or can only copy the string out, while the call on a temporary below
  // may move it. Both convert the literal fallback to std::string.
  const Result<std::string> text = std::string("kept");
  EXPECT_EQ(text.value_or("fallback"), "kept");
  EXPECT_EQ(Result<std::string>(Error{"x"}).value_or("fallback"), "fallback");

  EXPECT_EQ(ok(4).error_or(Error{"none"}).message, "none");
  EXPECT_EQ(failed("bad").error_or(Error{"none"}).message, "bad");
}

TEST(Result, EachMemberPassesOnWhatItDoesNotTransform) {
  // Only one of value and message is checked in a row, chosen by hasValue; the other is filled
  // with 0 or an empty text.
  struct Row {
    const char* what;
    Result<int> got;
    bool hasValue;
    int value;
    const char* message;
  };
  const auto twice = [](int v) { return 2 * v; };
  // Fails on odd input, so the start value decides where a chain stops: 8 gives 4, 7 gives the
  // error "odd".
  const auto half = [](int v) -> Result<int> {
    if (v % 2 != 0) return Error{"odd"};
    return v / 2;
  };
  // The value is made from the message's length, which shows that the continuation was handed the
  // original error: "four" gives 4.
  const auto recover = [](const Error& e) -> Result<int> {
    return static_cast<int>(e.message.size());
  };
  const auto refuse = [](const Error& e) -> Result<int> { return Error{"still " + e.message}; };
  const auto annotate = [](Error e) {
    e.message = "depth: " + e.message;
    e.kind = ErrorKind::kField;
    return e;
  };
  // The members run while this table is built; the loop only checks the stored results. The chain
  // goes 12, 6, 3 and then 2 * 3 = 6, and with a third half in place of twice it stops at the odd
  // 3.
  const Row rows[] = {
      {"and_then on a value", ok(8).and_then(half), true, 4, ""},
      {"and_then failing", ok(7).and_then(half), false, 0, "odd"},
      {"and_then on an error", failed("bad").and_then(half), false, 0, "bad"},
      {"transform on a value", ok(8).transform(twice), true, 16, ""},
      {"transform on an error", failed("bad").transform(twice), false, 0, "bad"},
      {"or_else on a value", ok(8).or_else(recover), true, 8, ""},
      {"or_else recovering", failed("four").or_else(recover), true, 4, ""},
      {"or_else failing again", failed("bad").or_else(refuse), false, 0, "still bad"},
      {"transform_error on a value", ok(8).transform_error(annotate), true, 8, ""},
      {"transform_error on an error", failed("bad").transform_error(annotate), false, 0,
       "depth: bad"},
      {"a chain", ok(12).and_then(half).and_then(half).transform(twice), true, 6, ""},
      {"a chain stopping", ok(12).and_then(half).and_then(half).and_then(half), false, 0, "odd"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // An ASSERT, because the branches below read the side that hasValue names, and a mismatch must
    // end the test before the absent side is read.
    ASSERT_EQ(row.got.has_value(), row.hasValue);
    if (row.hasValue) {
      EXPECT_EQ(*row.got, row.value);
    } else {
      EXPECT_EQ(row.got.error().message, row.message);
    }
  }
  // The rows compare messages only, so the kind that annotate sets is checked here.
  EXPECT_EQ(failed("bad").transform_error(annotate).error().kind, ErrorKind::kField);
}

TEST(Result, TransformChangesTheValueType) {
  Result<std::string> text = ok(42).transform([](int v) { return std::to_string(v); });
  // decltype does not run the call, so this checks the type alone. A lambda in an unevaluated
  // operand needs C++20.
  static_assert(std::is_same_v<decltype(ok(1).transform([](int) { return 'c'; })), Result<char>>);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, "42");
  // The error crosses from a Result<int> to a Result<std::string>, although no string is ever
  // made.
  EXPECT_EQ(failed("bad").transform([](int v) { return std::to_string(v); }).error().message,
            "bad");
}

TEST(Result, ContinuationsGetTheValueInTheResultsOwnCategory) {
  Result<int> r = 1;
  const Result<int> c = 1;
  // transform wraps the Got that Category returns, so dereferencing the new result gives the
  // category directly.
  EXPECT_EQ(*r.transform(Category{}), Got::kLvalue);
  EXPECT_EQ(*c.transform(Category{}), Got::kConstLvalue);
  EXPECT_EQ(*std::move(r).transform(Category{}), Got::kRvalue);
  EXPECT_EQ(*std::move(c).transform(Category{}), Got::kConstRvalue);

  Result<int> e = Error{"x"};
  const Result<int> ce = Error{"x"};
  // or_else has to give back a Result<int>, so the category travels as an int. The forward is
  // needed because a named parameter is itself an lvalue; without it both rvalue checks would
  // report lvalues.
  const auto category = [](auto&& error) -> Result<int> {
    return static_cast<int>(Category{}(std::forward<decltype(error)>(error)));
  };
  EXPECT_EQ(*e.or_else(category), static_cast<int>(Got::kLvalue));
  EXPECT_EQ(*ce.or_else(category), static_cast<int>(Got::kConstLvalue));
  EXPECT_EQ(*std::move(e).or_else(category), static_cast<int>(Got::kRvalue));
  EXPECT_EQ(*std::move(ce).or_else(category), static_cast<int>(Got::kConstRvalue));
}

TEST(Result, AnRvalueMovesAMoveOnlyValueIntoTheContinuation) {
  using Owned = std::unique_ptr<int>;
  // Makes a fresh result for each use: a unique_ptr cannot be copied, and an rvalue call uses up
  // the one it is made on.
  const auto make = [] { return Result<Owned>(std::make_unique<int>(5)); };

  // Taking Owned by value compiles only if the value arrives as an rvalue. The same holds for the
  // transform below.
  Result<int> read = make().and_then([](Owned p) -> Result<int> { return *p; });
  EXPECT_EQ(*read, 5);
  Result<Owned> bumped = make().transform([](Owned p) {
    ++*p;
    return p;
  });
  // The first star opens the Result, the second the pointer.
  EXPECT_EQ(**bumped, 6);
  // or_else has nothing to do here but must still move the pointer into its own result. Had the
  // continuation run, the pointer would be null.
  Result<Owned> kept = make().or_else([](Error) -> Result<Owned> { return Owned(); });
  EXPECT_EQ(**kept, 5);
  Result<Owned> annotated = make().transform_error([](Error e) { return e; });
  EXPECT_EQ(**annotated, 5);
  Owned fallback = Result<Owned>(Error{"x"}).value_or(std::make_unique<int>(7));
  EXPECT_EQ(*fallback, 7);
  // nullptr converts to an empty Owned, which would be dereferenced here if the fallback were
  // chosen over the value.
  EXPECT_EQ(*make().value_or(nullptr), 5);

  // An lvalue keeps its value: the continuation sees it by reference.
  Result<Owned> held = make();
  EXPECT_EQ(*held.transform([](const Owned& p) { return *p; }), 5);
  // The pointer is still in held, so the lvalue call did not move it out.
  ASSERT_NE(*held, nullptr);
}

TEST(Result, AnRvalueErrorIsMovedIntoTheContinuation) {
  // 100 characters exceed the small-string buffer of the common standard libraries, so the text
  // lies on the heap and a move hands over the same address. A short text would sit inside the
  // string object and change place with it.
  Result<int> r = Error{std::string(100, 'x')};
  const char* bytes = r.error().message.data();
  Result<int> out = std::move(r).transform_error([bytes](Error e) {
    EXPECT_EQ(e.message.data(), bytes);  // the message's buffer itself, not a copy
    return e;
  });
  EXPECT_EQ(out.error().message.data(), bytes);
}

// The parser makes and checks several on every line: the members add nothing to its size.
static_assert(sizeof(Result<void>) == sizeof(std::optional<Error>));

TEST(ResultVoid, MembersTakeNothingForTheValue) {
  struct Row {
    const char* what;
    Result<void> got;
    const char* message;  // null: a success
  };
  const auto fine = [] { return Result<void>(); };
  const auto fail = [] { return Result<void>(Error{"late"}); };
  const auto retry = [](const Error&) { return Result<void>(); };
  const auto rename = [](Error e) {
    e.message += "!";
    return e;
  };
  // Named and const, so the rows use the const lvalue forms and can share these two results
  // without using them up.
  const Result<void> success;
  const Result<void> failure = Error{"bad"};
  const Row rows[] = {
      {"and_then on a success", success.and_then(fine), nullptr},
      {"and_then failing", success.and_then(fail), "late"},
      {"and_then on an error", failure.and_then(fine), "bad"},
      {"or_else on a success",
       success.or_else([](const Error&) { return Result<void>(Error{"never"}); }), nullptr},
      {"or_else recovering", failure.or_else(retry), nullptr},
      {"transform_error on a success", success.transform_error(rename), nullptr},
      {"transform_error on an error", failure.transform_error(rename), "bad!"},
      {"transform to void", success.transform([] {}), nullptr},
      {"transform to void on an error", failure.transform([] {}), "bad"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A null message marks a success, so this comparison covers both kinds of row.
    ASSERT_EQ(row.got.has_value(), row.message == nullptr);
    if (row.message) {
      EXPECT_EQ(row.got.error().message, row.message);
    }
  }
  EXPECT_EQ(success.error_or(Error{"none"}).message, "none");
  EXPECT_EQ(failure.error_or(Error{"none"}).message, "bad");
}

TEST(ResultVoid, ChainsIntoAndOutOfValues) {
  // transform wraps the plain 3 in a Result<int>, while and_then below gives back the
  // continuation's Result<int> as it is.
  Result<int> made = Result<void>().transform([] { return 3; });
  EXPECT_EQ(*made, 3);
  Result<int> next = Result<void>().and_then([] { return Result<int>(4); });
  EXPECT_EQ(*next, 4);
  // A continuation that returns void drops the value and leaves a Result<void>, which holds only
  // success or the error.
  Result<void> done = ok(1).transform([](int) {});
  EXPECT_TRUE(done.has_value());
  Result<void> refused = failed("bad").transform([](int) {});
  EXPECT_EQ(refused.error().message, "bad");
  Result<int> carried = Result<void>(Error{"bad"}).transform([] { return 3; });
  EXPECT_EQ(carried.error().message, "bad");

  // The results are thrown away here: the count alone shows that neither continuation runs on an
  // error.
  int calls = 0;
  (void)Result<void>(Error{"bad"}).transform([&] { ++calls; });
  (void)Result<void>(Error{"bad"}).and_then([&] {
    ++calls;
    return Result<void>();
  });
  EXPECT_EQ(calls, 0);
}

}  // namespace
