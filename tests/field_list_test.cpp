// The field list: views built up one by one read back as they went in, in the compact form while
// each follows the one before after one byte, and in views of their own when not; a parsed
// sentence too long for the compact form still gives its fields.
#include "navtap/nmea/field_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "navtap/nmea.h"
#include "navtap/nmea/field_reader.h"
#include "support/checksum.h"

namespace {

using navtap::nmea::FieldList;

// Each field's text and place, for a comparison that tells two equal texts at different places
// apart.
struct Placed {
  std::string text;
  const char* at;
  bool operator==(const Placed&) const = default;
};

std::vector<Placed> placed(const std::vector<std::string_view>& views) {
  std::vector<Placed> out;
  for (std::string_view v : views) out.push_back({std::string(v), v.data()});
  return out;
}

std::vector<Placed> readBack(const FieldList& list) {
  std::vector<Placed> byIndex;
  for (std::size_t i = 0; i < list.size(); ++i)
    byIndex.push_back({std::string(list[i]), list[i].data()});
  std::vector<Placed> byIterator;
  for (std::string_view v : list) byIterator.push_back({std::string(v), v.data()});
  EXPECT_EQ(byIterator, byIndex);
  EXPECT_EQ(static_cast<std::size_t>(list.end() - list.begin()), list.size());
  return byIndex;
}

// Views of one text: all of it cut at commas, or pieces of it that do not follow one another.
const std::string kText = "a,bc,,def,g|hh,i";
std::string_view piece(std::size_t at, std::size_t size) {
  return std::string_view(kText).substr(at, size);
}

TEST(FieldList, PushedViewsReadBackWithTheirPlaces) {
  const std::string other = "elsewhere";
  const std::string longText(70'000, 'x');
  struct Case {
    const char* name;
    std::vector<std::string_view> views;
  };
  const Case cases[] = {
      {"one text cut at commas",
       {piece(0, 1), piece(2, 2), piece(5, 0), piece(6, 3), piece(10, 6)}},
      {"any one byte between", {piece(0, 1), piece(2, 2), piece(5, 0), piece(6, 4), piece(11, 2)}},
      {"a gap of two bytes", {piece(0, 1), piece(3, 1)}},
      {"no gap", {piece(0, 1), piece(1, 1)}},
      {"overlapping", {piece(0, 4), piece(2, 2)}},
      {"going back", {piece(6, 3), piece(0, 1)}},
      {"another text", {piece(0, 1), std::string_view(other)}},
      {"empty views of no text", {std::string_view{}, std::string_view{}, piece(0, 1)}},
      {"an empty view of no text after a field", {piece(0, 1), std::string_view{}}},
      {"the last byte the compact form holds",
       {std::string_view(longText).substr(0, 10), std::string_view(longText).substr(11, 65'523)}},
      {"a byte past it",
       {std::string_view(longText).substr(0, 10), std::string_view(longText).substr(11, 65'524)}},
      {"a first field past it", {std::string_view(longText), piece(0, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldList list;
    for (std::string_view v : c.views) list.push_back(v);
    EXPECT_EQ(readBack(list), placed(c.views));

    FieldList assigned;
    assigned.push_back("left over");
    assigned.assign(c.views.data(), c.views.size());
    EXPECT_EQ(readBack(assigned), placed(c.views));

    // A copy views the same text; a list emptied is filled again from nothing.
    const FieldList copy = list;
    EXPECT_EQ(readBack(copy), placed(c.views));
    list.clear();
    EXPECT_TRUE(list.empty());
    list.push_back(other);
    EXPECT_EQ(readBack(list), placed({std::string_view(other)}));
  }
}

// Past the fields the compact form holds, and after a view that does not follow, the fields go on
// as views: every one before and after the switch reads back.
TEST(FieldList, EveryCountAroundTheSwitchReadsBack) {
  std::string text;
  for (std::size_t i = 0; i < 3 * FieldList::kInline; ++i) text += std::to_string(i) + ",";
  std::vector<std::string_view> cut;
  for (std::size_t start = 0, comma; (comma = text.find(',', start)) != std::string::npos;
       start = comma + 1) {
    cut.push_back(std::string_view(text).substr(start, comma - start));
  }
  const std::string stray = "stray";
  for (std::size_t count = 0; count < cut.size(); ++count) {
    SCOPED_TRACE(count);
    std::vector<std::string_view> views(cut.begin(), cut.begin() + count);
    FieldList list;
    for (std::string_view v : views) list.push_back(v);
    EXPECT_EQ(readBack(list), placed(views));
    list.push_back(stray);
    list.push_back(cut[count]);
    views.push_back(stray);
    views.push_back(cut[count]);
    EXPECT_EQ(readBack(list), placed(views));
  }
}

TEST(FieldList, ReaderReadsListsOfEitherForm) {
  const std::string other = "7";
  FieldList compact;
  for (std::string_view v : {piece(0, 1), piece(2, 2)}) compact.push_back(v);
  FieldList apart;
  for (std::string_view v : {piece(0, 1), std::string_view(other)}) apart.push_back(v);
  struct Case {
    const char* name;
    const FieldList& list;
    std::string_view second;
  };
  const Case cases[] = {{"compact", compact, piece(2, 2)}, {"views", apart, other}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    navtap::nmea::FieldReader f("GP", "XYZ", c.list);
    EXPECT_EQ(f.count(), 2u);
    EXPECT_EQ(f.text(1, "first").data(), kText.data());
    EXPECT_EQ(f.text(2, "second").data(), c.second.data());
    EXPECT_EQ(f.text(3, "third"), "");
    EXPECT_EQ(f.result().error().message, "nmea: GPXYZ invalid third: index out of range");
  }
}

// A sentence longer than the compact form holds is cut into views: its fields, and the TXT
// message that spans them, read back whole.
TEST(FieldList, SentencesPastTheCompactFormParse) {
  const navtap::nmea::Parser parser = navtap::nmea::navtapParser();
  for (std::size_t size : {65'000u, 65'540u, 70'000u, 140'000u}) {
    SCOPED_TRACE(size);
    const std::string message = std::string(size / 2, 'x') + "," + std::string(size / 2, 'y');
    const std::string line = test::sealed("$GPTXT,01,01,02," + message);
    auto s = parser.parse(line);
    ASSERT_TRUE(s) << s.error().message;
    EXPECT_EQ(s->address, "GPTXT");
    ASSERT_EQ(s->fields.size(), 5u);
    EXPECT_EQ(s->fields[0], "01");
    EXPECT_EQ(s->fields[2], "02");
    EXPECT_EQ(s->fields[3], std::string(size / 2, 'x'));
    EXPECT_EQ(s->fields[4], std::string(size / 2, 'y'));
    EXPECT_EQ(s->fields[4].data() + s->fields[4].size(), line.data() + line.size() - 3);
    const auto* txt = std::get_if<navtap::nmea::Txt>(&s->value);
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->message, message);
  }
}

}  // namespace
