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
#include <string>
#include <vector>

#include "tools/sim/civil_date.h"
#include "tools/sim/random.h"

namespace {

struct Satellite {
  int prn;
  double elevation;  // degrees
  double azimuth;    // degrees
  int snr;           // dB-Hz; 0 when not tracked
};

class Writer {
 public:
  Writer(std::FILE* out, std::uint64_t lines) : out_(out), left_(lines) {}
  bool done() const { return left_ == 0; }

  // Writes "$" body "*" checksum CR LF, unless the requested lines are all written.
  void sentence(const char* body) {
    if (left_ == 0) return;
    --left_;
    unsigned sum = 0;
    for (const char* p = body; *p; ++p) sum ^= static_cast<unsigned char>(*p);
    std::fprintf(out_, "$%s*%02X\r\n", body, sum);
  }

 private:
  std::FILE* out_;
  std::uint64_t left_;
};

// ddmm.mmmmm (or dddmm.mmmmm) and the hemisphere letter of a signed decimal-degree value.
std::string coordinate(double degrees, int degreeDigits, char positive, char negative) {
  char hemisphere = degrees < 0 ? negative : positive;
  double a = std::fabs(degrees);
  // Whole hundred-thousandths of a minute, so that rounding never gives 60 minutes.
  auto units = static_cast<std::int64_t>(std::llround(a * 60 * 100000));
  std::int64_t d = units / (60 * 100000);
  std::int64_t rest = units % (60 * 100000);
  char text[32];
  std::snprintf(text, sizeof text, "%0*lld%02lld.%05lld,%c", degreeDigits,
                static_cast<long long>(d), static_cast<long long>(rest / 100000),
                static_cast<long long>(rest % 100000), hemisphere);
  return text;
}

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

  navtap::sim::Random random(seed);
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

  char body[256];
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
    navtap::sim::civilFromDays(day, y, mo, d);
    char time[16];
    std::snprintf(time, sizeof time, "%02d%02d%02d.00", sod / 3600, sod / 60 % 60, sod % 60);
    std::string la = coordinate(lat, 2, 'N', 'S');
    std::string lo = coordinate(lon, 3, 'E', 'W');

    // $GNGGA,hhmmss.ss,llll.lllll,a,yyyyy.yyyyy,a,q,nn,h.hh,a.a,M,g.g,M,,
    if (fix) {
      std::snprintf(body, sizeof body, "GNGGA,%s,%s,%s,%d,%02d,%.2f,%.1f,M,47.6,M,,", time,
                    la.c_str(), lo.c_str(), quality, used, hdop, altitude);
    } else {
      std::snprintf(body, sizeof body, "GNGGA,%s,,,,,0,00,99.99,,,,,,", time);
    }
    w.sentence(body);

    // $GNGSA,A,f,s1,...,s12,p.pp,h.hh,v.vv,1
    std::string ids;
    for (int i = 0; i < 12; ++i) {
      char id[16] = "";
      if (i < used) std::snprintf(id, sizeof id, "%02d", sky[static_cast<std::size_t>(i)].prn);
      ids += id;
      ids += ',';
    }
    std::snprintf(body, sizeof body, "GNGSA,A,%d,%s%.2f,%.2f,%.2f,1", fix ? 3 : 1, ids.c_str(),
                  pdop, hdop, vdop);
    w.sentence(body);

    // $GPGSV,3,n,vv,{prn,el,az,snr}x4,1: three sentences, the last with what is left.
    for (int n = 1; n <= 3; ++n) {
      int len = std::snprintf(body, sizeof body, "GPGSV,3,%d,%02d", n, inView);
      for (int i = (n - 1) * 4; i < n * 4 && i < inView; ++i) {
        const Satellite& s = sky[static_cast<std::size_t>(i)];
        char snr[16] = "";
        if (s.snr > 0) std::snprintf(snr, sizeof snr, "%02d", s.snr);
        len += std::snprintf(body + len, sizeof body - static_cast<std::size_t>(len),
                             ",%02d,%02d,%03d,%s", s.prn, static_cast<int>(s.elevation),
                             static_cast<int>(s.azimuth), snr);
      }
      std::snprintf(body + len, sizeof body - static_cast<std::size_t>(len), ",1");
      w.sentence(body);
    }

    char date[16];
    std::snprintf(date, sizeof date, "%02d%02d%02d", d, mo, y % 100);
    // $GNRMC,hhmmss.ss,A,llll.lllll,a,yyyyy.yyyyy,a,s.sss,c.cc,ddmmyy,,,m,V
    if (fix) {
      std::snprintf(body, sizeof body, "GNRMC,%s,A,%s,%s,%.3f,%.2f,%s,,,%c,V", time, la.c_str(),
                    lo.c_str(), speed, course, date, quality == 2 ? 'D' : 'A');
    } else {
      std::snprintf(body, sizeof body, "GNRMC,%s,V,,,,,,,%s,,,N,V", time, date);
    }
    w.sentence(body);

    // $GNVTG,c.cc,T,,M,s.sss,N,k.kkk,K,m
    if (fix) {
      std::snprintf(body, sizeof body, "GNVTG,%.2f,T,,M,%.3f,N,%.3f,K,%c", course, speed,
                    speed * 1.852, quality == 2 ? 'D' : 'A');
    } else {
      std::snprintf(body, sizeof body, "GNVTG,,T,,M,,N,,K,N");
    }
    w.sentence(body);

    // $GNGLL,llll.lllll,a,yyyyy.yyyyy,a,hhmmss.ss,A,m
    if (fix) {
      std::snprintf(body, sizeof body, "GNGLL,%s,%s,%s,A,%c", la.c_str(), lo.c_str(), time,
                    quality == 2 ? 'D' : 'A');
    } else {
      std::snprintf(body, sizeof body, "GNGLL,,,,,%s,V,N", time);
    }
    w.sentence(body);

    // $GNZDA,hhmmss.ss,dd,mm,yyyy,00,00
    std::snprintf(body, sizeof body, "GNZDA,%s,%02d,%02d,%04d,00,00", time, d, mo, y);
    w.sentence(body);
    ++t;
  }
  if (std::fclose(out) != 0) {
    std::perror(path);
    return 1;
  }
  return 0;
}
