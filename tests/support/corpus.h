// Where the real receiver captures are: $NAVTAP_CORPUS, or the folder beside the checkout. Tests
// that read them skip when the folder is absent.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace test {

inline std::filesystem::path corpusDir() {
  if (const char* dir = std::getenv("NAVTAP_CORPUS")) return dir;
  return NAVTAP_CORPUS_DIR;
}

}  // namespace test
