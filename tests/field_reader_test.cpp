// The field reader: typed reads numbered from 1, and only the first error kept.
#include "navtap/nmea/field_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The list holds views, not copies, so the texts passed here must outlive it. The tests pass
// string literals, or views of them, which last for the whole run.
navtap::nmea::FieldList fieldsOf(std::initializer_list<std::string_view> texts) {
  navtap::nmea::FieldList list;
  for (auto t : texts) list.push_back(t);
  return list;
}

// Each later read would go wrong or give a value if the reader still looked at the fields: "A" is
// a readable text, "y" is not in "B", and there is no field 9. Since field 1 failed first, all
// three come back empty and the message still names "first".
TEST(FieldReader, KeepsTheFirstErrorOnly) {
  auto fields = fieldsOf({"x", "A", "y"});
  navtap::nmea::FieldReader f("GP", "XYZ", fields);
  EXPECT_EQ(f.integer(1, "first"), std::nullopt);
  // After the first failure every read is empty and records nothing.
  EXPECT_EQ(f.text(2, "second"), "");
  EXPECT_EQ(f.enumeration(3, "third", "B"), std::nullopt);
  EXPECT_EQ(f.text(9, "missing"), "");
  ASSERT_TRUE(f.failed());
  EXPECT_EQ(f.result().error().message, "nmea: GPXYZ invalid first: x");
}

// Field 2 of two is the last valid index, because numbering starts at 1. Field 3 is the first one
// past the end, and its message carries the fixed words where a bad field's text would stand.
TEST(FieldReader, MissingFieldIsIndexOutOfRange) {
  auto fields = fieldsOf({"1", "2"});
  navtap::nmea::FieldReader f("GP", "XYZ", fields);
  EXPECT_EQ(f.integer(2, "two"), 2);
  EXPECT_FALSE(f.failed());
  f.text(3, "three");
  EXPECT_EQ(f.result().error().message, "nmea: GPXYZ invalid three: index out of range");
}

// A coordinate takes two fields, the value and its direction letter. Here only the value exists,
// and the error is the missing field rather than a complaint about the format of "4916.45", so
// presence is checked before parsing.
TEST(FieldReader, CoordinatePairFetchesBothFieldsFirst) {
  auto fields = fieldsOf({"4916.45"});
  navtap::nmea::FieldReader f("GP", "GLL", fields);
  f.coordinate(1, "latitude");
  EXPECT_EQ(f.result().error().message, "nmea: GPGLL invalid latitude: index out of range");
}

// The flag is needed beside the wanted value because an empty field and a refused one both read as
// nullopt; only failed() tells them apart.
struct IntegerCase {
  std::string_view text;
  std::optional<std::int64_t> want;
  bool ok;
};

// Reads are decimal whatever the leading zeros, so "08" is 8 and not a bad octal number. The whole
// text must be used up, which refuses "8.0" and "8 ", and the limits are those of int64: one past
// the maximum is an error, not a wrapped or clamped value.
TEST(FieldReader, Integers) {
  const IntegerCase cases[] = {
      {"", std::nullopt, true},  // empty, and not 0
      {"0", 0, true},
      {"08", 8, true},
      {"+8", 8, true},
      {"-1", -1, true},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), true},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), true},
      {"9223372036854775808", std::nullopt, false},
      {"8.0", std::nullopt, false},
      {" 8", std::nullopt, false},
      {"8 ", std::nullopt, false},
      {"+", std::nullopt, false},
      {"-", std::nullopt, false},
      {"+-1", std::nullopt, false},
      {"1_000", std::nullopt, false},
      {"0x10", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto fields = fieldsOf({c.text});
    navtap::nmea::FieldReader f("GP", "GGA", fields);
    EXPECT_EQ(f.integer(1, "number of satellites"), c.want);
    if (c.ok) {
      EXPECT_FALSE(f.failed());
    } else {
      ASSERT_TRUE(f.failed());
      EXPECT_EQ(f.result().error().message,
                "nmea: GPGGA invalid number of satellites: " + std::string(c.text));
    }
  }
}

