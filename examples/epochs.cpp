// Prints the epochs of a capture file, one JSON object a line:
//
//   epochs CAPTURE
//
// Each object holds only the members that have a value: revision (on an epoch given out again,
// which replaces the one before), time, date, lat, lon, alt (metres above mean sea level), sep
// (of the geoid above the ellipsoid), fix (the kind of fix), speed (knots), course (degrees
// true), status, faa, gns (GNS's modes), quality, mode (GSA's fix type), used, inView (when the
// sky is whole), pdop, hdop, vdop, sky, gaps (the systems and signals whose GSV group broke) and
// disputed (the members that two sentences gave differently). A position, altitude, speed or
// course that its sentence says is no fix (status V, quality 0, FAA mode N) is left out; so is a
// satellite's used, in an epoch without GSA. Numbers are written in their shortest
// form that reads back to the same double; NaN and infinities, which JSON cannot hold, are left
// out. Lines the parser refuses are skipped; their count, and that of the sentences the assembler
// dropped as strays, go to standard error. Output that cannot be written (a full disk, a closed
// pipe) stops it with a message and exit status 1.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>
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
  if (s.used) j.boolean("used", *s.used);
  return j.done();
}

std::string gapJson(const navtap::nmea::SkyGap& g) {
  JsonLine j;
  if (g.system) j.text("system", navtap::nmea::systemName(*g.system));
  if (g.signal) j.integer("signal", *g.signal);
  return j.done();
}

const char* fixKindName(navtap::nmea::FixKind kind) {
  using navtap::nmea::FixKind;
  switch (kind) {
    case FixKind::kSatellite:
      return "satellite";
    case FixKind::kDeadReckoning:
      return "dead reckoning";
    case FixKind::kManual:
      return "manual";
    case FixKind::kSimulator:
      return "simulator";
    default:
      return "";
  }
}

// The names of the members that two sentences of the epoch gave differently.
std::string disputedJson(const Epoch& e) {
  std::string list = "[";
  auto add = [&list](const char* name, const auto& slot) {
    if (slot.disputed) list += std::string(list.size() > 1 ? "," : "") + "\"" + name + "\"";
  };
  add("time", e.time);
  add("date", e.date);
  add("position", e.position);
  add("alt", e.altitude);
  add("sep", e.separation);
  add("speed", e.speed);
  add("course", e.course);
  add("quality", e.quality);
  add("faa", e.faaMode);
  add("gns", e.gnsMode);
  add("status", e.status);
  add("mode", e.fixType);
  add("pdop", e.pdop);
  add("hdop", e.hdop);
  add("vdop", e.vdop);
  add("satellitesInUse", e.satellitesInUse);
  return list + "]";
}

template <class T>
std::string listJson(std::span<const T> items, std::string (*one)(const T&)) {
  std::string list = "[";
  for (const T& item : items) list += (list.size() > 1 ? "," : "") + one(item);
  return list + "]";
}

std::string epochJson(const Epoch& e) {
  JsonLine j;
  if (e.revision > 0) j.integer("revision", e.revision);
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
  }
  if (e.altitude && e.altitude.valid) j.number("alt", *e.altitude);
  if (e.separation && e.separation.valid) j.number("sep", *e.separation);
  if (e.hasFix()) j.text("fix", fixKindName(e.fixKind()));
  if (e.speed && e.speed.valid) j.number("speed", *e.speed);
  if (e.course && e.course.valid) j.number("course", *e.course);
  if (e.status) j.text("status", std::string(1, *e.status));
  if (e.faaMode) j.text("faa", std::string(1, *e.faaMode));
  if (e.gnsMode) j.text("gns", std::string(e.gnsMode->letters.data(), e.gnsMode->count));
  if (e.quality) j.integer("quality", *e.quality - '0');
  if (e.fixType) j.integer("mode", *e.fixType - '0');
  if (e.hasGsa) {
    j.integer("used", static_cast<long long>(e.used.count));
  } else if (e.satellitesInUse) {
    j.integer("used", *e.satellitesInUse);
  }
  if (e.sky.complete()) j.integer("inView", e.sky.inView());
  if (e.pdop) j.number("pdop", *e.pdop);
  if (e.hdop) j.number("hdop", *e.hdop);
  if (e.vdop) j.number("vdop", *e.vdop);
  if (e.sky.complete() || !e.sky.satellites().empty()) {
    j.raw("sky", listJson(e.sky.satellites(), satelliteJson));
  }
  if (!e.sky.gaps().empty()) j.raw("gaps", listJson(e.sky.gaps(), gapJson));
  std::string disputed = disputedJson(e);
  if (disputed.size() > 2) j.raw("disputed", disputed);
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
