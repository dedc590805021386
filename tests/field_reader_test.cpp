// The field reader: typed reads numbered from 1, and only the first error kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "navtap/nmea/field_reader.h"

namespace {

navtap::nmea::FieldList fieldsOf(std::initializer_list<std::string_view> texts) {
  navtap::nmea::FieldList list;
  for (auto t : texts) list.push_back(t);
  return list;
}

TEST(FieldReader, KeepsTheFirstErrorOnly) {
  auto fields = fieldsOf({"x", "A", "y"});
  navtap::nmea::FieldReader f("GPXYZ", fields);
  EXPECT_EQ(f.integer(1, "first"), 0);
  // After the first failure every read is empty or zero and records nothing.
  EXPECT_EQ(f.text(2, "second"), "");
  EXPECT_EQ(f.enumeration(3, "third", "B"), "");
  EXPECT_EQ(f.text(9, "missing"), "");
  ASSERT_TRUE(f.error().has_value());
  EXPECT_EQ(f.error()->message, "nmea: GPXYZ invalid first: x");
}

TEST(FieldReader, MissingFieldIsIndexOutOfRange) {
  auto fields = fieldsOf({"1", "2"});
  navtap::nmea::FieldReader f("GPXYZ", fields);
  EXPECT_EQ(f.integer(2, "two"), 2);
  EXPECT_FALSE(f.failed());
  f.text(3, "three");
  EXPECT_EQ(f.error()->message, "nmea: GPXYZ invalid three: index out of range");
}

TEST(FieldReader, CoordinatePairFetchesBothFieldsFirst) {
  auto fields = fieldsOf({"4916.45"});
  navtap::nmea::FieldReader f("GPGLL", fields);
  f.coordinate(1, "latitude");
  EXPECT_EQ(f.error()->message, "nmea: GPGLL invalid latitude: index out of range");
}

struct IntegerCase {
  std::string_view text;
  std::int64_t want;
  bool ok;
};

TEST(FieldReader, Integers) {
  const IntegerCase cases[] = {
      {"", 0, true},
      {"08", 8, true},
      {"+8", 8, true},
      {"-1", -1, true},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), true},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), true},
      {"9223372036854775808", 0, false},
      {"8.0", 0, false},
      {" 8", 0, false},
      {"8 ", 0, false},
      {"+", 0, false},
      {"-", 0, false},
      {"+-1", 0, false},
      {"1_000", 0, false},
      {"0x10", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto fields = fieldsOf({c.text});
    navtap::nmea::FieldReader f("GPGGA", fields);
    EXPECT_EQ(f.integer(1, "number of satellites"), c.want);
    if (c.ok) {
      EXPECT_FALSE(f.failed());
    } else {
      ASSERT_TRUE(f.failed());
      EXPECT_EQ(f.error()->message,
                "nmea: GPGGA invalid number of satellites: " + std::string(c.text));
    }
  }
}

TEST(FieldReader, EnumerationsAndCharacterSets) {
  struct Case {
    std::string_view text;
    bool characterSet;
    bool ok;
  };
  const Case cases[] = {
      {"A", false, true}, {"", false, true},  {"a", false, false}, {"A ", false, false},
      {"AV", false, false}, {"NN", true, true}, {"", true, true},   {"NX", true, false},
      {"n", true, false}, {"N A", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto fields = fieldsOf({c.text});
    navtap::nmea::FieldReader f("GNGNS", fields);
    auto got = c.characterSet ? f.characterSet(1, "mode", "NADPRFEMS")
                              : f.enumeration(1, "mode", "AV");
    EXPECT_EQ(f.failed(), !c.ok);
    if (c.ok) {
      EXPECT_EQ(got, c.text);
    } else {
      EXPECT_EQ(f.error()->message, "nmea: GNGNS invalid mode: " + std::string(c.text));
    }
  }
}

}  // namespace
