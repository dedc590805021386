// The reader's stream as a program handles it: the current item, which stays with the reader
// object it was moved to; a finished stream that refuses more bytes until reset(); the counts by
// type text; and items(in), the range over a std::istream.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ranges>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "navtap/nmea/items.h"
#include "navtap/nmea/reader.h"

namespace {

using navtap::nmea::Reader;

const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
const std::string kMtk = "$PMTK001,604,3*32";
const std::string kStream = kGga + "\r\n" + kMtk + "\n" + "garbage\n" + kGga;  // no final LF

TEST(ReaderStream, CurrentIsTheItemNextGaveWhileItIsValid) {
  Reader reader(navtap::nmea::navtapParser());
  EXPECT_EQ(reader.current(), nullptr);
  const std::string stream = kGga + "\n" + kMtk + "\n";
  reader.feed(stream);
  const Reader::Item* item = reader.next();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(reader.current(), item);
  EXPECT_EQ(reader.next(), reader.current());
  EXPECT_EQ(reader.next(), nullptr);
  EXPECT_EQ(reader.current(), nullptr);
  reader.feed(stream);
  ASSERT_NE(reader.next(), nullptr);
  reader.finish();
  EXPECT_EQ(reader.current(), nullptr);
}

TEST(ReaderStream, AfterAMoveTheMovedToReaderHoldsTheCurrentItem) {
  Reader reader(navtap::nmea::navtapParser());
  const std::string stream = kGga + "\n" + kMtk + "\n";
  reader.feed(stream);
  ASSERT_NE(reader.next(), nullptr);

  Reader moved(std::move(reader));
  const Reader::Item* item = moved.current();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->number, 1u);
  EXPECT_EQ(item->line, kGga);
  ASSERT_TRUE(item->sentence.has_value());
  EXPECT_EQ(item->sentence->type, "GGA");
  EXPECT_EQ(item->sentence->fields.size(), 14u);
  EXPECT_EQ(item->sentence->fields[0], "123519");

  Reader assigned;
  assigned = std::move(moved);
  ASSERT_NE(assigned.current(), nullptr);
  EXPECT_EQ(assigned.current()->sentence->fields.size(), 14u);
  const Reader::Item* second = assigned.next();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->line, kMtk);
}

TEST(ReaderStream, AFinishedStreamTakesNoMoreBytes) {
  Reader reader;
  EXPECT_FALSE(reader.finished());
  const std::string first = kGga + "\n";
  EXPECT_TRUE(reader.feed(first));
  reader.finish();
  EXPECT_TRUE(reader.finished());
  const std::string more = kGga + "\n";
  EXPECT_FALSE(reader.feed(more));
  std::uint64_t items = 0;
  while (reader.next()) ++items;
  EXPECT_EQ(items, 1u);

  // read() of a second stream on the finished reader refuses it without reading a byte.
  std::istringstream in(kStream, std::ios::binary);
  auto read = reader.read(in, [&](const Reader::Item&) { ++items; });
  ASSERT_FALSE(read.has_value());
  EXPECT_EQ(read.error().message, "nmea: the stream has ended");
  EXPECT_EQ(read.error().kind, navtap::ErrorKind::kOther);
  EXPECT_EQ(items, 1u);
  EXPECT_EQ(in.tellg(), 0);
}

TEST(ReaderStream, ResetStartsANewStreamAndKeepsTheCounts) {
  Reader reader(navtap::nmea::navtapParser());
  const std::string stream = kGga + "\n" + kMtk;  // MTK001 unfinished when the stream is reset
  reader.feed(stream);
  while (reader.next()) {
  }
  reader.finish();
  while (reader.next()) {
  }
  EXPECT_EQ(reader.counts().lines, 2u);

  reader.reset();
  EXPECT_FALSE(reader.finished());
  EXPECT_EQ(reader.current(), nullptr);
  EXPECT_EQ(reader.heldBytes(), 0u);
  std::istringstream in(kStream, std::ios::binary);
  std::vector<std::uint64_t> numbers;
  std::vector<std::uint64_t> offsets;
  auto read = reader.read(in, [&](const Reader::Item& item) {
    numbers.push_back(item.number);
    offsets.push_back(item.offset);
  });
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(numbers, (std::vector<std::uint64_t>{1, 2, 3, 4}));
  EXPECT_EQ(offsets, (std::vector<std::uint64_t>{0, kGga.size() + 2, kGga.size() + kMtk.size() + 3,
                                                 kGga.size() + kMtk.size() + 11}));
  EXPECT_EQ(reader.counts().lines, 6u);
  EXPECT_EQ(reader.counts().acceptedOf("GGA"), 3u);

  // An unfinished line of the old stream does not run into the new one.
  reader.reset();
  const std::string start = "$GPGGA,1";
  reader.feed(start);
  EXPECT_EQ(reader.next(), nullptr);
  reader.reset();
  const std::string line = kMtk + "\n";
  reader.feed(line);
  const Reader::Item* item = reader.next();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->line, kMtk);
  EXPECT_EQ(item->number, 1u);
  EXPECT_EQ(item->offset, 0u);
}

