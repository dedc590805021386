// Real receivers: every line of the recorded captures whose data type is one of the further
// accepted types (everything but the query, MTK001 and the position sentences) must pass its
// decoder. Lines that the recognition rules refuse before any decoder runs (a wrong checksum, a
// line cut or merged in the capture) are not this test's business and are left out.
// NAVTAP_CORPUS names another folder of captures; without one the test is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "navtap/nmea/parser.h"
#include "nmea/scan/checksum.h"
#include "support/corpus.h"

namespace {

namespace fs = std::filesystem;

using test::corpusDir;

// The data types whose decoders this test covers, by start character.
const std::set<std::string, std::less<>> kDollarTypes = {
    "AAM", "ACK",    "ACN",    "ALA", "ALC", "ALF", "ALR",  "APB", "ARC", "BEC", "BOD",  "BWC",
    "BWR", "BWW",    "CDIN",   "DBK", "DBS", "DBT", "DOR",  "DPT", "DSC", "DSE", "DTM",  "EVE",
    "FIR", "GNS",    "GRME",   "GSA", "GSV", "HBT", "HDG",  "HDM", "HDT", "HSC", "HTRO", "MDA",
    "MTA", "MTW",    "MWD",    "MWV", "OSD", "PGN", "RDID", "RMB", "ROT", "RPM", "RSA",  "RSD",
    "RTE", "SKPDPT", "SONCMS", "THS", "TLB", "TLL", "TTM",  "TXT", "VBW", "VDR", "VHW",  "VLW",
    "VPW", "VSD",    "VTG",    "VWR", "VWT", "WPL", "XDR",  "XTE", "ZDA"};
const std::set<std::string, std::less<>> kBangTypes = {"ABM", "BBM", "TTD", "VDM", "VDO"};

// The sentence's data type by the address rules, or empty when the line has no sentence at its
// start (after an optional tag block) or its checksum does not hold.
std::string coveredType(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  if (auto backslash = line.rfind('\\'); backslash != std::string_view::npos) {
    line = line.substr(backslash + 1);
  }
  if (line.empty() || (line[0] != '$' && line[0] != '!')) return {};
  auto star = line.find('*');
  if (star == std::string_view::npos) return {};
  std::string_view body = line.substr(1, star - 1);
  std::string_view checksum = line.substr(star + 1);
  if (!navtap::nmea::checksumMatches(checksum, navtap::nmea::xorChecksum(body))) return {};
  std::string_view address = body.substr(0, body.find(','));
  std::string_view type = address;
  if (!address.empty() && address[0] == 'P') {
    type = address.substr(1);
  } else if (address.size() == 5 && address[4] == 'Q') {
    return {};
  } else if (address.size() == 5) {
    type = address.substr(2);
  }
  const auto& types = line[0] == '$' ? kDollarTypes : kBangTypes;
  return types.count(type) ? std::string(type) : std::string();
}

// Lines that the decoders refuse on purpose, with the message they must give. The SiRF TriG
// receiver in beidou-bd puts a fourth DOP value (such as 3.3) in GSA field 18, where NMEA 4.10
// has the integer system identifier; GSA reads field 18 as that integer, so these lines end
// the tool as any other bad field would.
struct KnownRefusal {
  std::string_view file;
  int line;
  std::string_view message;
};
constexpr KnownRefusal kKnownRefusals[] = {
    {"beidou-bd.nmea", 44, "nmea: GPGSA invalid system ID: 3.3"},
    {"beidou-bd.nmea", 45, "nmea: BDGSA invalid system ID: 3.3"},
    {"beidou-bd.nmea", 58, "nmea: GPGSA invalid system ID: 1.2"},
    {"beidou-bd.nmea", 59, "nmea: BDGSA invalid system ID: 1.2"},
    {"beidou-bd.nmea", 64, "nmea: GPGSA invalid system ID: 1.2"},
    {"beidou-bd.nmea", 65, "nmea: BDGSA invalid system ID: 1.2"},
    {"beidou-bd.nmea", 70, "nmea: GPGSA invalid system ID: 1.2"},
    {"beidou-bd.nmea", 71, "nmea: BDGSA invalid system ID: 1.2"},
    {"beidou-bd.nmea", 76, "nmea: GPGSA invalid system ID: 1.2"},
    {"beidou-bd.nmea", 77, "nmea: BDGSA invalid system ID: 1.2"},
};

const KnownRefusal* knownRefusal(std::string_view file, int line) {
  for (const KnownRefusal& k : kKnownRefusals) {
    if (k.file == file && k.line == line) return &k;
  }
  return nullptr;
}

TEST(CorpusTypes, RealReceiverLinesPass) {
  fs::path dir = corpusDir();
  if (!fs::is_directory(dir)) GTEST_SKIP() << "no corpus at " << dir;

  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".nmea") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());

  std::map<std::string, int> checked;  // lines per data type
  std::vector<std::string> refused;
  std::size_t knownSeen = 0;
  const navtap::nmea::Parser parser = navtap::nmea::navtapParser();  // navtap's configuration
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::string type = coveredType(line);
      if (type.empty()) continue;
      ++checked[type];
      auto sentence = parser.parse(line);
      std::string where = file.filename().string() + ":" + std::to_string(number) + ": " + line;
      if (const KnownRefusal* known = knownRefusal(file.filename().string(), number)) {
        ++knownSeen;
        EXPECT_FALSE(sentence.has_value()) << where;
        if (!sentence) {
          EXPECT_EQ(sentence.error().message, known->message) << where;
        }
      } else if (!sentence) {
        refused.push_back(where + " -> " + sentence.error().message);
      }
    }
  }

  std::string summary;
  for (const auto& [type, count] : checked) summary += " " + type + "=" + std::to_string(count);
  RecordProperty("checked", summary);
  EXPECT_FALSE(checked.empty()) << "no line of a covered type in " << dir;
  std::string report;
  for (const std::string& r : refused) report += r + "\n";
  EXPECT_EQ(knownSeen, std::size(kKnownRefusals)) << "a known refusal's line has moved";
  EXPECT_TRUE(refused.empty()) << refused.size() << " refused:\n" << report;
}

}  // namespace
