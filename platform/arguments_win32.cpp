#include "platform/win32/windows_api.h"

// After windows.h, which it needs: CommandLineToArgvW, from shell32, one of the system's DLLs.
#include <shellapi.h>

#include "platform/arguments.h"
#include "platform/win32/utf16.h"

namespace navtap::platform {
namespace {

std::vector<std::string> fromArgv(int argc, char** argv) {
  if (argc < 1) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return fromArgv(argc, argv);  // out of memory, in practice
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(utf8(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace navtap::platform