TEST(ReaderStream, AcceptedOfCountsByTypeText) {
  Reader reader(navtap::nmea::navtapParser());
  std::istringstream in(kStream + "\n" + kMtk + "\n", std::ios::binary);
  ASSERT_TRUE(reader.read(in, [](const Reader::Item&) {}).has_value());
  const navtap::nmea::ReaderCounts& counts = reader.counts();
  EXPECT_EQ(counts.acceptedOf("GGA"), 2u);
  EXPECT_EQ(counts.acceptedOf("MTK001"), 2u);
  EXPECT_EQ(counts.acceptedOf("RMC"), 0u);
  EXPECT_EQ(counts.acceptedOf("GPGGA"), 0u);  // the type, not the address
  EXPECT_EQ(counts.acceptedOf(""), 0u);
}

static_assert(std::ranges::input_range<navtap::nmea::ItemRange>);
static_assert(
    std::same_as<std::ranges::range_reference_t<navtap::nmea::ItemRange>, const Reader::Item&>);

TEST(ReaderStream, ItemsGivesEveryLineOfAStream) {
  std::istringstream in(kStream, std::ios::binary);
  std::vector<std::string> lines;
  auto range = navtap::nmea::items(in, navtap::nmea::navtapParser());
  for (const Reader::Item& item : range) lines.emplace_back(item.line);
  EXPECT_EQ(lines, (std::vector<std::string>{kGga, kMtk, "garbage", kGga}));
  EXPECT_TRUE(range.status().has_value());
  EXPECT_EQ(range.counts().accepted, 3u);

  // More than one block, with lines across the blocks' edges.
  std::string big;
  while (big.size() < 300000) big += kGga + "\r\n";
  std::istringstream bigIn(big, std::ios::binary);
  std::uint64_t n = 0;
  for (const Reader::Item& item : navtap::nmea::items(bigIn)) n += item.sentence.has_value();
  EXPECT_EQ(n, big.size() / (kGga.size() + 2));
}

// clang 14 cannot compile libstdc++ 12's range adaptors over any range (a std::vector's
// included), so the adaptors are tried with the other compilers; the range's options are not.
#if defined(__clang__) && __clang_major__ < 15 && defined(__GLIBCXX__)
#define NAVTAP_ADAPTORS_COMPILE 0
#else
#define NAVTAP_ADAPTORS_COMPILE 1
#endif

TEST(ReaderStream, ItemsTakeViewsAndOptions) {
  std::istringstream in(kStream, std::ios::binary);
  auto range = navtap::nmea::items(in, navtap::nmea::Parser(), 20);  // no MTK001; 20 bytes a line
  std::vector<std::uint64_t> refused;
#if NAVTAP_ADAPTORS_COMPILE
  for (const Reader::Item& item :
       range | std::views::filter([](const Reader::Item& i) { return !i.sentence; })) {
    refused.push_back(item.number);
  }
#else
  for (const Reader::Item& item : range) {
    if (!item.sentence) refused.push_back(item.number);
  }
#endif
  EXPECT_EQ(refused, (std::vector<std::uint64_t>{1, 2, 3, 4}));
  EXPECT_EQ(range.counts().refusedOf(navtap::ErrorKind::kLineTooLong), 2u);

#if NAVTAP_ADAPTORS_COMPILE
  std::istringstream again(kStream, std::ios::binary);
  auto numbers = navtap::nmea::items(again) |
                 std::views::transform([](const Reader::Item& i) { return i.number; });
  std::vector<std::uint64_t> all;
  for (std::uint64_t number : numbers) all.push_back(number);
  EXPECT_EQ(all, (std::vector<std::uint64_t>{1, 2, 3, 4}));
#endif
}

// A stream buffer that gives its text in one read, as much as was asked, and fails on the next, as
// a device that reports an error.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {}

 protected:
  std::streamsize xsgetn(char* out, std::streamsize n) override {
    if (given_) throw std::ios_base::failure("the device failed");
    given_ = true;
    const auto size = static_cast<std::size_t>(n);
    text_.resize(std::max(text_.size(), size), '\n');  // empty lines after the text
    text_.copy(out, size);
    return n;
  }

 private:
  std::string text_;
  bool given_ = false;
};

TEST(ReaderStream, ItemsShowAReadError) {
  FailingBuffer buffer(kGga + "\n" + kMtk + "\n");
  std::istream in(&buffer);
  auto range = navtap::nmea::items(in, navtap::nmea::navtapParser());
  std::uint64_t n = 0;
  for (const Reader::Item& item : range) n += item.sentence.has_value();
  EXPECT_EQ(n, 2u);  // the items up to the error
  EXPECT_GT(range.counts().lines, 2u);
  ASSERT_FALSE(range.status().has_value());
  EXPECT_EQ(range.status().error().message, "nmea: reading the stream failed");
}

}  // namespace
