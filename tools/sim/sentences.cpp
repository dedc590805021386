#include "tools/sim/sentences.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tools/sim/utc.h"

namespace navtap::sim {
namespace {

constexpr double kKilometresPerNauticalMile = 1.852;

std::string_view talker(Dialect d) { return d == Dialect::kMultiSystem ? "GN" : "GP"; }

std::string printed(const char* format, auto... values) {
  char text[64];
  int n = std::snprintf(text, sizeof text, format, values...);
  return std::string(text, static_cast<std::size_t>(n));
}

std::string fixed(double value, int decimals) { return printed("%.*f", decimals, value); }

std::string twoDigits(int value) { return printed("%02d", value); }

// hhmmss.ss of the epoch: receivers fix at whole seconds.
std::string timeOfDay(const Epoch& e) {
  UtcTime t = utcFromSeconds(e.utc);
  return printed("%02d%02d%02d.00", t.hour, t.minute, t.second);
}

// ddmm.mmmmm,N (latitude) or dddmm.mmmmm,E (longitude): degrees, minutes with five decimals,
// hemisphere. Rounded in whole hundred-thousandths of a minute, so that 60 minutes never shows.
std::string coordinate(double degrees, int degreeDigits, char positive, char negative) {
  char hemisphere = degrees < 0 ? negative : positive;
  auto units = std::llround(std::fabs(degrees) * 60 * 100000);
  long long whole = units / (60 * 100000), rest = units % (60 * 100000);
  return printed("%0*lld%02lld.%05lld,%c", degreeDigits, whole, rest / 100000, rest % 100000,
                 hemisphere);
}

std::string position(const Epoch& e) {
  if (!e.fix) return ",,,";
  return coordinate(e.motion.latitude, 2, 'N', 'S') + "," +
         coordinate(e.motion.longitude, 3, 'E', 'W');
}

std::string speedKnots(const Epoch& e) { return e.fix ? fixed(e.motion.speedKnots, 3) : ""; }
std::string course(const Epoch& e) { return e.fix ? fixed(e.motion.course, 2) : ""; }
std::string hdop(const Epoch& e) { return fixed(e.dops.hdop, 2); }
// The FAA mode indicator: A autonomous fix, N no fix.
std::string_view mode(const Epoch& e) { return e.fix ? "A" : "N"; }

std::string date(const Epoch& e) {
  UtcTime t = utcFromSeconds(e.utc);
  return printed("%02d%02d%02d", t.day, t.month, t.year % 100);
}

std::vector<SatelliteView> ofSystem(const Epoch& e, System s) {
  std::vector<SatelliteView> out;
  for (const SatelliteView& v : e.satellites) {
    if (v.system == s) out.push_back(v);
  }
  return out;
}

std::string gsaOf(const Epoch& e, Dialect d, System s) {
  std::string body = std::string(talker(d)) + "GSA,A," + (e.fix ? "3" : "1");
  int slots = 0;
  for (const SatelliteView& v : ofSystem(e, s)) {
    if (!v.used || slots == kChannelsPerSystem) continue;
    body += "," + twoDigits(v.id);
    ++slots;
  }
  for (; slots < kChannelsPerSystem; ++slots) body += ",";
  body += "," + fixed(e.dops.pdop, 2) + "," + fixed(e.dops.hdop, 2) + "," + fixed(e.dops.vdop, 2);
  if (d == Dialect::kMultiSystem) body += "," + std::to_string(info(s).systemId);
  return sealed(body);
}

}  // namespace

std::vector<System> systemsOf(Dialect d) {
  if (d == Dialect::kGpsOnly) return {System::kGps};
  return {System::kGps, System::kGlonass, System::kGalileo, System::kBeidou};
}

std::string sealed(std::string_view body) {
  std::uint8_t sum = 0;
  for (char c : body) sum ^= static_cast<std::uint8_t>(c);
  return "$" + std::string(body) + printed("*%02X\r\n", static_cast<unsigned>(sum));
}

// $--GGA,hhmmss.ss,ddmm.mmmmm,a,dddmm.mmmmm,a,q,nn,h.hh,aaa.a,M,gg.g,M,,
std::string gga(const Epoch& e, Dialect d) {
  std::string body = std::string(talker(d)) + "GGA," + timeOfDay(e) + "," + position(e) + ",";
  if (!e.fix) return sealed(body + "0,00,99.99,,,,,,");
  return sealed(body + "1," + twoDigits(e.used) + "," + hdop(e) + "," +
                fixed(e.motion.altitude, 1) + ",M," + fixed(e.separation, 1) + ",M,,");
}

std::vector<std::string> gsa(const Epoch& e, Dialect d) {
  std::vector<std::string> out;
  for (System s : systemsOf(d)) out.push_back(gsaOf(e, d, s));
  return out;
}

// $--GSV,t,n,ss,pp,ee,aaa,cc,... (four blocks at most),s
std::vector<std::string> gsv(const Epoch& e, Dialect d) {
  std::vector<std::string> out;
  for (System s : systemsOf(d)) {
    std::vector<SatelliteView> sats = ofSystem(e, s);
    std::size_t total = sats.empty() ? 1 : (sats.size() + 3) / 4;
    for (std::size_t n = 0; n < total; ++n) {
      std::string body = std::string(info(s).talker) + "GSV," + std::to_string(total) + "," +
                         std::to_string(n + 1) + "," + twoDigits(static_cast<int>(sats.size()));
      for (std::size_t i = n * 4; i < sats.size() && i < n * 4 + 4; ++i) {
        const SatelliteView& v = sats[i];
        body += "," + twoDigits(v.id) + "," + twoDigits(v.elevation) + "," +
                printed("%03d", v.azimuth) + "," + (v.snr > 0 ? twoDigits(v.snr) : "");
      }
      if (d == Dialect::kMultiSystem) body += "," + std::to_string(info(s).signalId);
      out.push_back(sealed(body));
    }
  }
  return out;
}

// $--RMC,hhmmss.ss,A,ddmm.mmmmm,a,dddmm.mmmmm,a,s.sss,c.cc,ddmmyy,,,m[,V]
std::string rmc(const Epoch& e, Dialect d) {
  std::string body = std::string(talker(d)) + "RMC," + timeOfDay(e) + "," + (e.fix ? "A" : "V") +
                     "," + position(e) + "," + speedKnots(e) + "," + course(e) + "," + date(e) +
                     ",,," + std::string(mode(e));
  // Navigational status V: this receiver gives none.
  if (d == Dialect::kMultiSystem) body += ",V";
  return sealed(body);
}

// $--VTG,c.cc,T,,M,s.sss,N,k.kkk,K,m
std::string vtg(const Epoch& e, Dialect d) {
  std::string kmh = e.fix ? fixed(e.motion.speedKnots * kKilometresPerNauticalMile, 3) : "";
  return sealed(std::string(talker(d)) + "VTG," + course(e) + ",T,,M," + speedKnots(e) + ",N," +
                kmh + ",K," + std::string(mode(e)));
}

// $--GLL,ddmm.mmmmm,a,dddmm.mmmmm,a,hhmmss.ss,A,m
std::string gll(const Epoch& e, Dialect d) {
  return sealed(std::string(talker(d)) + "GLL," + position(e) + "," + timeOfDay(e) + "," +
                (e.fix ? "A" : "V") + "," + std::string(mode(e)));
}

// $--ZDA,hhmmss.ss,dd,mm,yyyy,00,00
std::string zda(const Epoch& e, Dialect d) {
  UtcTime t = utcFromSeconds(e.utc);
  return sealed(std::string(talker(d)) + "ZDA," + timeOfDay(e) + "," + twoDigits(t.day) + "," +
                twoDigits(t.month) + "," + printed("%04d", t.year) + ",00,00");
}

// $--GNS,hhmmss.ss,ddmm.mmmmm,a,dddmm.mmmmm,a,mmmm,nn,h.hh,aaa.a,gg.g,,[,V]
// One mode letter per system (GPS, GLONASS, Galileo, BeiDou): A when it is used in the fix.
std::string gns(const Epoch& e, Dialect d) {
  std::string modes;
  for (System s : systemsOf(d)) {
    bool used = false;
    for (const SatelliteView& v : ofSystem(e, s)) used |= v.used;
    modes += used ? 'A' : 'N';
  }
  std::string body = std::string(talker(d)) + "GNS," + timeOfDay(e) + "," + position(e) + "," +
                     modes + "," + twoDigits(e.used) + "," + hdop(e) + ",";
  if (e.fix)
    body += fixed(e.motion.altitude, 1) + "," + fixed(e.separation, 1);
  else
    body += ",";
  body += ",,";
  if (d == Dialect::kMultiSystem) body += ",V";
  return sealed(body);
}

std::vector<std::string> txt(const std::vector<std::string>& texts, Dialect d) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    out.push_back(sealed(std::string(talker(d)) + "TXT," +
                         twoDigits(static_cast<int>(texts.size())) + "," +
                         twoDigits(static_cast<int>(i + 1)) + ",02," + texts[i]));
  }
  return out;
}

}  // namespace navtap::sim
