// OwnedSentence keeps every view of its sentence valid after the caller's line is overwritten and
// freed, through copies, moves and a vector's reallocations. Run under AddressSanitizer too, where
// any view left pointing into a freed buffer fails the read.
#include "navtap/nmea/owned_sentence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "navtap/nmea/parser.h"
#include "support/checksum.h"

namespace {

namespace nmea = navtap::nmea;
using nmea::OwnedSentence;

// Lines whose views lie in every part of a sentence: a query short enough for a string's own
// bytes (SSO), text records, a tag block's texts, and more fields than FieldList keeps inline.
std::vector<std::string> lines() {
  return {
      "$CCGPQ,GGA*2B",
      test::sealed("$GPTXT,01,01,02,u-blox ag - www.u-blox.com"),
      test::sealed("$GPRTE,2,1,c,0,PBRCPK,PBRTO,PTELGR,PPLAND,PYAMBU,PPFAIR,PWARRN,PMORTL"),
      "\\s:r003,t:hello*" + test::checksumDigits("s:r003,t:hello") + "\\" +
          test::sealed("$GPHDT,274.07,T"),
      test::sealed("$HCXDR,A,1,D,P1,A,2,D,P2,A,3,D,P3,A,4,D,P4,A,5,D,P5,A,6,D,P6,A,7,D,P7,A,8,D,"
                   "P8,A,9,D,P9,A,10,D,P10"),
      "  " + test::sealed("$GPWPL,4917.16,N,12310.64,W,003") + "\r\n",
  };
}

// The sentence's texts as strings, so that a reference outlives nothing it points into.
struct Texts {
  std::string raw, address, talker, type, tagSource, tagText;
  std::vector<std::string> fields;
  bool operator==(const Texts&) const = default;
};

Texts textsOf(const nmea::Sentence& s) {
  Texts t{std::string(s.raw),
          std::string(s.address),
          std::string(s.talker),
          std::string(s.type),
          std::string(s.tagBlock.source),
          std::string(s.tagBlock.text),
          {}};
  for (std::string_view f : s.fields) t.fields.emplace_back(f);
  return t;
}

// What each line must read as, from a parse of a line that stays untouched.
struct Expected {
  std::string line;
  nmea::Sentence sentence;  // views into line, which this keeps
};

class OwnedSentenceTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& line : lines()) {
      auto& e = expected_.emplace_back(std::make_unique<Expected>());
      e->line = line;
      auto parsed = parser_.parse(e->line);
      ASSERT_TRUE(parsed.has_value()) << line << ": " << parsed.error().message;
      e->sentence = std::move(*parsed);
    }
  }

  // Parses each line from a buffer of the caller's, which is then overwritten and freed.
  std::vector<OwnedSentence> parseFromDoomedBuffers() const {
    std::vector<OwnedSentence> out;
    for (const std::string& line : lines()) {
      auto buffer = std::make_unique<std::string>(line);
      auto owned = OwnedSentence::parse(parser_, *buffer);
      EXPECT_TRUE(owned.has_value()) << line;
      if (!owned) continue;
      buffer->assign(buffer->size(), '#');
      buffer.reset();
      out.push_back(std::move(*owned));
    }
    return out;
  }

  void expectReadsRight(const OwnedSentence& owned, std::size_t i) const {
    SCOPED_TRACE(expected_[i]->line);
    const nmea::Sentence& want = expected_[i]->sentence;
    EXPECT_EQ(owned.line(), expected_[i]->line);
    EXPECT_EQ(textsOf(*owned), textsOf(want));
    EXPECT_EQ(owned->tagBlock, want.tagBlock);
    EXPECT_EQ(owned->value, want.value);  // the record's views compare as text
    EXPECT_EQ(owned->typeIndex, want.typeIndex);
    // Within the owned line, not merely equal to it.
    const std::string_view line = owned.line();
    EXPECT_GE(owned->raw.data(), line.data());
    EXPECT_LE(owned->raw.data() + owned->raw.size(), line.data() + line.size());
  }

  const nmea::Parser parser_;
  std::vector<std::unique_ptr<Expected>> expected_;
};

