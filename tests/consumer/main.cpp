// Another project's program that uses navtap's parser as a library: it parses a few sentences and
// checks what they decode to, empty fields included, and reads a small stream with the stream
// reader, bad lines and all. It includes only the installed headers and
// links only navtap::nmea (or what pkg-config gives). Each mismatch is written to standard error
// and the program exits 1; when every check holds it writes one line and exits 0.
#include <navtap/nmea.h>  // the reader, the writers and OwnedSentence come with it
#include <navtap/version.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

int failures = 0;

void fail(std::string_view line, const std::string& what) {
  std::fprintf(stderr, "consumer: %.*s: %s\n", static_cast<int>(line.size()), line.data(),
               what.c_str());
  ++failures;
}

template <class T>
std::string shown(const std::optional<T>& value) {
  if (!value) return "empty";
  if constexpr (std::is_same_v<T, char>)
    return std::string("'") + *value + "'";
  else
    return std::to_string(*value);
}

// field must hold want (a double to within 1e-9).
template <class T, class U>
void expect(std::string_view line, const char* field, const std::optional<T>& got, U want) {
  const bool same =
      got && (std::is_floating_point_v<T>
                  ? std::fabs(static_cast<double>(*got) - static_cast<double>(want)) < 1e-9
                  : *got == static_cast<T>(want));
  if (!same)
    fail(line, std::string(field) + " is " + shown(got) + ", not " + shown(std::optional<T>(want)));
}

// field must be empty: the talker sent nothing there, which is not a zero.
template <class T>
void expectEmpty(std::string_view line, const char* field, const std::optional<T>& got) {
  if (got) fail(line, std::string(field) + " is " + shown(got) + ", not empty");
}

void expectText(std::string_view line, const char* field, std::string_view got,
                std::string_view want) {
  if (got != want)
    fail(line,
         std::string(field) + " is '" + std::string(got) + "', not '" + std::string(want) + "'");
}

// One part of a time or a date, empty when the whole is.
template <class V>
std::optional<int> part(const std::optional<V>& value, int V::*member) {
  if (!value) return std::nullopt;
  return (*value).*member;
}

// The record of type R that line decodes to, or null (and a failure) when it does not.
template <class R>
const R* decoded(const navtap::nmea::Parser& parser, std::string_view line,
                 navtap::Result<navtap::nmea::Sentence>& sentence) {
  sentence = parser.parse(line);
  if (!sentence) {
    fail(line, "refused: " + sentence.error().message);
    return nullptr;
  }
  const R* record = std::get_if<R>(&sentence->value);
  if (record == nullptr) fail(line, "decoded to another record type");
  return record;
}

// parser must refuse line with exactly message.
void expectRefused(const navtap::nmea::Parser& parser, std::string_view line,
                   std::string_view message) {
  auto sentence = parser.parse(line);
  if (sentence) {
    fail(line, "accepted, not refused with '" + std::string(message) + "'");
  } else {
    expectText(line, "error", sentence.error().message, message);
  }
}

// The stream reader on a capture with a bad line, a line too long for a limit of 80 and a last
// line without LF, in pieces and whole: it reports each bad line with its number and goes on.
void readStream() {
  using navtap::nmea::Reader;
  const std::string stream =
      "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
      "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48\r\n" +
      std::string(100, 'x') + "\r\n" + "$PMTK001,604,3*32";
  const navtap::nmea::Parser parser = navtap::nmea::navtapParser();
  struct Want {
    std::uint64_t number;
    std::string_view outcome;  // the data type, or the message
  };
  const Want want[] = {{1, "GGA"},
                       {2, "nmea: sentence checksum mismatch [47 != 48]"},
                       {3, navtap::nmea::kLineTooLong},
                       {4, "MTK001"}};
  std::size_t seen = 0;
  auto check = [&](const Reader::Item& item) {
    std::string_view outcome = item.sentence ? item.sentence->type : item.sentence.error().message;
    if (seen >= std::size(want) || item.number != want[seen].number ||
        outcome != want[seen].outcome) {
      fail(item.line.substr(0, 20),
           "item " + std::to_string(item.number) + " is '" + std::string(outcome) + "'");
    }
    ++seen;
  };

  Reader reader(parser, 80);
  for (std::size_t at = 0; at < stream.size(); at += 7) {
    reader.feed(std::string_view(stream).substr(at, 7));
    while (const Reader::Item* item = reader.next()) check(*item);
  }
  reader.finish();
  while (const Reader::Item* item = reader.next()) check(*item);
  if (seen != std::size(want)) fail("reader", "gave " + std::to_string(seen) + " items, not 4");
  if (reader.counts().refused != 2 ||
      reader.counts().refusedOf(navtap::ErrorKind::kLineTooLong) != 1) {
    fail("reader", "counts " + std::to_string(reader.counts().refused) + " refused");
  }

  seen = 0;
  std::istringstream in(stream, std::ios::binary);
  Reader whole(parser, 80);
  if (!whole.read(in, check)) fail("reader", "reading the istream failed");
  if (seen != std::size(want)) fail("reader", "read " + std::to_string(seen) + " items, not 4");
}

