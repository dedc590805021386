// The AIS assembler on streams built by hand (interleaved messages, sentences between fragments,
// fragments dropped, doubled, out of order, counts that change, tag-block groups, the windows and
// the limits), with no allocation once it runs, and on the real captures: as many whole messages
// as an independent walk of the fragments' fields finds, and the same messages from a rewrite of
// one capture with its messages interleaved and a few broken on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "navtap/ais/assembler.h"
#include "navtap/nmea/parser.h"
#include "support/checksum.h"
#include "support/corpus.h"
#include "support/counting_new.h"

namespace {

using navtap::ais::AssembledMessage;
using navtap::ais::Assembler;
using navtap::ais::AssemblerCounts;
using navtap::ais::AssemblerOptions;

// "!AIVDM,total,number,id,channel,payload,fill" with its checksum.
std::string vdm(int total, int number, std::string_view id, std::string_view channel,
                std::string_view payload, int fill = 0, std::string_view address = "AIVDM") {
  // No argument is checked, so a test can ask for fragment 3 of 2 or a total of 0 and still get a
  // sentence with a good checksum. An empty id or channel leaves its field empty. The address
  // carries talker and type together: ABVDM is a VDM from talker AB.
  return test::sealed("!" + std::string(address) + "," + std::to_string(total) + "," +
                      std::to_string(number) + "," + std::string(id) + "," + std::string(channel) +
                      "," + std::string(payload) + "," + std::to_string(fill));
}

// The line with a tag block of the given items in front, its checksum made.
std::string tagged(std::string_view items, const std::string& line) {
  // Only the tag block goes through sealed() here; the line must already carry its own checksum,
  // since the two are checked as separate parts of the input.
  return test::sealed("\\" + std::string(items)) + "\\" + line;
}

// A sentence that is not AIS and has no tag block: between fragments it uses up a place in the
// sentence window and gives the assembler no time.
std::string gga() {
  return test::sealed("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
}

}  // namespace

namespace navtap::ais {
// The counts by name, for the failure messages.
void PrintTo(const AssemblerCounts& c, std::ostream* out) {
  *out << "{messages " << c.messages << ", duplicate " << c.duplicate << ", outOfOrder "
       << c.outOfOrder << ", countChanged " << c.countChanged << ", restarted " << c.restarted
       << ", timedOutSentences " << c.timedOutSentences << ", timedOutSeconds " << c.timedOutSeconds
       << ", evicted " << c.evicted << ", tooLong " << c.tooLong << ", unfinished " << c.unfinished
       << ", notTaken " << c.notTaken << ", orphans " << c.orphans << ", malformed " << c.malformed
       << ", fragmentsDropped " << c.fragmentsDropped << "}";
}
}  // namespace navtap::ais

namespace {

// A message as the test keeps it: its own copies, compared whole.
struct Kept {
  // The field order matters: keep() and the expected values in the tests fill this struct by
  // position, and neighbours such as channel and talker, or source and grouping, have the same
  // type, so a swap would still compile.
  std::string payload;
  int fillBits = 0;
  std::string channel, talker;
  bool ownShip = false;
  std::vector<std::int64_t> lines;
  std::string source, grouping;
  std::optional<std::int64_t> time;
  bool cut = false;

