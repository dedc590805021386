// Recognition of whole lines: what is accepted, and the message of the first failing check.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "navtap/nmea.h"
#include "nmea/scan/checksum.h"
#include "nmea/types/type_table.h"
#include "support/checksum.h"
#include "support/parse_cases.h"

namespace {

using test::sealed;

// navtap's own configuration: the built-in types and MTK001.
const navtap::nmea::Parser kNavtap = navtap::nmea::navtapParser();

struct LineCase {
  std::string line;
  std::string wantError;  // empty: accepted
  std::string wantPrefix = {};
  std::string wantTalker = {};
  std::string wantType = {};
  std::vector<std::string> wantFields = {};
};

const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
const std::string kLong = [] {
  std::string s = "$GPTXT,01,01,02,";
  s.append(60000, 'x');
  return sealed(s);
}();

const LineCase kLines[] = {
    // Accepted, with the address rules.
    {kGga,
     "",
     "GPGGA",
     "GP",
     "GGA",
     {"123519", "4807.038", "N", "01131.000", "E", "1", "08", "0.9", "545.4", "M", "46.9", "M", "",
      ""}},
    {"  \t" + kGga + "\r\n", "", "GPGGA", "GP", "GGA"},
    {"\u00a0" + kGga + "\u3000", "", "GPGGA"},  // Unicode white space is trimmed too
    {"$CCGPQ,GGA*2B", "", "CCQ", "CC", "Q", {"GGA"}},
    {"$PMTK001,604,3*32", "", "PMTK001", "P", "MTK001", {"604", "3"}},
    {"!PMTK001,604,3*32", "", "PMTK001", "P", "MTK001"},
    {sealed("$GGA,,,,,,0,00,99.99,,,,,,"), "", "GGA", "", "GGA"},
    {sealed("!AIVDM,1,1,,B,,0"), "", "AIVDM", "AI", "VDM"},
    {"$PGRMZ,246,f,3*1b", "nmea: sentence prefix 'PGRMZ' not supported"},  // lower-case digits
    {kLong, "", "GPTXT"},  // no sentence length limit
    // Order of the checks.
    {"", "nmea: can not parse empty input"},
    {" \t\r\n\u2028", "nmea: can not parse empty input"},
    {"4807.038,N,01131.000,E,1,08,0.9*47", "nmea: sentence does not start with a '$' or '!'"},
    {"$", "nmea: sentence prefix is empty"},
    {"$,1,2", "nmea: sentence prefix is empty"},
    {"$*00", "nmea: sentence prefix is empty"},
    {"$GPGGA,1,2", "nmea: sentence does not contain checksum separator"},
    {"$GPGGA,1,2*", "nmea: sentence does not contain checksum separator"},
    {"$PUBX,00*33", "nmea: sentence prefix 'PUBX' not supported"},
    {"$PGRMZ,246,f,3*1B", "nmea: sentence prefix 'PGRMZ' not supported"},
    {"$PUBX,00*3", "nmea: sentence checksum mismatch [33 != 3]"},
    {"$PUBX,00*333", "nmea: sentence checksum mismatch [33 != 333]"},
    {"$PUBX,00*33 x", "nmea: sentence checksum mismatch [33 != 33 X]"},
    {"$PUBX,00*00", "nmea: sentence checksum mismatch [33 != 00]"},  // checksum before type
    // The checksum text is shown upper-cased, non-ASCII letters too; stray bytes stay.
    {"$PUBX,00*3\u00e9\u00df\u0131", "nmea: sentence checksum mismatch [33 != 3\u00c9\u00dfI]"},
    {"$PUBX,00*3\xff\xc3x", "nmea: sentence checksum mismatch [33 != 3\xff\xc3X]"},
    {"\\c:1*6\u00e9\\$PUBX,00*33", "nmea: tagblock checksum mismatch [68 != 6\u00c9]"},
    {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*4a",
     "nmea: sentence checksum mismatch [47 != 4A]"},
    {sealed("$GPGGAX,1"), "nmea: sentence prefix 'GPGGAX' not supported"},
    {sealed("$gpgga,1"), "nmea: sentence prefix 'gpgga' not supported"},
    {sealed("!GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
     "nmea: sentence prefix 'GPGGA' not supported"},
    {sealed("$AIVDM,1,1,,B,,0"), "nmea: sentence prefix 'AIVDM' not supported"},
    {sealed("$P"), "nmea: sentence prefix 'P' not supported"},
    // Tag blocks.
    {"\\c:1*68\\" + kGga, "", "GPGGA"},
    {"junk\\c:1*68\\" + kGga, "", "GPGGA"},  // before the first backslash is disregarded
    {"\\c:x*21\\" + kGga, "nmea: tagblock unable to parse uint64 [x]"},
    {"\\*00\\" + kGga, "nmea: tagblock field is malformed (should be <key>:<value>) []"},
    {"\\c:1\\" + kGga, "nmea: tagblock does not contain checksum separator"},
    {"\\c:1*69\\" + kGga, "nmea: tagblock checksum mismatch [68 != 69]"},
    {"\\c:1*\\" + kGga, "nmea: tagblock checksum mismatch [68 != ]"},
    {"\\c:1*68\\ " + kGga, "nmea: sentence does not start with a '$' or '!'"},
    {"\\c:1*68\\", "nmea: sentence does not start with a '$' or '!'"},
    {"\\" + kGga, "nmea: sentence tag block is missing '\\' at the end"},
    {sealed("$GPTXT,01,01,02,a\\b"), "nmea: sentence tag block is missing '\\' at the end"},
    // Query and MTK001 fields.
    {"$Q*51", "nmea: Q invalid requested sentence: index out of range", "Q"},
    {sealed("$Q,GGA"), "", "Q", "", "Q", {"GGA"}},
    {sealed("$CCGPQ"), "nmea: CCQ invalid requested sentence: index out of range"},
    {sealed("$PMTK001,604"), "nmea: PMTK001 invalid flag: index out of range"},
    {sealed("$PMTK001,6x4,3"), "nmea: PMTK001 invalid command: 6x4"},
    {sealed("$PMTK001,,"), "", "PMTK001"},
};

TEST(Parser, RecognisesLines) {
  test::runParseCases(kNavtap, kLines, [](const LineCase& c, const navtap::nmea::Sentence& s) {
    if (!c.wantPrefix.empty()) {
      EXPECT_EQ(s.prefix(), c.wantPrefix);
    }
    if (!c.wantTalker.empty()) {
      EXPECT_EQ(s.talker, c.wantTalker);
    }
    if (!c.wantType.empty()) {
      EXPECT_EQ(s.type, c.wantType);
    }
    if (!c.wantFields.empty()) {
      EXPECT_EQ(std::vector<std::string>(s.fields.begin(), s.fields.end()), c.wantFields);
    }
  });
}

TEST(Parser, ReadsTagBlockValues) {
  std::string content = "c:-5,d:dst:x,g:1-2-3,n:+12,r:7,s:src,t:hello,x:ignored,cc:ignored,c:99";
  std::string line =
      "\\" + content + "*" +
      std::string(navtap::nmea::checksumText(navtap::nmea::xorChecksum(content)).data(), 2) + "\\" +
      kGga;
  auto s = kNavtap.parse(line);
  ASSERT_TRUE(s.has_value()) << s.error().message;
  EXPECT_EQ(s->tagBlock.time, 99);  // a repeated code keeps its last value
  EXPECT_EQ(s->tagBlock.destination, "dst:x");
  EXPECT_EQ(s->tagBlock.grouping, "1-2-3");
  EXPECT_EQ(s->tagBlock.lineCount, 12);
  EXPECT_EQ(s->tagBlock.relativeTime, 7);
  EXPECT_EQ(s->tagBlock.source, "src");
  EXPECT_EQ(s->tagBlock.text, "hello");
}

TEST(Parser, DecodesQueryAndMtk001) {
  auto q = kNavtap.parse("$CCGPQ,GGA*2B");
  ASSERT_TRUE(q.has_value());
  auto* query = std::get_if<navtap::nmea::Query>(&q->value);
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(query->destinationTalker, "GP");
  EXPECT_EQ(query->requestedSentence, "GGA");

  // A one-letter address field is a query too; its destination is what stands where a
  // five-character address field would have it.
  const std::string shortLine = sealed("$Q,GGA");  // the sentence's views point into it
  auto shortQuery = kNavtap.parse(shortLine);
  ASSERT_TRUE(shortQuery.has_value());
  EXPECT_EQ(std::get<navtap::nmea::Query>(shortQuery->value).destinationTalker, "GG");

  auto m = kNavtap.parse("$PMTK001,604,3*32");
  ASSERT_TRUE(m.has_value());
  auto* ack = std::get_if<navtap::nmea::Mtk001>(&m->value);
  ASSERT_NE(ack, nullptr);
  EXPECT_EQ(ack->command, 604);
  EXPECT_EQ(ack->flag, 3);

  auto empty = kNavtap.parse(sealed("$PMTK001,,"));
  ASSERT_TRUE(empty.has_value());
  EXPECT_FALSE(std::get<navtap::nmea::Mtk001>(empty->value).command.has_value());
}

TEST(Parser, AddedTypesComeFirstAfterEitherStart) {
  navtap::nmea::Parser parser({navtap::nmea::AddedType{
      "GGA", [](navtap::nmea::FieldReader& f, const navtap::nmea::Sentence&) {
        f.text(99, "ninety-nine");
        return navtap::nmea::Decoded{};
      }}});
  auto s = parser.parse(kGga);
  ASSERT_FALSE(s.has_value());
  EXPECT_EQ(s.error().message, "nmea: GPGGA invalid ninety-nine: index out of range");
  // Without the added entry, MTK001 is not a known type.
  EXPECT_EQ(navtap::nmea::Parser().parse("$PMTK001,604,3*32").error().message,
            "nmea: sentence prefix 'PMTK001' not supported");
}

// An added type may fill its record in place, as the built-in decoders do, or return it; navtap's
// own MTK001 is the same type in either form.
TEST(Parser, AddedTypesDecodeInPlaceOrByReturn) {
  using navtap::nmea::Mtk001;
  const std::string line = "!PMTK001,604,3*32";
  const navtap::nmea::Parser parsers[] = {
      navtap::nmea::Parser({navtap::nmea::mtk001()}),
      navtap::nmea::Parser({{"MTK001", navtap::nmea::decodeMtk001}}),
      navtap::nmea::Parser({{"MTK001",
                             [](navtap::nmea::FieldReader& f, const navtap::nmea::Sentence&,
                                navtap::nmea::Decoded& out) {
                               out.emplace<Mtk001>().command = f.integer(1, "command");
                             }}}),
  };
  for (const auto& parser : parsers) {
    auto s = parser.parse(line);
    ASSERT_TRUE(s.has_value()) << s.error().message;
    ASSERT_TRUE(std::holds_alternative<Mtk001>(s->value));
    EXPECT_EQ(std::get<Mtk001>(s->value).command, 604);
  }
}

// The library's parser is a value: copies keep their added types, and one instance parses from
// several threads at once, each parse seeing only its own line.
TEST(Parser, IsAValueSharedBetweenThreads) {
  navtap::nmea::Parser original({{"MTK001", navtap::nmea::decodeMtk001}});
  const navtap::nmea::Parser parser = original;  // a copy
  const std::string lines[] = {kGga, "$PMTK001,604,3*32", sealed("$GPGSV,1,1,01,03,03,111,4 0"),
                               "$PUBX,00*33"};
  std::vector<std::string> want;
  for (const auto& line : lines) {
    auto s = parser.parse(line);
    want.push_back(s ? s->prefix() : s.error().message);
  }
  auto work = [&](std::vector<std::string>& got) {
    for (int round = 0; round < 2000; ++round) {
      for (const auto& line : lines) {
        auto s = parser.parse(line);
        got.push_back(s ? s->prefix() : s.error().message);
      }
    }
  };
  std::vector<std::string> first, second;
  std::thread a(work, std::ref(first)), b(work, std::ref(second));
  a.join();
  b.join();
  for (const auto* got : {&first, &second}) {
    ASSERT_EQ(got->size(), 2000 * std::size(lines));
    for (std::size_t i = 0; i < got->size(); ++i) {
      ASSERT_EQ((*got)[i], want[i % std::size(lines)]) << "parse " << i;
    }
  }
  EXPECT_EQ(want[1], "PMTK001");
  EXPECT_EQ(want[2], "nmea: GPGSV invalid SNR: 4 0");
}

TEST(Parser, EveryListedTypeIsAcceptedAfterItsStartOnly) {
  const char* dollar[] = {"AAM", "ACK", "ACN", "ALA", "ALC", "ALF", "ALR", "APB", "ARC", "BEC",
                          "BOD", "BWC", "BWR", "BWW", "DBK", "DBS", "DBT", "DOR", "DPT", "DSC",
                          "DSE", "DTM", "EVE", "FIR", "GGA", "GLL", "GNS", "GSA", "GSV", "HBT",
                          "HDG", "HDM", "HDT", "HSC", "MDA", "MTA", "MTW", "MWD", "MWV", "OSD",
                          "PGN", "RMB", "RMC", "ROT", "RPM", "RSA", "RSD", "RTE", "THS", "TLB",
                          "TLL", "TTM", "TXT", "VBW", "VDR", "VHW", "VLW", "VPW", "VSD", "VTG",
                          "VWR", "VWT", "WPL", "XDR", "XTE", "ZDA"};
  const char* proprietary[] = {"PCDIN", "PGRME", "PHTRO", "PRDID", "PSKPDPT", "PSONCMS"};
  const char* bang[] = {"ABM", "BBM", "TTD", "VDM", "VDO"};
  auto notSupported = [](const std::string& line) {
    auto s = kNavtap.parse(line);
    return !s.has_value() && s.error().message.find("not supported") != std::string::npos;
  };
  // A sentence with no fields is refused by its decoder (a missing field), never as unknown.
  for (const char* t : dollar) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(notSupported(sealed(std::string("$GP") + t)));
    EXPECT_TRUE(notSupported(sealed(std::string("!GP") + t)));
  }
  for (const char* a : proprietary) {
    SCOPED_TRACE(a);
    EXPECT_FALSE(notSupported(sealed(std::string("$") + a)));
    EXPECT_TRUE(notSupported(sealed(std::string("!") + a)));
  }
  for (const char* t : bang) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(notSupported(sealed(std::string("!AI") + t)));
    EXPECT_TRUE(notSupported(sealed(std::string("$AI") + t)));
  }
}

}  // namespace

