// The benchmark corpus: what a multi-constellation GNSS receiver sends at 1 Hz, with every field
// in the form navtap's parser accepts, deterministic from a seed.
//
//   gen_corpus [--seed N] [--lines N] FILE
//
// Each epoch is GNGGA, GNGSA, three GPGSV, GNRMC, GNVTG, GNGLL and GNZDA, each ended by CR LF and
// carrying its checksum; the default million lines come to about 61 MB. The receiver drives a
// car around Munich, and now and then loses its fix for a while (a tunnel), when it sends the
// empty-field forms of the same sentences.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/civil_date.h"
#include "base/random.h"
#include "navtap/nmea/record_writers.h"

namespace {

struct Satellite {
  int prn;
  double elevation;  // degrees
  double azimuth;    // degrees
  int snr;           // dB-Hz; 0 when not tracked
};

namespace nmea = navtap::nmea;

// The corpus's fixed forms: hhmmss.ss, ddmm.mmmmm, DOPs to two decimals, speeds to three and
// courses to two (the writers' defaults for the rest).
constexpr int kCoordinateDecimals = 5;

nmea::GgaFormat ggaFormat() {
  nmea::GgaFormat f;
  f.coordinateDecimals = kCoordinateDecimals;
  f.hdopDecimals = 2;
  return f;
}

nmea::RmcFormat rmcFormat() {
  nmea::RmcFormat f;
  f.coordinateDecimals = kCoordinateDecimals;
  f.speedDecimals = 3;
  f.courseDecimals = 2;
  return f;
}

nmea::GllFormat gllFormat() {
  nmea::GllFormat f;
  f.coordinateDecimals = kCoordinateDecimals;
  return f;
}

class Writer {
 public:
  Writer(std::FILE* out, std::uint64_t lines) : out_(out), left_(lines) {}
  bool done() const { return left_ == 0; }

  // Writes the sentence that `write` builds, with its checksum and CR LF, unless the requested
  // lines are all written. Every value is in range by construction: a refusal is a fault here.
  template <class Write>
  void sentence(Write write) {
    if (left_ == 0) return;
    --left_;
    line_.clear();
    if (auto written = write(line_); !written) {
      std::fprintf(stderr, "gen_corpus: %s\n", written.error().message.c_str());
      std::exit(1);
    }
    std::fwrite(line_.data(), 1, line_.size(), out_);
  }