  // Compares all the fields, line numbers and tag-block data included. A test that cares for the
  // message alone has to blank the others first, as the interleaving rewrite does.
  bool operator==(const Kept&) const = default;
  // Orders by the message's own fields only, so two values can be equivalent here and still differ
  // under ==. Sorting two lists to compare them therefore works only once lines, source, grouping,
  // time and cut are the same in both.
  bool operator<(const Kept& o) const {
    return std::tie(payload, fillBits, channel, talker, ownShip) <
           std::tie(o.payload, o.fillBits, o.channel, o.talker, o.ownShip);
  }
};

// Copies each text into a string of its own, because the result is returned from assemble() after
// the assembler it came from has been destroyed.
Kept keep(const AssembledMessage& m) {
  return {std::string(m.payload),
          m.fillBits,
          std::string(m.channel),
          std::string(m.talker),
          m.ownShip,
          {m.lines.begin(), m.lines.end()},
          std::string(m.tagBlock.source),
          std::string(m.tagBlock.grouping),
          m.tagBlock.time,
          m.tagBlockCut};
}

// What one run of assemble() gives back. The messages stand in the order next() handed them out,
// and the counts are read last, after finish() when it was asked for.
struct Outcome {
  std::vector<Kept> messages;
  AssemblerCounts counts;
  std::int64_t fragments = 0;  // VDM and VDO sentences added
  std::int64_t held = 0;       // fragments in progress at the end, before finish()
};

// Feeds the lines (refused ones are a fault of the test) and takes the messages after each.
Outcome assemble(const std::vector<std::string>& lines, AssemblerOptions options = {},
                 bool finish = false) {
  // One parser serves all the calls, while each call makes a new assembler, so no message in
  // progress passes from one stream to the next.
  static const navtap::nmea::Parser parser;
  auto assembler = std::make_unique<Assembler>(options);
  Outcome run;
  std::int64_t number = 0;
  for (const std::string& line : lines) {
    // Goes up before the parse, so the first line is 1 and a refused line still uses a number.
    // These are the numbers that come back in a message's lines.
    ++number;
    // The line dies after add(): the messages must hold their own copies.
    std::string copy = line;
    auto sentence = parser.parse(copy);
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function with a
    // result cannot do. The check below then skips the line, as there is no sentence to add.
    EXPECT_TRUE(sentence.has_value()) << line << ": " << sentence.error_or({}).message;
    if (!sentence) continue;
    if (sentence->type == "VDM" || sentence->type == "VDO") ++run.fragments;
    assembler->add(*sentence, number);
    // Overwrites the text in place, between add() and next(). An assembler that kept a view into
    // the line would now give a payload of # characters, which the comparisons catch, instead of
    // reading the old text by luck.
    copy.assign(copy.size(), '#');
    while (const AssembledMessage* m = assembler->next()) run.messages.push_back(keep(*m));
  }
  // Has to be read before finish(), which ends the messages still in progress and counts their
  // fragments as dropped.
  run.held = assembler->fragmentsInProgress();
  if (finish) assembler->finish();
  run.counts = assembler->counts();
  std::int64_t given = 0;
  for (const Kept& m : run.messages) given += static_cast<std::int64_t>(m.lines.size());
  // The balance of each run. With a first fragment doubled, three fragments go in: two are in the
  // message given and one is dropped, 2 + 1 = 3. Without finish() the fragments still held make up
  // the difference; after it they are already in fragmentsDropped, so adding them again would
  // count them twice.
  EXPECT_EQ(given + run.counts.fragmentsDropped + (finish ? 0 : run.held), run.fragments)
      << "every fragment ends in a message, a broken one, or one in progress";
  return run;
}

// Keeps the order of delivery, so a comparison with a list also checks which message was completed
// first.
std::vector<std::string> payloads(const Outcome& run) {
  std::vector<std::string> out;
  for (const Kept& m : run.messages) out.push_back(m.payload);
  return out;
}

// A stream, the payloads it must give, and its counts once finished.
struct StreamCase {
  // Shown by SCOPED_TRACE when a check fails, as all the cases run in one test.
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> messages;
  // A case names only the counts it expects to move. The others keep their defaults and are
  // compared too, so a count that moves unexpectedly fails the case.
  AssemblerCounts counts;
};

// How the drops add up: a fragment that breaks a message is dropped with those already held, and
// later ones find nothing to join. A middle fragment doubled loses 1, 2 and the second 2, then 3
// is an orphan: four dropped, one orphan. A first fragment doubled costs only its first copy, as
// the second starts the message anew. For the streams out of order, r2 is an orphan, r1 stays
// unfinished, t3 breaks t1 and t2 is an orphan: five dropped.
TEST(AisAssembler, HandBuiltStreams) {
  const StreamCase cases[] = {
      {"single fragments go straight through, an empty payload too",
       {vdm(1, 1, "", "A", "13aDp<"), vdm(1, 1, "", "B", "")},
       {"13aDp<", ""},
       {.messages = 2}},
      {"two parts in order",
       {vdm(2, 1, "3", "A", "55P5"), vdm(2, 2, "3", "A", "88", 2)},
       {"55P588"},
       {.messages = 1}},
      {"ids and channels interleaved",
       {vdm(2, 1, "1", "A", "a1"), vdm(2, 1, "1", "B", "b1"), vdm(3, 1, "2", "A", "c1"),
        vdm(2, 2, "1", "A", "a2"), vdm(3, 2, "2", "A", "c2"), vdm(2, 2, "1", "B", "b2"),
        vdm(3, 3, "2", "A", "c3")},
       {"a1a2", "b1b2", "c1c2c3"},
       {.messages = 3}},
      {"talkers and VDM against VDO are separate messages",
       {vdm(2, 1, "1", "A", "a1"), vdm(2, 1, "1", "A", "o1", 0, "AIVDO"),
        vdm(2, 1, "1", "A", "b1", 0, "ABVDM"), vdm(2, 2, "1", "A", "b2", 0, "ABVDM"),
        vdm(2, 2, "1", "A", "o2", 0, "AIVDO"), vdm(2, 2, "1", "A", "a2")},
       {"b1b2", "o1o2", "a1a2"},
       {.messages = 3}},
      {"GNSS sentences between fragments",
       {vdm(2, 1, "4", "B", "k1"), gga(), gga(), vdm(2, 2, "4", "B", "k2")},
       {"k1k2"},
       {.messages = 1}},
      {"a middle fragment dropped",
       {vdm(3, 1, "5", "A", "m1"), vdm(3, 3, "5", "A", "m3"), vdm(1, 1, "", "A", "s")},
       {"s"},
       {.messages = 1, .outOfOrder = 1, .fragmentsDropped = 2}},
      {"the last fragment dropped, and the id used again",
       {vdm(2, 1, "6", "A", "p1"), vdm(2, 1, "6", "A", "q1"), vdm(2, 2, "6", "A", "q2")},
       {"q1q2"},
       {.messages = 1, .restarted = 1, .fragmentsDropped = 1}},
      {"a middle fragment doubled",
       {vdm(3, 1, "7", "A", "d1"), vdm(3, 2, "7", "A", "d2"), vdm(3, 2, "7", "A", "d2"),
        vdm(3, 3, "7", "A", "d3")},
       {},
       {.duplicate = 1, .orphans = 1, .fragmentsDropped = 4}},
      {"a first fragment doubled: the second copy goes on",
       {vdm(2, 1, "8", "B", "e1"), vdm(2, 1, "8", "B", "e1"), vdm(2, 2, "8", "B", "e2")},
       {"e1e2"},
       {.messages = 1, .duplicate = 1, .fragmentsDropped = 1}},
      {"the last fragment doubled after the message is whole",
       {vdm(2, 1, "8", "B", "e1"), vdm(2, 2, "8", "B", "e2"), vdm(2, 2, "8", "B", "e2")},
       {"e1e2"},
       {.messages = 1, .orphans = 1, .fragmentsDropped = 1}},
      {"fragments out of order",
       {vdm(2, 2, "9", "A", "r2"), vdm(2, 1, "9", "A", "r1"), vdm(3, 1, "0", "A", "t1"),
        vdm(3, 3, "0", "A", "t3"), vdm(3, 2, "0", "A", "t2")},
       {},
       {.outOfOrder = 1, .unfinished = 1, .orphans = 2, .fragmentsDropped = 5}},
      {"a count that changes",
       {vdm(2, 1, "1", "A", "c1"), vdm(3, 2, "1", "A", "c2"), vdm(3, 3, "1", "A", "c3")},
       {},
       {.countChanged = 1, .orphans = 1, .fragmentsDropped = 3}},
      {"numbers that do not fit their count",
       {vdm(2, 3, "1", "A", "n"), vdm(2, 0, "1", "A", "n"), vdm(0, 1, "1", "A", "n"),
        vdm(10, 1, "1", "A", "n"), test::sealed("!AIVDM,,1,1,A,n,0")},
       {},
       {.malformed = 5, .fragmentsDropped = 5}},
      {"a number that does not fit breaks the message of its key",
       {vdm(2, 1, "1", "A", "a1"), vdm(2, 3, "1", "A", "a3"), vdm(2, 2, "1", "A", "a2"),
        vdm(2, 1, "2", "A", "b1"), vdm(3, 0, "2", "A", "b0"), vdm(2, 2, "2", "A", "b2")},
       {},
       {.outOfOrder = 1, .countChanged = 1, .orphans = 2, .malformed = 2, .fragmentsDropped = 6}},
      {"the fill bits of the last fragment; an empty fill-bit field reads as 0",
       {vdm(2, 1, "2", "A", "f1", 0), vdm(2, 2, "2", "A", "f2", 4),
        test::sealed("!AIVDM,1,1,,A,g,")},
       {"f1f2", "g"},
       {.messages = 2}},
      {"a tag-block group decides, whatever the sentences' own ids",
       {tagged("g:1-2-77,s:r1", vdm(2, 1, "3", "A", "g1")), vdm(2, 2, "3", "A", "h2"),
        tagged("g:2-2-77,s:r1", vdm(2, 2, "5", "B", "g2"))},
       {"g1g2"},
       {.messages = 1, .unfinished = 0, .orphans = 1, .fragmentsDropped = 1}},
      {"two groups with the same fields interleave; a group id of another source is another",
       {tagged("g:1-2-10,s:r1", vdm(2, 1, "1", "A", "a1")),
        tagged("g:1-2-11,s:r1", vdm(2, 1, "1", "A", "b1")),
        tagged("g:1-2-10,s:r2", vdm(2, 1, "1", "A", "c1")),
        tagged("g:2-2-11,s:r1", vdm(2, 2, "1", "A", "b2")),
        tagged("g:2-2-10,s:r1", vdm(2, 2, "1", "A", "a2")),
        tagged("g:2-2-10,s:r2", vdm(2, 2, "1", "A", "c2"))},
       {"b1b2", "a1a2", "c1c2"},
       {.messages = 3}},
      {"a group out of order, and one that does not read leaves the fields to decide",
       {tagged("g:2-2-12", vdm(2, 1, "1", "A", "j1")), tagged("g:x-2-1", vdm(2, 1, "4", "A", "w1")),
        tagged("g:y", vdm(2, 2, "4", "A", "w2"))},
       {"w1w2"},
       {.messages = 1, .orphans = 1, .fragmentsDropped = 1}},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Finishing the run turns a message left open at the end into unfinished and dropped counts,
    // so the expected counts can account for each fragment of the stream.
    Outcome run = assemble(c.lines, {}, true);
    EXPECT_EQ(payloads(run), c.messages);
    // A malformed fragment can move two counters. In the case where a bad number breaks its key's
    // message, 3 of 2 after 1 of 2 counts as malformed and out of order, and 0 of 3 after 1 of 2
    // as malformed and a changed count. The closing fragments are then orphans, so all six are
    // dropped.
    EXPECT_EQ(run.counts, c.counts);
  }
}

TEST(AisAssembler, MessagesKeepTheirFieldsLinesAndFirstTagBlock) {
  Outcome run =
      assemble({gga(), tagged("g:1-2-5,s:rSTATION1,c:1418169601", vdm(2, 1, "6", "A", "53@o")),
                gga(), tagged("g:2-2-5,s:rSTATION1,c:1418169602", vdm(2, 2, "6", "A", "00", 2)),
                vdm(1, 1, "", "B", "H4", 0, "BSVDO")});
  // Stops the test here on a wrong count, since the checks below index into the list.
  ASSERT_EQ(run.messages.size(), 2u);
  EXPECT_EQ(run.messages[0],
            (Kept{"53@o00", 2, "A", "AI", false, {2, 4}, "rSTATION1", "1-2-5", 1418169601, false}));
  EXPECT_EQ(run.messages[1], (Kept{"H4", 0, "B", "BS", true, {5}, "", "", std::nullopt, false}));
}

// The long source has a different effect with and without a group. The ungrouped single message is
// still given, with an empty source, the cut flag set and its time of 7 kept. Both grouped
// fragments are refused as malformed, because a shortened source could match another station's
// group.
TEST(AisAssembler, ATagBlockTextOverTheBufferIsLeftOut) {
  std::string station(200, 'r');
  Outcome run = assemble({tagged("s:" + station + ",c:7", vdm(1, 1, "", "A", "a")),
                          tagged("g:1-2-3,s:" + station, vdm(2, 1, "1", "A", "b1")),
                          tagged("g:2-2-3,s:" + station, vdm(2, 2, "1", "A", "b2"))},
                         {}, true);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].source, "");
  EXPECT_TRUE(run.messages[0].cut);
  EXPECT_EQ(run.messages[0].time, 7);
  EXPECT_EQ(run.counts.malformed, 2) << "a group's source is its key: it must be held whole";
}

