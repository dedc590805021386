// decode(): each type's record from messages built here field by field, the not-available values,
// the length rules, the failures by kind, and real captures checked against values worked out by
// hand from their bits.
#include <gtest/gtest.h>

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
    for (int b = width - 1; b >= 0; --b) {
      bool bit = b >= 64 ? value < 0 : ((value >> b) & 1) != 0;
      bits_ += bit ? '1' : '0';
    }
    return *this;
  }
  MessageBuilder& text(std::string_view text, int characters) {
    for (int i = 0; i < characters; ++i) {
      const char c = i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : '@';
      put(c >= 64 ? c - 64 : c, 6);
    }
    return *this;
  }
  MessageBuilder& header(int type, std::uint32_t mmsi, int repeat = 0) {
    return put(type, 6).put(repeat, 2).put(mmsi, 30);
  }
  std::size_t size() const { return bits_.size(); }
  // The armoured text and its fill bits.
  std::pair<std::string, int> armoured() const {
    std::string padded = bits_;
    const int fill = static_cast<int>((6 - padded.size() % 6) % 6);
    padded.append(static_cast<std::size_t>(fill), '0');
    std::string out;
    for (std::size_t i = 0; i < padded.size(); i += 6) {
      const int v = std::stoi(padded.substr(i, 6), nullptr, 2);
      out += static_cast<char>(v < 40 ? v + 48 : v + 56);
    }
    return {out, fill};
  }
  navtap::Result<Message> decode() const {
    const auto [text, fill] = armoured();
    return navtap::ais::decode(text, fill);
  }

 private:
  std::string bits_;
};

template <class Record>
const Record& bodyOf(const navtap::Result<Message>& message) {
  EXPECT_TRUE(message) << (message ? "" : message.error().message);
  const Record* record = message ? std::get_if<Record>(&message->body) : nullptr;
  EXPECT_NE(record, nullptr);
  static const Record none{};
  return record ? *record : none;
}
// The record lives in the result: a result that is about to go is no place to keep one from.
template <class Record>
const Record& bodyOf(const navtap::Result<Message>&& message) = delete;

constexpr std::int64_t kMinutes = 600'000;  // 1/10,000 minute a degree