// What a program written with the standard library in mind reaches for: the reader as a range,
// records compared with ==, Result chained with and_then, and sentences kept past their line.
void useIdioms() {
  using namespace navtap::nmea;
  const std::string stream =
      "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
      "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48\r\n"
      "$PUBX,00,081350.00\r\n"
      "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
  const Parser parser({}, {.checksumOptional = true, .keepUnknownTypes = true});
  std::istringstream in(stream, std::ios::binary);
  auto lines = items(in, parser);
  std::vector<OwnedSentence> kept;
  auto accepted =
      lines | std::views::filter([](const Reader::Item& i) { return i.sentence.has_value(); });
  for (const Reader::Item& item : accepted) {
    auto owned = OwnedSentence::parse(parser, item.line)
                     .and_then([&](OwnedSentence sentence) -> navtap::Result<std::size_t> {
                       kept.push_back(std::move(sentence));
                       return kept.size();
                     });
    if (!owned) fail(item.line, "not kept: " + owned.error().message);
  }
  if (!lines.status()) fail("items", lines.status().error().message);
  if (kept.size() != 3) fail("items", std::to_string(kept.size()) + " sentences kept, not 3");
  if (lines.counts().acceptedOf("GGA") != 2 || lines.counts().refused != 1) {
    fail("items", "counts " + std::to_string(lines.counts().acceptedOf("GGA")) + " GGA");
  }
  if (kept.size() == 3) {
    // The stream's buffer is gone; what was kept still reads, and compares.
    if (!(kept[0]->value == kept[2]->value)) fail(kept[0].line(), "is not the same as line 4");
    const auto* ubx = std::get_if<Unknown>(&kept[1]->value);
    if (ubx == nullptr || ubx->type != "UBX" || kept[1]->hasChecksum ||
        kept[1]->fields[1] != "081350.00")
      fail(kept[1].line(), "not kept as an unknown type without checksum");
  }
  // A parsed sentence written verbatim is its raw text, bytes the checked form refuses included.
  const std::string_view txt = "$GPTXT,01,01,02,a~b*30";
  auto sentence = Parser().parse(txt);
  if (sentence) {
    std::vector<std::string_view> fields(sentence->fields.begin(), sentence->fields.end());
    std::string out;
    auto written = writeSentence(out, sentence->start, sentence->address, fields,
                                 {.lineEnd = false, .text = FieldText::kVerbatim});
    if (!written || out != txt) fail(txt, "written verbatim as " + out);
  } else {
    fail(txt, "refused: " + sentence.error().message);
  }
}

}  // namespace