 private:
  std::FILE* out_;
  std::uint64_t left_;
  std::string line_;
};

int usage() {
  std::fprintf(stderr, "usage: gen_corpus [--seed N] [--lines N] FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  std::uint64_t lines = 1000000;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--lines") == 0 && i + 1 < argc) {
      lines = std::strtoull(argv[++i], nullptr, 10);
    } else if (argv[i][0] != '-' && !path) {
      path = argv[i];
    } else {
      return usage();
    }
  }
  if (!path) return usage();
  std::FILE* out = std::fopen(path, "wb");
  if (!out) {
    std::perror(path);
    return 1;
  }
  static char outBuffer[1 << 20];
  std::setvbuf(out, outBuffer, _IOFBF, sizeof outBuffer);

  navtap::base::Random random(seed);
  Writer w(out, lines);
  double lat = 48.1173, lon = 11.5166667;  // degrees
  double speed = 0, course = 0;            // knots, degrees true
  double altitude = 519.4;
  std::int64_t t = 1710489600;  // 2024-03-15 08:00:00 UTC
  std::vector<Satellite> sky;
  for (int prn : {2, 5, 7, 8, 13, 15, 18, 20, 24, 27, 29, 30}) {
    sky.push_back({prn, 5 + random.unit() * 80, random.unit() * 360, 0});
  }
  int outage = 0;  // epochs left without a fix

  while (!w.done()) {
    // The receiver's state for this epoch.
    if (outage == 0 && random.next() % 1500 == 0) outage = random.wholeBetween(5, 40);
    bool fix = outage == 0;
    if (outage > 0) --outage;
    speed = std::fmin(std::fmax(speed + (random.unit() - 0.5) * 2.0, 0.0), 60.0);
    course = std::fmod(course + (random.unit() - 0.5) * 8.0 + 360.0, 360.0);
    double metres = speed * 0.514444;
    lat += metres * std::cos(course * std::numbers::pi / 180) / 111320.0;
    lon += metres * std::sin(course * std::numbers::pi / 180) /
           (111320.0 * std::cos(lat * std::numbers::pi / 180));
    altitude += (random.unit() - 0.5) * 0.4;
    for (auto& s : sky) {
      s.elevation = std::fmin(std::fmax(s.elevation + (random.unit() - 0.5) * 0.2, 1.0), 89.0);
      s.azimuth = std::fmod(s.azimuth + 0.05 + 360.0, 360.0);
      s.snr = fix && random.next() % 10 != 0
                  ? static_cast<int>(20 + s.elevation / 3) + random.wholeBetween(0, 8)
                  : 0;
    }
    int inView = random.wholeBetween(9, 12);
    int used = fix ? random.wholeBetween(7, inView < 12 ? inView : 12) : 0;
    double hdop = fix ? 0.6 + random.unit() * 1.2 : 99.99;
    double vdop = fix ? 0.8 + random.unit() * 1.5 : 99.99;
    double pdop = fix ? std::sqrt(hdop * hdop + vdop * vdop) : 99.99;
    int quality = !fix ? 0 : random.next() % 4 == 0 ? 2 : 1;

    std::int64_t day = t / 86400;
    int sod = static_cast<int>(t % 86400);
    int y, mo, d;
    navtap::base::civilFromDays(day, y, mo, d);
    nmea::Time time{sod / 3600, sod / 60 % 60, sod % 60, 0};
    nmea::Date date{d, mo, y % 100};
    std::optional<double> la, lo;
    if (fix) la = lat, lo = lon;
    std::string_view mode = !fix ? "N" : quality == 2 ? "D" : "A";

    // $GNGGA,hhmmss.ss,llll.lllll,a,yyyyy.yyyyy,a,q,nn,h.hh,a.a,M,g.g,M,,
    nmea::Gga gga{time, {}, {}, '0', 0, 99.99, {}, {}, "", ""};
    if (fix) {
      gga = {time, la, lo, static_cast<char>('0' + quality), used, hdop, altitude, 47.6, "", ""};
    }
    w.sentence([&](std::string& line) { return nmea::writeGga(line, "GN", gga, ggaFormat()); });

    // $GNGSA,A,f,s1,...,s12,p.pp,h.hh,v.vv,1
    nmea::Gsa gsa;
    gsa.selectionMode = 'A';
    gsa.fixType = fix ? '3' : '1';
    char ids[12][16];
    for (int i = 0; i < used; ++i) {
      auto k = static_cast<std::size_t>(i);
      int n = std::snprintf(ids[k], sizeof ids[k], "%02d", sky[k].prn);
      gsa.satelliteIds[gsa.satelliteIdCount++] =
          std::string_view(ids[k], static_cast<std::size_t>(n));
    }
    gsa.pdop = pdop;
    gsa.hdop = hdop;
    gsa.vdop = vdop;
    gsa.systemId = 1;
    w.sentence([&](std::string& line) { return nmea::writeGsa(line, "GN", gsa); });

    // $GPGSV,3,n,vv,{prn,el,az,snr}x4,1: three sentences, the last with what is left.
    for (int n = 1; n <= 3; ++n) {
      nmea::Gsv gsv;
      gsv.totalSentences = 3;
      gsv.sentenceNumber = n;
      gsv.satellitesInView = inView;
      for (int i = (n - 1) * 4; i < n * 4 && i < inView; ++i) {
        const Satellite& s = sky[static_cast<std::size_t>(i)];
        gsv.blocks[gsv.blockCount++] = {
            s.prn, static_cast<int>(s.elevation), static_cast<int>(s.azimuth),
            s.snr > 0 ? std::optional<std::int64_t>(s.snr) : std::nullopt};
      }
      gsv.systemId = 1;
      w.sentence([&](std::string& line) { return nmea::writeGsv(line, "GP", gsv); });
    }

    // $GNRMC,hhmmss.ss,A,llll.lllll,a,yyyyy.yyyyy,a,s.sss,c.cc,ddmmyy,,,m,V
    nmea::Rmc rmc{time, fix ? 'A' : 'V', la, lo, {}, {}, date, {}, {}, mode, 'V'};
    if (fix) rmc.speed = speed, rmc.course = course;
    w.sentence([&](std::string& line) { return nmea::writeRmc(line, "GN", rmc, rmcFormat()); });

    // $GNVTG,c.cc,T,,M,s.sss,N,k.kkk,K,m
    nmea::Vtg vtg{{}, {}, {}, {}, mode};
    if (fix) vtg.course = course, vtg.speed = speed, vtg.speedKph = speed * 1.852;
    w.sentence([&](std::string& line) { return nmea::writeVtg(line, "GN", vtg); });

    // $GNGLL,llll.lllll,a,yyyyy.yyyyy,a,hhmmss.ss,A,m
    nmea::Gll gll{la, lo, time, fix ? 'A' : 'V', mode};
    w.sentence([&](std::string& line) { return nmea::writeGll(line, "GN", gll, gllFormat()); });

    // $GNZDA,hhmmss.ss,dd,mm,yyyy,00,00
    nmea::Zda zda{time, d, mo, y, 0, 0};
    w.sentence([&](std::string& line) { return nmea::writeZda(line, "GN", zda); });
    ++t;
  }
  if (std::fclose(out) != 0) {
    std::perror(path);
    return 1;
  }
  return 0;
}