// Type 1-3's fields after the header, with the values given.
MessageBuilder positionReport(int type, int status, int rot, int sog, std::int64_t lon,
                              std::int64_t lat, int cog, int heading, int second) {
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
  for (int type : {1, 2, 3}) {
    const auto message = positionReport(type, 5, 20, 123, -(4 * kMinutes + 30'000),
                                        51 * kMinutes + 123'456, 2244, 359, 59)
                             .decode();
    const auto& r = bodyOf<navtap::ais::PositionReport>(message);
    EXPECT_EQ(message->header,
              (navtap::ais::Header{static_cast<std::uint8_t>(type), 1, 244'660'000, 168, 0}));
    EXPECT_EQ(r.navigationalStatus, 5);
    EXPECT_EQ(r.rateOfTurnRaw, 20);
    EXPECT_EQ(r.rateOfTurn.turning, Turning::kRate);
    EXPECT_NEAR(*r.rateOfTurn.degreesPerMinute, (20 / 4.733) * (20 / 4.733), 1e-9);
    EXPECT_EQ(r.speedRaw, 123);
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
  const auto message =
      positionReport(1, 15, -128, 1023, 181 * kMinutes, 91 * kMinutes, 3600, 511, 60).decode();
  const auto& r = bodyOf<navtap::ais::PositionReport>(message);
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
  const auto& o = bodyOf<navtap::ais::PositionReport>(odd);
  EXPECT_DOUBLE_EQ(*o.speed, 102.2);  // 102.2 knots or more
  EXPECT_FALSE(o.longitude);
  EXPECT_FALSE(o.latitude);
  EXPECT_FALSE(o.course);
  EXPECT_FALSE(o.heading);
  EXPECT_EQ(o.headingRaw, 360);
  EXPECT_EQ(o.rateOfTurn, (navtap::ais::RateOfTurn{Turning::kRate, 0.0}));
  // The extremes of the position itself are values.
  const auto edge = positionReport(1, 0, 0, 0, -180 * kMinutes, 90 * kMinutes, 3599, 0, 0).decode();
  EXPECT_DOUBLE_EQ(*bodyOf<navtap::ais::PositionReport>(edge).longitude, -180);
  EXPECT_DOUBLE_EQ(*bodyOf<navtap::ais::PositionReport>(edge).latitude, 90);
}

TEST(AisDecodePositionReport, RateOfTurnIndicator) {
  struct Case {
    int raw;
    Turning turning;
    std::optional<double> rate;
  };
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
    ASSERT_EQ(r.rateOfTurn.degreesPerMinute.has_value(), c.rate.has_value()) << c.raw;
    if (c.rate) {
      EXPECT_NEAR(*r.rateOfTurn.degreesPerMinute, *c.rate, 1e-9) << c.raw;
    }
  }
}

TEST(AisDecodeBaseStation, Types4And11) {
  for (int type : {4, 11}) {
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
    EXPECT_DOUBLE_EQ(*r.longitude, 10.1);
    EXPECT_DOUBLE_EQ(*r.latitude, -33);
    EXPECT_EQ(r.epfd, 7);
    EXPECT_TRUE(r.raim);
    EXPECT_EQ(r.radioStatus, 0x7'FFFFu);
  }
}

// Type 5 in full, 424 bits, the destination padded after trailing spaces.
MessageBuilder staticVoyage() {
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
  EXPECT_DOUBLE_EQ(*r.draught, 12.2);
  EXPECT_EQ(r.destination.text(), "NEW YORK");  // trailing spaces gone, then the padding
  EXPECT_EQ(r.destination.rawText(), "NEW YORK   @@@@@@@@@");
  EXPECT_FALSE(r.dteNotReady);
}

TEST(AisDecodeStaticVoyage, ReceiversLengthsFrom420To426) {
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
  const Case cases[] = {
      {70, 0, 420, "NEW YORK   @@@@@@@@", true, 0},  // the last character cut: not read
      {71, 2, 424, "NEW YORK   @@@@@@@@@", false, 0},
      {71, 0, 426, "NEW YORK   @@@@@@@@@", false, 2},
  };
  for (const Case& c : cases) {
    const auto message = navtap::ais::decode(full.substr(0, c.characters), c.fill);
    const auto& r = bodyOf<navtap::ais::StaticVoyageData>(message);
    EXPECT_EQ(message->header.bits, c.bits);
    EXPECT_EQ(message->header.extraBits, c.extraBits);
    EXPECT_EQ(r.destination.rawText(), c.destination);
    EXPECT_EQ(r.destination.text(), "NEW YORK");
    EXPECT_EQ(r.dteNotReady, c.dteNotReady);
  }
  const auto shorter = navtap::ais::decode(full.substr(0, 69), 0);
  ASSERT_FALSE(shorter);
  EXPECT_EQ(navtap::ais::failureOf(shorter.error()), DecodeFailure::kShortMessage);
  EXPECT_EQ(shorter.error().message, "ais: type 5 message of 414 bits, shorter than its 420");
}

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
  EXPECT_TRUE(r.carrierSense);
  EXPECT_FALSE(r.hasDisplay);
  EXPECT_TRUE(r.hasDsc);
  EXPECT_TRUE(r.wholeMarineBand);
  EXPECT_TRUE(r.acceptsMessage22);
  EXPECT_FALSE(r.assigned);
  EXPECT_TRUE(r.raim);
  EXPECT_EQ(r.radioStatus, 917'510u);

  MessageBuilder none;
  classBMotion(none.header(18, 1)).put(0, 29);
  const auto noneMessage = none.decode();
  const auto& n = bodyOf<navtap::ais::ClassBPositionReport>(noneMessage);
  EXPECT_FALSE(n.speed || n.longitude || n.latitude || n.course || n.heading);
  EXPECT_EQ(n.second, 61);
}

TEST(AisDecodeClassB, ExtendedReport) {
  MessageBuilder b;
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
  EXPECT_FALSE(r.raim);
  EXPECT_TRUE(r.dteNotReady);
  EXPECT_TRUE(r.assigned);
}

TEST(AisDecodeStaticData, PartAOf160Or168Bits) {
  for (int spare : {0, 8}) {
    MessageBuilder b;
    b.header(24, 271'041'815).put(0, 2).text("PROGUY", 20).put(0, spare);
    const auto message = b.decode();
    EXPECT_EQ(message->header.extraBits, 0);
    EXPECT_EQ(bodyOf<navtap::ais::StaticDataPartA>(message).name.text(), "PROGUY");
  }
}

TEST(AisDecodeStaticData, PartBDimensionsOrMothership) {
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

  const auto craft = partB(981'234'567);
  const auto& c = bodyOf<navtap::ais::StaticDataPartB>(craft);
  EXPECT_EQ(c.mothershipMmsi, 0b000000001'000001111'000000'000101u);
  EXPECT_EQ(c.toBow, 0);
  EXPECT_EQ(c.toStarboard, 0);
  EXPECT_EQ(c.callSign.text(), "TC6163");
}

TEST(AisDecodeStaticData, PartsAreCheckedForTheirOwnLength) {
  MessageBuilder a;
  a.header(24, 1).put(0, 2).text("SHORT", 19);
  const auto shortA = a.decode();
  ASSERT_FALSE(shortA);
  EXPECT_EQ(shortA.error().message,
            "ais: type 24 part A message of 154 bits, shorter than its 160");
  MessageBuilder b;
  b.header(24, 1).put(1, 2).put(0, 120);
  EXPECT_EQ(navtap::ais::failureOf(b.decode().error()), DecodeFailure::kShortMessage);
  MessageBuilder c;
  c.header(24, 1).put(2, 2).put(0, 128);
  EXPECT_EQ(navtap::ais::failureOf(c.decode().error()), DecodeFailure::kUnknownType);
}

TEST(AisDecodeAidToNavigation, NameExtensionOfAnyWholeCharacters) {
  struct Case {
    std::string_view extension;
    int characters;
    int spare;
    std::string_view text;
  };
  const Case cases[] = {
      {"", 0, 0, ""},
      {"EXTENDED", 8, 0, "EXTENDED"},
      {"FOURTEEN CHARS", 14, 4, "FOURTEEN CHARS"},
  };
  for (const Case& c : cases) {
    MessageBuilder b;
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
    EXPECT_DOUBLE_EQ(*r.longitude, -70.05);
    EXPECT_DOUBLE_EQ(*r.latitude, 41.005);
    EXPECT_EQ(r.toBow + r.toStern * 10 + r.toPort * 100 + r.toStarboard * 1000, 5432);
    EXPECT_EQ(r.epfd, 7);
    EXPECT_EQ(r.second, 62);
    EXPECT_TRUE(r.offPosition);
    EXPECT_EQ(r.regional, 0xA5);
    EXPECT_TRUE(r.virtualAid);
    EXPECT_FALSE(r.assigned);
    EXPECT_EQ(r.nameExtension.text(), c.text);
    EXPECT_EQ(message->header.extraBits, 0);
  }
}

TEST(AisDecodeLongRange, FieldsAndNotAvailable) {
  MessageBuilder b;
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
  EXPECT_DOUBLE_EQ(*r.speed, 1022);
  EXPECT_DOUBLE_EQ(*r.longitude, 6);
  EXPECT_DOUBLE_EQ(*r.course, 180);
  EXPECT_FALSE(r.dteNotReady);
  EXPECT_TRUE(r.assigned);
  const auto noneMessage = sar(4095, 1023);
  const auto& n = bodyOf<navtap::ais::SarAircraftReport>(noneMessage);
  EXPECT_FALSE(n.altitude || n.speed);
}

TEST(AisDecodeUtcInquiry, Destination) {
  MessageBuilder b;
  b.header(10, 366'814'480).put(0, 2).put(366'832'740, 30).put(0, 2);
  const auto inquiry = b.decode();
  EXPECT_EQ(bodyOf<navtap::ais::UtcInquiry>(inquiry).destinationMmsi, 366'832'740u);
}

TEST(AisDecodeLength, LongerMessagesAreDecodedWithTheExtraBitsCounted) {
  auto b = positionReport(1, 0, 0, 0, 0, 0, 0, 0, 0);
  b.put(0b101, 3);
  const auto message = b.decode();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->header.bits, 171);
  EXPECT_EQ(message->header.extraBits, 3);
}

TEST(AisDecodeFailures, KindsAProgramTellsApart) {
  struct Case {
    std::string_view armoured;
    int fill;
    DecodeFailure failure;
    std::string_view message;
  };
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
    EXPECT_EQ(navtap::ais::failureOf(message.error()), c.failure) << c.armoured;
    EXPECT_EQ(message.error().message, c.message);
  }
}

// Values worked out by hand from the bits of real messages (gpsd's sample set).
TEST(AisDecodeReal, HandDecodedMessages) {
  {
    const auto m = navtap::ais::decode("15RTgt0PAso;90TKcjM8h6g208CQ", 0);
    const auto& r = bodyOf<navtap::ais::PositionReport>(m);
    EXPECT_EQ(m->header.mmsi, 371'798'000u);
    EXPECT_EQ(r.navigationalStatus, 0);
    EXPECT_EQ(r.rateOfTurn.turning, Turning::kLeftFast);  // -127
    EXPECT_EQ(r.speedRaw, 123);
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
    EXPECT_EQ(r.longitudeRaw, -92'521);
    EXPECT_EQ(r.latitudeRaw, 52'239);
  }
  {
    const auto m = navtap::ais::decode("B52K>;h00Fc>jpUlNV@ikwpUoP06", 0);
    const auto& r = bodyOf<navtap::ais::ClassBPositionReport>(m);
    EXPECT_EQ(m->header.mmsi, 338'087'471u);
    EXPECT_EQ(r.speedRaw, 1);
    EXPECT_EQ(r.courseRaw, 796);
    EXPECT_EQ(r.headingRaw, 511);
    EXPECT_EQ(r.radioStatus, 917'510u);
  }
}

// Every single-fragment message of the real captures: each decodes, or fails only as a type not
// decoded yet or as a message shorter than its type's fixed part, never as a bad character.
TEST(AisDecodeReal, EverySingleFragmentMessageOfTheCaptures) {
  const std::filesystem::path files[] = {
      test::corpusDir() / "ais-nmea.nmea",
      test::corpusDir().parent_path() / "ais" / "sample.aivdm",
  };
  const navtap::nmea::Parser parser;
  int decoded = 0;
  int present = 0;
  for (const auto& file : files) {
    std::ifstream in(file);
    if (!in) continue;
    ++present;
    std::string line;
    while (std::getline(in, line)) {
      const auto sentence = parser.parse(line);
      if (!sentence) continue;
      const navtap::nmea::AisFragment* fragment = std::get_if<navtap::nmea::Vdm>(&sentence->value);
      if (!fragment) fragment = std::get_if<navtap::nmea::Vdo>(&sentence->value);
      if (!fragment || fragment->totalSentences != 1 || fragment->payload.empty()) continue;
      // The parser keeps the fill bits as their digit.
      const int fill = fragment->fillBits ? *fragment->fillBits - '0' : 0;
      const auto message = navtap::ais::decode(fragment->payload, fill);
      if (message) {
        ++decoded;
        EXPECT_EQ(message->header.bits,
                  fragment->payload.size() * 6 - static_cast<std::size_t>(fill));
        continue;
      }
      const auto failure = navtap::ais::failureOf(message.error());
      EXPECT_TRUE(failure == DecodeFailure::kTypeNotDecoded ||
                  failure == DecodeFailure::kShortMessage)
          << file << ": " << line << ": " << message.error().message;
    }
  }
  if (present == 0) GTEST_SKIP() << "no AIS captures beside the checkout";
  EXPECT_GT(decoded, 0);
}

}  // namespace
