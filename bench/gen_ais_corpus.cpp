// The AIS benchmark corpus: what a receiver on a busy coast hears, position reports of class A
// ships (types 1, 2 and 3), each a single-fragment !AIVDM sentence, deterministic from a seed.
//
//   gen_ais_corpus [--seed N] [--lines N] FILE
//
// 500 ships sail straight courses at 2 to 25 knots off the Elbe's mouth; each line is the next
// ship's report, on channel A or B. Some ships send no heading (511) or no rate of turn (-128),
// as many do, so that the decoder's "not available" paths are in the count too.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "base/random.h"
#include "navtap/nmea/writer.h"

namespace {

// Bits appended big-endian, then armoured six at a time.
class BitPacker {
 public:
  void put(std::int64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1) != 0);
  }
  std::string armoured() const {
    std::string out;
    for (std::size_t i = 0; i + 6 <= bits_.size(); i += 6) {
      int v = 0;
      for (std::size_t j = 0; j < 6; ++j) v = v << 1 | (bits_[i + j] ? 1 : 0);
      out.push_back(static_cast<char>(v < 40 ? v + 48 : v + 56));
    }
    return out;
  }

 private:
  std::vector<bool> bits_;
};

struct Ship {
  std::uint32_t mmsi;
  double latitude;   // degrees
  double longitude;  // degrees
  double course;     // degrees
  double speed;      // knots
  bool heading;      // sends its heading
  bool turn;         // sends its rate of turn
};

std::string positionReport(const Ship& ship, int type, int second, navtap::base::Random& random) {
  BitPacker bits;
  bits.put(type, 6);
  bits.put(0, 2);  // repeat
  bits.put(ship.mmsi, 30);
  bits.put(ship.speed < 0.5 ? 1 : 0, 4);  // moored, or under way using engine
  bits.put(ship.turn ? random.wholeBetween(-20, 20) : -128, 8);
  bits.put(std::lround(ship.speed * 10), 10);
  bits.put(random.chance(0.3) ? 1 : 0, 1);
  bits.put(std::lround(ship.longitude * 600'000), 28);
  bits.put(std::lround(ship.latitude * 600'000), 27);
  bits.put(std::lround(ship.course * 10) % 3600, 12);
  bits.put(ship.heading ? std::lround(ship.course) % 360 : 511, 9);
  bits.put(second, 6);
  bits.put(0, 2);  // manoeuvre
  bits.put(0, 3);  // spare
  bits.put(0, 1);  // raim
  bits.put(static_cast<std::int64_t>(random.next() % (1 << 19)), 19);
  return bits.armoured();
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  long lines = 100'000;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--lines") == 0 && i + 1 < argc) {
      lines = std::strtol(argv[++i], nullptr, 10);
    } else if (!path && argv[i][0] != '-') {
      path = argv[i];
    } else {
      path = nullptr;
      break;
    }
  }
  if (!path || lines < 0) {
    std::fprintf(stderr, "usage: gen_ais_corpus [--seed N] [--lines N] FILE\n");
    return 2;
  }
  std::FILE* file = std::fopen(path, "wb");
  if (!file) {
    std::perror(path);
    return 1;
  }

  navtap::base::Random random(seed);
  std::vector<Ship> ships(500);
  std::uint32_t mmsi = 211'000'000;
  for (Ship& ship : ships) {
    mmsi += static_cast<std::uint32_t>(random.wholeBetween(1, 9'999));
    ship = {mmsi,
            random.between(53.8, 54.4),
            random.between(7.5, 8.9),
            random.between(0, 360),
            random.chance(0.1) ? 0.0 : random.between(2, 25),
            !random.chance(0.2),
            !random.chance(0.4)};
  }

  std::string out;
  int second = 0;
  for (long n = 0; n < lines; ++n) {
    Ship& ship = ships[static_cast<std::size_t>(n) % ships.size()];
    if (n % static_cast<long>(ships.size()) == 0) second = (second + 1) % 60;
    // A second of sailing between two reports of one ship.
    const double step = ship.speed / 3600 / 60;  // degrees of latitude a second
    ship.latitude += step * std::cos(ship.course * std::numbers::pi / 180);
    ship.longitude += step * std::sin(ship.course * std::numbers::pi / 180) /
                      std::cos(ship.latitude * std::numbers::pi / 180);
    const int type = 1 + static_cast<int>(n % 7 == 0) + static_cast<int>(n % 11 == 0);
    out.clear();
    navtap::nmea::SentenceWriter sentence(out, '!', "AIVDM");
    sentence.integer(1).integer(1).text("").text(n % 2 == 0 ? "A" : "B");
    sentence.text(positionReport(ship, type, second, random)).integer(0);
    if (auto done = sentence.finish(); !done) {
      std::fprintf(stderr, "gen_ais_corpus: %s\n", done.error().message.c_str());
      return 1;
    }
    std::fwrite(out.data(), 1, out.size(), file);
  }
  if (std::fclose(file) != 0) {
    std::perror(path);
    return 1;
  }
  return 0;
}