// Calls add() without a number. The assembler then counts sentences itself, from 1 and with the
// GGA included, so the two fragments are 2 and 3, not 1 and 2.
TEST(AisAssembler, LinesDefaultToTheSentencesOrdinal) {
  navtap::nmea::Parser parser;
  auto assembler = std::make_unique<Assembler>();
  std::vector<std::string> lines = {gga(), vdm(2, 1, "1", "A", "a"), vdm(2, 2, "1", "A", "b")};
  std::vector<std::int64_t> got;
  for (const std::string& line : lines) {
    assembler->add(*parser.parse(line));
    while (const AssembledMessage* m = assembler->next())
      got.assign(m->lines.begin(), m->lines.end());
  }
  EXPECT_EQ(got, (std::vector<std::int64_t>{2, 3}));
}

// The windows: the next fragment among sentenceWindow sentences after the last one, and within
// secondsWindow seconds of the tag-block clock; any sentence counts and moves the clock.
TEST(AisAssembler, MessagesTimeOut) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> messages;
    AssemblerCounts counts;
  };
  // Small windows, so that both edges can be reached with a few sentences. With the first fragment
  // as sentence 1 and two GGAs after it, the second is sentence 4: a distance of 3, which fits. A
  // third GGA makes the distance 4, and the message is gone before its second fragment comes.
  const AssemblerOptions options{.sentenceWindow = 3, .secondsWindow = 10};
  // The seconds are measured between fragments of one message, from the last that carried a time:
  // with 100, none and 111 the gap is 11 and the message ends. The GGA stamped 5000 ends nothing.
  // The fragment that comes too late by seconds is dropped with its message and is no orphan,
  // whereas one that comes after the sentence window has run out is counted as an orphan.
  const Case cases[] = {
      {"two sentences between fragments fit a window of three",
       {vdm(2, 1, "1", "A", "a1"), gga(), gga(), vdm(2, 2, "1", "A", "a2")},
       {"a1a2"},
       {.messages = 1}},
      {"three do not",
       {vdm(2, 1, "1", "A", "a1"), gga(), gga(), gga(), vdm(2, 2, "1", "A", "a2")},
       {},
       {.timedOutSentences = 1, .orphans = 1, .fragmentsDropped = 2}},
      {"each fragment opens the window again",
       {vdm(3, 1, "1", "A", "a1"), gga(), gga(), vdm(3, 2, "1", "A", "a2"), gga(), gga(),
        vdm(3, 3, "1", "A", "a3")},
       {"a1a2a3"},
       {.messages = 1}},
      {"ten seconds fit",
       {tagged("c:100", vdm(2, 1, "1", "A", "a1")), tagged("c:110", vdm(2, 2, "1", "A", "a2"))},
       {"a1a2"},
       {.messages = 1}},
      {"eleven do not",
       {tagged("c:100", vdm(2, 1, "1", "A", "a1")), tagged("c:111", vdm(2, 2, "1", "A", "a2"))},
       {},
       {.timedOutSeconds = 1, .fragmentsDropped = 2}},
      {"the last fragment that had a time counts",
       {tagged("c:100", vdm(3, 1, "1", "A", "a1")), vdm(3, 2, "1", "A", "a2"),
        tagged("c:111", vdm(3, 3, "1", "A", "a3"))},
       {},
       {.timedOutSeconds = 1, .fragmentsDropped = 3}},
      {"a fragment without a time is not held to it",
       {tagged("c:100", vdm(2, 1, "1", "A", "a1")), vdm(2, 2, "1", "A", "a2")},
       {"a1a2"},
       {.messages = 1}},
      {"other sentences' times do not count: merged feeds are not in time order",
       {tagged("c:100", vdm(2, 1, "1", "A", "a1")), tagged("c:5000", gga()),
        tagged("c:105", vdm(2, 2, "1", "A", "a2"))},
       {"a1a2"},
       {.messages = 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome run = assemble(c.lines, options, true);
    EXPECT_EQ(payloads(run), c.messages);
    EXPECT_EQ(run.counts, c.counts);
  }
}

// With two places per channel, d1 is the third message begun on A and pushes out a1, the oldest
// there. b1 stays, though it is older than c1, because B has places of its own. a2 then finds
// nothing to join, so a1 and a2 are the two dropped fragments.
TEST(AisAssembler, TheOldestMessageOnAFullChannelGivesWay) {
  Outcome run =
      assemble({vdm(2, 1, "1", "A", "a1"), vdm(2, 1, "1", "B", "b1"), vdm(2, 1, "2", "A", "c1"),
                vdm(2, 1, "3", "A", "d1"), vdm(2, 2, "1", "A", "a2"), vdm(2, 2, "2", "A", "c2"),
                vdm(2, 2, "3", "A", "d2"), vdm(2, 2, "1", "B", "b2")},
               {.perChannel = 2}, true);
  EXPECT_EQ(payloads(run), (std::vector<std::string>{"c1c2", "d1d2", "b1b2"}));
  EXPECT_EQ(run.counts,
            (AssemblerCounts{.messages = 3, .evicted = 1, .orphans = 1, .fragmentsDropped = 2}));
}

TEST(AisAssembler, AtMostTheLimitOfMessagesInProgressPerChannel) {
  std::vector<std::string> lines;
  // Forty first fragments with different ids, none ever completed. The check on evictions needs
  // the limit to be no higher than 40; raise this number along with kMaxPerChannel.
  for (int i = 0; i < 40; ++i) lines.push_back(vdm(2, 1, std::to_string(i), "A", "a"));
  // An empty channel field has to count as a channel with its own places: these forty must not
  // push out the ones held on A.
  for (int i = 0; i < 40; ++i) lines.push_back(vdm(2, 1, std::to_string(i), "", "e"));
  // The wide sentence window keeps the 80 sentences from timing out, so eviction is the only thing
  // that can end a message here. perChannel is left at its default, which must come to
  // kMaxPerChannel.
  Outcome run = assemble(lines, {.sentenceWindow = 1000});
  EXPECT_EQ(run.held, 2 * static_cast<std::int64_t>(navtap::ais::kMaxPerChannel));
  EXPECT_EQ(run.counts.evicted, 2 * (40 - static_cast<std::int64_t>(navtap::ais::kMaxPerChannel)));
}

TEST(AisAssembler, MessagesNotTakenAreCountedAndTheRestComeOldestFirst) {
  navtap::nmea::Parser parser;
  auto assembler = std::make_unique<Assembler>();
  // Two more messages than the ready queue holds, with no next() in between. Each payload is one
  // character longer than the last, so its length tells which message it is. The longest,
  // kMaxReady + 2, must stay within kMaxPayload or it would be dropped for its length instead.
  for (std::size_t i = 0; i < navtap::ais::kMaxReady + 2; ++i) {
    assembler->add(*parser.parse(vdm(1, 1, "", "A", std::string(i + 1, 'p'))));
  }
  std::vector<std::size_t> sizes;
  while (const AssembledMessage* m = assembler->next()) sizes.push_back(m->payload.size());
  ASSERT_EQ(sizes.size(), navtap::ais::kMaxReady);
  // Lengths 1 and 2 were pushed out, so the oldest one left has length 3.
  EXPECT_EQ(sizes.front(), 3u);
  EXPECT_EQ(assembler->counts().notTaken, 2);
  // A message lost from the queue counts under notTaken and not under messages, so messages is
  // what the caller could really take.
  EXPECT_EQ(assembler->counts().messages, static_cast<std::int64_t>(navtap::ais::kMaxReady));
}

TEST(AisAssembler, APayloadOverTheBufferIsDropped) {
  // Half the limit plus one, so that each part fits alone and the two together do not, whether the
  // limit is odd or even: for a limit of 10, two parts of 6 make 12; for 11, they also make 12.
  std::string half(navtap::ais::kMaxPayload / 2 + 1, '0');
  Outcome run = assemble({vdm(2, 1, "1", "A", half), vdm(2, 2, "1", "A", half),
                          vdm(1, 1, "", "A", std::string(navtap::ais::kMaxPayload + 1, '0')),
                          vdm(1, 1, "", "A", std::string(navtap::ais::kMaxPayload, '0'))},
                         {}, true);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].payload.size(), navtap::ais::kMaxPayload);
  // One for the two parts whose sum is too long and one for the single message of one character
  // too many. The message of exactly kMaxPayload goes through.
  EXPECT_EQ(run.counts.tooLong, 2);
}

