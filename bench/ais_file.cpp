// The AIS driver: every line of a file through the parser, and with --decode the assembler and
// the payload decoder as well, nothing written per line. A line the parser refuses, or a message
// that does not decode, ends the run with its message and exit status 1, so a broken corpus
// cannot pass for a fast one.
//
//   ais_file [--decode] FILE
//
// The summary gives the lines, the messages decoded and the position reports among them.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

#include "bench/line_blocks.h"
#include "navtap/ais/assembler.h"
#include "navtap/ais/decode.h"
#include "navtap/nmea/parser.h"

int main(int argc, char** argv) {
  const bool decode = argc == 3 && std::strcmp(argv[1], "--decode") == 0;
  if (argc != 2 && !decode) {
    std::fprintf(stderr, "usage: ais_file [--decode] FILE\n");
    return 2;
  }
  const navtap::nmea::Parser parser;
  static navtap::ais::Assembler assembler;  // 96 kB: not on the stack

  std::uint64_t lines = 0, messages = 0, positions = 0;
  std::string failure;
  bool read = bench::forEachLine(argv[argc - 1], [&](std::string_view line) {
    ++lines;
    auto sentence = parser.parse(line);
    if (!sentence) {
      failure = "line " + std::to_string(lines) + ": " + sentence.error().message;
      return false;
    }
    if (!decode) return true;
    assembler.add(*sentence, static_cast<std::int64_t>(lines));
    while (const navtap::ais::AssembledMessage* assembled = assembler.next()) {
      auto message = navtap::ais::decode(assembled->payload, assembled->fillBits);
      if (!message) {
        failure = "line " + std::to_string(lines) + ": " + message.error().message;
        return false;
      }
      ++messages;
      positions += std::holds_alternative<navtap::ais::PositionReport>(message->body) ? 1 : 0;
    }
    return true;
  });
  if (!read) return 1;
  if (!failure.empty()) {
    std::fprintf(stderr, "ais_file: %s\n", failure.c_str());
    return 1;
  }
  std::printf("lines %llu messages %llu positions %llu cpu %.6f\n",
              static_cast<unsigned long long>(lines), static_cast<unsigned long long>(messages),
              static_cast<unsigned long long>(positions), bench::cpuSeconds());
  return 0;
}
