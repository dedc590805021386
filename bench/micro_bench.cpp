// Micro-benchmarks: the sentence parser per data type, on lines of the benchmark corpus's
// receiver, the position reports of the three types that have one, and the line scanner over an
// in-memory byte source.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/reading_loop.h"
#include "app/report.h"
#include "intake/line_scanner.h"
#include "navtap/nmea.h"
#include "navtap/nmea/writer.h"

namespace {

// One epoch of the corpus receiver, with a fix and without.
constexpr std::string_view kGga =
    "$GNGGA,080000.00,4807.03812,N,01131.00045,E,1,09,0.79,519.4,M,47.6,M,,*79";
constexpr std::string_view kGsa = "$GNGSA,A,3,02,05,07,08,13,15,18,20,24,,,,1.45,0.79,1.21,1*0C";
constexpr std::string_view kGsv =
    "$GPGSV,3,1,11,02,45,123,42,05,12,045,35,07,67,289,47,08,23,156,,1*62";
constexpr std::string_view kRmc =
    "$GNRMC,080000.00,A,4807.03812,N,01131.00045,E,12.345,84.43,150324,,,A,V*1D";
constexpr std::string_view kVtg = "$GNVTG,84.43,T,,M,12.345,N,22.863,K,A*22";
constexpr std::string_view kGll = "$GNGLL,4807.03812,N,01131.00045,E,080000.00,A,A*7C";
constexpr std::string_view kZda = "$GNZDA,080000.00,15,03,2024,00,00*70";
constexpr std::string_view kGgaNoFix = "$GNGGA,080000.00,,,,,0,00,99.99,,,,,,*4A";
constexpr std::string_view kRmcNoFix = "$GNRMC,080000.00,V,,,,,,,150324,,,N,V*05";

// The line written again by the library's writer from its start character, address field and
// fields, so that a typo in a checksum above cannot turn a benchmark into one of the rejection
// path. A line the writer refuses stops the benchmarks before they run.
std::string sealed(std::string_view line) {
  std::string_view body = line.substr(1, line.rfind('*') - 1);
  std::size_t comma = std::min(body.find(','), body.size());
  std::string out;
  navtap::nmea::SentenceWriter w(out, line[0], body.substr(0, comma), {.lineEnd = false});
  if (comma < body.size()) w.fields(body.substr(comma + 1));
  if (auto written = w.finish(); !written) {
    std::fprintf(stderr, "micro_bench: %s\n", written.error().message.c_str());
    std::exit(1);
  }
  return out;
}

void parseLine(benchmark::State& state, std::string_view text) {
  const std::string line = sealed(text);
  const navtap::app::ProcessParser& parser = navtap::app::processParser();
  if (auto first = parser.parse(line); !first) {
    state.SkipWithError(first.error().message.c_str());
    return;
  }
  for (auto _ : state) {
    auto sentence = parser.parse(line);
    benchmark::DoNotOptimize(sentence);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size() + 2));
}

void parseEpoch(benchmark::State& state) {
  std::vector<std::string> lines;
  for (auto l : {kGga, kGsa, kGsv, kGsv, kGsv, kRmc, kVtg, kGll, kZda}) lines.push_back(sealed(l));
  const navtap::app::ProcessParser& parser = navtap::app::processParser();
  std::int64_t bytes = 0;
  for (auto _ : state) {
    for (const auto& line : lines) {
      auto sentence = parser.parse(line);
      benchmark::DoNotOptimize(sentence);
      bytes += static_cast<std::int64_t>(line.size() + 2);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
  state.SetBytesProcessed(bytes);
}

BENCHMARK_CAPTURE(parseLine, GGA, kGga);
BENCHMARK_CAPTURE(parseLine, GSA, kGsa);
BENCHMARK_CAPTURE(parseLine, GSV, kGsv);
BENCHMARK_CAPTURE(parseLine, RMC, kRmc);
BENCHMARK_CAPTURE(parseLine, VTG, kVtg);
BENCHMARK_CAPTURE(parseLine, GLL, kGll);
BENCHMARK_CAPTURE(parseLine, ZDA, kZda);
BENCHMARK_CAPTURE(parseLine, GGA_no_fix, kGgaNoFix);
BENCHMARK_CAPTURE(parseLine, RMC_no_fix, kRmcNoFix);
BENCHMARK(parseEpoch);

// The report line of a parsed sentence, built in a stack buffer as navtap builds it.
void reportLine(benchmark::State& state, std::string_view text) {
  const std::string line = sealed(text);
  auto sentence = navtap::app::processParser().parse(line);
  if (!sentence) {
    state.SkipWithError(sentence.error().message.c_str());
    return;
  }
  char buffer[navtap::app::kMaxReport];
  for (auto _ : state) {
    std::string_view report = navtap::app::positionReport(*sentence, buffer);
    benchmark::DoNotOptimize(report);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(reportLine, GGA, kGga);
BENCHMARK_CAPTURE(reportLine, GLL, kGll);
BENCHMARK_CAPTURE(reportLine, RMC, kRmc);

// An endless stream of corpus epochs, served in reads of a fixed size, as a pty delivers them.
class LoopSource : public navtap::intake::ByteSource {
 public:
  LoopSource(std::string text, std::size_t readSize)
      : text_(std::move(text)), readSize_(readSize) {}
  navtap::intake::Chunk read(std::span<char> buffer) override {
    std::size_t n = std::min({buffer.size(), readSize_, text_.size() - at_});
    std::memcpy(buffer.data(), text_.data() + at_, n);
    at_ = (at_ + n) % text_.size();
    return {n, std::nullopt, false};
  }

 private:
  std::string text_;
  std::size_t readSize_;
  std::size_t at_ = 0;
};

void scanLines(benchmark::State& state) {
  std::string epoch;
  for (auto l : {kGga, kGsa, kGsv, kGsv, kGsv, kRmc, kVtg, kGll, kZda}) epoch += sealed(l) + "\r\n";
  std::string text;
  while (text.size() < (1 << 16)) text += epoch;
  LoopSource source(text, static_cast<std::size_t>(state.range(0)));
  navtap::intake::LineScanner scanner(source);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    auto line = scanner.next();
    benchmark::DoNotOptimize(line);
    bytes += static_cast<std::int64_t>(line->size() + 2);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(bytes);
}

// 4095: what the pty's line discipline hands over at most per read; 65536: the scanner's room.
BENCHMARK(scanLines)->Arg(64)->Arg(4095)->Arg(65536);

}  // namespace

BENCHMARK_MAIN();
