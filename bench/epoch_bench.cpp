// The epoch assembler's cost per sentence, beside the parse of the same sentence: a minute of a
// four-system receiver (GNSS 4.10, each second RMC VTG GGA, four GSA, the GSV groups, GLL, ZDA),
// one sentence per iteration.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "navtap/nmea.h"
#include "navtap/nmea/epoch_assembler.h"

namespace {

std::string sealed(const std::string& body) {
  unsigned sum = 0;
  for (char c : body.substr(1)) sum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X", sum);
  return body + tail;
}

// One second of the receiver; SS stands for the second.
const char* const kSecond[] = {
    "$GNRMC,0800SS.00,A,4807.03812,N,01131.00045,E,12.345,84.43,150324,,,A,V",
    "$GNVTG,84.43,T,,M,12.345,N,22.863,K,A",
    "$GNGGA,0800SS.00,4807.03812,N,01131.00045,E,1,16,0.79,519.4,M,47.6,M,,",
    "$GNGSA,A,3,02,05,07,08,13,15,18,20,,,,,1.45,0.79,1.21,1",
    "$GNGSA,A,3,65,66,72,,,,,,,,,,1.45,0.79,1.21,2",
    "$GNGSA,A,3,03,05,,,,,,,,,,,1.45,0.79,1.21,3",
    "$GNGSA,A,3,11,12,19,,,,,,,,,,1.45,0.79,1.21,4",
    "$GPGSV,3,1,10,02,45,123,42,05,12,045,35,07,67,289,47,08,23,156,40,1",
    "$GPGSV,3,2,10,13,33,200,41,15,18,316,30,18,66,224,34,20,04,155,33,1",
    "$GPGSV,3,3,10,27,26,288,,29,38,065,,1",
    "$GLGSV,1,1,04,65,10,100,30,66,20,200,31,72,40,040,33,80,05,300,,1",
    "$GAGSV,1,1,03,03,44,149,40,05,42,071,39,08,08,190,,7",
    "$GBGSV,1,1,04,11,23,316,30,12,68,259,34,19,17,055,21,21,51,245,,1",
    "$GNGLL,4807.03812,N,01131.00045,E,0800SS.00,A,A",
    "$GNZDA,0800SS.00,15,03,2024,00,00",
};

std::vector<std::string> minute() {
  std::vector<std::string> lines;
  for (int s = 0; s < 60; ++s) {
    for (std::string body : kSecond) {
      auto at = body.find("SS");
      if (at != std::string::npos) {
        body.replace(at, 2, std::string(1, char('0' + s / 10)) + char('0' + s % 10));
      }
      lines.push_back(sealed(body));
    }
  }
  return lines;
}

const std::vector<std::string>& lines() {
  static const std::vector<std::string> kLines = minute();
  return kLines;
}

void parseSentence(benchmark::State& state) {
  navtap::nmea::Parser parser;
  std::size_t i = 0;
  for (auto _ : state) {
    auto sentence = parser.parse(lines()[i]);
    benchmark::DoNotOptimize(sentence);
    i = i + 1 == lines().size() ? 0 : i + 1;
  }
}
BENCHMARK(parseSentence);

// The sentences parsed once beforehand; each iteration hands one to the assembler and takes the
// epochs it completed.
void assembleSentence(benchmark::State& state) {
  navtap::nmea::Parser parser;
  std::vector<navtap::nmea::Sentence> sentences;
  for (const std::string& line : lines()) sentences.push_back(*parser.parse(line));
  auto assembler = std::make_unique<navtap::nmea::EpochAssembler>();
  std::size_t i = 0, epochs = 0;
  for (auto _ : state) {
    assembler->add(sentences[i]);
    while (const navtap::nmea::Epoch* e = assembler->next()) {
      benchmark::DoNotOptimize(e);
      ++epochs;
    }
    i = i + 1 == sentences.size() ? 0 : i + 1;
  }
  state.counters["epochs"] = static_cast<double>(epochs);
}
BENCHMARK(assembleSentence);

void parseAndAssembleSentence(benchmark::State& state) {
  navtap::nmea::Parser parser;
  auto assembler = std::make_unique<navtap::nmea::EpochAssembler>();
  std::size_t i = 0;
  for (auto _ : state) {
    auto sentence = parser.parse(lines()[i]);
    assembler->add(*sentence);
    while (const navtap::nmea::Epoch* e = assembler->next()) benchmark::DoNotOptimize(e);
    i = i + 1 == lines().size() ? 0 : i + 1;
  }
}
BENCHMARK(parseAndAssembleSentence);

}  // namespace

BENCHMARK_MAIN();