TEST(AisAssembler, NothingAllocatesOnceRunning) {
  navtap::nmea::Parser parser;
  std::vector<std::string> lines = {tagged("g:1-2-9,s:r1,c:5", vdm(2, 1, "1", "A", "a1")),
                                    gga(),
                                    vdm(2, 1, "2", "B", "b1"),
                                    tagged("g:2-2-9,s:r1", vdm(2, 2, "1", "A", "a2")),
                                    vdm(2, 2, "2", "B", "b2"),
                                    vdm(1, 1, "", "A", "13aDp"),
                                    vdm(3, 1, "3", "A", "k1"),
                                    vdm(3, 3, "3", "A", "k3"),
                                    vdm(2, 2, "4", "A", "orphan")};
  // Parsed ahead of the measurement, so that the parser's work is not counted. The strings in
  // lines stay alive beside them, as a sentence may refer to the text it was parsed from.
  std::vector<navtap::nmea::Sentence> sentences;
  for (const std::string& line : lines) sentences.push_back(*parser.parse(line));
  auto assembler = std::make_unique<Assembler>();
  std::size_t given = 0;
  // Taken after the assembler is made: what its construction allocates is allowed, and what add(),
  // next() and finish() allocate is not.
  std::uint64_t before = test::allocations;
  for (int round = 0; round < 200; ++round) {
    for (const auto& s : sentences) {
      assembler->add(s);
      while (assembler->next()) ++given;
    }
  }
  assembler->finish();
  EXPECT_EQ(test::allocations, before);
  // Each round completes three messages: a1a2, b1b2 and the single one. k3 breaks k1 and the last
  // fragment is an orphan, so the paths that drop fragments are covered by the allocation check as
  // well.
  EXPECT_EQ(given, 200u * 3);
}

