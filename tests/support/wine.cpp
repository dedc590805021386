/*
 * Supplies commands, port names and error texts so that the same tests run against the native
 * binary or navtap.exe under Wine. A NAVTAP_EXE that is set and not empty picks Wine, and the
 * other variables throw when they are needed and missing. Ports under Wine are links in the
 * prefix's dosdevices, which ComPort makes and missingPortName checks.
 */
#include "wine.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "process.h"

namespace test {
namespace {

std::string fromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') {
    throw std::runtime_error(std::string(name) + " is not set (scripts/lib/windows.sh sets it)");
  }
  return value;
}

}  // namespace

bool underWine() {
  const char* exe = std::getenv("NAVTAP_EXE");
  return exe != nullptr && *exe != '\0';
}

std::vector<std::string> navtapCommand() {
  if (!underWine()) return {NAVTAP_BINARY};
  return {fromEnvironment("NAVTAP_WINE"), fromEnvironment("NAVTAP_EXE")};
}

std::string windowsErrorText(unsigned long code) {
  static std::map<unsigned long, std::string> known;
  auto found = known.find(code);
  if (found != known.end()) return found->second;
  RunResult r = runProgram({fromEnvironment("NAVTAP_WINE"), fromEnvironment("NAVTAP_SYSTEM_TEXT"),
                            std::to_string(code)});
  // The text must end in a newline, which shows that it came through whole. Throwing here keeps a
  // failed run out of the cache, so the next call tries again.
  if (r.status != 0 || r.out.empty() || r.out.back() != '\n') {
    throw std::runtime_error("system_error_text " + std::to_string(code) + " failed: status " +
                             std::to_string(r.status) + ", " + r.err);
  }
  r.out.pop_back();
  return known[code] = r.out;
}

std::string missingPortName() {
  if (!underWine()) return "COM3";
  if (std::filesystem::exists(fromEnvironment("WINEPREFIX") + "/dosdevices/com77")) {
    throw std::runtime_error(
        "the Wine prefix maps COM77: the tests cannot use it as a missing port");
  }
  return "COM77";
}

ComPort::ComPort(int number, const std::string& target)
    : name_("COM" + std::to_string(number)),
      link_(fromEnvironment("WINEPREFIX") + "/dosdevices/com" + std::to_string(number)) {
  // create_symlink fails on a name that exists, so a link left there goes first.
  std::filesystem::remove(link_);
  std::filesystem::create_symlink(target, link_);
}

ComPort::~ComPort() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor,
  // which would end the test program.
  std::error_code ignored;
  std::filesystem::remove(link_, ignored);
}

}  // namespace test
