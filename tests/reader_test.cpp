// The stream reader: lines cut by navtap's rule from pieces of any size, one item per line with
// its number, offset and parse, recovery after every refusal, the too-long limit, the counts,
// and the lifetime, move and thread rules its header states.
#include "navtap/nmea/reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/checksum.h"

namespace {

using navtap::nmea::Reader;
using test::sealed;

const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
const std::string kMtk = "$PMTK001,604,3*32";

navtap::nmea::Parser navtapsParser() { return navtap::nmea::navtapParser(); }

// An item as the tests compare it: everything it says, copied out of the reader.
struct Seen {
  std::uint64_t number = 0;
  std::uint64_t offset = 0;
  std::string line;
  std::string outcome;  // the accepted sentence's data type, or the error's message
  bool tooLong = false;

  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << s.number << "@" << s.offset << " [" << s.line.size() << " bytes] "
            << (s.tooLong ? "too long: " : "") << s.outcome;
}

Seen seen(const Reader::Item& item) {
  return {item.number, item.offset, std::string(item.line),
          item.sentence ? std::string(item.sentence->type) : item.sentence.error().message,
          item.tooLong};
}

void drain(Reader& reader, std::vector<Seen>& out) {
  while (const Reader::Item* item = reader.next()) out.push_back(seen(*item));
}

// The stream fed in the pieces that cuts (offsets into it, ascending) make, then finished.
std::vector<Seen> readInPieces(std::string_view stream, const std::vector<std::size_t>& cuts,
                               std::size_t maxLine = navtap::nmea::kMaxLine) {
  Reader reader(navtapsParser(), maxLine);
  std::vector<Seen> out;
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    reader.feed(stream.substr(from, cut - from));
    drain(reader, out);
    from = cut;
  }
  reader.feed(stream.substr(from));
  drain(reader, out);
  reader.finish();
  drain(reader, out);
  return out;
}

std::vector<Seen> readWhole(std::string_view stream, std::size_t maxLine = navtap::nmea::kMaxLine) {
  return readInPieces(stream, {}, maxLine);
}