// The real captures.

struct Fields {
  std::string key;  // type, talker, channel and id: what one message's fragments share
  std::int64_t total = 0, number = 0;
  std::string payload;
  int fill = 0;
  std::string talker, type, channel;
};

// Gives whatever captures are present, and an empty list when there are none, on which the test
// skips itself. A new .nmea or .aivdm file in the ais directory is picked up without a change
// here.
std::vector<std::filesystem::path> captures() {
  std::vector<std::filesystem::path> out;
  std::filesystem::path real = test::corpusDir();
  for (const char* name : {"ais-nmea.nmea", "ais-nmea-type6-fid55.nmea"}) {
    if (std::filesystem::exists(real / name)) out.push_back(real / name);
  }
  std::filesystem::path ais = real / ".." / "ais";
  if (std::filesystem::is_directory(ais)) {
    for (const auto& entry : std::filesystem::directory_iterator(ais)) {
      auto ext = entry.path().extension();
      if (ext == ".nmea" || ext == ".aivdm") out.push_back(entry.path());
    }
  }
  // A directory is listed in no fixed order; sorting makes the runs go through the files in the
  // same order.
  std::sort(out.begin(), out.end());
  return out;
}

// The lines the parser accepts, and for each AIS line its fields, read from the record.
struct Capture {
  // The two lists run in step: fields[i] belongs to lines[i] and is empty for a sentence that is
  // not AIS. Fed to assemble(), lines[i] gets the number i + 1.
  std::vector<std::string> lines;
  std::vector<std::optional<Fields>> fields;
};

