/*
 * Turns one Epoch into NMEA sentences. The writers copy its values into the library's record for
 * their sentence, set the decimals where the format has them, and hand the library call to
 * sentence(), which returns the text or ends the process. Values left unset are how the lack of a
 * fix reaches the line. GSA, GSV and GNS go through the satellites system by system with systemsOf
 * and ofSystem, and the dialect decides which systems are listed and which extra fields are
 * filled. No state is kept between calls, so the same epoch gives the same text, which the sizing
 * in sentence_set.cpp relies on.
 */
#include "tools/sim/sentences.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "navtap/nmea/record_writers.h"
#include "tools/sim/utc.h"

namespace navtap::sim {
namespace {

namespace nmea = navtap::nmea;

constexpr double kKilometresPerNauticalMile = 1.852;

// The fixed forms of this receiver: hhmmss.ss at whole seconds, ddmm.mmmmm, counts in two digits,
// DOPs to two decimals, altitudes to one, speeds to three and courses to two.
constexpr int kTimeDecimals = 2;
// A minute of latitude is about 1852 m, so the fifth decimal is a step of about 2 cm.
constexpr int kCoordinateDecimals = 5;

std::string_view talker(Dialect d) { return d == Dialect::kMultiSystem ? "GN" : "GP"; }

// The sentence that write appends to an empty string. Every value comes from the simulation's own
// model, within its range by construction, so a refusal is a fault of the simulator: it is reported
// and ends the process, as a failed assertion would.
std::string sentence(auto write) {
  std::string out;
  if (auto written = write(out); !written) {
    std::fprintf(stderr, "navtap-sim: internal error: %s\n", written.error().message.c_str());
    std::abort();
  }
  return out;
}

nmea::Time timeOfDay(const Epoch& e) {
  UtcTime t = utcFromSeconds(e.utc);
  // The last member is 0 because utc counts whole seconds; kTimeDecimals still prints the decimals
  // as 00.
  return nmea::Time{t.hour, t.minute, t.second, 0};
}

// The FAA mode indicator: A autonomous fix, N no fix.
std::string_view mode(const Epoch& e) { return e.fix ? "A" : "N"; }

// No value rather than 0, which a reader would take for a real place on the equator or for
// standing still.
std::optional<double> ifFix(const Epoch& e, double value) {
  return e.fix ? std::optional<double>(value) : std::nullopt;
}

// Navigational status V (this receiver gives none), in the NMEA 4.10 dialect only.
std::optional<char> navigationStatus(Dialect d) {
  return d == Dialect::kMultiSystem ? std::optional<char>('V') : std::nullopt;
}

// Copies the satellites in the epoch's own order, which thereby becomes their order in GSA and
// GSV.
std::vector<SatelliteView> ofSystem(const Epoch& e, System s) {
  std::vector<SatelliteView> out;
  for (const SatelliteView& v : e.satellites) {
    if (v.system == s) out.push_back(v);
  }
  return out;
}

// $--GSA,A,f,s1,...,s12,p.pp,h.hh,v.vv[,i]: the satellites of one system used in the fix.
std::string gsaOf(const Epoch& e, Dialect d, System s) {
  nmea::Gsa r;
  r.selectionMode = 'A';
  // A fix is always given as 3D, since Receiver reports one only with at least four satellites in
  // use.
  r.fixType = e.fix ? '3' : '1';
  // Must stay in scope until sentence() has run at the end, as r holds only views into it. Twelve
  // characters take any int with its sign and the closing null, so the length from snprintf is
  // never more than was stored.
  std::array<std::array<char, 12>, 12> ids{};  // the identifiers' texts, which r views
  for (const SatelliteView& v : ofSystem(e, s)) {
    // Satellites not in use leave no gap between the identifiers, and those beyond the channel
    // limit are dropped, which keeps the index inside both arrays.
    if (!v.used || r.satelliteIdCount == static_cast<std::size_t>(kChannelsPerSystem)) continue;
    auto& id = ids[r.satelliteIdCount];
    int n = std::snprintf(id.data(), id.size(), "%02d", v.id);
    r.satelliteIds[r.satelliteIdCount++] = std::string_view(id.data(), static_cast<std::size_t>(n));
  }
  // The DOPs belong to the fix as a whole, so every system's GSA in an epoch repeats the same
  // three.
  r.pdop = e.dops.pdop;
  r.hdop = e.dops.hdop;
  r.vdop = e.dops.vdop;
  if (d == Dialect::kMultiSystem) r.systemId = info(s).systemId;
  nmea::GsaFormat format;
  format.dopDecimals = 2;
  return sentence([&](std::string& out) { return nmea::writeGsa(out, talker(d), r, format); });
}

}  // namespace

// A system added here enters the sizing by itself through widestEpoch, but setsByBaud spells out
// the four names and the "x4" and has to be changed by hand.
std::vector<System> systemsOf(Dialect d) {
  if (d == Dialect::kGpsOnly) return {System::kGps};
  return {System::kGps, System::kGlonass, System::kGalileo, System::kBeidou};
}

// $--GGA,hhmmss.ss,ddmm.mmmmm,a,dddmm.mmmmm,a,q,nn,h.hh,aaa.a,M,gg.g,M,,
std::string gga(const Epoch& e, Dialect d) {
  nmea::Gga r;
  r.time = timeOfDay(e);
  // These three hold without a fix: quality 0, no satellites and an HDOP of 99.99 in place of a
  // real one, while position, altitude and separation stay unset.
  r.fixQuality = '0';
  r.satellitesInUse = 0;
  r.hdop = 99.99;
  if (e.fix) {
    r.latitude = e.motion.latitude;
    r.longitude = e.motion.longitude;
    r.fixQuality = '1';
    r.satellitesInUse = e.used;
    r.hdop = e.dops.hdop;
    r.altitude = e.motion.altitude;
    r.separation = e.separation;
  }
  nmea::GgaFormat format;
  format.timeDecimals = kTimeDecimals;
  format.coordinateDecimals = kCoordinateDecimals;
  format.hdopDecimals = 2;
  return sentence([&](std::string& out) { return nmea::writeGga(out, talker(d), r, format); });
}

std::vector<std::string> gsa(const Epoch& e, Dialect d) {
  std::vector<std::string> out;
  // A system with no satellite in use still gets its sentence, without identifiers, so the number
  // of GSAs depends on the dialect alone.
  for (System s : systemsOf(d)) out.push_back(gsaOf(e, d, s));
  return out;
}

// $--GSV,t,n,ss,pp,ee,aaa,cc,... (four blocks at most),s
std::vector<std::string> gsv(const Epoch& e, Dialect d) {
  std::vector<std::string> out;
  for (System s : systemsOf(d)) {
    std::vector<SatelliteView> sats = ofSystem(e, s);
    // Rounds up: 9 satellites give (9 + 3) / 4 = 3 sentences, of 4, 4 and 1 blocks. With none in
    // view one sentence still goes out, to say 0.
    std::size_t total = sats.empty() ? 1 : (sats.size() + 3) / 4;
    for (std::size_t n = 0; n < total; ++n) {
      nmea::Gsv r;
      r.totalSentences = static_cast<std::int64_t>(total);
      r.sentenceNumber = static_cast<std::int64_t>(n + 1);
      r.satellitesInView = static_cast<std::int64_t>(sats.size());
      for (std::size_t i = n * 4; i < sats.size() && i < n * 4 + 4; ++i) {
        const SatelliteView& v = sats[i];
        // A signal of 0 is sent as an empty field, NMEA's way to mark a satellite that is not
        // being tracked.
        r.blocks[r.blockCount++] = {v.id, v.elevation, v.azimuth,
                                    v.snr > 0 ? std::optional<std::int64_t>(v.snr) : std::nullopt};
      }
      // The signal's identifier, not the system's as in GSA: here the talker already names the
      // system.
      if (d == Dialect::kMultiSystem) r.systemId = info(s).signalId;
      out.push_back(
          sentence([&](std::string& line) { return nmea::writeGsv(line, info(s).talker, r); }));
    }
  }
  return out;
}

// $--RMC,hhmmss.ss,A,ddmm.mmmmm,a,dddmm.mmmmm,a,s.sss,c.cc,ddmmyy,,,m[,V]
std::string rmc(const Epoch& e, Dialect d) {
  UtcTime t = utcFromSeconds(e.utc);
  nmea::Rmc r;
  r.time = timeOfDay(e);
  r.validity = e.fix ? 'A' : 'V';
  r.latitude = ifFix(e, e.motion.latitude);
  r.longitude = ifFix(e, e.motion.longitude);
  r.speed = ifFix(e, e.motion.speedKnots);
  r.course = ifFix(e, e.motion.course);
  // The date goes out with or without a fix, like the time. RMC has room for two digits of the
  // year, so 2099 becomes 99; ZDA carries all four.
  r.date = nmea::Date{t.day, t.month, t.year % 100};
  r.faaMode = mode(e);
  r.navigationStatus = navigationStatus(d);
  nmea::RmcFormat format;
  format.timeDecimals = kTimeDecimals;
  format.coordinateDecimals = kCoordinateDecimals;
  format.speedDecimals = 3;
  format.courseDecimals = 2;
  return sentence([&](std::string& out) { return nmea::writeRmc(out, talker(d), r, format); });
}

// $--VTG,c.cc,T,,M,s.sss,N,k.kkk,K,m
std::string vtg(const Epoch& e, Dialect d) {
  nmea::Vtg r;
  r.course = ifFix(e, e.motion.course);
  r.speed = ifFix(e, e.motion.speedKnots);
  // Worked out from the knots so that the two speeds agree: 10 knots give 18.52 km/h.
  r.speedKph = ifFix(e, e.motion.speedKnots * kKilometresPerNauticalMile);
  r.faaMode = mode(e);
  nmea::VtgFormat format;
  format.courseDecimals = 2;
  format.speedDecimals = 3;
  return sentence([&](std::string& out) { return nmea::writeVtg(out, talker(d), r, format); });
}

// $--GLL,ddmm.mmmmm,a,dddmm.mmmmm,a,hhmmss.ss,A,m
std::string gll(const Epoch& e, Dialect d) {
  // Filled by position, so the order here must follow the members of nmea::Gll.
  nmea::Gll r{ifFix(e, e.motion.latitude), ifFix(e, e.motion.longitude), timeOfDay(e),
              e.fix ? 'A' : 'V', mode(e)};
  nmea::GllFormat format;
  format.coordinateDecimals = kCoordinateDecimals;
  format.timeDecimals = kTimeDecimals;
  return sentence([&](std::string& out) { return nmea::writeGll(out, talker(d), r, format); });
}

// $--ZDA,hhmmss.ss,dd,mm,yyyy,00,00
std::string zda(const Epoch& e, Dialect d) {
  UtcTime t = utcFromSeconds(e.utc);
  // The two zeros are the local zone's hours and minutes: the time given is UTC.
  nmea::Zda r{timeOfDay(e), t.day, t.month, t.year, 0, 0};
  nmea::ZdaFormat format;
  format.timeDecimals = kTimeDecimals;
  return sentence([&](std::string& out) { return nmea::writeZda(out, talker(d), r, format); });
}

// $--GNS,hhmmss.ss,ddmm.mmmmm,a,dddmm.mmmmm,a,mmmm,nn,h.hh,aaa.a,gg.g,,[,V]
// One mode letter per system (GPS, GLONASS, Galileo, BeiDou): A when it is used in the fix.
std::string gns(const Epoch& e, Dialect d) {
  std::string modes;
  for (System s : systemsOf(d)) {
    bool used = false;
    // Receiver clears every used flag when there is no fix, so the multi-system result is then
    // NNNN; a fix from GPS and Galileo alone gives ANAN.
    for (const SatelliteView& v : ofSystem(e, s)) used |= v.used;
    modes += used ? 'A' : 'N';
  }
  nmea::Gns r;
  r.time = timeOfDay(e);
  r.latitude = ifFix(e, e.motion.latitude);
  r.longitude = ifFix(e, e.motion.longitude);
  r.mode = modes;
  r.satellitesInUse = e.used;
  r.hdop = e.dops.hdop;
  r.altitude = ifFix(e, e.motion.altitude);
  r.separation = ifFix(e, e.separation);
  r.navigationStatus = navigationStatus(d);
  nmea::GnsFormat format;
  format.timeDecimals = kTimeDecimals;
  format.coordinateDecimals = kCoordinateDecimals;
  format.hdopDecimals = 2;
  return sentence([&](std::string& out) { return nmea::writeGns(out, talker(d), r, format); });
}

std::vector<std::string> txt(const std::vector<std::string>& texts, Dialect d) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Texts are not split or joined: each is one sentence, numbered from 1, so the banner's three
    // go out as 1 to 3 of 3.
    nmea::Txt r{static_cast<std::int64_t>(texts.size()), static_cast<std::int64_t>(i + 1), 2,
                texts[i]};
    out.push_back(sentence([&](std::string& line) { return nmea::writeTxt(line, talker(d), r); }));
  }
  return out;
}

}  // namespace navtap::sim
