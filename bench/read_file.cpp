// The stream reader's driver: every line of a file through navtap's parser, going on after a
// refused line, either cut by the file benchmarks' own block reader and parsed one by one (--parse,
// the baseline: what the parse alone costs on this file), or fed in blocks to a Reader (--reader),
// so that the difference is what the reader adds per line.
//
//   read_file --parse|--reader FILE
//
// Prints the lines, the refused ones and the CPU time.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "bench/line_blocks.h"
#include "navtap/nmea/parser.h"
#include "navtap/nmea/reader.h"

namespace {

navtap::nmea::Parser navtapsParser() { return navtap::nmea::navtapParser(); }

bool parseEach(const char* path, std::uint64_t& lines, std::uint64_t& refused) {
  const navtap::nmea::Parser parser = navtapsParser();
  return bench::forEachLine(path, [&](std::string_view line) {
    ++lines;
    if (!parser.parse(line)) ++refused;
    return true;
  });
}

bool readEach(const char* path, std::uint64_t& lines, std::uint64_t& refused) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "%s: %s\n", path, std::strerror(errno));
    return false;
  }
  navtap::nmea::Reader reader(navtapsParser());
  std::vector<char> block(bench::kBlock);
  while (true) {
    ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::fprintf(stderr, "%s: %s\n", path, std::strerror(errno));
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    reader.feed(std::string_view(block.data(), static_cast<std::size_t>(n)));
    while (reader.next()) {
    }
  }
  ::close(fd);
  reader.finish();
  while (reader.next()) {
  }
  lines = reader.counts().lines;
  refused = reader.counts().refused;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 ||
      (std::strcmp(argv[1], "--parse") != 0 && std::strcmp(argv[1], "--reader") != 0)) {
    std::fprintf(stderr, "usage: read_file --parse|--reader FILE\n");
    return 2;
  }
  std::uint64_t lines = 0;
  std::uint64_t refused = 0;
  bool ok = std::strcmp(argv[1], "--parse") == 0 ? parseEach(argv[2], lines, refused)
                                                 : readEach(argv[2], lines, refused);
  if (!ok) return 1;
  std::printf("lines %llu refused %llu cpu %.6f\n", static_cast<unsigned long long>(lines),
              static_cast<unsigned long long>(refused), bench::cpuSeconds());
  return 0;
}