TEST(Reader, CutsLinesByNavtapsRule) {
  struct Case {
    std::string_view name;
    std::string stream;
    std::vector<Seen> want;
  };
  const std::string empty = "nmea: can not parse empty input";
  const Case cases[] = {
      {"nothing", "", {}},
      {"CR LF", kGga + "\r\n", {{1, 0, kGga, "GGA"}}},
      {"LF alone", kGga + "\n", {{1, 0, kGga, "GGA"}}},
      {"final line without LF",
       kGga + "\r\n" + kMtk,
       {{1, 0, kGga, "GGA"}, {2, kGga.size() + 2, kMtk, "MTK001"}}},
      {"final line's CR dropped", kMtk + "\r", {{1, 0, kMtk, "MTK001"}}},
      {"empty lines", "\n\r\n", {{1, 0, "", empty}, {2, 1, "", empty}}},
      {"CR CR LF keeps one CR", kMtk + "\r\r\n", {{1, 0, kMtk + "\r", "MTK001"}}},
      {"CR inside a line stays",
       "$GP\rGGA\n",
       {{1, 0, "$GP\rGGA", "nmea: sentence does not contain checksum separator"}}},
      {"NUL and high bytes reach the parser",
       std::string("\0\xff\n", 3),
       {{1, 0, std::string("\0\xff", 2), "nmea: sentence does not start with a '$' or '!'"}}},
      {"0x1A is a byte like any other",
       "\x1a\n" + kMtk,
       {{1, 0, "\x1a", "nmea: sentence does not start with a '$' or '!'"}, {2, 2, kMtk, "MTK001"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readWhole(c.stream), c.want);
  }
}

TEST(Reader, GoesOnAfterEveryKindOfRefusal) {
  struct Case {
    std::string line;
    std::string message;
  };
  const Case cases[] = {
      {"", "nmea: can not parse empty input"},
      {"  \t", "nmea: can not parse empty input"},
      {"\\c:1" + kGga, "nmea: sentence tag block is missing '\\' at the end"},
      {"\\c:1\\" + kGga, "nmea: tagblock does not contain checksum separator"},
      {"\\c:1*00\\" + kGga, "nmea: tagblock checksum mismatch [68 != 00]"},
      {"\\*00\\" + kGga, "nmea: tagblock field is malformed (should be <key>:<value>) []"},
      {"\\c:x*21\\" + kGga, "nmea: tagblock unable to parse uint64 [x]"},
      {"GPGGA,123519*47", "nmea: sentence does not start with a '$' or '!'"},
      {"$,1,2", "nmea: sentence prefix is empty"},
      {"$PUBX,00", "nmea: sentence does not contain checksum separator"},
      {"$PUBX,00*3", "nmea: sentence checksum mismatch [33 != 3]"},
      {"$PUBX,00*33", "nmea: sentence prefix 'PUBX' not supported"},
      {sealed("$CCGPQ"), "nmea: CCQ invalid requested sentence: index out of range"},
      {sealed("$PMTK001,x,3"), "nmea: PMTK001 invalid command: x"},
      {sealed("$GPBWC,220516,5130.02,,00046.34,W,213.8,T,218.0,M,0004.6,N,EGLM"),
       "nmea: GPBWC invalid latitude: cannot parse [5130.02 ], unknown format"},
      {sealed("$MXPGN,,2801,C1308AC4"),
       "nmea: MXPGN failed to parse PGN field: empty hexadecimal number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string stream = kMtk + "\r\n" + c.line + "\r\n" + kGga + "\r\n";
    const std::vector<Seen> want = {{1, 0, kMtk, "MTK001"},
                                    {2, kMtk.size() + 2, c.line, c.message},
                                    {3, kMtk.size() + c.line.size() + 4, kGga, "GGA"}};
    EXPECT_EQ(readWhole(stream), want);
  }
}

TEST(Reader, LineLimitBoundaries) {
  const std::size_t max = navtap::nmea::kMaxLine;
  const std::string notStart = "nmea: sentence does not start with a '$' or '!'";
  const std::string tooLong(navtap::nmea::kLineTooLong);
  struct Case {
    std::string_view name;
    std::string line;  // the bytes before the LF
    Seen want;         // for the first item; the next line must follow it
  };
  const Case cases[] = {
      {"65535 bytes", std::string(max, 'x'), {1, 0, std::string(max, 'x'), notStart}},
      {"65534 bytes and CR",
       std::string(max - 1, 'x') + "\r",
       {1, 0, std::string(max - 1, 'x'), notStart}},
      {"65536 bytes", std::string(max + 1, 'x'), {1, 0, std::string(max, 'x'), tooLong, true}},
      {"65535 bytes and CR",
       std::string(max, 'x') + "\r",
       {1, 0, std::string(max, 'x'), tooLong, true}},
      {"a megabyte", std::string(1 << 20, 'x'), {1, 0, std::string(max, 'x'), tooLong, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stream = c.line + "\n" + kMtk + "\n";
    const std::vector<Seen> want = {c.want, {2, c.line.size() + 1, kMtk, "MTK001"}};
    EXPECT_EQ(readWhole(stream), want);
    // Byte by byte, the line's start is held over many pieces and must be cut the same way.
    std::vector<std::size_t> cuts;
    for (std::size_t i = 1; i < stream.size(); i += 997) cuts.push_back(i);
    EXPECT_EQ(readInPieces(stream, cuts), want);
  }
}

TEST(Reader, ASettableLimit) {
  // Limit 8: eight bytes pass, nine are too long, and the rest of that line, fed in pieces of
  // any size, is dropped up to its LF.
  const std::string tooLong(navtap::nmea::kLineTooLong);
  const std::string notStart = "nmea: sentence does not start with a '$' or '!'";
  const std::string stream = "12345678\n123456789\nabcdefghijklmnop\n\r\nxyz";
  const std::string empty = "nmea: can not parse empty input";
  const std::vector<Seen> want = {{1, 0, "12345678", notStart},
                                  {2, 9, "12345678", tooLong, true},
                                  {3, 19, "abcdefgh", tooLong, true},
                                  {4, 36, "", empty},
                                  {5, 38, "xyz", notStart}};
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(readInPieces(stream, {cut}, 8), want);
  }
}

// A stream with a bit of everything: CR LF and LF, an empty line, refusals, a tag block, an
// accepted sentence after a refused one, and a final line without LF.
const std::string kMixed = kGga + "\r\n\r\n" + "$GPGGA,1*00\r\n" + "\\c:1*68\\" + kMtk + "\n" +
                           "xx\r\r\n" + sealed("$CCGPQ,GGA") + "\r\n" + kMtk;

TEST(Reader, EveryPieceSizeGivesTheSameItems) {
  const std::vector<Seen> whole = readWhole(kMixed);
  ASSERT_EQ(whole.size(), 7u);
  for (std::size_t cut = 0; cut <= kMixed.size(); ++cut) {
    SCOPED_TRACE(cut);
    ASSERT_EQ(readInPieces(kMixed, {cut}), whole);
  }
  for (std::size_t size = 1; size <= 8; ++size) {
    SCOPED_TRACE(size);
    std::vector<std::size_t> cuts;
    for (std::size_t i = size; i < kMixed.size(); i += size) cuts.push_back(i);
    EXPECT_EQ(readInPieces(kMixed, cuts), whole);
  }
}

TEST(Reader, FeedingBeforeAllIsTakenKeepsTheOrder) {
  Reader reader(navtapsParser());
  std::vector<Seen> out;
  std::string first = kGga + "\r\n" + kMtk.substr(0, 5);
  std::string second = kMtk.substr(5) + "\r\n" + kGga + "\r\n";
  reader.feed(first);
  reader.feed(second);              // nothing taken from the first piece yet
  first.assign(first.size(), '#');  // both were copied: the caller's bytes may go
  second.assign(second.size(), '#');
  drain(reader, out);
  const std::vector<Seen> want = {{1, 0, kGga, "GGA"},
                                  {2, kGga.size() + 2, kMtk, "MTK001"},
                                  {3, kGga.size() + kMtk.size() + 4, kGga, "GGA"}};
  EXPECT_EQ(out, want);
}

// After finish() nothing of the caller's is read: the last piece may be freed at once, and after a
// feed() the piece before it too, with lines of either still to come. Each freed piece is first
// overwritten, so a read of it shows in any build, and under AddressSanitizer as a use after free.
TEST(Reader, FreedPiecesAreNeverReadWhereTheHeaderAllowsFreeingThem) {
  const std::string stream = kGga + "\r\n" + kMtk + "\n" + kGga;  // the last line without its LF
  const std::vector<Seen> want = {{1, 0, kGga, "GGA"},
                                  {2, kGga.size() + 2, kMtk, "MTK001"},
                                  {3, kGga.size() + kMtk.size() + 3, kGga, "GGA"}};
  auto heapCopy = [](std::string_view text) {
    auto* bytes = new char[text.size()];
    text.copy(bytes, text.size());
    return bytes;
  };
  auto freed = [](char* bytes, std::size_t size) {
    std::fill(bytes, bytes + size, '#');
    delete[] bytes;
  };
  struct Case {
    const char* name;
    std::size_t cut;    // the stream in two pieces, cut here (at its end: one piece)
    bool drainBetween;  // every item of the first piece taken before the second comes
  };
  for (const Case& c : {Case{"one piece", stream.size(), false},
                        Case{"whole lines, then the rest", kGga.size() + 2, true},
                        Case{"a line left in the first piece", kGga.size() + 5, false},
                        Case{"a piece ending in a CR", kGga.size() + 1, true}}) {
    SCOPED_TRACE(c.name);
    Reader reader(navtapsParser());
    std::vector<Seen> out;
    const std::string_view first = std::string_view(stream).substr(0, c.cut);
    const std::string_view second = std::string_view(stream).substr(c.cut);
    char* a = heapCopy(first);
    reader.feed(std::string_view(a, first.size()));
    if (c.drainBetween) drain(reader, out);
    char* b = nullptr;
    if (!second.empty()) {
      b = heapCopy(second);
      reader.feed(std::string_view(b, second.size()));
      freed(a, first.size());  // allowed after the next feed()
    }
    reader.finish();
    if (b != nullptr) {
      freed(b, second.size());  // allowed after finish()
    } else {
      freed(a, first.size());
    }
    drain(reader, out);
    EXPECT_EQ(out, want);
  }
}

TEST(Reader, CountsLinesTypesAndRefusals) {
  Reader reader(navtapsParser(), 8);
  const std::string narrowStream = kGga + "\n" + kMtk + "\n\n" + kGga + "\n123456789\n";
  reader.feed(narrowStream);
  std::vector<Seen> out;
  drain(reader, out);
  const navtap::nmea::ReaderCounts& counts = reader.counts();
  EXPECT_EQ(counts.lines, 5u);
  EXPECT_EQ(counts.accepted, 0u);  // every sentence is longer than 8 bytes
  EXPECT_EQ(counts.refused, 5u);
  EXPECT_EQ(counts.refusedOf(navtap::ErrorKind::kLineTooLong), 4u);
  EXPECT_EQ(counts.refusedOf(navtap::ErrorKind::kEmptyInput), 1u);

  Reader wide(navtapsParser());
  const std::string wideStream =
      kGga + "\n" + kMtk + "\n\n" + kGga + "\n" +
      "$GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*59\n";
  wide.feed(wideStream);
  wide.finish();
  drain(wide, out);
  EXPECT_EQ(wide.counts().lines, 5u);
  EXPECT_EQ(wide.counts().accepted, 4u);
  EXPECT_EQ(wide.counts().refused, 1u);
  EXPECT_EQ(wide.counts().refusedOf(navtap::ErrorKind::kLineTooLong), 0u);
  EXPECT_EQ(wide.counts().refusedOf(navtap::ErrorKind::kEmptyInput), 1u);
  ASSERT_EQ(wide.counts().acceptedByType.size(), 2u);
  EXPECT_EQ(wide.counts().acceptedByType[0].type, "GGA");  // GPGGA and GNGGA both
  EXPECT_EQ(wide.counts().acceptedByType[0].count, 3u);
  EXPECT_EQ(wide.counts().acceptedByType[1].type, "MTK001");
  EXPECT_EQ(wide.counts().acceptedByType[1].count, 1u);
}

// The counts go by each type's index, and are named by its text: an added type that stands in
// for a built-in one counts under the same text as the built-in type, and long types that share
// their first characters each have their own count.
TEST(Reader, EachTypeCountsUnderItsTextWhateverItsIndex) {
  using navtap::nmea::AddedType;
  using navtap::nmea::Decoded;
  const auto fieldsOnly = [](navtap::nmea::FieldReader&, const navtap::nmea::Sentence&) {
    return Decoded{};
  };
  const auto asGga = [](navtap::nmea::FieldReader&, const navtap::nmea::Sentence&) {
    return Decoded{navtap::nmea::Gga{}};
  };
  const std::string rmc = sealed("$GPRMC,,V,,,,,,,,,,N");
  const std::string lines[] = {
      kGga,
      rmc,
      sealed("$PLONGTYPE1,1"),
      sealed("$PLONGTYPE2,1"),
      kMtk,
      sealed("$GNGGA,1"),  // too short for the built-in GGA
      sealed("$PLONGTYPE1,2"),
      sealed("$GPGSV,1,1,01,07,10,100,30"),
      rmc,
  };
  std::string stream;
  for (const std::string& line : lines) stream += line + "\n";
  struct Want {
    std::string type;
    std::uint64_t count;
    bool operator==(const Want&) const = default;
  };
  struct Case {
    const char* text;
    navtap::nmea::Parser parser;
    std::vector<Want> want;
  };
  const Case cases[] = {
      {"GGA added",
       navtap::nmea::Parser({AddedType{"LONGTYPE1", fieldsOnly}, AddedType{"LONGTYPE2", fieldsOnly},
                             AddedType{"GGA", asGga}, navtap::nmea::mtk001()}),
       {{"GGA", 2}, {"RMC", 2}, {"LONGTYPE1", 2}, {"LONGTYPE2", 1}, {"MTK001", 1}, {"GSV", 1}}},
      {"GGA built in",
       navtap::nmea::Parser({navtap::nmea::mtk001(), AddedType{"LONGTYPE2", fieldsOnly},
                             AddedType{"LONGTYPE1", fieldsOnly}}),
       {{"GGA", 1}, {"RMC", 2}, {"LONGTYPE1", 2}, {"LONGTYPE2", 1}, {"MTK001", 1}, {"GSV", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Reader reader(c.parser);
    reader.feed(stream);
    reader.finish();
    std::vector<Seen> out;
    drain(reader, out);
    std::vector<Want> got;
    std::uint64_t total = 0;
    for (const auto& t : reader.counts().acceptedByType) {
      got.push_back({t.type, t.count});
      total += t.count;
    }
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(total, reader.counts().accepted);
  }
}

TEST(Reader, AWholeLineIsViewedInTheBytesFedNotCopied) {
  Reader reader(navtapsParser());
  const std::string stream = kGga + "\r\n";
  reader.feed(stream);
  const Reader::Item* item = reader.next();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->line.data(), stream.data());
  ASSERT_TRUE(item->sentence.has_value());
  EXPECT_EQ(item->sentence->raw.data(), stream.data());
}

TEST(Reader, AMovedReaderGoesOnWithItsItem) {
  Reader reader(navtapsParser());
  std::string piece = kGga.substr(0, 20);
  reader.feed(piece);
  EXPECT_EQ(reader.next(), nullptr);  // the line's start is held
  std::string rest = kGga.substr(20) + "\n" + kMtk.substr(0, 3);
  reader.feed(rest);
  const Reader::Item* item = reader.next();
  ASSERT_NE(item, nullptr);
  const std::string_view line = item->line;  // in the reader's own copy of the line

  Reader moved(std::move(reader));
  EXPECT_EQ(line, kGga);             // the item's bytes were taken along, not freed
  EXPECT_EQ(moved.next(), nullptr);  // the rest of the piece is the start of the next line
  const std::string end = kMtk.substr(3);
  moved.feed(end);
  moved.finish();
  const Reader::Item* last = moved.next();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(seen(*last), (Seen{2, kGga.size() + 1, kMtk, "MTK001"}));

  Reader assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.next(), nullptr);
  EXPECT_EQ(assigned.counts().lines, 2u);
}

TEST(Reader, SeparateReadersRunInSeparateThreads) {
  const std::vector<Seen> want = readWhole(kMixed);
  std::vector<std::vector<Seen>> got(4);
  std::vector<std::thread> threads;
  for (auto& out : got) {
    threads.emplace_back([&out] {
      for (int round = 0; round < 200; ++round) out = readInPieces(kMixed, {7, 50, 51, 120});
    });
  }
  for (auto& t : threads) t.join();
  for (const auto& out : got) EXPECT_EQ(out, want);
}

TEST(Reader, ReadsAWholeStream) {
  std::istringstream in(kMixed, std::ios::binary);
  Reader reader(navtapsParser());
  std::vector<Seen> out;
  navtap::Result<void> read =
      reader.read(in, [&](const Reader::Item& item) { out.push_back(seen(item)); });
  EXPECT_TRUE(read.has_value());
  EXPECT_EQ(out, readWhole(kMixed));

  // More than one block, with lines across the blocks' edges.
  std::string big;
  while (big.size() < 300000) big += kGga + "\r\n" + kMtk + "\n";
  std::istringstream bigIn(big, std::ios::binary);
  Reader bigReader(navtapsParser());
  std::uint64_t items = 0;
  EXPECT_TRUE(bigReader
                  .read(bigIn,
                        [&](const Reader::Item& item) {
                          ++items;
                          EXPECT_TRUE(item.sentence.has_value()) << item.number;
                        })
                  .has_value());
  EXPECT_EQ(items, bigReader.counts().accepted);
  EXPECT_EQ(items, bigReader.counts().lines);
}

}  // namespace
