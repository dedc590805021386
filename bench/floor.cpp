// The checksum floor: the file benchmarks' block reader and line cutting, and per line only the
// XOR checksum of the sentence body compared with its two digits. It is the cost of touching
// every byte once, which no parser that checks the checksum can go below.
//
//   floor FILE
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "bench/line_blocks.h"

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// True when the line is "$body*HH" (or "!body*HH") and HH is the XOR of body's bytes.
bool checksumOk(std::string_view line) {
  if (line.size() < 4) return false;
  std::uint8_t sum = 0;
  std::size_t i = 1;
  for (; i < line.size() && line[i] != '*'; ++i) sum ^= static_cast<std::uint8_t>(line[i]);
  if (i + 3 != line.size()) return false;
  int hi = hexValue(line[i + 1]);
  int lo = hexValue(line[i + 2]);
  return hi >= 0 && lo >= 0 && (hi << 4 | lo) == sum;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: floor FILE\n");
    return 2;
  }
  std::uint64_t lines = 0;
  std::uint64_t bad = 0;
  bool read = bench::forEachLine(argv[1], [&](std::string_view line) {
    ++lines;
    if (!checksumOk(line)) ++bad;
    return true;
  });
  if (!read) return 1;
  std::printf("lines %llu bad %llu cpu %.6f\n", static_cast<unsigned long long>(lines),
              static_cast<unsigned long long>(bad), bench::cpuSeconds());
  return bad == 0 ? 0 : 1;
}
