// decode(): each type's record from messages built here field by field, the not-available values,
// the length rules, the failures by kind, and real captures checked against values worked out by
// hand from their bits.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>

#include "navtap/ais/decode.h"
#include "navtap/nmea/parser.h"
#include "support/corpus.h"

namespace {

using navtap::ais::DecodeFailure;
using navtap::ais::Message;
using navtap::ais::Turning;

// A message written field by field, then armoured: the decoder's inverse, kept independent of it.
class MessageBuilder {
 public:
  // Bits beyond the value's 64 are its sign, as a wider field would hold it.
  MessageBuilder& put(std::int64_t value, int width) {
    // The most significant bit goes first, so put(5, 4) appends 0101 and put(-128, 8) appends
    // 10000000. A value too large for its width loses its high bits without notice, so the caller
    // has to pick values that fit. A width of 0 appends nothing, which the tests use for "no spare
    // bits".
    for (int b = width - 1; b >= 0; --b) {
      // Shifting a 64-bit value by 64 or more is undefined, so those positions take the sign
      // instead of a shift. Runs such as put(0, 87) and put(0, 128) depend on this branch.
      bool bit = b >= 64 ? value < 0 : ((value >> b) & 1) != 0;
      bits_ += bit ? '1' : '0';
    }
    return *this;
  }
  // Writes exactly the given number of 6-bit characters, so the fields after it keep their places.
  // A shorter text is filled up with '@', whose code is 0; a longer one is cut at the field's end.
  MessageBuilder& text(std::string_view text, int characters) {
    for (int i = 0; i < characters; ++i) {
      const char c = i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : '@';
      // Six-bit text codes: '@' to '_' (64 to 95) become 0 to 31, while space to '?' (32 to 63)
      // stay as they are. So 'A' is 1 and '0' is 48. Test texts must be upper case: 'a' would give
      // 33, which is the code of '!'.
      put(c >= 64 ? c - 64 : c, 6);
    }
    return *this;
  }
  // The common 38-bit start of a message: 6 + 2 + 30. The repeat indicator is the last parameter
  // so that it can be left out, but on the wire it stands between the type and the MMSI.
  MessageBuilder& header(int type, std::uint32_t mmsi, int repeat = 0) {
    return put(type, 6).put(repeat, 2).put(mmsi, 30);
  }
  // Counts the bits written so far, before the fill bits that armoured() adds to its own copy.
  // Tests use it to check a layout's length and to write up to a chosen length.
  std::size_t size() const { return bits_.size(); }
  // The armoured text and its fill bits.
  std::pair<std::string, int> armoured() const {
    std::string padded = bits_;
    // The zeros needed to reach a whole 6-bit character. 424 bits leave 4 over, so fill is 2; 168
    // bits leave 0, and the outer remainder turns the resulting 6 into 0.
    const int fill = static_cast<int>((6 - padded.size() % 6) % 6);
    padded.append(static_cast<std::size_t>(fill), '0');
    std::string out;
    for (std::size_t i = 0; i < padded.size(); i += 6) {
      // Parses one group of six '0' and '1' characters as a base 2 number from 0 to 63. The
      // padding above makes sure that the last group is whole.
      const int v = std::stoi(padded.substr(i, 6), nullptr, 2);
      // The armour uses two character ranges with a gap: 0 to 39 become '0' to 'W', and 40 to 63
      // become '`' to 'w'. For example 39 + 48 = 87 is 'W' and 40 + 56 = 96 is '`'.
      out += static_cast<char>(v < 40 ? v + 48 : v + 56);
    }
    return {out, fill};
  }
  navtap::Result<Message> decode() const {
    // The armoured text is a local that is gone when this returns, while the tests go on reading
    // the result. A Message therefore has to own its data and can't keep a view of the payload.
    const auto [text, fill] = armoured();
    return navtap::ais::decode(text, fill);
  }