Capture read(const std::filesystem::path& file) {
  static const navtap::nmea::Parser parser;
  Capture out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    auto s = parser.parse(line);
    // Refused lines are left out because assemble() reports any refused line as a failure. Line
    // numbers in the comparison therefore count accepted lines, not lines of the file.
    if (!s) continue;
    // VDM and VDO share the same fragment fields, so one pointer serves both; it stays null for
    // any other sentence.
    const navtap::nmea::AisFragment* f = std::get_if<navtap::nmea::Vdm>(&s->value);
    if (!f) f = std::get_if<navtap::nmea::Vdo>(&s->value);
    std::optional<Fields> fields;
    if (f) {
      // An absent total or number becomes 0, which never continues a message. The fill bits are
      // held as a digit character, so '2' - '0' gives 2, and an absent field gives 0, as the
      // assembler reads it. The texts are copied because the next getline overwrites the line.
      fields = Fields{std::string(s->type) + "," + std::string(s->talker) + "," +
                          std::string(f->radioChannel) + "," +
                          (f->sequentialMessageId ? std::to_string(*f->sequentialMessageId) : ""),
                      f->totalSentences.value_or(0),
                      f->sentenceNumber.value_or(0),
                      std::string(f->payload),
                      f->fillBits ? *f->fillBits - '0' : 0,
                      std::string(s->talker),
                      std::string(s->type),
                      std::string(f->radioChannel)};
    }
    out.lines.push_back(line);
    out.fields.push_back(fields);
  }
  return out;
}

// The messages whose fragments 1 to N all came in order, each as the indices of its lines: each
// key's fragments followed one by one, any break forgetting what was begun.
std::vector<std::vector<std::size_t>> wholeMessages(const Capture& c) {
  // A message begun and not yet whole. The number of lines held is also the number of its last
  // fragment, so the next one must be lines.size() + 1.
  struct Open {
    std::int64_t total = 0;
    std::vector<std::size_t> lines;
  };
  // At most one open message per key. The walk knows nothing of time windows, places per channel
  // or tag-block groups, so it agrees with the assembler only on captures where none of these
  // changes a message.
  std::map<std::string, Open> open;
  std::vector<std::vector<std::size_t>> whole;
  for (std::size_t i = 0; i < c.fields.size(); ++i) {
    if (!c.fields[i]) continue;
    const Fields& f = *c.fields[i];
    // A single sentence is whole at once and leaves an open message with the same key alone.
    if (f.number == 1 && f.total == 1) {
      whole.push_back({i});
      continue;
    }
    auto it = open.find(f.key);
    if (f.number == 1) {
      // A first fragment replaces whatever was open under its key; the old fragments are simply
      // forgotten.
      open[f.key] = Open{f.total, {i}};
    } else if (it != open.end() && it->second.total == f.total &&
               f.number == static_cast<std::int64_t>(it->second.lines.size()) + 1) {
      // For a total of 3 the numbers must run 1, 2, 3. A second copy of 2 arrives when 3 is
      // expected, fails the test above and ends the message in the last branch; the 3 after it
      // then finds nothing open.
      it->second.lines.push_back(i);
      if (f.number == f.total) {
        whole.push_back(it->second.lines);
        open.erase(it);
      }
    } else if (it != open.end()) {
      open.erase(it);
    }
  }
  // In order of their last fragments, as the assembler gives them.
  std::sort(whole.begin(), whole.end(),
            [](const auto& a, const auto& b) { return a.back() < b.back(); });
  return whole;
}