TEST_F(OwnedSentenceTest, ViewsOutliveTheCallersBuffer) {
  const std::vector<OwnedSentence> owned = parseFromDoomedBuffers();
  ASSERT_EQ(owned.size(), expected_.size());
  for (std::size_t i = 0; i < owned.size(); ++i) expectReadsRight(owned[i], i);
}

TEST_F(OwnedSentenceTest, ViewsSurviveReallocationCopiesAndMovesAfterTheOriginalsAreGone) {
  std::vector<OwnedSentence> kept;  // grows from nothing: many reallocations
  std::vector<std::size_t> which;
  {
    std::vector<OwnedSentence> originals = parseFromDoomedBuffers();
    ASSERT_EQ(originals.size(), expected_.size());
    for (int round = 0; round < 200; ++round) {
      for (std::size_t i = 0; i < originals.size(); ++i) {
        if (round % 2 == 0) {
          kept.push_back(originals[i]);  // a copy
        } else {
          OwnedSentence copy = originals[i];
          kept.push_back(std::move(copy));  // a move of a copy
        }
        which.push_back(i);
      }
    }
    // Assigned over, in both ways, so that an element's old buffer is released while others
    // still hold it.
    kept[0] = kept[1];
    which[0] = which[1];
    kept[2] = std::move(kept[3]);
    which[2] = which[3];
    kept.erase(kept.begin() + 3);
    which.erase(which.begin() + 3);
  }  // the originals, and their buffers' first owners, are gone
  kept.shrink_to_fit();
  for (std::size_t k = 0; k < kept.size(); ++k) expectReadsRight(kept[k], which[k]);
}

TEST_F(OwnedSentenceTest, RecordTextsReadRight) {
  const std::vector<OwnedSentence> owned = parseFromDoomedBuffers();
  ASSERT_EQ(owned.size(), expected_.size());
  const auto& query = std::get<nmea::Query>(owned[0]->value);
  EXPECT_EQ(query.requestedSentence, "GGA");
  EXPECT_EQ(std::get<nmea::Txt>(owned[1]->value).message, "u-blox ag - www.u-blox.com");
  const auto& rte = std::get<nmea::Rte>(owned[2]->value);
  ASSERT_EQ(rte.waypoints.size(), 8u);
  EXPECT_EQ(rte.waypoints.front(), "PBRCPK");
  EXPECT_EQ(rte.waypoints.back(), "PMORTL");
  EXPECT_EQ(owned[3]->tagBlock.source, "r003");
  EXPECT_EQ(owned[3]->tagBlock.text, "hello");
  ASSERT_GT(owned[4]->fields.size(), nmea::FieldList::kInline);
  EXPECT_EQ(owned[4]->fields[39], "P10");
  EXPECT_EQ(std::get<nmea::Wpl>(owned[5]->value).waypointId, "003");
}

TEST_F(OwnedSentenceTest, CopiesAreReadFromSeveralThreads) {
  const std::vector<OwnedSentence> owned = parseFromDoomedBuffers();
  ASSERT_EQ(owned.size(), expected_.size());
  std::vector<std::thread> threads;
  std::vector<int> good(4, 0);
  for (std::size_t t = 0; t < good.size(); ++t) {
    threads.emplace_back([copies = owned, &good, t, this] {
      for (std::size_t i = 0; i < copies.size(); ++i) {
        good[t] += textsOf(*copies[i]) == textsOf(expected_[i]->sentence);
      }
    });
  }
  for (std::thread& th : threads) th.join();
  for (int g : good) EXPECT_EQ(g, static_cast<int>(owned.size()));
}

TEST(OwnedSentence, ARefusedLineGivesTheParsersError) {
  const nmea::Parser parser;
  const std::string line = "$GPGGA,1*00";
  auto owned = OwnedSentence::parse(parser, line);
  auto plain = parser.parse(line);
  ASSERT_FALSE(owned.has_value());
  ASSERT_FALSE(plain.has_value());
  EXPECT_EQ(owned.error().message, plain.error().message);
  EXPECT_EQ(owned.error().kind, plain.error().kind);
  EXPECT_FALSE(OwnedSentence::parse(parser, "").has_value());
}

}  // namespace