 private:
  // One character, '0' or '1', for one bit, in the order they are sent.
  std::string bits_;
};

// Gives the record a test expects, or records a test failure and gives an empty record. It can't
// use ASSERT, which needs a void function, so a null pointer is replaced by a default record and
// the caller's reference stays valid.
template <class Record>
const Record& bodyOf(const navtap::Result<Message>& message) {
  // error() is asked for only when there is no value, and the body below only when there is one.
  EXPECT_TRUE(message) << (message ? "" : message.error().message);
  const Record* record = message ? std::get_if<Record>(&message->body) : nullptr;
  EXPECT_NE(record, nullptr);
  // Static, because a reference to it is returned. There is one such record for each type the
  // template is used with.
  static const Record none{};
  return record ? *record : none;
}
// The record lives in the result: a result that is about to go is no place to keep one from.
template <class Record>
const Record& bodyOf(const navtap::Result<Message>&& message) = delete;

// 60 minutes of 10,000 units. 4 degrees 3 minutes is 4 * 600,000 + 30,000 units, which decodes to
// 4.05 degrees. The limit of 180 degrees is 108,000,000, inside the signed 28-bit longitude field.
constexpr std::int64_t kMinutes = 600'000;  // 1/10,000 minute a degree

// Type 1-3's fields after the header, with the values given.
MessageBuilder positionReport(int type, int status, int rot, int sog, std::int64_t lon,
                              std::int64_t lat, int cog, int heading, int second) {
  // The fields add up to 168 bits, the fixed length of types 1 to 3. What isn't a parameter is
  // fixed here: repeat 1, accuracy 1, manoeuvre 2, three spare zeros, RAIM 1 and a 19-bit radio
  // status. Tests that compare these values depend on them.
  MessageBuilder b;
  b.header(type, 244'660'000, 1)
      .put(status, 4)
      .put(rot, 8)
      .put(sog, 10)
      .put(1, 1)
      .put(lon, 28)
      .put(lat, 27)
      .put(cog, 12)
      .put(heading, 9)
      .put(second, 6)
      .put(2, 2)
      .put(0, 3)
      .put(1, 1)
      .put(0x5'1234, 19);
  return b;
}

TEST(AisDecodePositionReport, FieldsOfEachClassAType) {
  // The three types share one layout and one record, so the same values must come back with only
  // the header's type different.
  for (int type : {1, 2, 3}) {
    // West and south are negative in two's complement. The longitude is 4 degrees 3 minutes west,
    // the latitude 51 degrees 12.3456 minutes north.
    const auto message = positionReport(type, 5, 20, 123, -(4 * kMinutes + 30'000),
                                        51 * kMinutes + 123'456, 2244, 359, 59)
                             .decode();
    const auto& r = bodyOf<navtap::ais::PositionReport>(message);
    // The header also counts bits: 168 in the message and 0 beyond the type's layout.
    EXPECT_EQ(message->header,
              (navtap::ais::Header{static_cast<std::uint8_t>(type), 1, 244'660'000, 168, 0}));
    EXPECT_EQ(r.navigationalStatus, 5);
    EXPECT_EQ(r.rateOfTurnRaw, 20);
    EXPECT_EQ(r.rateOfTurn.turning, Turning::kRate);
    // The indicator is 4.733 times the square root of the rate, so the rate is the square of raw /
    // 4.733. For 20 that is about 17.9 degrees a minute. The tolerance leaves room for another
    // order of the same arithmetic.
    EXPECT_NEAR(*r.rateOfTurn.degreesPerMinute, (20 / 4.733) * (20 / 4.733), 1e-9);
    EXPECT_EQ(r.speedRaw, 123);
    // Speed is sent in tenths of a knot, so 123 is 12.3. The course below is in tenths of a
    // degree, while the heading is in whole degrees.
    EXPECT_DOUBLE_EQ(*r.speed, 12.3);
    EXPECT_TRUE(r.positionAccuracy);
    EXPECT_EQ(r.longitudeRaw, -(4 * kMinutes + 30'000));
    EXPECT_DOUBLE_EQ(*r.longitude, -4.05);
    EXPECT_DOUBLE_EQ(*r.latitude, 51 + 12.3456 / 60);
    EXPECT_DOUBLE_EQ(*r.course, 224.4);
    EXPECT_DOUBLE_EQ(*r.heading, 359);
    EXPECT_EQ(r.second, 59);
    EXPECT_EQ(r.manoeuvre, 2);
    EXPECT_TRUE(r.raim);
    EXPECT_EQ(r.radioStatus, 0x5'1234u);
  }
}

TEST(AisDecodePositionReport, NotAvailableAndOutOfRangeValuesAreEmpty) {
  // The reserved "not available" codes: turn -128, speed 1023, longitude 181 degrees, latitude 91
  // degrees, course 3600 and heading 511. The scaled value has to be empty while the raw one still
  // shows what was sent.
  const auto message =
      positionReport(1, 15, -128, 1023, 181 * kMinutes, 91 * kMinutes, 3600, 511, 60).decode();
  const auto& r = bodyOf<navtap::ais::PositionReport>(message);
  // A default RateOfTurn is the "not available" state, so comparing with one checks both the
  // turning kind and the missing rate.
  EXPECT_EQ(r.rateOfTurn, navtap::ais::RateOfTurn{});
  EXPECT_EQ(r.rateOfTurnRaw, -128);
  EXPECT_FALSE(r.speed);
  EXPECT_EQ(r.speedRaw, 1023);
  EXPECT_FALSE(r.longitude);
  EXPECT_EQ(r.longitudeRaw, 181 * kMinutes);
  EXPECT_FALSE(r.latitude);
  EXPECT_FALSE(r.course);
  EXPECT_FALSE(r.heading);
  EXPECT_EQ(r.headingRaw, 511);
  // Values no field can hold are empty too, with the raw value kept.
  const auto odd =
      positionReport(1, 0, 0, 1022, -181 * kMinutes, -90 * kMinutes - 1, 3601, 360, 0).decode();
  // This report holds values just past the valid ranges which aren't the reserved codes: longitude
  // -181 degrees, latitude one unit south of -90, course 3601 and heading 360. A decoder that
  // tested only for the reserved codes would let them through.
  const auto& o = bodyOf<navtap::ais::PositionReport>(odd);
  // 1022 is the highest speed code that is still a value; 1023 is the one that means none.
  EXPECT_DOUBLE_EQ(*o.speed, 102.2);  // 102.2 knots or more
  EXPECT_FALSE(o.longitude);
  EXPECT_FALSE(o.latitude);
  EXPECT_FALSE(o.course);
  EXPECT_FALSE(o.heading);
  EXPECT_EQ(o.headingRaw, 360);
  // Raw 0 is a real rate of zero, which must stay distinct from the empty rate of "not available".
  EXPECT_EQ(o.rateOfTurn, (navtap::ais::RateOfTurn{Turning::kRate, 0.0}));
  // The extremes of the position itself are values.
  const auto edge = positionReport(1, 0, 0, 0, -180 * kMinutes, 90 * kMinutes, 3599, 0, 0).decode();
  // The range checks have to include their ends: exactly -180 and exactly 90 degrees are
  // positions. The result is held in a named variable because bodyOf refuses a temporary.
  EXPECT_DOUBLE_EQ(*bodyOf<navtap::ais::PositionReport>(edge).longitude, -180);
  EXPECT_DOUBLE_EQ(*bodyOf<navtap::ais::PositionReport>(edge).latitude, 90);
}

TEST(AisDecodePositionReport, RateOfTurnIndicator) {
  // The rate is optional because the two "fast" codes and the "not available" code carry no
  // number.
  struct Case {
    int raw;
    Turning turning;
    std::optional<double> rate;
  };
  // -128 and plus or minus 127 are codes, and 126 either way is the last value with a rate, about
  // 709 degrees a minute. Squaring loses the sign, so the negative rows check that the decoder
  // puts it back: raw -1 is about -0.045, not +0.045.
  const Case cases[] = {
      {-128, Turning::kNotAvailable, std::nullopt},
      {127, Turning::kRightFast, std::nullopt},
      {-127, Turning::kLeftFast, std::nullopt},
      {126, Turning::kRate, (126 / 4.733) * (126 / 4.733)},
      {-126, Turning::kRate, -(126 / 4.733) * (126 / 4.733)},
      {-1, Turning::kRate, -(1 / 4.733) * (1 / 4.733)},
      {0, Turning::kRate, 0.0},
  };
  for (const Case& c : cases) {
    const auto message = positionReport(1, 0, c.raw, 0, 0, 0, 0, 0, 0).decode();
    const auto& r = bodyOf<navtap::ais::PositionReport>(message);
    EXPECT_EQ(r.rateOfTurnRaw, c.raw);
    EXPECT_EQ(r.rateOfTurn.turning, c.turning) << c.raw;
    // Both sides must agree on having a rate before either is dereferenced, so this one ends the
    // test when it fails.
    ASSERT_EQ(r.rateOfTurn.degreesPerMinute.has_value(), c.rate.has_value()) << c.raw;
    if (c.rate) {
      EXPECT_NEAR(*r.rateOfTurn.degreesPerMinute, *c.rate, 1e-9) << c.raw;
    }
  }
}

TEST(AisDecodeBaseStation, Types4And11) {
  for (int type : {4, 11}) {
    // Types 4 and 11 share a 168-bit layout: date and time first, then the position, then the
    // radio status. The date is 29 February of a leap year, and the widths of 14, 4, 5, 5, 6 and 6
    // bits differ enough that a shifted read would show up.
    MessageBuilder b;
    b.header(type, 2'573'155)
        .put(2024, 14)
        .put(2, 4)
        .put(29, 5)
        .put(23, 5)
        .put(59, 6)
        .put(58, 6)
        .put(0, 1)
        .put(10 * kMinutes + 60'000, 28)
        .put(-(33 * kMinutes), 27)
        .put(7, 4)
        .put(0, 10)
        .put(1, 1)
        .put(0x7'FFFF, 19);
    // The message is kept in a local because r refers into it.
    const auto message = b.decode();
    const auto& r = bodyOf<navtap::ais::BaseStationReport>(message);
    EXPECT_EQ(message->header.type, type);
    EXPECT_EQ(r.year, 2024);
    EXPECT_EQ(r.month, 2);
    EXPECT_EQ(r.day, 29);
    EXPECT_EQ(r.hour, 23);
    EXPECT_EQ(r.minute, 59);
    EXPECT_EQ(r.second, 58);
    EXPECT_FALSE(r.positionAccuracy);
    // 60,000 units are 6 minutes, which is 0.1 of a degree. The latitude is negative to check the
    // sign of the 27-bit field.
    EXPECT_DOUBLE_EQ(*r.longitude, 10.1);
    EXPECT_DOUBLE_EQ(*r.latitude, -33);
    EXPECT_EQ(r.epfd, 7);
    EXPECT_TRUE(r.raim);
    // All 19 bits set: a read that was too narrow or shifted would give a smaller number.
    EXPECT_EQ(r.radioStatus, 0x7'FFFFu);
  }
}

// Type 5 in full, 424 bits, the destination padded after trailing spaces.
MessageBuilder staticVoyage() {
  // The destination begins at bit 302 and ends before bit 422, then come the DTE flag and one
  // spare bit. The length cases below rely on these places.
  MessageBuilder b;
  b.header(5, 351'759'000)
      .put(1, 2)
      .put(9'134'270, 30)
      .text("3FOF8", 7)
      .text("EVER DIADEM", 20)
      .put(70, 8)
      .put(225, 9)
      .put(70, 9)
      .put(1, 6)
      .put(31, 6)
      .put(1, 4)
      .put(5, 4)
      .put(15, 5)
      .put(14, 5)
      .put(0, 6)
      .put(122, 8)
      .text("NEW YORK   ", 20)
      .put(0, 1)
      .put(0, 1);
  return b;
}

TEST(AisDecodeStaticVoyage, AllFieldsAndTheTextRules) {
  const auto message = staticVoyage().decode();
  // text() is the readable form, without the '@' padding and trailing spaces. rawText() keeps the
  // full width of the field, so "3FOF8" in a 7-character call sign comes back as "3FOF8@@".
  const auto& r = bodyOf<navtap::ais::StaticVoyageData>(message);
  EXPECT_EQ(message->header.bits, 424);
  EXPECT_EQ(r.aisVersion, 1);
  EXPECT_EQ(r.imo, 9'134'270u);
  EXPECT_EQ(r.callSign.text(), "3FOF8");
  EXPECT_EQ(r.callSign.rawText(), "3FOF8@@");
  EXPECT_EQ(r.name.text(), "EVER DIADEM");
  EXPECT_EQ(r.name.rawText(), "EVER DIADEM@@@@@@@@@");
  EXPECT_EQ(r.shipType, 70);
  EXPECT_EQ(r.toBow, 225);
  EXPECT_EQ(r.toStern, 70);
  EXPECT_EQ(r.toPort, 1);
  EXPECT_EQ(r.toStarboard, 31);
  EXPECT_EQ(r.epfd, 1);
  EXPECT_EQ(r.etaMonth, 5);
  EXPECT_EQ(r.etaDay, 15);
  EXPECT_EQ(r.etaHour, 14);
  EXPECT_EQ(r.etaMinute, 0);
  EXPECT_EQ(r.draughtRaw, 122);
  // The draught is in tenths of a metre, so 122 is 12.2.
  EXPECT_DOUBLE_EQ(*r.draught, 12.2);
  EXPECT_EQ(r.destination.text(), "NEW YORK");  // trailing spaces gone, then the padding
  EXPECT_EQ(r.destination.rawText(), "NEW YORK   @@@@@@@@@");
  EXPECT_FALSE(r.dteNotReady);
}

TEST(AisDecodeStaticVoyage, ReceiversLengthsFrom420To426) {
  // 424 bits take 71 characters, with 2 fill bits in the last one. The cases cut this one text or
  // give it another fill count to get the other lengths.
  const auto [full, fill] = staticVoyage().armoured();
  ASSERT_EQ(full.size(), 71u);  // 426 bits less 2 fill
  struct Case {
    std::size_t characters;
    int fill;
    std::size_t bits;
    std::string_view destination;
    bool dteNotReady;
    std::uint16_t extraBits;
  };
  // At 420 bits the destination has 118 of its 120 bits, which is 19 whole characters and 4 bits
  // over. The DTE flag at bit 422 isn't there, so it takes its default of not ready. With 71
  // characters and fill 0 the two padding bits count as payload and turn up as extra bits.
  const Case cases[] = {
      {70, 0, 420, "NEW YORK   @@@@@@@@", true, 0},  // the last character cut: not read
      {71, 2, 424, "NEW YORK   @@@@@@@@@", false, 0},
      {71, 0, 426, "NEW YORK   @@@@@@@@@", false, 2},
  };
  // The trimmed destination must be the same at all three lengths, since what the cut takes away
  // is padding.
  for (const Case& c : cases) {
    const auto message = navtap::ais::decode(full.substr(0, c.characters), c.fill);
    const auto& r = bodyOf<navtap::ais::StaticVoyageData>(message);
    EXPECT_EQ(message->header.bits, c.bits);
    EXPECT_EQ(message->header.extraBits, c.extraBits);
    EXPECT_EQ(r.destination.rawText(), c.destination);
    EXPECT_EQ(r.destination.text(), "NEW YORK");
    EXPECT_EQ(r.dteNotReady, c.dteNotReady);
  }
  // 69 characters are 414 bits, under the least accepted length of 420, so this fails instead of
  // giving a partial record.
  const auto shorter = navtap::ais::decode(full.substr(0, 69), 0);
  ASSERT_FALSE(shorter);
  EXPECT_EQ(navtap::ais::failureOf(shorter.error()), DecodeFailure::kShortMessage);
  EXPECT_EQ(shorter.error().message, "ais: type 5 message of 414 bits, shorter than its 420");
}

// Appends the 101 bits that types 18 and 19 have in common after the header, bits 38 to 138, with
// the motion values at their "not available" codes. Accuracy is 1 and the second is 61. It returns
// the builder it was given, so the caller can chain the fields that differ.
MessageBuilder& classBMotion(MessageBuilder& b) {
  return b.put(0, 8)
      .put(1023, 10)
      .put(1, 1)
      .put(181 * kMinutes, 28)
      .put(91 * kMinutes, 27)
      .put(3600, 12)
      .put(511, 9)
      .put(61, 6);
}

TEST(AisDecodeClassB, StandardPositionReport) {
  MessageBuilder b;
  // The layout comes to 168 bits. The longitude is 74 degrees 4.3279 minutes west and the latitude
  // 40 degrees 4.1072 minutes north, while heading 511 means none.
  b.header(18, 338'087'471)
      .put(0, 8)
      .put(1, 10)
      .put(0, 1)
      .put(-(74 * kMinutes + 43'279), 28)
      .put(40 * kMinutes + 41'072, 27)
      .put(796, 12)
      .put(511, 9)
      .put(49, 6)
      .put(0, 2)
      .put(0b1011101, 7)
      .put(917'510, 20);
  const auto message = b.decode();
  const auto& r = bodyOf<navtap::ais::ClassBPositionReport>(message);
  EXPECT_DOUBLE_EQ(*r.speed, 0.1);
  EXPECT_DOUBLE_EQ(*r.longitude, -(74 + 4.3279 / 60));
  EXPECT_DOUBLE_EQ(*r.latitude, 40 + 4.1072 / 60);
  EXPECT_DOUBLE_EQ(*r.course, 79.6);
  EXPECT_FALSE(r.heading);
  EXPECT_EQ(r.second, 49);
  // The seven flags follow the order of the bits in 1011101: carrier sense, display, DSC, whole
  // band, message 22, assigned, RAIM. The mixed pattern makes most swaps of neighbouring flags
  // visible.
  EXPECT_TRUE(r.carrierSense);
  EXPECT_FALSE(r.hasDisplay);
  EXPECT_TRUE(r.hasDsc);
  EXPECT_TRUE(r.wholeMarineBand);
  EXPECT_TRUE(r.acceptsMessage22);
  EXPECT_FALSE(r.assigned);
  EXPECT_TRUE(r.raim);
  EXPECT_EQ(r.radioStatus, 917'510u);

  MessageBuilder none;
  // The shared part ends at bit 139; the 29 zeros stand for 2 regional bits, 7 flags and 20 radio
  // bits, which makes 168.
  classBMotion(none.header(18, 1)).put(0, 29);
  const auto noneMessage = none.decode();
  const auto& n = bodyOf<navtap::ais::ClassBPositionReport>(noneMessage);
  // The values are joined with "or", so one that is present by mistake is enough to fail.
  EXPECT_FALSE(n.speed || n.longitude || n.latitude || n.course || n.heading);
  // The second has no empty form here: 61 is kept as it was sent.
  EXPECT_EQ(n.second, 61);
}

TEST(AisDecodeClassB, ExtendedReport) {
  MessageBuilder b;
  // The shared motion part is followed by 4 regional bits, the name, ship type, dimensions,
  // position device and three flags, then 4 spare bits.
  classBMotion(b.header(19, 367'059'850))
      .put(0, 4)
      .text("CAPT.J.RIMES", 20)
      .put(70, 8)
      .put(5, 9)
      .put(21, 9)
      .put(4, 6)
      .put(63, 6)
      .put(1, 4)
      .put(0, 1)
      .put(1, 1)
      .put(1, 1)
      .put(0, 4);
  // Checks the builder before the decoder: if the fields above didn't add up to 312 bits, the
  // failure would be in the test's own layout.
  ASSERT_EQ(b.size(), 312u);
  const auto message = b.decode();
  const auto& r = bodyOf<navtap::ais::ExtendedClassBReport>(message);
  EXPECT_FALSE(r.speed || r.longitude || r.latitude || r.course || r.heading);
  EXPECT_TRUE(r.positionAccuracy);
  EXPECT_EQ(r.name.text(), "CAPT.J.RIMES");
  EXPECT_EQ(r.shipType, 70);
  EXPECT_EQ(r.toBow, 5);
  EXPECT_EQ(r.toStern, 21);
  EXPECT_EQ(r.toPort, 4);
  EXPECT_EQ(r.toStarboard, 63);
  EXPECT_EQ(r.epfd, 1);
  // RAIM, DTE and assigned are neighbouring single bits sent as 0, 1, 1, so a read that is one bit
  // off changes at least one of these results.
  EXPECT_FALSE(r.raim);
  EXPECT_TRUE(r.dteNotReady);
  EXPECT_TRUE(r.assigned);
}

// The bits class B leaves for regional use: 8 after the MMSI, and after the time stamp 2
// (type 18, before its flags) or 4 (type 19, before its name); each read apart from its
// neighbours, all ones beside zeros.
TEST(AisDecodeClassB, RegionalBitsKept) {
  struct Case {
    int reserved, regional;
  };
  // The patterns set one field to ones while the other is zero, then mix both. A read that started
  // a bit early or late would pick up a neighbour's value.
  for (const Case c : {Case{0xFF, 0}, Case{0, 3}, Case{0xA5, 2}}) {
    MessageBuilder b;
    // The 87 zeros are the motion fields from speed to heading: 10 + 1 + 28 + 27 + 12 + 9. With
    // second, regional bits, flags and the 20 radio bits below, the message has 168 bits.
    b.header(18, 1).put(c.reserved, 8).put(0, 87).put(61, 6).put(c.regional, 2).put(0x7F, 7);
    b.put(0, 20);
    const auto message = b.decode();
    const auto& r = bodyOf<navtap::ais::ClassBPositionReport>(message);
    EXPECT_EQ(r.reserved, c.reserved);
    EXPECT_EQ(r.regional, c.regional);
    EXPECT_EQ(r.second, 61);
    // Carrier sense is the first flag after the regional bits and RAIM the last, so both ends of
    // the all-ones flags are checked.
    EXPECT_TRUE(r.carrierSense && r.raim);
  }
  for (const Case c : {Case{0xFF, 0}, Case{0, 15}, Case{248, 4}}) {
    MessageBuilder b;
    // In type 19 the regional field has 4 bits, and the name begins straight after it at bit 143.
    b.header(19, 1).put(c.reserved, 8).put(0, 87).put(61, 6).put(c.regional, 4);
    // 263 is the bit where the name ends, so the zeros fill the rest of the 312-bit layout.
    b.text("ABC", 20).put(0, 312 - 263);
    const auto message = b.decode();
    const auto& r = bodyOf<navtap::ais::ExtendedClassBReport>(message);
    EXPECT_EQ(r.reserved, c.reserved);
    EXPECT_EQ(r.regional, c.regional);
    EXPECT_EQ(r.second, 61);
    EXPECT_EQ(r.name.text(), "ABC");
  }
}

TEST(AisDecodeStaticData, PartAOf160Or168Bits) {
  // Part A is 38 + 2 + 120 = 160 bits, and some senders add 8 spare bits. Both lengths belong to
  // the layout, so neither leaves extra bits.
  for (int spare : {0, 8}) {
    MessageBuilder b;
    b.header(24, 271'041'815).put(0, 2).text("PROGUY", 20).put(0, spare);
    const auto message = b.decode();
    EXPECT_EQ(message->header.extraBits, 0);
    EXPECT_EQ(bodyOf<navtap::ais::StaticDataPartA>(message).name.text(), "PROGUY");
  }
}

TEST(AisDecodeStaticData, PartBDimensionsOrMothership) {
  // Builds the same 168-bit part B for any MMSI, so the two results below differ only because of
  // the sender's number. The 30-bit value is written as one number, grouped as 9, 9, 6 and 6 bits.
  const auto partB = [](std::uint32_t mmsi) {
    MessageBuilder b;
    b.header(24, mmsi)
        .put(1, 2)
        .put(60, 8)
        .text("1D0", 3)
        .put(12, 4)
        .put(199'796, 20)
        .text("TC6163", 7)
        .put(0b000000001'000001111'000000'000101, 30)
        .put(0, 6);
    return b.decode();
  };
  const auto ship = partB(271'041'815);
  // For an ordinary ship the 30 bits are dimensions: 1 to the bow, 15 to the stern, 0 to port and
  // 5 to starboard.
  const auto& s = bodyOf<navtap::ais::StaticDataPartB>(ship);
  EXPECT_EQ(s.shipType, 60);
  EXPECT_EQ(s.vendorId.text(), "1D0");
  EXPECT_EQ(s.unitModel, 12);
  EXPECT_EQ(s.serialNumber, 199'796u);
  EXPECT_EQ(s.callSign.text(), "TC6163");
  EXPECT_EQ(s.toBow, 1);
  EXPECT_EQ(s.toStern, 15);
  EXPECT_EQ(s.toPort, 0);
  EXPECT_EQ(s.toStarboard, 5);
  EXPECT_FALSE(s.mothershipMmsi);

  // An MMSI starting with 98 belongs to a craft associated with a parent ship. The same 30 bits
  // are then one number, the mothership's MMSI.
  const auto craft = partB(981'234'567);
  const auto& c = bodyOf<navtap::ais::StaticDataPartB>(craft);
  EXPECT_EQ(c.mothershipMmsi, 0b000000001'000001111'000000'000101u);
  // The bits that would have given 1 and 5 as dimensions must not be reported twice, so the
  // dimensions stay 0.
  EXPECT_EQ(c.toBow, 0);
  EXPECT_EQ(c.toStarboard, 0);
  EXPECT_EQ(c.callSign.text(), "TC6163");
}

TEST(AisDecodeStaticData, PartsAreCheckedForTheirOwnLength) {
  MessageBuilder a;
  // 40 bits and 19 characters make 154 bits, one character short of a whole name.
  a.header(24, 1).put(0, 2).text("SHORT", 19);
  const auto shortA = a.decode();
  ASSERT_FALSE(shortA);
  EXPECT_EQ(shortA.error().message,
            "ais: type 24 part A message of 154 bits, shorter than its 160");
  MessageBuilder b;
  // 160 bits would be enough for part A, but not for part B. The part number has to be read before
  // the length is judged.
  b.header(24, 1).put(1, 2).put(0, 120);
  EXPECT_EQ(navtap::ais::failureOf(b.decode().error()), DecodeFailure::kShortMessage);
  MessageBuilder c;
  // Part number 2 is neither A nor B. The message is a full 168 bits long, so the failure comes
  // from the part number and not from the length.
  c.header(24, 1).put(2, 2).put(0, 128);
  // An unknown part is reported as an unknown type, the same kind that an undecoded message number
  // gets.
  EXPECT_EQ(navtap::ais::failureOf(c.decode().error()), DecodeFailure::kUnknownType);
}

TEST(AisDecodeAidToNavigation, NameExtensionOfAnyWholeCharacters) {
  struct Case {
    std::string_view extension;
    int characters;
    int spare;
    std::string_view text;
  };
  // The fixed part is 272 bits and the extension is what follows, in whole 6-bit characters. In
  // the last case 88 bits follow: 14 characters take 84, and the 4 left over are spare.
  const Case cases[] = {
      {"", 0, 0, ""},
      {"EXTENDED", 8, 0, "EXTENDED"},
      {"FOURTEEN CHARS", 14, 4, "FOURTEEN CHARS"},
  };
  for (const Case& c : cases) {
    MessageBuilder b;
    // The accuracy bit, the four dimensions and the flags get values that differ from their
    // neighbours where possible, so that a shifted read shows.
    b.header(21, 993'672'085)
        .put(9, 5)
        .text("STDB CUT 2", 20)
        .put(1, 1)
        .put(-(70 * kMinutes + 30'000), 28)
        .put(41 * kMinutes + 3'000, 27)
        .put(2, 9)
        .put(3, 9)
        .put(4, 6)
        .put(5, 6)
        .put(7, 4)
        .put(62, 6)
        .put(1, 1)
        .put(0xA5, 8)
        .put(0, 1)
        .put(1, 1)
        .put(0, 1)
        .put(0, 1)
        .text(c.extension, c.characters)
        .put(0, c.spare);
    const auto message = b.decode();
    const auto& r = bodyOf<navtap::ais::AidToNavigationReport>(message);
    EXPECT_EQ(r.aidType, 9);
    EXPECT_EQ(r.name.text(), "STDB CUT 2");
    EXPECT_TRUE(r.positionAccuracy);
    // 70 degrees 3 minutes west is -70.05, and 0.3 of a minute north of 41 degrees adds 0.005.
    EXPECT_DOUBLE_EQ(*r.longitude, -70.05);
    EXPECT_DOUBLE_EQ(*r.latitude, 41.005);
    // One number checks all four dimensions with their order: 2 + 3 * 10 + 4 * 100 + 5 * 1000 =
    // 5432.
    EXPECT_EQ(r.toBow + r.toStern * 10 + r.toPort * 100 + r.toStarboard * 1000, 5432);
    EXPECT_EQ(r.epfd, 7);
    EXPECT_EQ(r.second, 62);
    EXPECT_TRUE(r.offPosition);
    EXPECT_EQ(r.regional, 0xA5);
    // After the regional byte come RAIM, virtual, assigned and a spare bit, sent as 0, 1, 0, 0.
    EXPECT_TRUE(r.virtualAid);
    EXPECT_FALSE(r.assigned);
    EXPECT_EQ(r.nameExtension.text(), c.text);
    // Bits that don't fill a whole character count as spare, not as extra.
    EXPECT_EQ(message->header.extraBits, 0);
  }
}

TEST(AisDecodeLongRange, FieldsAndNotAvailable) {
  MessageBuilder b;
  // Type 27 is a 96-bit message with coarser units: a position in tenths of a minute, so 600 a
  // degree, speed in whole knots and course in whole degrees. The longitude is -(154 * 600 + 121),
  // which is 154 degrees 12.1 minutes west.
  b.header(27, 236'091'959)
      .put(1, 1)
      .put(0, 1)
      .put(3, 4)
      .put(-(154 * 600 + 121), 18)
      .put(87 * 600 + 39, 17)
      .put(14, 6)
      .put(359, 9)
      .put(1, 1)
      .put(0, 1);
  const auto message = b.decode();
  const auto& r = bodyOf<navtap::ais::LongRangeReport>(message);
  EXPECT_TRUE(r.positionAccuracy);
  EXPECT_EQ(r.navigationalStatus, 3);
  EXPECT_DOUBLE_EQ(*r.longitude, -(154 + 12.1 / 60));
  EXPECT_DOUBLE_EQ(*r.latitude, 87 + 3.9 / 60);
  EXPECT_DOUBLE_EQ(*r.speed, 14);
  EXPECT_DOUBLE_EQ(*r.course, 359);
  EXPECT_TRUE(r.notCurrentGnss);

  MessageBuilder none;
  // The six zeros cover accuracy, RAIM and the 4-bit status together. The narrower fields have
  // their own "not available" codes: 63 for speed and 511 for course.
  none.header(27, 1)
      .put(0, 6)
      .put(181 * 600, 18)
      .put(91 * 600, 17)
      .put(63, 6)
      .put(511, 9)
      .put(0, 2);
  const auto noneMessage = none.decode();
  const auto& n = bodyOf<navtap::ais::LongRangeReport>(noneMessage);
  EXPECT_FALSE(n.longitude || n.latitude || n.speed || n.course);
  EXPECT_EQ(n.speedRaw, 63);
}

TEST(AisDecodeSarAircraft, FieldsAndNotAvailable) {
  // Builds a 168-bit type 9 report in which only the altitude and speed vary, the two fields with
  // codes of their own.
  const auto sar = [](int altitude, int speed) {
    MessageBuilder b;
    b.header(9, 111'232'511)
        .put(altitude, 12)
        .put(speed, 10)
        .put(0, 1)
        .put(6 * kMinutes, 28)
        .put(58 * kMinutes, 27)
        .put(1800, 12)
        .put(10, 6)
        .put(0, 8)
        .put(0, 1)
        .put(0, 3)
        .put(1, 1)
        .put(0, 1)
        .put(0, 20);
    return b.decode();
  };
  const auto sarMessage = sar(303, 1022);
  const auto& r = bodyOf<navtap::ais::SarAircraftReport>(sarMessage);
  EXPECT_DOUBLE_EQ(*r.altitude, 303);
  // Speed is in whole knots in this type, so 1022 is 1022 knots, where a class A report would read
  // 102.2.
  EXPECT_DOUBLE_EQ(*r.speed, 1022);
  EXPECT_DOUBLE_EQ(*r.longitude, 6);
  // The course is still in tenths of a degree: 1800 is 180.
  EXPECT_DOUBLE_EQ(*r.course, 180);
  EXPECT_FALSE(r.dteNotReady);
  EXPECT_TRUE(r.assigned);
  // 4095 and 1023 are the highest codes of their 12-bit and 10-bit fields and mean "not
  // available".
  const auto noneMessage = sar(4095, 1023);
  const auto& n = bodyOf<navtap::ais::SarAircraftReport>(noneMessage);
  EXPECT_FALSE(n.altitude || n.speed);
}

TEST(AisDecodeUtcInquiry, Destination) {
  MessageBuilder b;
  // The layout is 72 bits, with 2 spare bits on either side of the destination.
  b.header(10, 366'814'480).put(0, 2).put(366'832'740, 30).put(0, 2);
  const auto inquiry = b.decode();
  EXPECT_EQ(bodyOf<navtap::ais::UtcInquiry>(inquiry).destinationMmsi, 366'832'740u);
}

TEST(AisDecodeLength, LongerMessagesAreDecodedWithTheExtraBitsCounted) {
  auto b = positionReport(1, 0, 0, 0, 0, 0, 0, 0, 0);
  // Makes 171 bits. They go out as 29 characters with 3 fill bits, and the decoder must count 3
  // extra bits: the fill isn't payload.
  b.put(0b101, 3);
  const auto message = b.decode();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->header.bits, 171);
  EXPECT_EQ(message->header.extraBits, 3);
}

TEST(AisDecodeFailures, KindsAProgramTellsApart) {
  struct Case {
    // These payloads are given as armoured text, since the builder can't produce a bad character
    // or a fill count over 5.
    std::string_view armoured;
    int fill;
    DecodeFailure failure;
    std::string_view message;
  };
  // The first character is the type: '0' is 0, 'L' is 76 - 48 = 28 and 'w' is 119 - 56 = 63. 27
  // characters are 162 bits, 6 short of a type 1 message, and 6 characters are 36 bits, too few
  // for the header. In the bad armour case the '~' is the 28th character, so positions in the
  // message count from 1.
  const Case cases[] = {
      {"15M67FC000G?ufbE`FepT@3n00S", 0, DecodeFailure::kShortMessage,
       "ais: type 1 message of 162 bits, shorter than its 168"},
      {"15M67F", 0, DecodeFailure::kShortMessage,
       "ais: message of 36 bits, shorter than its 38-bit header"},
      {"", 0, DecodeFailure::kShortMessage,
       "ais: message of 0 bits, shorter than its 38-bit header"},
      {"05M67FC000G?ufbE`FepT@3n00Sa", 0, DecodeFailure::kUnknownType,
       "ais: unknown message type 0"},
      {"L5M67FC000G?ufbE`FepT@3n00Sa", 0, DecodeFailure::kUnknownType,
       "ais: unknown message type 28"},
      {"w5M67FC000G?ufbE`FepT@3n00Sa", 0, DecodeFailure::kUnknownType,
       "ais: unknown message type 63"},
      {"15M67FC000G?ufbE`FepT@3n00S~", 0, DecodeFailure::kBadArmour,
       "ais: payload character '~' at position 28 is outside the 6-bit armour"},
      {"15M67FC000G?ufbE`FepT@3n00Sa", 7, DecodeFailure::kBadFillBits,
       "ais: fill bits 7 for 168 payload bits"},
  };
  for (const Case& c : cases) {
    const auto message = navtap::ais::decode(c.armoured, c.fill);
    ASSERT_FALSE(message) << c.armoured;
    // The kind is what a program acts on and the text is what a person reads, so both are pinned,
    // the text to the letter.
    EXPECT_EQ(navtap::ais::failureOf(message.error()), c.failure) << c.armoured;
    EXPECT_EQ(message.error().message, c.message);
  }
}

// The data of a binary message as gpsd's decoder prints it: "<bits>:<hex bytes>".
std::string hexOf(const navtap::ais::BinaryData& data) {
  // The bit count is printed as well because the bytes alone can't show where the data ends: 19
  // bits and 24 bits both take three bytes.
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = std::to_string(data.bits) + ":";
  for (std::uint8_t byte : data.view()) {
    // High half of the byte first, so the digits read in the order the bits were sent.
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

TEST(AisDecodeBinary, AddressedMessageKeepsItsDataAsBits) {
  MessageBuilder b;
  // The part before the data is 88 bits: header 38, sequence 2, destination 30, retransmit flag 1,
  // spare 1, DAC 10 and FI 6. The 19 bits after it aren't a whole number of bytes, on purpose.
  b.header(6, 992'509'976)
      .put(3, 2)
      .put(2'500'912, 30)
      .put(1, 1)
      .put(0, 1)
      .put(235, 10)
      .put(10, 6)
      .put(0b1011'0000'0000'0001'101, 19);
  const auto message = b.decode();
  const auto& r = bodyOf<navtap::ais::AddressedBinaryMessage>(message);
  EXPECT_EQ(r.sequenceNumber, 3);
  EXPECT_EQ(r.destinationMmsi, 2'500'912u);
  EXPECT_TRUE(r.retransmitted);
  EXPECT_EQ(r.dac, 235);
  EXPECT_EQ(r.fi, 10);
  // 10110000 00000001 101 becomes b0, 01 and a0, where a0 is the last three bits followed by five
  // zeros.
  EXPECT_EQ(hexOf(r.data), "19:b001a0");  // the last byte padded with zeros
  // bit() counts from the first bit sent, not from the low end of a byte.
  EXPECT_TRUE(r.data.bit(0));
  EXPECT_FALSE(r.data.bit(1));
  EXPECT_TRUE(r.data.bit(18));
  EXPECT_FALSE(r.data.bit(19));  // past the end
  EXPECT_EQ(message->header.extraBits, 0);

  // The DAC and FI with no data after them, and a message that ends inside them.
  MessageBuilder bare;
  // The 34 zeros cover the fields between header and DAC. The message is then exactly 88 bits: the
  // least accepted, with empty data.
  bare.header(6, 1).put(0, 34).put(1, 10).put(40, 6);
  const auto bareMessage = bare.decode();
  EXPECT_EQ(bodyOf<navtap::ais::AddressedBinaryMessage>(bareMessage).data.bits, 0);
  EXPECT_EQ(bodyOf<navtap::ais::AddressedBinaryMessage>(bareMessage).fi, 40);
  MessageBuilder cut;
  // 38 + 49 = 87 bits, one short, so the FI would lose its last bit.
  cut.header(6, 1).put(0, 49);
  ASSERT_FALSE(cut.decode());
  EXPECT_EQ(cut.decode().error().message, "ais: type 6 message of 87 bits, shorter than its 88");
}

TEST(AisDecodeBinary, DataOfTheLongestMessageFitsWhole) {
  // All the bits a payload may hold: type 8's data is all of them after bit 56.
  MessageBuilder b;
  // Header, 2 spare bits, DAC and FI end at bit 56, where the loop below begins the data.
  b.header(8, 1).put(0, 2).put(366, 10).put(56, 6);
  // Sets each third bit until the payload is at full capacity. As i starts at 0 with the data, bit
  // n of the data is set exactly when n is a multiple of 3.
  for (std::size_t i = 0; b.size() < navtap::ais::PayloadBits::kCapacityBits; ++i)
    b.put(i % 3 == 0, 1);
  const auto message = b.decode();
  const auto& r = bodyOf<navtap::ais::BinaryBroadcastMessage>(message);
  EXPECT_EQ(r.data.bits, navtap::ais::PayloadBits::kCapacityBits - 56);
  EXPECT_TRUE(r.data.bit(0));
  // The last bit is compared with the pattern, which shows that the data was neither cut nor
  // shifted at its far end.
  EXPECT_TRUE(r.data.bit(r.data.bits - 1u) == ((r.data.bits - 1u) % 3 == 0));
  // No application record is made for this DAC and FI, so the variant holds monostate and the
  // content is reached through data.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(r.application));
  EXPECT_EQ(message->header.extraBits, 0);
}

// The fields of a DAC 1 FI 31 message after the type 8 header, in their order and widths.
struct Meteo {
  // With these defaults the measured values decode as empty, so a test can set just the fields it
  // is about. Positions here are in thousandths of a minute, 60,000 a degree. They are all
  // std::int64_t because put() takes that type, including the signed ones such as the
  // temperatures.
  std::int64_t lon = 181 * 60'000, lat = 91 * 60'000, accuracy = 0, day = 0, hour = 24, minute = 60,
               windSpeed = 127, windGust = 127, windDirection = 360, gustDirection = 360,
               airTemperature = -1024, humidity = 101, dewPoint = 501, pressure = 511,
               pressureTendency = 3, visibilityGreater = 0, visibility = 127, waterLevel = 4001,
               waterLevelTrend = 3, currentSpeed = 255, currentDirection = 360, current2Speed = 255,
               current2Direction = 360, current2Depth = 31, current3Speed = 255,
               current3Direction = 360, current3Depth = 31, waveHeight = 255, wavePeriod = 63,
               waveDirection = 360, swellHeight = 255, swellPeriod = 63, swellDirection = 360,
               seaState = 13, waterTemperature = 501, precipitation = 7, salinity = 510, ice = 3;
  // Writes the fields in wire order, which the test of the scales relies on. It changes nothing in
  // the struct, so it can be called on a temporary.
  MessageBuilder build() const {
    MessageBuilder b;
    // Header, spare bits, DAC 1 and FI 31: 56 bits, which leaves 304 for the application.
    b.header(8, 992'509'977).put(0, 2).put(1, 10).put(31, 6);
    b.put(lon, 25).put(lat, 24).put(accuracy, 1).put(day, 5).put(hour, 5).put(minute, 6);
    b.put(windSpeed, 7).put(windGust, 7).put(windDirection, 9).put(gustDirection, 9);
    b.put(airTemperature, 11).put(humidity, 7).put(dewPoint, 10).put(pressure, 9);
    b.put(pressureTendency, 2).put(visibilityGreater, 1).put(visibility, 7);
    b.put(waterLevel, 12).put(waterLevelTrend, 2).put(currentSpeed, 8).put(currentDirection, 9);
    b.put(current2Speed, 8).put(current2Direction, 9).put(current2Depth, 5);
    b.put(current3Speed, 8).put(current3Direction, 9).put(current3Depth, 5);
    b.put(waveHeight, 8).put(wavePeriod, 6).put(waveDirection, 9);
    b.put(swellHeight, 8).put(swellPeriod, 6).put(swellDirection, 9);
    b.put(seaState, 4).put(waterTemperature, 10).put(precipitation, 3).put(salinity, 9);
    // The last 10 bits are spare, and they count towards the 360-bit length the application needs.
    b.put(ice, 2).put(0, 10);
    return b;
  }
};

// Returns a copy, so the values stay usable whatever happens to the message. If the application is
// another one or missing, it records a failure and returns a default record.
navtap::ais::MeteoHydroData meteoOf(const navtap::Result<Message>& message) {
  const auto& r = bodyOf<navtap::ais::BinaryBroadcastMessage>(message);
  EXPECT_EQ(r.dac, 1);
  EXPECT_EQ(r.fi, 31);
  // A pointer from get_if is null when the variant holds another alternative; std::get would throw
  // instead.
  const auto* meteo = std::get_if<navtap::ais::MeteoHydroData>(&r.application);
  EXPECT_NE(meteo, nullptr);
  return meteo ? *meteo : navtap::ais::MeteoHydroData{};
}

TEST(AisDecodeMeteoHydro, EveryFieldWithItsScale) {
  // The values sit at or near the ends of their ranges, and several are zero. Zero speed, depth or
  // direction is a measurement and has to come back as 0, not as empty.
  Meteo m;
  m.lon = -(6 * 60'000 + 8'046);
  m.lat = 53 * 60'000 + 17'694;
  m.accuracy = 1;
  m.day = 29;
  m.hour = 23;
  m.minute = 24;
  m.windSpeed = 17;
  m.windGust = 126;
  m.windDirection = 132;
  m.gustDirection = 359;
  m.airTemperature = -600;
  m.humidity = 100;
  m.dewPoint = -200;
  m.pressure = 214;
  m.pressureTendency = 2;
  m.visibilityGreater = 1;
  m.visibility = 126;
  m.waterLevel = 1538;
  m.waterLevelTrend = 1;
  m.currentSpeed = 251;
  m.currentDirection = 0;
  m.current2Speed = 12;
  m.current2Direction = 90;
  m.current2Depth = 30;
  m.current3Speed = 0;
  m.current3Direction = 180;
  m.current3Depth = 0;
  m.waveHeight = 25;
  m.wavePeriod = 60;
  m.waveDirection = 270;
  m.swellHeight = 251;
  m.swellPeriod = 9;
  m.swellDirection = 1;
  m.seaState = 12;
  m.waterTemperature = -100;
  m.precipitation = 5;
  m.salinity = 501;
  m.ice = 1;
  const auto b = m.build();
  // Guards the field widths in build(): one wrong width would shift what comes after it and make
  // the failures below hard to read.
  ASSERT_EQ(b.size(), 360u);
  const auto message = b.decode();
  const auto r = meteoOf(message);
  EXPECT_EQ(r.longitudeRaw, -(6 * 60'000 + 8'046));
  // 8,046 thousandths of a minute are 8.046 minutes.
  EXPECT_DOUBLE_EQ(*r.longitude, -(6 + 8.046 / 60));
  EXPECT_DOUBLE_EQ(*r.latitude, 53 + 17.694 / 60);
  EXPECT_TRUE(r.positionAccuracy);
  EXPECT_EQ((std::array<int, 3>{r.day, r.hour, r.minute}), (std::array<int, 3>{29, 23, 24}));
  EXPECT_DOUBLE_EQ(*r.windSpeed, 17);
  EXPECT_DOUBLE_EQ(*r.windGust, 126);  // 126 knots or more
  EXPECT_DOUBLE_EQ(*r.windDirection, 132);
  EXPECT_DOUBLE_EQ(*r.windGustDirection, 359);
  EXPECT_EQ(r.airTemperatureRaw, -600);
  // Tenths of a degree, so -600 is -60, the lowest temperature that is a value.
  EXPECT_DOUBLE_EQ(*r.airTemperature, -60);
  EXPECT_DOUBLE_EQ(*r.humidity, 100);
  EXPECT_DOUBLE_EQ(*r.dewPoint, -20);
  EXPECT_EQ(r.pressureRaw, 214);
  // Pressure is sent from a base of 799 hPa: 799 + 214 = 1013.
  EXPECT_DOUBLE_EQ(*r.pressure, 1013);
  EXPECT_EQ(r.pressureTendency, 2);
  EXPECT_TRUE(r.visibilityGreater);
  EXPECT_DOUBLE_EQ(*r.visibility, 12.6);
  // Water level is in centimetres from a base of -10 m: 1538 / 100 - 10 = 5.38. The subtraction
  // can leave a rounding error, hence the tolerance.
  EXPECT_NEAR(*r.waterLevel, 5.38, 1e-9);
  EXPECT_EQ(r.waterLevelTrend, 1);
  EXPECT_DOUBLE_EQ(*r.surfaceCurrentSpeed, 25.1);
  EXPECT_DOUBLE_EQ(*r.surfaceCurrentDirection, 0);
  EXPECT_DOUBLE_EQ(*r.current2Speed, 1.2);
  EXPECT_DOUBLE_EQ(*r.current2Direction, 90);
  EXPECT_DOUBLE_EQ(*r.current2Depth, 30);
  EXPECT_DOUBLE_EQ(*r.current3Speed, 0);
  EXPECT_DOUBLE_EQ(*r.current3Direction, 180);
  EXPECT_DOUBLE_EQ(*r.current3Depth, 0);
  EXPECT_DOUBLE_EQ(*r.waveHeight, 2.5);
  EXPECT_DOUBLE_EQ(*r.wavePeriod, 60);
  EXPECT_DOUBLE_EQ(*r.waveDirection, 270);
  EXPECT_DOUBLE_EQ(*r.swellHeight, 25.1);
  EXPECT_DOUBLE_EQ(*r.swellPeriod, 9);
  EXPECT_DOUBLE_EQ(*r.swellDirection, 1);
  EXPECT_EQ(r.seaState, 12);
  EXPECT_DOUBLE_EQ(*r.waterTemperature, -10);
  EXPECT_EQ(r.precipitationType, 5);
  EXPECT_DOUBLE_EQ(*r.salinity, 50.1);
  EXPECT_EQ(r.ice, 1);
  // The application's bits stay in the data too.
  EXPECT_EQ(bodyOf<navtap::ais::BinaryBroadcastMessage>(message).data.bits, 304);
}

TEST(AisDecodeMeteoHydro, NotAvailableValuesAreEmpty) {
  // The builder is a temporary and is gone after this line; the result doesn't depend on it.
  const auto message = Meteo{}.build().decode();
  const auto r = meteoOf(message);
  // Gathers the optional values in one array, so that a single loop can check them and name a
  // failing one by its index.
  const std::optional<double> values[] = {
      r.longitude,
      r.latitude,
      r.windSpeed,
      r.windGust,
      r.windDirection,
      r.windGustDirection,
      r.airTemperature,
      r.humidity,
      r.dewPoint,
      r.pressure,
      r.visibility,
      r.waterLevel,
      r.surfaceCurrentSpeed,
      r.surfaceCurrentDirection,
      r.current2Speed,
      r.current2Direction,
      r.current2Depth,
      r.current3Speed,
      r.current3Direction,
      r.current3Depth,
      r.waveHeight,
      r.wavePeriod,
      r.waveDirection,
      r.swellHeight,
      r.swellPeriod,
      r.swellDirection,
      r.waterTemperature,
      r.salinity,
  };
  for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_FALSE(values[i]) << "value " << i;
  // The raw fields must still hold the codes that made the values empty.
  EXPECT_EQ(r.airTemperatureRaw, -1024);
  EXPECT_EQ(r.dewPointRaw, 501);
  EXPECT_EQ(r.waterLevelRaw, 4001);
  EXPECT_EQ(r.salinityRaw, 510);
}

TEST(AisDecodeMeteoHydro, FieldsSentFromABaseAndTheirLimits) {
  struct Case {
    std::int64_t pressure, waterLevel, salinity, airTemperature;
    std::optional<double> hPa, metres, perMille, celsius;
  };
  // Each column walks over its field's limits. Pressure 402 is the last value (1201) and 403 is
  // none. Water level 4000 is 30 m and 4001 is none. Salinity 501 is 50.1, while 509 and 511 are
  // none. The temperature ends at 600 either way, so 601 and -601 are none.
  const Case cases[] = {
      {0, 0, 0, 600, 799, -10, 0, 60},       // 799 hPa or less; -10 m
      {1, 1000, 500, -1, 800, 0, 50, -0.1},  //
      {401, 4000, 501, 0, 1200, 30, 50.1, 0},
      {402, 4001, 511, 601, 1201, std::nullopt, std::nullopt, std::nullopt},  // 511: no sensor
      {403, 4095, 509, -601, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    Meteo m;
    m.pressure = c.pressure;
    m.waterLevel = c.waterLevel;
    m.salinity = c.salinity;
    m.airTemperature = c.airTemperature;
    const auto message = m.build().decode();
    const auto r = meteoOf(message);
    // Pairs what was decoded with what is wanted, so the four fields go through the same
    // comparison.
    const std::pair<std::optional<double>, std::optional<double>> pairs[] = {
        {r.pressure, c.hPa},
        {r.waterLevel, c.metres},
        {r.salinity, c.perMille},
        {r.airTemperature, c.celsius}};
    for (const auto& [got, want] : pairs) {
      // The pressure code is unique in the table and so names the row that failed.
      ASSERT_EQ(got.has_value(), want.has_value()) << c.pressure;
      if (want) {
        EXPECT_NEAR(*got, *want, 1e-9) << c.pressure;
      }
    }
  }
}

TEST(AisDecodeMeteoHydro, AShortApplicationKeepsOnlyItsBits) {
  const auto full = Meteo{}.build();
  const auto [text, fill] = full.armoured();
  // 59 characters without fill are 354 bits, so the cut takes the last 6 of the 10 spare bits. The
  // measurements are all there, but the length rule counts the whole layout.
  const auto message = navtap::ais::decode(text.substr(0, 59), 0);  // 354 bits of its 360
  const auto& r = bodyOf<navtap::ais::BinaryBroadcastMessage>(message);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(r.application));
  // The 298 bits that did arrive are still kept as data, though no application record is made from
  // them.
  EXPECT_EQ(r.data.bits, 354 - 56);
}

TEST(AisDecodeInland, StaticAndVoyageData) {
  // Only the three measures vary; the other fields stay the same. The application takes 112 bits
  // after the 56 before it, 168 in all.
  const auto inland = [](std::int64_t length, std::int64_t beam, std::int64_t draught) {
    MessageBuilder b;
    b.header(8, 244'650'946)
        .put(0, 2)
        .put(200, 10)
        .put(10, 6)
        .text("02103547", 8)
        .put(length, 13)
        .put(beam, 10)
        .put(8010, 14)
        .put(2, 3)
        .put(draught, 11)
        .put(1, 2)
        .put(1, 1)
        .put(0, 1)
        .put(1, 1)
        .put(0, 8);
    return b.decode();
  };
  const auto message = inland(1105, 114, 204);
  const auto& r8 = bodyOf<navtap::ais::BinaryBroadcastMessage>(message);
  const auto* r = std::get_if<navtap::ais::InlandStaticVoyageData>(&r8.application);
  // r is dereferenced from here on, so a null pointer has to end the test.
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->eni.text(), "02103547");
  EXPECT_EQ(r->lengthRaw, 1105);
  // Length and beam are in tenths of a metre, but the draught below is in hundredths: 204 is 2.04
  // m.
  EXPECT_DOUBLE_EQ(*r->length, 110.5);
  EXPECT_DOUBLE_EQ(*r->beam, 11.4);
  EXPECT_EQ(r->shipType, 8010);
  EXPECT_EQ(r->hazard, 2);
  EXPECT_DOUBLE_EQ(*r->draught, 2.04);
  EXPECT_EQ(r->loaded, 1);
  // The three quality flags are sent as 1, 0, 1, so a swap of the middle one with a neighbour
  // would show.
  EXPECT_TRUE(r->speedQualityHigh);
  EXPECT_FALSE(r->courseQualityHigh);
  EXPECT_TRUE(r->headingQualityHigh);

  // In this application 0 means that the measure isn't known, so all three must be empty and not 0
  // metres.
  const auto none = inland(0, 0, 0);
  const auto* n = std::get_if<navtap::ais::InlandStaticVoyageData>(
      &bodyOf<navtap::ais::BinaryBroadcastMessage>(none).application);
  ASSERT_NE(n, nullptr);
  EXPECT_FALSE(n->length || n->beam || n->draught);
}

TEST(AisDecodeAcknowledgement, WholeEntriesByLength) {
  struct Case {
    int bits;
    int count;
    int extraBits;
  };
  // Entries of 32 bits follow the first 40 bits. 80 bits hold one entry and 8 extra bits; 128 hold
  // two and 24, since a 30-bit MMSI and its 2-bit number count together or not at all. 200 bits
  // would hold five, but a message has four at most, so the fifth is 32 extra bits.
  const Case cases[] = {
      {72, 1, 0},   {104, 2, 0}, {136, 3, 0}, {168, 4, 0}, {80, 1, 8},  // a whole entry and a byte
      {128, 2, 24},  // the third entry cut before its sequence number: not read
      {200, 4, 32},
  };
  for (int type : {7, 13}) {
    for (const Case& c : cases) {
      MessageBuilder b;
      b.header(type, 2'655'651).put(0, 2);
      // Writes as many whole entries as fit in the wanted length, with MMSIs counting up so that
      // their order can be checked.
      for (int i = 0; b.size() + 32 <= static_cast<std::size_t>(c.bits); ++i)
        b.put(265'538'450 + i, 30).put(i, 2);
      // Fills what is left with ones. If the decoder read part of an entry, or an entry past the
      // fourth, its non-zero content would show below.
      b.put(-1, c.bits - static_cast<int>(b.size()));
      const auto message = b.decode();
      const auto& r = bodyOf<navtap::ais::Acknowledgement>(message);
      EXPECT_EQ(message->header.type, type);
      EXPECT_EQ(r.count, c.count) << c.bits;
      EXPECT_EQ(message->header.extraBits, c.extraBits) << c.bits;
      // All four places are looked at: those past count must still be zero.
      for (int i = 0; i < 4; ++i) {
        const auto& entry = r.entries[static_cast<std::size_t>(i)];
        EXPECT_EQ(entry.mmsi, i < c.count ? 265'538'450u + static_cast<unsigned>(i) : 0u);
        EXPECT_EQ(entry.sequenceNumber, i < c.count ? i : 0);
      }
    }
  }
  MessageBuilder cut;
  // 38 + 33 = 71 bits, one short of a first entry.
  cut.header(7, 1).put(0, 33);
  EXPECT_EQ(cut.decode().error().message, "ais: type 7 message of 71 bits, shorter than its 72");
}

TEST(AisDecodeSafetyText, TextToTheEndOfTheMessage) {
  // With the 72 bits before the text in type 12, 156 characters make 1,008 bits. Type 14 has 40
  // bits before its text, which leaves room for the 5 characters more in the table.
  const std::string longest(156, 'W');
  struct Case {
    int type;
    std::string text;
    int spare;
  };
  // The text has no length field: it is the whole characters up to the end of the message. Up to 5
  // spare bits can't form a character and aren't counted as extra, and a message without text is
  // valid.
  const Case cases[] = {
      {12, "PLEASE REPORT", 2},    {12, longest, 0},           {12, "", 0},
      {14, "RCVD YR TEST MSG", 4}, {14, longest + "ABCDE", 0}, {14, "", 0},
  };
  for (const Case& c : cases) {
    MessageBuilder b;
    b.header(c.type, 351'853'000);
    // An addressed message has a sequence number, a destination and a retransmit flag before the
    // text; the broadcast has 2 spare bits.
    if (c.type == 12) b.put(2, 2).put(316'123'456, 30).put(1, 1).put(0, 1);
    if (c.type == 14) b.put(0, 2);
    b.text(c.text, static_cast<int>(c.text.size())).put(0, c.spare);
    const auto message = b.decode();
    ASSERT_TRUE(message) << message.error().message;
    EXPECT_EQ(message->header.extraBits, 0);
    if (c.type == 12) {
      const auto& r = bodyOf<navtap::ais::AddressedSafetyMessage>(message);
      EXPECT_EQ(r.sequenceNumber, 2);
      EXPECT_EQ(r.destinationMmsi, 316'123'456u);
      EXPECT_TRUE(r.retransmitted);
      EXPECT_EQ(r.text.text(), c.text);
    } else {
      EXPECT_EQ(bodyOf<navtap::ais::SafetyBroadcast>(message).text.text(), c.text);
    }
  }
}

TEST(AisDecodeInterrogation, RequestsByLength) {
  // Builds the full 160 bits with three requests, then cuts them to the wanted length. The
  // characters are rounded up and the fill count tells the decoder how many bits of the last one
  // to drop: 88 bits take 15 characters and fill 2.
  const auto interrogation = [](int bits) {
    MessageBuilder b;
    b.header(15, 3'669'720, 3)
        .put(0, 2)
        .put(367'014'320, 30)
        .put(3, 6)
        .put(516, 12)
        .put(0, 2)
        .put(5, 6)
        .put(617, 12)
        .put(0, 2)
        .put(605'843'451, 30)
        .put(24, 6)
        .put(560, 12)
        .put(0, 2);
    const auto [text, fill] = b.armoured();
    return navtap::ais::decode(text.substr(0, static_cast<std::size_t>(bits + 5) / 6),
                               (6 - bits % 6) % 6);
  };
  struct Case {
    int bits;
    int count;
    int extraBits;
  };
  // The first request ends at bit 88 and the second at 108, or 110 with its spare bits. At 112
  // bits the message ends 2 bits into the second station's MMSI, which isn't counted as extra. At
  // 100 bits the second request is cut, and its 12 bits are extra.
  for (const Case c :
       {Case{88, 1, 0}, Case{112, 2, 0}, Case{110, 2, 0}, Case{100, 1, 12}, Case{160, 3, 0}}) {
    const auto message = interrogation(c.bits);
    const auto& r = bodyOf<navtap::ais::Interrogation>(message);
    EXPECT_EQ(r.count, c.count) << c.bits;
    EXPECT_EQ(message->header.extraBits, c.extraBits) << c.bits;
    EXPECT_EQ(r.requests[0], (navtap::ais::InterrogationRequest{367'014'320, 3, 516}));
    using Request = navtap::ais::InterrogationRequest;
    // The second request goes to the same station as the first and carries no MMSI of its own, so
    // the decoder copies the first destination into it. The third has its own.
    EXPECT_EQ(r.requests[1], (c.count >= 2 ? Request{367'014'320, 5, 617} : Request{}));
    EXPECT_EQ(r.requests[2], (c.count >= 3 ? Request{605'843'451, 24, 560} : Request{}));
  }
  EXPECT_EQ(interrogation(86).error().message,
            "ais: type 15 message of 86 bits, shorter than its 88");
}

TEST(AisDecodeAssignment, OneOrTwoStations) {
  MessageBuilder one;
  // One assignment is 52 bits after the first 40, and 4 spare bits bring the message to 96.
  one.header(16, 2'053'501).put(0, 2).put(224'251'000, 30).put(200, 12).put(0, 10).put(0, 4);
  const auto oneMessage = one.decode();
  const auto& r1 = bodyOf<navtap::ais::AssignmentCommand>(oneMessage);
  EXPECT_EQ(r1.count, 1);
  EXPECT_EQ(r1.assignments[0], (navtap::ais::Assignment{224'251'000, 200, 0}));
  // With count 1 the second place must stay at its defaults.
  EXPECT_EQ(r1.assignments[1], navtap::ais::Assignment{});
  // The 4 spare bits belong to the layout of a single assignment.
  EXPECT_EQ(oneMessage->header.extraBits, 0);

  MessageBuilder two;
  // Two assignments fill 40 + 52 + 52 = 144 bits, with no spare bits.
  two.header(16, 439'952'844)
      .put(0, 2)
      .put(315'920, 30)
      .put(2049, 12)
      .put(681, 10)
      .put(230'137'673, 30)
      .put(424, 12)
      .put(419, 10);
  const auto twoMessage = two.decode();
  const auto& r2 = bodyOf<navtap::ais::AssignmentCommand>(twoMessage);
  EXPECT_EQ(r2.count, 2);
  EXPECT_EQ(r2.assignments[1], (navtap::ais::Assignment{230'137'673, 424, 419}));

  MessageBuilder cut;
  // 38 + 53 = 91 bits, one short of a whole first assignment.
  cut.header(16, 1).put(0, 53);
  EXPECT_EQ(navtap::ais::failureOf(cut.decode().error()), DecodeFailure::kShortMessage);
}

TEST(AisDecodeDgnss, PositionInTenthsOfAMinuteAndTheCorrections) {
  // The position takes 18 and 17 bits in tenths of a minute, and the corrections begin at bit 80
  // after 5 spare bits.
  const auto dgnss = [](std::int64_t lon, std::int64_t lat) {
    MessageBuilder b;
    b.header(17, 2'734'450).put(0, 2).put(lon, 18).put(lat, 17).put(0, 5).put(0x7c05, 16);
    return b.decode();
  };
  const auto message = dgnss(29 * 600 + 6, -(60 * 600 + 1));
  const auto& r = bodyOf<navtap::ais::DgnssBroadcast>(message);
  // 29 * 600 + 6 is 29 degrees 0.6 minutes, which is 29.01 degrees.
  EXPECT_DOUBLE_EQ(*r.longitude, 29.01);
  EXPECT_NEAR(*r.latitude, -(60 + 0.1 / 60), 1e-12);
  EXPECT_EQ(hexOf(r.data), "16:7c05");
  // The codes for none are still 181 and 91 degrees, but in this field's unit of 600 a degree.
  const auto none = dgnss(181 * 600, 91 * 600);
  const auto& n = bodyOf<navtap::ais::DgnssBroadcast>(none);
  EXPECT_FALSE(n.longitude || n.latitude);
  EXPECT_EQ(n.longitudeRaw, 181 * 600);
}

TEST(AisDecodeDataLink, ReservationsByLength) {
  struct Case {
    int reservations;
    int spare;
    int count;
    int extraBits;
  };
  // A reservation has 30 bits, and the spare bits in the first four rows round the message up to
  // whole bytes. In the last row 70 bits of content are followed by 20: two of them complete the
  // 72-bit layout and 18 are extra.
  const Case cases[] = {{1, 2, 1, 0}, {2, 4, 2, 0}, {3, 6, 3, 0}, {4, 0, 4, 0}, {1, 20, 1, 18}};
  for (const Case& c : cases) {
    MessageBuilder b;
    b.header(20, 3'160'097).put(0, 2);
    // Offset and slot count differ from one reservation to the next, so a wrong order shows.
    // Time-out and increment are the same in all.
    for (int i = 0; i < c.reservations; ++i) b.put(47 + i, 12).put(1 + i, 4).put(7, 3).put(250, 11);
    b.put(0, c.spare);
    const auto message = b.decode();
    const auto& r = bodyOf<navtap::ais::DataLinkManagement>(message);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(message->header.extraBits, c.extraBits);
    for (int i = 0; i < 4; ++i) {
      // Places past count are compared with a default reservation, so nothing may be left in them.
      const auto want = i < c.count
                            ? navtap::ais::SlotReservation{static_cast<std::uint16_t>(47 + i),
                                                           static_cast<std::uint8_t>(1 + i), 7, 250}
                            : navtap::ais::SlotReservation{};
      EXPECT_EQ(r.reservations[static_cast<std::size_t>(i)], want) << i;
    }
  }
}

TEST(AisDecodeChannelManagement, AreaOrAddressedByTheFlag) {
  // Builds type 22 in either of its two forms. The middle 70 bits are two MMSIs with 5 spare bits
  // each, or four coordinates of 18, 17, 18 and 17 bits. The last two arguments are unused in the
  // addressed form.
  const auto channel = [](bool addressed, std::int64_t a, std::int64_t b, std::int64_t c,
                          std::int64_t d) {
    MessageBuilder m;
    m.header(22, 3'160'048).put(0, 2).put(2087, 12).put(2088, 12).put(1, 4).put(1, 1);
    if (addressed)
      m.put(a, 30).put(0, 5).put(b, 30).put(0, 5);
    else
      m.put(a, 18).put(b, 17).put(c, 18).put(d, 17);
    // The flag that tells the forms apart is sent after the bits it describes, at bit 139. A
    // decoder reading straight through has to look ahead before it can interpret the middle part.
    m.put(addressed, 1).put(1, 1).put(0, 1).put(4, 3).put(0, 23);
    return m.decode();
  };
  const auto area = channel(false, -44'100, 27'330, -48'100, 25'400);
  const auto& r = bodyOf<navtap::ais::ChannelManagement>(area);
  EXPECT_EQ(r.channelA, 2087);
  EXPECT_EQ(r.channelB, 2088);
  EXPECT_EQ(r.txRxMode, 1);
  EXPECT_TRUE(r.lowPower);
  EXPECT_FALSE(r.addressed);
  // Tenths of a minute: -44,100 / 600 = -73.5 and 27,330 / 600 = 45.55. The other corner doesn't
  // come out even, hence the tolerance.
  EXPECT_DOUBLE_EQ(*r.northEastLongitude, -73.5);
  EXPECT_DOUBLE_EQ(*r.northEastLatitude, 45.55);
  EXPECT_NEAR(*r.southWestLongitude, -80.166667, 1e-6);
  EXPECT_NEAR(*r.southWestLatitude, 42.333333, 1e-6);
  // What belongs to the other form stays unset, so a reader can't take a coordinate for an MMSI.
  EXPECT_FALSE(r.destination1Mmsi || r.destination2Mmsi);
  EXPECT_TRUE(r.channelANarrow);
  EXPECT_FALSE(r.channelBNarrow);
  EXPECT_EQ(r.zoneSize, 4);

  // The same bits with the flag set: now the two MMSIs are filled and the corners are empty.
  const auto addressed = channel(true, 28'144'881, 268'435'519, 0, 0);
  const auto& a = bodyOf<navtap::ais::ChannelManagement>(addressed);
  EXPECT_TRUE(a.addressed);
  EXPECT_EQ(a.destination1Mmsi, 28'144'881u);
  EXPECT_EQ(a.destination2Mmsi, 268'435'519u);
  EXPECT_FALSE(a.northEastLongitude || a.southWestLatitude);

  // An area whose corners are all at the "not available" codes still counts as an area, with four
  // empty values.
  const auto none = channel(false, 181 * 600, 91 * 600, 181 * 600, 91 * 600);
  const auto& n = bodyOf<navtap::ais::ChannelManagement>(none);
  EXPECT_FALSE(n.northEastLongitude || n.northEastLatitude || n.southWestLongitude ||
               n.southWestLatitude);
}

TEST(AisDecodeGroupAssignment, AreaAndSelection) {
  MessageBuilder b;
  // One coordinate, the south-west longitude, is set to its "not available" code while the other
  // three are real. They have to be judged one by one.
  b.header(23, 2'268'120)
      .put(0, 2)
      .put(1578, 18)
      .put(30'642, 17)
      .put(181 * 600, 18)
      .put(-(30'408), 17)
      .put(6, 4)
      .put(70, 8)
      .put(0, 22)
      .put(2, 2)
      .put(9, 4)
      .put(15, 4)
      .put(0, 6);
  ASSERT_EQ(b.size(), 160u);
  const auto message = b.decode();
  const auto& r = bodyOf<navtap::ais::GroupAssignment>(message);
  // 1578 / 600 = 2.63, and in the same way 30,642 gives 51.07 and -30,408 gives -50.68.
  EXPECT_DOUBLE_EQ(*r.northEastLongitude, 2.63);
  EXPECT_DOUBLE_EQ(*r.northEastLatitude, 51.07);
  EXPECT_FALSE(r.southWestLongitude);
  EXPECT_DOUBLE_EQ(*r.southWestLatitude, -50.68);
  EXPECT_EQ(r.stationType, 6);
  EXPECT_EQ(r.shipType, 70);
  // The 22 zeros before this field are spare; reading it straight after the ship type would give
  // 0.
  EXPECT_EQ(r.txRxMode, 2);
  EXPECT_EQ(r.reportingInterval, 9);
  EXPECT_EQ(r.quietTime, 15);
}

TEST(AisDecodeSlotBinary, FlagsPlaceEachPart) {
  struct Case {
    int type;
    bool addressed;
    bool structured;
  };
  // Both flags in all their combinations, for both types, since they decide where the data begins.
  const Case cases[] = {
      {25, false, false}, {25, true, false}, {25, false, true}, {25, true, true},
      {26, false, false}, {26, true, false}, {26, false, true}, {26, true, true},
  };
  for (const Case& c : cases) {
    MessageBuilder b;
    b.header(c.type, 440'006'460).put(c.addressed, 1).put(c.structured, 1);
    // The destination is followed by 2 spare bits, so it moves what comes after it by 32 bits and
    // not by 30.
    if (c.addressed) b.put(134'218'384, 30).put(0, 2);
    // A structured message has a DAC and FI, 16 bits more before the data.
    if (c.structured) b.put(1, 10).put(22, 6);
    b.put(0xe06f, 16).put(0b101, 3);
    // Type 26 ends with a 20-bit radio status. The data has no length field, so the decoder finds
    // its end by counting back from the end of the message.
    if (c.type == 26) b.put(0b1'0000'0000'0000'0001'1, 20);
    const auto message = b.decode();
    const auto& r = bodyOf<navtap::ais::SlotBinaryMessage>(message);
    EXPECT_EQ(message->header.type, c.type);
    EXPECT_EQ(r.addressed, c.addressed);
    EXPECT_EQ(r.structured, c.structured);
    // Parts that the flags don't announce are reported as 0.
    EXPECT_EQ(r.destinationMmsi, c.addressed ? 134'218'384u : 0u);
    EXPECT_EQ(r.dac, c.structured ? 1 : 0);
    EXPECT_EQ(r.fi, c.structured ? 22 : 0);
    // The data is the same in all eight cases: a start or an end in the wrong place would change
    // the digits or the count of 19.
    EXPECT_EQ(hexOf(r.data), "19:e06fa0");
    EXPECT_EQ(r.radioStatus, c.type == 26 ? 0b1'0000'0000'0000'0001'1u : 0u);
    EXPECT_EQ(message->header.extraBits, 0);
  }
}

TEST(AisDecodeSlotBinary, ShortOfThePartsItsFlagsAnnounce) {
  struct Case {
    int type;
    bool addressed;
    bool structured;
    int bits;  // after the flags
    std::string_view message;
  };
  // The least length depends on the flags: 40 bits, then 32 for a destination, 16 for DAC and FI
  // and 20 for the radio status. Both flags in type 26 give 40 + 32 + 16 + 20 = 108. The rows are
  // one bit short of their sums.
  const Case cases[] = {
      {25, true, false, 31, "ais: type 25 message of 71 bits, shorter than its 72"},
      {25, false, true, 15, "ais: type 25 message of 55 bits, shorter than its 56"},
      {26, false, false, 19, "ais: type 26 message of 59 bits, shorter than its 60"},
      {26, true, true, 67, "ais: type 26 message of 107 bits, shorter than its 108"},
  };
  for (const Case& c : cases) {
    MessageBuilder b;
    b.header(c.type, 1).put(c.addressed, 1).put(c.structured, 1).put(0, c.bits);
    const auto message = b.decode();
    ASSERT_FALSE(message);
    EXPECT_EQ(message.error().message, c.message);
  }
  MessageBuilder flagsOnly;
  // 40 bits with both flags clear are a complete type 25 message without data.
  flagsOnly.header(25, 1).put(0, 2);
  const auto empty = flagsOnly.decode();
  EXPECT_EQ(bodyOf<navtap::ais::SlotBinaryMessage>(empty).data.bits, 0);
}

// Values worked out by hand from the bits of real messages (gpsd's sample set).
TEST(AisDecodeReal, HandDecodedMessages) {
  {
    // The first character gives the type: '1' is 49 - 48 = 1. Raw values are compared where
    // possible, since they are integers read straight from the bits.
    const auto m = navtap::ais::decode("15RTgt0PAso;90TKcjM8h6g208CQ", 0);
    const auto& r = bodyOf<navtap::ais::PositionReport>(m);
    EXPECT_EQ(m->header.mmsi, 371'798'000u);
    EXPECT_EQ(r.navigationalStatus, 0);
    EXPECT_EQ(r.rateOfTurn.turning, Turning::kLeftFast);  // -127
    EXPECT_EQ(r.speedRaw, 123);
    // A western longitude, so this checks the sign of a 28-bit field in a message the builder had
    // no part in.
    EXPECT_EQ(r.longitudeRaw, -74'037'230);
    EXPECT_EQ(r.latitudeRaw, 29'028'980);
    EXPECT_EQ(r.courseRaw, 2240);
    EXPECT_EQ(r.headingRaw, 215);
    EXPECT_EQ(r.second, 33);
    EXPECT_EQ(r.radioStatus, 34'017u);
  }
  {
    const auto m = navtap::ais::decode("403OviQuMGCqWrRO9>E6fE700@GO", 0);
    const auto& r = bodyOf<navtap::ais::BaseStationReport>(m);
    EXPECT_EQ(m->header.mmsi, 3'669'702u);
    EXPECT_EQ((std::array<int, 6>{r.year, r.month, r.day, r.hour, r.minute, r.second}),
              (std::array<int, 6>{2007, 5, 14, 19, 57, 39}));
    EXPECT_NEAR(*r.longitude, -76.352362, 1e-6);
    EXPECT_NEAR(*r.latitude, 36.883767, 1e-6);
    EXPECT_EQ(r.epfd, 7);
  }
  {
    const auto m = navtap::ais::decode("H42O55i18tMET00000000000000", 2);
    EXPECT_EQ(m->header.mmsi, 271'041'815u);
    EXPECT_EQ(bodyOf<navtap::ais::StaticDataPartA>(m).name.text(), "PROGUY");
    // The part B that goes with the part A above: both begin with H42O55. Its values are those
    // used to build the part B test.
    const auto b = navtap::ais::decode("H42O55lti4hhhilD3nink000?050", 0);
    const auto& r = bodyOf<navtap::ais::StaticDataPartB>(b);
    EXPECT_EQ(r.shipType, 60);
    EXPECT_EQ(r.vendorId.text(), "1D0");
    EXPECT_EQ(r.serialNumber, 199'796u);
    EXPECT_EQ(r.callSign.text(), "TC6163");
    EXPECT_EQ(r.toStern, 15);
    EXPECT_EQ(r.toStarboard, 5);
  }
  {
    const auto m = navtap::ais::decode("KCQ9r=hrFUnH7P00", 0);
    const auto& r = bodyOf<navtap::ais::LongRangeReport>(m);
    EXPECT_EQ(m->header.mmsi, 236'091'959u);
    EXPECT_EQ(r.navigationalStatus, 3);
    // The same position as in the built type 27 test: 154 * 600 + 121 = 92,521 and 87 * 600 + 39 =
    // 52,239.
    EXPECT_EQ(r.longitudeRaw, -92'521);
    EXPECT_EQ(r.latitudeRaw, 52'239);
  }
  {
    const auto m = navtap::ais::decode("B52K>;h00Fc>jpUlNV@ikwpUoP06", 0);
    // This is the message that the built type 18 test copies, with the same speed, course and
    // radio status.
    const auto& r = bodyOf<navtap::ais::ClassBPositionReport>(m);
    EXPECT_EQ(m->header.mmsi, 338'087'471u);
    EXPECT_EQ(r.speedRaw, 1);
    EXPECT_EQ(r.courseRaw, 796);
    EXPECT_EQ(r.headingRaw, 511);
    EXPECT_EQ(r.radioStatus, 917'510u);
  }
}

// Real messages of the types above (gpsd's sample set), each value as gpsd's gpsdecode gives it
// but where noted: there the bits were read by hand.
TEST(AisDecodeReal, BinaryAndControlMessagesAgreeWithGpsd) {
  {
    const auto m = navtap::ais::decode("6>jR0600V:C0>da4P106P00", 2);
    const auto& r = bodyOf<navtap::ais::AddressedBinaryMessage>(m);
    EXPECT_EQ(m->header.mmsi, 992'509'976u);
    EXPECT_EQ(r.destinationMmsi, 2'500'912u);
    EXPECT_EQ(r.dac, 235);
    EXPECT_EQ(r.fi, 10);
    EXPECT_EQ(hexOf(r.data), "48:448010068000");  // its first 10 bits: gpsd's ana_int, 274
  }
  {
    const auto m =
        navtap::ais::decode("8>j`;MP0GhRHI1S`CrTW2?u2Ot1owwnews0F003wwwwwww0001wwwwwwwwh000", 4);
    // Some sensors are missing here and others aren't, so empty and real values stand side by
    // side.
    const auto r = meteoOf(m);
    EXPECT_EQ(r.latitudeRaw, 3'264'671);
    EXPECT_EQ(r.longitudeRaw, 1'126'600);
    EXPECT_EQ((std::array<int, 3>{r.day, r.hour, r.minute}), (std::array<int, 3>{20, 18, 28}));
    EXPECT_DOUBLE_EQ(*r.windSpeed, 17);
    // The gust field holds its code for none while the wind speed beside it is a value.
    EXPECT_FALSE(r.windGust);
    EXPECT_DOUBLE_EQ(*r.windDirection, 132);
    EXPECT_EQ(r.windGustDirectionRaw, 511);
    EXPECT_FALSE(r.windGustDirection);  // 511: a value the field reserves
    EXPECT_EQ(r.humidityRaw, 127);
    // 127 isn't the code 101 that the defaults above use for none, but it is over 100 percent and
    // so is empty too.
    EXPECT_FALSE(r.humidity);
    EXPECT_DOUBLE_EQ(*r.airTemperature, 1.4);
    EXPECT_DOUBLE_EQ(*r.dewPoint, -0.1);
    EXPECT_DOUBLE_EQ(*r.pressure, 1013);
    EXPECT_TRUE(r.visibilityGreater);
    EXPECT_EQ(r.waterLevelRaw, 1538);
    EXPECT_DOUBLE_EQ(*r.surfaceCurrentSpeed, 0);
    // Sea state, like ice, is a code and not a measure, so it is given as sent.
    EXPECT_EQ(r.seaState, 15);
    EXPECT_DOUBLE_EQ(*r.waterTemperature, -0.1);
    EXPECT_EQ(r.salinityRaw, 511);
    EXPECT_FALSE(r.salinity);
    EXPECT_EQ(r.ice, 3);
  }
  {
    const auto m = navtap::ais::decode("83aDChPj2d<dL<uM=hhhI?a@6HP0", 0);
    const auto& r8 = bodyOf<navtap::ais::BinaryBroadcastMessage>(m);
    const auto* r = std::get_if<navtap::ais::InlandStaticVoyageData>(&r8.application);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->eni.text(), "02103547");
    // 390 tenths of a metre are 39 m. The type number and ENI are those of the built inland test.
    EXPECT_EQ(r->lengthRaw, 390);
    EXPECT_EQ(r->beamRaw, 50);
    EXPECT_EQ(r->shipType, 8010);
    EXPECT_EQ(r->hazard, 0);
    EXPECT_EQ(r->draughtRaw, 204);
    EXPECT_EQ(r->loaded, 1);  // gpsd names 1 "Unloaded"; 1 is loaded, 2 unloaded
  }
  {
    // Three entries for gpsd, which reads the third MMSI from past the end: 128 bits hold two.
    const auto m = navtap::ais::decode("7IiQ4T`UjA9lC;b:M<MWE@", 4);
    const auto& r = bodyOf<navtap::ais::Acknowledgement>(m);
    // 22 characters less 4 fill bits are 128 bits. After the first 40 there are 88: two entries of
    // 32 and the 24 extra bits checked below.
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.entries[0].mmsi, 158'483'613u);
    EXPECT_EQ(r.entries[1].mmsi, 321'823'389u);
    EXPECT_EQ(m->header.extraBits, 24);
    // 12 characters are 72 bits, the least length that holds one entry. Type 13 goes through the
    // same record as type 7.
    const auto t13 = navtap::ais::decode("=39UOj0jFs9R", 0);
    EXPECT_EQ(t13->header.type, 13);
    EXPECT_EQ(bodyOf<navtap::ais::Acknowledgement>(t13).entries[0].mmsi, 211'217'560u);
  }
  {
    const auto m = navtap::ais::decode("<5?SIj1;GbD07??4", 0);
    const auto& r = bodyOf<navtap::ais::AddressedSafetyMessage>(m);
    EXPECT_EQ(r.destinationMmsi, 316'123'456u);
    // 16 characters are 96 bits, of which 72 come before the text, so 24 are left for exactly four
    // characters.
    EXPECT_EQ(r.text.text(), "GOOD");
    const auto t14 = navtap::ais::decode(">3R1p10E3;;R0USCR0HO>0@gN10kGJp", 2);
    EXPECT_EQ(bodyOf<navtap::ais::SafetyBroadcast>(t14).text.text(), "EP228 IX48 FG3 DK7 PL56.");
  }
  {
    const auto m = navtap::ais::decode("?h3Ovn1GP<K0<P@59a0", 2);
    const auto& r = bodyOf<navtap::ais::Interrogation>(m);
    // 19 characters less 2 fill bits are 112 bits, the real counterpart of the 112-bit case in the
    // built test.
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.requests[0], (navtap::ais::InterrogationRequest{367'014'320, 3, 516}));
    EXPECT_EQ(r.requests[1], (navtap::ais::InterrogationRequest{367'014'320, 5, 617}));
  }
  {
    const auto m = navtap::ais::decode("@01uEO@mMk7P<P00", 0);
    const auto& r = bodyOf<navtap::ais::AssignmentCommand>(m);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.assignments[0], (navtap::ais::Assignment{224'251'000, 200, 0}));
  }
  {
    const auto m = navtap::ais::decode(
        "A02VqLPA4I6C07h5Ed1h<OrsuBTTwS?r:C?w`?la<gno1RTRwSP9:BcurA8a:Oko02TSwu8<:Jbb", 0);
    const auto& r = bodyOf<navtap::ais::DgnssBroadcast>(m);
    // 17,478 / 600 is 29.13 degrees, and 35,992 / 600 is just under 59.99.
    EXPECT_EQ(r.longitudeRaw, 17'478);
    EXPECT_EQ(r.latitudeRaw, 35'992);
    EXPECT_EQ(hexOf(r.data),
              "376:7c0556c07031febbf52924fe33fa2933ffa0fd2932fdb7062922fe3809292afde9122929fcf7"
              "002923ffd20c29aaaa");
  }
  {
    const auto m = navtap::ais::decode("D030p8@2tN?b<`O6DmQO6D0", 2);
    const auto& r = bodyOf<navtap::ais::DataLinkManagement>(m);
    // 23 characters less 2 fill bits are 136 bits: 40, three reservations of 30 and 6 spare bits.
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.reservations[0], (navtap::ais::SlotReservation{47, 1, 7, 250}));
    EXPECT_EQ(r.reservations[1], (navtap::ais::SlotReservation{2250, 1, 7, 1125}));
    EXPECT_EQ(r.reservations[2], (navtap::ais::SlotReservation{856, 5, 7, 1125}));
  }
  {
    const auto area = navtap::ais::decode("F030ot22N2P6aoQbhe4736L20000", 0);
    const auto& r = bodyOf<navtap::ais::ChannelManagement>(area);
    EXPECT_EQ(r.northEastLongitudeRaw, -44'100);
    EXPECT_EQ(r.southWestLatitudeRaw, 25'400);
    EXPECT_EQ(r.zoneSize, 4);
    const auto addressed = navtap::ais::decode("F@@W>gOP00PH=JrN9l000?wB2HH;", 0);
    const auto& a = bodyOf<navtap::ais::ChannelManagement>(addressed);
    EXPECT_EQ(a.channelA, 3584);
    EXPECT_TRUE(a.lowPower);
    // A real addressed message; the first one above is an area. Between them they check the flag's
    // place both ways.
    EXPECT_EQ(a.destination1Mmsi, 28'144'881u);
    EXPECT_EQ(a.destination2Mmsi, 268'435'519u);
  }
  {
    const auto m = navtap::ais::decode("G02:Kn01R`sn@291nj600000900", 2);
    const auto& r = bodyOf<navtap::ais::GroupAssignment>(m);
    // The four corners are compared as one array, in the order they are sent, so a swapped pair
    // shows in a single failure.
    EXPECT_EQ((std::array<int, 4>{r.northEastLongitudeRaw, r.northEastLatitudeRaw,
                                  r.southWestLongitudeRaw, r.southWestLatitudeRaw}),
              (std::array<int, 4>{1578, 30'642, 1096, 30'408}));
    EXPECT_EQ(r.stationType, 6);
    EXPECT_EQ(r.reportingInterval, 9);
  }
  {
    const auto m = navtap::ais::decode("I8IRGB40QPPa0:<HP::V=gwv0l48", 0);
    const auto& r = bodyOf<navtap::ais::SlotBinaryMessage>(m);
    EXPECT_TRUE(r.structured);
    // DAC and FI are 10 and 6 neighbouring bits, so DAC * 64 + FI is the 16-bit number they form
    // together: 2 * 64 + 6 = 134.
    EXPECT_EQ(r.dac * 64 + r.fi, 134);  // gpsd's app_id
    EXPECT_EQ(hexOf(r.data), "112:082900a31880a2a636fffe034108");
    const auto t26 = navtap::ais::decode("JaL0mr5P000DtRDMddr@0?vF06iD", 0);
    const auto& r26 = bodyOf<navtap::ais::SlotBinaryMessage>(t26);
    EXPECT_EQ(r26.dac * 64 + r26.fi, 24'576);
    // 168 bits less 56 before the data and 20 of radio status leave 92, so the last byte has 4
    // padding bits.
    EXPECT_EQ(hexOf(r26.data), "92:0014f2251db2ce9000ff9600");
    EXPECT_EQ(r26.radioStatus, 27'732u);  // by hand: gpsd leaves the radio status 0
  }
  {
    // Addressed: gpsd starts the data right after the destination; it starts 2 spare bits
    // later, which leaves the 96 data bits a single slot holds when addressed.
    const auto m = navtap::ais::decode("I6SWo?8P00a3PKpEKEVj0?vNP<65", 0);
    const auto& r = bodyOf<navtap::ais::SlotBinaryMessage>(m);
    EXPECT_EQ(r.destinationMmsi, 134'218'384u);
    EXPECT_EQ(hexOf(r.data), "96:81be156d59b200ff9e80c185");  // gpsd: 98:e06f855b...
  }
}

// Every single-fragment message of the real captures: each decodes, or fails only as a message
// shorter than its type's fixed part, never as a bad character or a type not decoded.
TEST(AisDecodeReal, EverySingleFragmentMessageOfTheCaptures) {
  const std::filesystem::path files[] = {
      test::corpusDir() / "ais-nmea.nmea",
      test::corpusDir().parent_path() / "ais" / "sample.aivdm",
  };
  // One parser serves all lines of both files, as single-fragment sentences need nothing from the
  // lines before them.
  const navtap::nmea::Parser parser;
  int decoded = 0;
  int present = 0;
  for (const auto& file : files) {
    std::ifstream in(file);
    // A capture that isn't there is passed over, so the test can run with one file or, through the
    // skip at the end, with none.
    if (!in) continue;
    ++present;
    std::string line;
    while (std::getline(in, line)) {
      const auto sentence = parser.parse(line);
      // Lines that aren't valid sentences are the parser's concern, not the decoder's, and don't
      // count against it.
      if (!sentence) continue;
      // The pointer leads into sentence, so it is good for this pass of the loop only. Vdm and Vdo
      // are both read through their common AisFragment part.
      const navtap::nmea::AisFragment* fragment = std::get_if<navtap::nmea::Vdm>(&sentence->value);
      if (!fragment) fragment = std::get_if<navtap::nmea::Vdo>(&sentence->value);
      // One fragment of a longer message isn't a whole payload and would fail for the wrong
      // reason, so those are left out along with empty ones.
      if (!fragment || fragment->totalSentences != 1 || fragment->payload.empty()) continue;
      // The parser keeps the fill bits as their digit.
      const int fill = fragment->fillBits ? *fragment->fillBits - '0' : 0;
      const auto message = navtap::ais::decode(fragment->payload, fill);
      if (message) {
        ++decoded;
        // The decoder must account for all the payload's bits: six a character, less the fill.
        EXPECT_EQ(message->header.bits,
                  fragment->payload.size() * 6 - static_cast<std::size_t>(fill));
        continue;
      }
      const auto failure = navtap::ais::failureOf(message.error());
      // EXPECT and not ASSERT, so one run lists all the lines that fail in another way, with file,
      // line and message.
      EXPECT_EQ(failure, DecodeFailure::kShortMessage)
          << file << ": " << line << ": " << message.error().message;
    }
  }
  // Without a capture the test has shown nothing, so it reports a skip instead of a pass.
  if (present == 0) GTEST_SKIP() << "no AIS captures beside the checkout";
  // Keeps the test from passing when files were found but not one message in them was decoded.
  EXPECT_GT(decoded, 0);
}

}  // namespace