// The third argument lists the allowed letters, and the field must be exactly one of them. "AV" is
// refused although both its letters are allowed.
TEST(FieldReader, Enumerations) {
  struct Case {
    std::string_view text;
    std::optional<char> want;
    bool ok;
  };
  const Case cases[] = {
      {"A", 'A', true},
      {"V", 'V', true},
      {"", std::nullopt, true},
      {"a", std::nullopt, false},
      {"A ", std::nullopt, false},
      {"AV", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto fields = fieldsOf({c.text});
    navtap::nmea::FieldReader f("GP", "RMC", fields);
    EXPECT_EQ(f.enumeration(1, "validity", "AV"), c.want);
    EXPECT_EQ(f.failed(), !c.ok);
    if (!c.ok) {
      EXPECT_EQ(f.result().error().message, "nmea: GPRMC invalid validity: " + std::string(c.text));
    }
  }
}

// Unlike an enumeration, the text may have several characters, repeats included, as long as each
// is in the set. One stranger refuses the whole text: "NX" fails for its X, and the message quotes
// both letters.
TEST(FieldReader, CharacterSets) {
  struct Case {
    std::string_view text;
    bool ok;
  };
  const Case cases[] = {
      {"NN", true}, {"", true}, {"NX", false}, {"n", false}, {"N A", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto fields = fieldsOf({c.text});
    navtap::nmea::FieldReader f("GN", "GNS", fields);
    auto got = f.characterSet(1, "mode", "NADPRFEMS");
    EXPECT_EQ(f.failed(), !c.ok);
    if (c.ok) {
      EXPECT_EQ(got, c.text);
    } else {
      EXPECT_EQ(f.result().error().message, "nmea: GNGNS invalid mode: " + std::string(c.text));
    }
  }
}

// An empty field of every kind with a value is empty, not zero, and no error; a coordinate pair
// is empty only when both of its fields are.
TEST(FieldReader, EmptyFieldsAreEmpty) {
  auto fields = fieldsOf({"", "", "", "", "", "", "", "", ""});
  navtap::nmea::FieldReader f("GP", "XYZ", fields);
  EXPECT_EQ(f.integer(1, "integer"), std::nullopt);
  EXPECT_EQ(f.number(2, "number"), std::nullopt);
  EXPECT_FALSE(f.time(3, "time").has_value());
  EXPECT_FALSE(f.date(4, "date").has_value());
  EXPECT_EQ(f.enumeration(5, "enumeration", "AV"), std::nullopt);
  // This takes fields 6 and 7, so the next read is numbered 8.
  EXPECT_EQ(f.coordinate(6, "coordinate"), std::nullopt);
  EXPECT_EQ(f.text(8, "text"), "");
  EXPECT_EQ(f.characterSet(9, "set", "NA"), "");
  // This check gives the reads above their meaning: after an error they would be empty as well.
  EXPECT_FALSE(f.failed());

  // Zeros must stay distinct from empty fields. The date is "010100", day 1 of month 1 in year 00,
  // because six zeros would name no day. The last two fields form one coordinate pair, which is
  // not empty since its first field holds a space.
  auto zeros = fieldsOf({"0", "0", "000000", "010100", " ", ""});
  navtap::nmea::FieldReader z("GP", "XYZ", zeros);
  EXPECT_EQ(z.integer(1, "integer"), 0);
  EXPECT_EQ(z.number(2, "number"), 0.0);
  EXPECT_TRUE(z.time(3, "time").has_value());
  EXPECT_TRUE(z.date(4, "date").has_value());
  EXPECT_EQ(z.coordinate(5, "coordinate"), 0.0);  // white space reads as 0 degrees
  EXPECT_FALSE(z.failed());
}

// An added type's own kind of field: a hexadecimal byte, read through convert.
TEST(FieldReader, ConvertWithAParseOfItsOwn) {
  // A nullopt from this function means the text is refused. It would refuse an empty text too, so
  // the empty field below passes without error only because convert deals with it before the
  // function's answer counts.
  const auto hexByte = [](std::string_view t) -> std::optional<int> {
    if (t.size() != 2) return std::nullopt;
    return std::stoi(std::string(t), nullptr, 16);
  };
  auto fields = fieldsOf({"7F", "", "7"});
  navtap::nmea::FieldReader f("P", "XYZ", fields);
  EXPECT_EQ(f.convert(1, "mask", hexByte), 0x7F);
  EXPECT_EQ(f.convert(2, "mask", hexByte), std::nullopt);  // empty: no value, no error
  EXPECT_FALSE(f.failed());
  EXPECT_EQ(f.convert(3, "mask", hexByte), std::nullopt);
  ASSERT_TRUE(f.failed());
  EXPECT_EQ(f.result().error().message, "nmea: PXYZ invalid mask: 7");
}

// The list the reader reads: a moved-from list is empty and may be filled again, and a list
// assigned to itself keeps its fields, whether they fit inline or spilled to the heap.
std::vector<std::string> textsOf(const navtap::nmea::FieldList& list) {
  return std::vector<std::string>(list.begin(), list.end());
}

// All strings are stored before the first view is taken. Growing the vector moves its strings, and
// a short string keeps its characters inside itself, so views taken during the first loop could
// dangle. The caller must keep storage alive and unchanged while it uses the list.
navtap::nmea::FieldList numbered(std::size_t count, std::vector<std::string>& storage) {
  storage.clear();
  for (std::size_t i = 0; i < count; ++i) storage.push_back(std::to_string(i + 1));
  navtap::nmea::FieldList list;
  for (const auto& text : storage) list.push_back(text);
  return list;
}

TEST(FieldList, MovedFromIsEmptyAndSelfAssignmentKeepsTheFields) {
  const std::size_t kInline = navtap::nmea::FieldList::kInline;
  // No fields, a few, exactly as many as fit inline, one more, and well past the switch.
  for (std::size_t count : {std::size_t{0}, std::size_t{3}, kInline, kInline + 1, kInline + 8}) {
    SCOPED_TRACE(count);
    std::vector<std::string> storage;
    navtap::nmea::FieldList source = numbered(count, storage);
    // Copies of the texts, so the expected value does not depend on any list that is moved from
    // later.
    const std::vector<std::string> want = textsOf(source);
    ASSERT_EQ(want.size(), count);

    navtap::nmea::FieldList constructed(std::move(source));
    EXPECT_EQ(textsOf(constructed), want);
    EXPECT_TRUE(source.empty());  // NOLINT(bugprone-use-after-move): what is tested
    EXPECT_EQ(source.begin(), source.end());
    source.push_back("again");
    EXPECT_EQ(textsOf(source), std::vector<std::string>{"again"});

    navtap::nmea::FieldList assigned;
    assigned = std::move(constructed);
    EXPECT_EQ(textsOf(assigned), want);
    EXPECT_TRUE(constructed.empty());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(textsOf(constructed), std::vector<std::string>{});

    navtap::nmea::FieldList& alias = assigned;  // through a reference: no self-move warning
    assigned = alias;
    EXPECT_EQ(textsOf(assigned), want);
    assigned = std::move(alias);
    EXPECT_EQ(textsOf(assigned), want);
  }
}

}  // namespace