TEST(AisAssemblerCorpus, WholeMessagesAsTheFieldsGiveThem) {
  auto files = captures();
  if (files.empty()) GTEST_SKIP() << "no AIS captures";
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    Capture c = read(file);
    auto whole = wholeMessages(c);
    Outcome run = assemble(c.lines, {}, true);
    // The lists are compared pair by pair below, so a difference in length has to stop the test
    // first.
    ASSERT_EQ(run.messages.size(), whole.size());
    for (std::size_t m = 0; m < whole.size(); ++m) {
      std::string payload;
      for (std::size_t i : whole[m]) payload += c.fields[i]->payload;
      EXPECT_EQ(run.messages[m].payload, payload) << "message " << m;
      EXPECT_EQ(run.messages[m].fillBits, c.fields[whole[m].back()]->fill);
      // The indices of the walk start at 0 and the assembler's line numbers at 1.
      EXPECT_EQ(static_cast<std::int64_t>(run.messages[m].lines.front()),
                static_cast<std::int64_t>(whole[m].front()) + 1);
    }
    // The comparison above would still pass if the parser began to refuse more lines, since both
    // sides would lose the same messages. The fixed totals for these files catch that.
    if (file.filename() == "sample.aivdm") {
      // 92 single, 12 two-part and 2 three-part messages, less what the parser refuses: the
      // seven lines with text after the checksum, four single messages and fragments of two
      // two-part ones.
      EXPECT_EQ(whole.size(), 100u);
    }
    if (file.filename() == "pyais-nmea_data_sample.nmea") {
      // Summed because what ends such a message depends on what follows it: the same key begun
      // again, a window run out, a full channel or the end of the stream.
      EXPECT_EQ(run.counts.unfinished + run.counts.restarted + run.counts.timedOutSentences +
                    run.counts.evicted,
                20)
          << "20 first fragments whose second never came";
    }
  }
}

