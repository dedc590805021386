/*
 * Copies each argument after argv[0] into its own string; argc 0 yields none.
 */
#include "platform/arguments.h"

namespace navtap::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  if (argc < 1) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace navtap::platform