// The parse writes where the fields of the usual sentence start straight into the list, a scanned
// block's commas at a time; a sentence with more fields than the list keeps compact is cut again.
// Both must give every field where it stands, at every count around the switch.
TEST(Parser, EveryFieldCountCutsTheSameFields) {
  const navtap::nmea::Parser parser(
      {navtap::nmea::AddedType{"ZZZ", [](navtap::nmea::FieldReader&, const navtap::nmea::Sentence&,
                                         navtap::nmea::Decoded&) {}}});
  for (std::size_t count = 1; count <= 3 * navtap::nmea::FieldList::kInline; ++count) {
    SCOPED_TRACE(count);
    std::string line = "$GPZZZ";
    std::vector<std::string> want;
    for (std::size_t i = 0; i < count; ++i) {
      want.push_back(i % 3 == 0 ? "" : std::to_string(i));
      line += "," + want.back();
    }
    const std::string sealedLine = sealed(line);  // the views point into it
    auto s = parser.parse(sealedLine);
    ASSERT_TRUE(s) << s.error().message;
    EXPECT_EQ(s->address, "GPZZZ");
    EXPECT_EQ(std::vector<std::string>(s->fields.begin(), s->fields.end()), want);
  }
}

namespace {

using navtap::nmea::kFirstAddedTypeIndex;
using navtap::nmea::recordIndex;

// Each built-in type's index is its record's: its decoder makes that record, whatever the fields
// hold (every decoder makes its record before it reads a field).
TEST(TypeIndex, EveryBuiltInTypeDecodesToTheRecordOfItsIndex) {
  for (const navtap::nmea::TypeEntry& entry : navtap::nmea::builtInTypes()) {
    SCOPED_TRACE(std::string(entry.type));
    navtap::nmea::Sentence sentence;
    sentence.type = entry.type;
    navtap::nmea::FieldReader reader(sentence.talker, sentence.type, sentence.fields);
    navtap::nmea::Decoded value;
    entry.decode(reader, sentence, value);
    EXPECT_EQ(value.index(), entry.index);
    EXPECT_NE(entry.index, navtap::nmea::kUntypedIndex);
    EXPECT_LT(entry.index, kFirstAddedTypeIndex);
  }
}

// The type table's hash finds a type exactly when a search of the table does: every text of
// three letters or digits, and every listed type cut short, grown by a letter or a NUL, after
// either start character.
TEST(TypeIndex, TheTableFindsExactlyItsTypes) {
  const auto types = navtap::nmea::builtInTypes();
  const auto listed = [&](std::string_view type, char start) -> const navtap::nmea::TypeEntry* {
    for (const auto& entry : types) {
      if (entry.type == type && entry.start == start) return &entry;
    }
    return nullptr;
  };
  std::vector<std::string> texts;
  const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (char a : alphabet) {
    for (char b : alphabet) {
      for (char c : alphabet) texts.push_back({a, b, c});
    }
  }
  for (const auto& entry : types) {
    const std::string type(entry.type);
    for (std::size_t n = 0; n <= type.size(); ++n) texts.push_back(type.substr(0, n));
    texts.push_back(type + "A");
    texts.push_back(type + std::string(1, '\0'));
    texts.push_back(std::string(1, '\0') + type);
  }
  texts.push_back("SKPDPTAB");
  texts.push_back("SKPDPTABC");
  std::size_t found = 0;
  for (const std::string& text : texts) {
    for (char start : {'$', '!'}) {
      const auto* want = listed(text, start);
      ASSERT_EQ(navtap::nmea::findType(text, start), want) << text << " after " << start;
      found += want != nullptr;
    }
  }
  EXPECT_GE(found, types.size());
}

// The parser gives a sentence its type's index where it finds the type, talker and start
// character aside: the built-in ones by their records, the added ones after all of those.
TEST(TypeIndex, TheParserSetsTheIndexOfTheTypeItFound) {
  struct Case {
    std::string line;
    std::uint32_t want;
  };
  const Case cases[] = {
      {kGga, recordIndex<navtap::nmea::Gga>},
      {sealed("$GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
       recordIndex<navtap::nmea::Gga>},
      {sealed("$GPGSV,1,1,01,07,10,100,30"), recordIndex<navtap::nmea::Gsv>},
      {sealed("$GLGSV,1,1,01,65,10,100,30"), recordIndex<navtap::nmea::Gsv>},
      {"$CCGPQ,GGA*2B", recordIndex<navtap::nmea::Query>},
      {sealed("$PGRME,15.0,M,45.0,M,25.0,M"), recordIndex<navtap::nmea::Grme>},
      {sealed("!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0"), recordIndex<navtap::nmea::Vdm>},
      {"$PMTK001,604,3*32", kFirstAddedTypeIndex},  // navtap's one added type
      {"!PMTK001,604,3*32", kFirstAddedTypeIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto s = kNavtap.parse(c.line);
    ASSERT_TRUE(s.has_value()) << s.error().message;
    EXPECT_EQ(s->typeIndex, c.want);
  }
}

// An added type that stands in for a built-in one has an index of its own, and the text of the
// type it stands in for; the i-th added type's index is the i-th after the built-in ones.
TEST(TypeIndex, AnAddedTypeHasItsOwnIndexEvenInABuiltInOnesPlace) {
  using navtap::nmea::AddedType;
  using navtap::nmea::Decoded;
  using navtap::nmea::Gga;
  const auto asGga = [](navtap::nmea::FieldReader&, const navtap::nmea::Sentence&) {
    return Decoded{Gga{}};
  };
  const auto fieldsOnly = [](navtap::nmea::FieldReader&, const navtap::nmea::Sentence&) {
    return Decoded{};
  };
  const navtap::nmea::Parser parser(
      {AddedType{"ZZZ", fieldsOnly}, AddedType{"GGA", asGga}, navtap::nmea::mtk001()});
  struct Case {
    std::string line;
    std::uint32_t want;
    std::string_view wantType;
    std::size_t wantRecord;
  };
  const Case cases[] = {
      {sealed("$GPZZZ,1"), kFirstAddedTypeIndex, "ZZZ", 0},
      {kGga, kFirstAddedTypeIndex + 1, "GGA", recordIndex<Gga>},
      {sealed("!GPGGA,1"), kFirstAddedTypeIndex + 1, "GGA", recordIndex<Gga>},
      {"$PMTK001,604,3*32", kFirstAddedTypeIndex + 2, "MTK001", recordIndex<navtap::nmea::Mtk001>},
      {sealed("$GPRMC,,V,,,,,,,,,,N"), recordIndex<navtap::nmea::Rmc>, "RMC",
       recordIndex<navtap::nmea::Rmc>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto s = parser.parse(c.line);
    ASSERT_TRUE(s.has_value()) << s.error().message;
    EXPECT_EQ(s->typeIndex, c.want);
    EXPECT_EQ(s->type, c.wantType);
    EXPECT_EQ(s->value.index(), c.wantRecord);
  }
  // The built-in GGA keeps its own index in a parser without the added one.
  EXPECT_EQ(kNavtap.parse(kGga)->typeIndex, recordIndex<Gga>);
}

}  // namespace
