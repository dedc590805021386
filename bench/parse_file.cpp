// The parse driver: every line of a file through the program's own sentence parser, exactly as
// the reading loop hands it over, and nothing written per line. A rejected line ends the run with
// its message and exit status 1, so a broken corpus cannot pass for a fast one.
//
//   parse_file [--types] FILE
//
// The global operator new is replaced by a counting one; the summary gives the heap allocations
// made inside parse() per line, and --types breaks them down by data type.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "app/reading_loop.h"
#include "bench/counting_new.h"
#include "bench/line_blocks.h"
#include "navtap/nmea.h"

namespace {

// Lines and allocations of one data type. A fixed table: a map would allocate while counting.
struct TypeCount {
  char type[8] = {};
  std::uint64_t lines = 0;
  std::uint64_t allocations = 0;
};
TypeCount typeCounts[64];

TypeCount& countFor(std::string_view type) {
  for (auto& t : typeCounts) {
    if (t.type[0] == '\0') {
      std::size_t n = type.size() < sizeof t.type - 1 ? type.size() : sizeof t.type - 1;
      std::memcpy(t.type, type.data(), n);
      return t;
    }
    if (type == t.type) return t;
  }
  return typeCounts[63];
}

}  // namespace

int main(int argc, char** argv) {
  bool byType = argc == 3 && std::strcmp(argv[1], "--types") == 0;
  if (argc != 2 && !byType) {
    std::fprintf(stderr, "usage: parse_file [--types] FILE\n");
    return 2;
  }
  const char* path = argv[argc - 1];
  const navtap::app::ProcessParser& parser =
      navtap::app::processParser();  // configured here, outside the count

  std::uint64_t lines = 0;
  std::uint64_t inParse = 0;  // allocations made inside parse()
  std::string failure;
  bool read = bench::forEachLine(path, [&](std::string_view line) {
    ++lines;
    std::uint64_t before = bench::allocationCount();
    auto sentence = parser.parse(line);
    std::uint64_t made = bench::allocationCount() - before;
    inParse += made;
    if (!sentence) {
      failure = "line " + std::to_string(lines) + ": " + sentence.error().message;
      return false;
    }
    if (byType) {
      TypeCount& t = countFor(sentence->type);
      ++t.lines;
      t.allocations += made;
    }
    return true;
  });
  if (!read) return 1;
  if (!failure.empty()) {
    std::fprintf(stderr, "parse_file: %s\n", failure.c_str());
    return 1;
  }
  std::printf("lines %llu allocations %llu per-line %.4f cpu %.6f\n",
              static_cast<unsigned long long>(lines), static_cast<unsigned long long>(inParse),
              lines ? static_cast<double>(inParse) / static_cast<double>(lines) : 0.0,
              bench::cpuSeconds());
  if (byType) {
    for (const auto& t : typeCounts) {
      if (t.type[0] == '\0') break;
      std::printf("type %s lines %llu allocations %llu\n", t.type,
                  static_cast<unsigned long long>(t.lines),
                  static_cast<unsigned long long>(t.allocations));
    }
  }
  return 0;
}
