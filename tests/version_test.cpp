// <navtap/version.h> against the version that CMake's project() declares (NAVTAP_PROJECT_VERSION,
// given to this test alone by tests/CMakeLists.txt).
#include "navtap/version.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Version, TextIsTheProjectVersion) { EXPECT_EQ(navtap::kVersion, NAVTAP_PROJECT_VERSION); }

TEST(Version, NumbersSpellTheText) {
  const std::string spelled = std::to_string(navtap::kVersionMajor) + "." +
                              std::to_string(navtap::kVersionMinor) + "." +
                              std::to_string(navtap::kVersionPatch);
  EXPECT_EQ(spelled, navtap::kVersion);
}

}  // namespace
