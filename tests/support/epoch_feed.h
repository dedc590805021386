// A receiver scripted line by line for the epoch assembler: each line (without its checksum) is
// parsed and added, and the epochs given out so far are kept in order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navtap/nmea.h"
#include "navtap/nmea/epoch_assembler.h"
#include "support/checksum.h"

namespace test {

struct EpochFeed {
  navtap::nmea::Parser parser;
  navtap::nmea::EpochAssembler assembler;
  std::vector<navtap::nmea::Epoch> epochs;

  // The number of epochs the line completed.
  std::size_t add(const std::string& body) {
    std::string line = sealed(body);
    auto sentence = parser.parse(line);
    EXPECT_TRUE(sentence.has_value()) << line << ": " << sentence.error().message;
    std::size_t before = epochs.size();
    if (sentence) assembler.add(*sentence);
    while (const navtap::nmea::Epoch* e = assembler.next()) epochs.push_back(*e);
    return epochs.size() - before;
  }
  void addAll(const std::vector<std::string>& bodies) {
    for (const auto& b : bodies) add(b);
  }
  void finish() {
    assembler.finish();
    while (const navtap::nmea::Epoch* e = assembler.next()) epochs.push_back(*e);
  }
};

}  // namespace test
