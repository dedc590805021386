// Prints the epochs of a capture file, one JSON object a line:
//
//   epochs CAPTURE
//
// Each object holds only the members that have a value: time, date, lat, lon, alt (metres above
// mean sea level), speed (knots), course (degrees true), status, faa, quality, mode (GSA's fix
// type), used, inView, hdop and sky. A position that its sentence says is no fix (status V,
// quality 0, FAA mode N) is left out with its altitude. Numbers are written in their shortest
// form that reads back to the same double; NaN and infinities, which JSON cannot hold, are left
// out. Lines the parser refuses are skipped; their count, and that of the sentences the assembler
// dropped as strays, go to standard error. Output that cannot be written (a full disk, a closed
// pipe) stops it with a message and exit status 1.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "capture_lines.h"
#include "navtap/nmea/epoch_assembler.h"

namespace {

using navtap::nmea::Epoch;

class JsonLine {
 public:
  void number(const char* name, double v) {
    if (!std::isfinite(v)) return;
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, v).ptr;
    raw(name, std::string_view(text, static_cast<std::size_t>(end - text)));
  }
  void integer(const char* name, long long v) { raw(name, std::to_string(v)); }
  void text(const char* name, std::string_view v) {
    raw(name, "\"" + std::string(v) + "\"");  // only letters and digits of our own
  }
  void boolean(const char* name, bool v) { raw(name, v ? "true" : "false"); }
  void raw(const char* name, std::string_view value) {
    out_ += out_.size() > 1 ? ",\"" : "\"";
    out_.append(name).append("\":").append(value);
  }
  std::string done() { return out_ + "}"; }

 private:
  std::string out_ = "{";
};

std::string twoDigits(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", v);
  return text;
}

std::string satelliteJson(const navtap::nmea::Satellite& s) {
  JsonLine j;
  j.text("system", navtap::nmea::systemName(s.system));
  if (s.signal) j.integer("signal", *s.signal);
  j.integer("id", s.id);
  j.integer("nmea", s.nmea);
  if (s.elevation) j.integer("el", *s.elevation);
  if (s.azimuth) j.integer("az", *s.azimuth);
  if (s.snr) j.integer("snr", *s.snr);
  j.boolean("used", s.used);
  return j.done();
}

std::string epochJson(const Epoch& e) {
  JsonLine j;
  if (e.time) {
    // Hundredths of the second, cut rather than rounded, so that 59.999 never shows as 60.00.
    const auto& t = *e.time;
    j.text("time", twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second) + "." +
                       twoDigits(t.millisecond / 10));
  }
  if (e.date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", e.date->year, e.date->month, e.date->day);
    j.text("date", text);
  }
  if (e.hasFix()) {
    j.number("lat", e.position->latitude);
    j.number("lon", e.position->longitude);
    if (e.altitude) j.number("alt", *e.altitude);
  }
  if (e.speed) j.number("speed", *e.speed);
  if (e.course) j.number("course", *e.course);
  if (e.status) j.text("status", std::string(1, *e.status));
  if (e.faaMode) j.text("faa", std::string(1, *e.faaMode));
  if (e.quality) j.integer("quality", *e.quality - '0');
  if (e.fixType) j.integer("mode", *e.fixType - '0');
  if (e.hasGsa) {
    j.integer("used", static_cast<long long>(e.used.count));
  } else if (e.satellitesInUse) {
    j.integer("used", *e.satellitesInUse);
  }
  if (e.sky.present()) j.integer("inView", e.sky.inView());
  if (e.hdop) j.number("hdop", *e.hdop);
  if (e.sky.present()) {
    std::string list = "[";
    for (const auto& s : e.sky.satellites()) {
      list += (list.size() > 1 ? "," : "") + satelliteJson(s);
    }
    j.raw("sky", list + "]");
  }
  return j.done();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: epochs CAPTURE\n");
    return 2;
  }
  navtap::nmea::Parser parser;
  navtap::nmea::EpochAssembler assembler;
  // Standard output is buffered: a failed write shows in a later call, or only in the last
  // flush. After the first, nothing more is printed, and the run fails with its reason.
  int writeError = 0;
  auto print = [&] {
    while (const Epoch* e = assembler.next()) {
      if (writeError == 0 && std::printf("%s\n", epochJson(*e).c_str()) < 0) writeError = errno;
    }
  };
  auto counts = navtap::examples::forEachSentence(argv[1], parser, [&](const auto& sentence) {
    assembler.add(sentence);
    print();
  });
  if (!counts) {
    std::fprintf(stderr, "epochs: %s\n", counts.error().message.c_str());
    return 1;
  }
  assembler.finish();
  print();
  if (writeError == 0 && std::fflush(stdout) != 0) writeError = errno;
  if (writeError != 0) {
    std::fprintf(stderr, "epochs: write error: %s\n", std::strerror(writeError));
    return 1;
  }
  std::string summary = "epochs: " + std::to_string(counts->lines) + " lines, " +
                        std::to_string(counts->refused) + " refused, " +
                        std::to_string(assembler.strays()) + " strays\n";
  return std::fputs(summary.c_str(), stderr) < 0 ? 1 : 0;
}