// One capture written again: each whole multipart message gets a new id (so that neighbours
// differ), each pair of them goes out interleaved fragment by fragment with GNSS sentences
// between, every seventh one with its first fragment sent twice, and every fifth one is
// broken (its count changed on its last fragment, a fragment lost, or its last two swapped). The
// messages must be those of the capture less exactly the broken ones, never a mixed one.
TEST(AisAssemblerCorpus, ARewriteWithMessagesInterleavedGivesTheSameMessages) {
  std::filesystem::path file = test::corpusDir() / "ais-nmea-type6-fid55.nmea";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no capture";
  Capture c = read(file);
  auto whole = wholeMessages(c);
  // By first fragment here, while wholeMessages() sorts by the last. The order only shapes the new
  // stream: the results are sorted again before they are compared.
  std::sort(whole.begin(), whole.end(),
            [](const auto& a, const auto& b) { return a.front() < b.front(); });

  // The total is a parameter, and not taken from the capture's fields, so that a fragment can be
  // written with a false count. Talker and type are joined to make the address, AI and VDM giving
  // AIVDM.
  auto line = [&](std::size_t i, int id, std::int64_t total) {
    const Fields& f = *c.fields[i];
    return vdm(static_cast<int>(total), static_cast<int>(f.number), std::to_string(id), f.channel,
               f.payload, f.fill, f.talker + f.type);
  };
  std::vector<std::string> lines;
  std::vector<Kept> expected;
  // Leaves lines and tag-block fields at their defaults, since the rewrite changes the line
  // numbers. The results are blanked in the same way before the comparison.
  auto keptOf = [&](const std::vector<std::size_t>& m) {
    Kept k;
    for (std::size_t i : m) k.payload += c.fields[i]->payload;
    k.fillBits = c.fields[m.back()]->fill;
    k.channel = c.fields[m.front()]->channel;
    k.talker = c.fields[m.front()]->talker;
    k.ownShip = c.fields[m.front()]->type == "VDO";
    return k;
  };
  int multipart = 0, broken = 0, doubled = 0;
  std::vector<std::size_t> waiting;  // a multipart message's lines, for its partner
  for (const auto& m : whole) {
    const Fields& first = *c.fields[m.front()];
    if (first.total == 1) {
      lines.push_back(c.lines[m.front()]);
      expected.push_back(keptOf(m));
      continue;
    }
    // The id uses the count before the increment and the tests below the count after it, so the
    // fifth message has id 4 and is broken. Broken messages get only the ids 4 and 9, and whole
    // ones never do, so a fragment left over from a broken message cannot join a whole one. The
    // 35th is both a fifth and a seventh, and is broken, as that test comes first.
    int id = multipart++ % 10;
    if (multipart % 5 == 0) {
      int mode = broken++ % 3;
      std::vector<std::string> parts;
      for (std::size_t i : m) parts.push_back(line(i, id, first.total));
      if (mode == 0) {
        // The number stays and only the total grows: 2 of 2 goes out as 2 of 3, which must not
        // complete the message.
        parts.back() = line(m.back(), id, first.total + 1);
      } else if (mode == 1) {
        // A two-part message loses its first fragment, which makes the second an orphan. A longer
        // one loses its second, which leaves a gap in the middle.
        parts.erase(parts.begin() + (m.size() < 3 ? 0 : 1));  // a fragment lost
      } else {
        // Two parts go out as 2, 1: an orphan, then a message that never ends. Three go out as 1,
        // 3, 2, where the 3 breaks the message.
        std::swap(parts[parts.size() - 1], parts[parts.size() - 2]);
      }
      lines.insert(lines.end(), parts.begin(), parts.end());
      continue;
    }
    // A first fragment sent twice: the first copy is left out, the message comes whole once.
    if (multipart % 7 == 0) {
      ++doubled;
      // The extra copy is the same as the original in all its fields, which makes it a duplicate.
      // A different first fragment under the same key would count as a restart.
      lines.push_back(line(m.front(), id, first.total));
      for (std::size_t i : m) lines.push_back(line(i, id, first.total));
      expected.push_back(keptOf(m));
      continue;
    }
    expected.push_back(keptOf(m));
    if (waiting.empty()) {
      waiting = m;
      for (std::size_t& i : waiting) i = i * 10 + static_cast<std::size_t>(id);
      continue;
    }
    // This one and the waiting one, fragment by fragment, with a GNSS sentence between.
    for (std::size_t k = 0; k < std::max(waiting.size(), m.size()); ++k) {
      // When one of the pair has fewer fragments it simply stops, and the longer one goes on with
      // GGA sentences between.
      if (k < waiting.size()) {
        const Fields& w = *c.fields[waiting[k] / 10];
        lines.push_back(line(waiting[k] / 10, static_cast<int>(waiting[k] % 10), w.total));
      }
      lines.push_back("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
      if (k < m.size()) lines.push_back(line(m[k], id, first.total));
    }
    waiting.clear();
  }
  // With an odd number of messages to pair, the last one has no partner and goes out alone; it is
  // already among the expected ones.
  for (std::size_t i : waiting)
    lines.push_back(line(i / 10, static_cast<int>(i % 10), c.fields[i / 10]->total));

  Outcome run = assemble(lines, {}, true);
  std::vector<Kept> got = run.messages;
  for (Kept& k : got)
    k = Kept{k.payload, k.fillBits, k.channel, k.talker, k.ownShip, {}, {}, {}, {}, false};
  // Interleaving changes which message is completed first, so only the set of messages is
  // compared, not their order.
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  // Guards against a capture with too few multipart messages, on which the rest would pass without
  // testing much.
  EXPECT_GT(broken, 10);
  EXPECT_GT(doubled, 10);
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
  // Each doubled message must count one duplicate, and none of the broken ones may add to it.
  EXPECT_EQ(run.counts.duplicate, doubled);
}

// The same capture as two stations' feeds merged, told apart only by their tag blocks: every
// multipart message goes out with a group (g:) and its station (s:), no sequential id, the
// fragments of two messages from two stations with the same group id interleaved, and every
// sixth message with its last fragment lost. The messages are those of the capture less exactly
// the ones that lost a fragment.
TEST(AisAssemblerCorpus, ARewriteTagBlockGroupsFromTwoStations) {
  std::filesystem::path file = test::corpusDir() / "ais-nmea-type6-fid55.nmea";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no capture";
  Capture c = read(file);
  auto whole = wholeMessages(c);
  std::vector<std::vector<std::size_t>> multipart;
  for (const auto& m : whole)
    if (m.size() > 1) multipart.push_back(m);
  // More than 20 also guarantees the check on lost messages at the end: with 21, the pairs at 0,
  // 6, 12 and 18 lose a fragment, which makes four.
  ASSERT_GT(multipart.size(), 20u);

  auto fragment = [&](std::size_t i, std::size_t k, std::size_t n, int group,
                      std::string_view station) {
    const Fields& f = *c.fields[i];
    // The index k starts at 0 and the fragment number in a group at 1: the first of two in group 4
    // reads g:1-2-4. The sentence itself gets an empty id, so two messages on one channel with the
    // same address can be told apart only by their tag blocks.
    const std::string items = "g:" + std::to_string(k + 1) + "-" + std::to_string(n) + "-" +
                              std::to_string(group) + ",s:" + std::string(station);
    return tagged(items, vdm(static_cast<int>(f.total), static_cast<int>(f.number), "", f.channel,
                             f.payload, f.fill, f.talker + f.type));
  };
  std::vector<std::string> lines;
  std::vector<std::string> expected;
  int lost = 0;
  // Takes the messages two at a time; an odd one at the end is neither sent nor expected.
  for (std::size_t m = 0; m + 1 < multipart.size(); m += 2) {
    // The ids come round again after 25 pairs. A group left open by a lost fragment then meets a
    // first fragment, which begins a new message, as only last fragments are ever left out.
    const int group = static_cast<int>(m % 50);  // both stations use the same group ids
    const auto& a = multipart[m];
    const auto& b = multipart[m + 1];
    const bool loseA = m % 6 == 0;
    for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
      // Both messages of a pair have the same group id, and their fragments alternate, so an
      // assembler that ignored the source would mix them.
      if (k < a.size() && !(loseA && k + 1 == a.size()))
        lines.push_back(fragment(a[k], k, a.size(), group, "station1"));
      lines.push_back(gga());
      if (k < b.size()) lines.push_back(fragment(b[k], k, b.size(), group, "station2"));
    }
    // Goes through pointers to the two messages, so that the address shows which one is a, the
    // only one of the pair that can have lost its last fragment.
    for (const auto* msg : {&a, &b}) {
      if (msg == &a && loseA) {
        ++lost;
        continue;
      }
      std::string payload;
      for (std::size_t i : *msg) payload += c.fields[i]->payload;
      expected.push_back(payload);
    }
  }
  Outcome run = assemble(lines, {}, true);
  std::vector<std::string> got;
  for (const Kept& k : run.messages) got.push_back(k.payload);
  // When b has fewer fragments than a it is completed first, though a is expected first, so both
  // lists are sorted before the comparison.
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_GT(lost, 3);
  EXPECT_TRUE(got == expected) << got.size() << " messages, " << expected.size() << " expected";
}

}  // namespace
