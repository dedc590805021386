// Uses navtap's parser library from outside navtap's build: parses a few sentences and checks
// what comes out, the empty fields and the exact messages included. Exit status 0 when every
// check holds; otherwise each failed check is named on standard error.
#include <navtap/nmea.h>
#include <navtap/version.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace {

int failures = 0;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "consumer: FAILED: %s\n", what);
  ++failures;
}

// sentence (from $ or ! to the end of its fields) with its checksum added.
std::string sealed(std::string_view sentence) {
  unsigned sum = 0;
  for (char c : sentence.substr(1)) sum ^= static_cast<unsigned char>(c);
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string line(sentence);
  line += '*';
  line += kHex[sum >> 4];
  line += kHex[sum & 0xF];
  return line;
}

std::string errorOf(const navtap::nmea::Parser& parser, const std::string& line) {
  auto sentence = parser.parse(line);
  return sentence ? "(accepted)" : sentence.error().message;
}

}  // namespace

int main() {
  using navtap::nmea::Gga;
  using navtap::nmea::Rmc;
  const navtap::nmea::Parser parser;

  // A fix: values as the talker sent them, a field left empty (the DGPS age) empty.
  const std::string fix = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
  auto gga = parser.parse(fix);
  check(gga.has_value(), "the GGA sentence is accepted");
  if (gga) {
    const Gga* g = std::get_if<Gga>(&gga->value);
    check(g != nullptr, "a GGA sentence decodes to a Gga record");
    if (g) {
      check(g->latitude == 48.11729999999999, "GGA latitude is 48.11729999999999");
      check(g->longitude == 11.516666666666667, "GGA longitude is 11.516666666666667");
      check(g->satellitesInUse == 8, "GGA has 8 satellites in use");
      check(g->hdop == 0.9, "GGA HDOP is 0.9");
      check(g->fixQuality == '1', "GGA fix quality is '1'");
      check(g->time && g->time->hour == 12 && g->time->minute == 35 && g->time->second == 19,
            "GGA time is 12:35:19");
      check(g->dgpsAge.empty(), "GGA's empty DGPS age is an empty text");
      check(gga->talker == "GP" && gga->type == "GGA", "the talker is GP, the type GGA");
      check(gga->type.data() >= fix.data() && gga->type.data() < fix.data() + fix.size(),
            "the sentence's views point into the line");
    }
  }

  // No fix: empty fields are empty, not zero; a field sent as 00 is zero.
  auto noFix = parser.parse("$GPGGA,,,,,,0,00,99.99,,,,,,*48");
  check(noFix.has_value(), "the GGA sentence without a fix is accepted");
  if (noFix) {
    const Gga* g = std::get_if<Gga>(&noFix->value);
    check(g != nullptr, "it decodes to a Gga record");
    if (g) {
      check(!g->latitude.has_value(), "an empty latitude is empty, not 0");
      check(!g->longitude.has_value(), "an empty longitude is empty, not 0");
      check(!g->time.has_value(), "an empty time is empty");
      check(!g->altitude.has_value(), "an empty altitude is empty");
      check(g->satellitesInUse.has_value() && *g->satellitesInUse == 0,
            "a satellite count of 00 is 0");
      check(g->fixQuality == '0', "fix quality '0'");
      check(g->hdop == 99.99, "HDOP 99.99");
    }
  }

  // RMC: a western variation is negative; the date is day, month, two-digit year.
  auto rmc = parser.parse("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A");
  check(rmc.has_value(), "the RMC sentence is accepted");
  if (rmc) {
    const Rmc* r = std::get_if<Rmc>(&rmc->value);
    check(r != nullptr, "an RMC sentence decodes to an Rmc record");
    if (r) {
      check(r->validity == 'A', "RMC validity is 'A'");
      check(r->speed == 22.4 && r->course == 84.4, "RMC speed 22.4 knots, course 84.4");
      check(r->variation == -3.1 && r->variationDirection == 'W', "RMC variation 3.1 W is -3.1");
      check(r->date && r->date->day == 23 && r->date->month == 3 && r->date->year == 94,
            "RMC date 23/03/94");
      check(!r->navigationStatus.has_value(), "RMC without field 13 has no navigation status");
    }
  }

  // Errors are values with exact messages.
  check(errorOf(parser, "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48") ==
            "nmea: sentence checksum mismatch [47 != 48]",
        "a wrong checksum gives its message");
  check(errorOf(parser, sealed("$GPGGA,123519,4807.038,N,01131.000,E,8,08,0.9,545.4,M,46.9,M,,")) ==
            "nmea: GPGGA invalid fix quality: 8",
        "a bad field gives its field error");
  check(errorOf(parser, "$PMTK001,604,3*32") == "nmea: sentence prefix 'PMTK001' not supported",
        "the plain parser does not know MTK001");

  // An added type, here the MediaTek acknowledgement the library offers.
  const navtap::nmea::Parser withMtk({{"MTK001", navtap::nmea::decodeMtk001}});
  auto ack = withMtk.parse("$PMTK001,604,3*32");
  const auto* m = ack ? std::get_if<navtap::nmea::Mtk001>(&ack->value) : nullptr;
  check(m && m->command == 604 && m->flag == 3, "the added MTK001 decodes command and flag");

  // The version header agrees with itself.
  const std::string version = std::to_string(navtap::kVersionMajor) + "." +
                              std::to_string(navtap::kVersionMinor) + "." +
                              std::to_string(navtap::kVersionPatch);
  check(navtap::kVersion == version, "kVersion is major.minor.patch");

  if (failures > 0) return 1;
  std::printf("consumer: navtap %s: all checks pass\n", NAVTAP_VERSION);
  return 0;
}