int main() {
  using namespace navtap::nmea;
  const Parser parser;
  // A placeholder result until the first parse; every check below parses into it.
  navtap::Result<Sentence> sentence = navtap::Error{""};

  std::string_view line = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
  if (auto* gga = decoded<Gga>(parser, line, sentence)) {
    expectText(line, "talker", sentence->talker, "GP");
    expectText(line, "type", sentence->type, "GGA");
    if (sentence->type.data() < line.data() || sentence->type.data() >= line.data() + line.size()) {
      fail(line, "the type is not a view into the line");
    }
    expect(line, "hour", part(gga->time, &Time::hour), 12);
    expect(line, "second", part(gga->time, &Time::second), 19);
    expect(line, "latitude", gga->latitude, 48.1173);
    expect(line, "longitude", gga->longitude, 11.0 + 31.0 / 60);
    expect(line, "fixQuality", gga->fixQuality, '1');
    expect(line, "satellitesInUse", gga->satellitesInUse, 8);
    expect(line, "hdop", gga->hdop, 0.9);
    expect(line, "altitude", gga->altitude, 545.4);
    expectText(line, "dgpsAge", gga->dgpsAge, "");
  }

  // No fix: the empty fields are empty, and a count sent as 00 is a zero.
  line = "$GPGGA,,,,,,0,00,99.99,,,,,,*48";
  if (auto* gga = decoded<Gga>(parser, line, sentence)) {
    expectEmpty(line, "time", part(gga->time, &Time::hour));
    expectEmpty(line, "latitude", gga->latitude);
    expectEmpty(line, "longitude", gga->longitude);
    expectEmpty(line, "altitude", gga->altitude);
    expect(line, "satellitesInUse", gga->satellitesInUse, 0);
    expect(line, "fixQuality", gga->fixQuality, '0');
    expect(line, "hdop", gga->hdop, 99.99);
  }

  line = "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76";
  if (auto* gga = decoded<Gga>(parser, line, sentence)) {
    expect(line, "latitude", gga->latitude, 53.0 + 21.6802 / 60);
    expect(line, "longitude", gga->longitude, -(6.0 + 30.3372 / 60));
    expect(line, "hdop", gga->hdop, 1.03);
  }

  line = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
  if (auto* rmc = decoded<Rmc>(parser, line, sentence)) {
    expect(line, "validity", rmc->validity, 'A');
    expect(line, "speed", rmc->speed, 22.4);
    expect(line, "course", rmc->course, 84.4);
    expect(line, "day", part(rmc->date, &Date::day), 23);
    expect(line, "month", part(rmc->date, &Date::month), 3);
    expect(line, "year", part(rmc->date, &Date::year), 94);
    expect(line, "variation", rmc->variation, -3.1);
    expect(line, "variationDirection", rmc->variationDirection, 'W');
    expectEmpty(line, "navigationStatus", rmc->navigationStatus);  // field 13 is not sent
  }

  // A receiver without a fix leaves nearly every field empty: each is empty in the record, where a
  // zero would be a position, a speed and a course.
  line = "$GPRMC,,V,,,,,,,,,,N*53";
  if (auto* rmc = decoded<Rmc>(parser, line, sentence)) {
    expect(line, "validity", rmc->validity, 'V');
    expectEmpty(line, "time", part(rmc->time, &Time::hour));
    expectEmpty(line, "latitude", rmc->latitude);
    expectEmpty(line, "longitude", rmc->longitude);
    expectEmpty(line, "speed", rmc->speed);
    expectEmpty(line, "course", rmc->course);
    expectEmpty(line, "date", part(rmc->date, &Date::day));
    expectEmpty(line, "variation", rmc->variation);
    expectEmpty(line, "variationDirection", rmc->variationDirection);
    expectText(line, "faaMode", rmc->faaMode, "N");
  }

  // A type that the program adds: MediaTek's acknowledgement, which is not built in.
  line = "$PMTK001,604,3*32";
  expectRefused(parser, line, "nmea: sentence prefix 'PMTK001' not supported");
  const Parser withMediaTek({AddedType{"MTK001", decodeMtk001}});
  if (auto* ack = decoded<Mtk001>(withMediaTek, line, sentence)) {
    expect(line, "command", ack->command, 604);
    expect(line, "flag", ack->flag, 3);
  }

  // Refused lines: the error is a value with the exact message.
  expectRefused(parser, "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48",
                "nmea: sentence checksum mismatch [47 != 48]");
  expectRefused(parser, "$GPGGA,123519,4807.038,N,01131.000,E,8,08,0.9,545.4,M,46.9,M,,*4E",
                "nmea: GPGGA invalid fix quality: 8");

  readStream();
  useIdioms();
  // Written by the library: the record's sentence byte for byte, and a refused field that leaves
  // nothing behind.
  {
    Gga fix;
    fix.time = Time{12, 35, 19, 0};
    fix.latitude = 48.1173;
    fix.longitude = 11.516666666666667;
    fix.fixQuality = '1';
    fix.satellitesInUse = 8;
    fix.hdop = 0.9;
    fix.altitude = 545.4;
    fix.separation = 46.9;
    GgaFormat format;
    format.timeDecimals = 0;
    format.coordinateDecimals = 3;
    std::string out;
    auto written = writeGga(out, "GP", fix, format);
    if (!written) {
      fail("writeGga", written.error().message);
    } else if (out != "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n") {
      fail("writeGga", "wrote " + out);
    }
    std::string refused;
    SentenceWriter text(refused, '$', "GPTXT");
    text.text("a*b");
    if (auto result = text.finish(); result.has_value() || !refused.empty()) {
      fail("SentenceWriter", "wrote a field that holds '*'");
    }
  }

  // The headers are those of the version the build asked for (left empty: any).
  constexpr std::string_view wanted = NAVTAP_CONSUMER_VERSION;
  if (!wanted.empty() && navtap::kVersion != wanted) {
    fail("<navtap/version.h>",
         "is version " + std::string(navtap::kVersion) + ", not " + std::string(wanted));
  }

  if (failures > 0) {
    std::fprintf(stderr, "consumer: %d checks failed\n", failures);
    return 1;
  }
  std::printf("consumer: navtap %.*s parsed, decoded and read every sentence as expected\n",
              static_cast<int>(navtap::kVersion.size()), navtap::kVersion.data());
  return 0;
}
