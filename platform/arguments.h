// The command line as the user typed it: the arguments after the program's name, in UTF-8.
#pragma once

#include <string>
#include <vector>

namespace navtap::platform {

// On POSIX systems these are argv's own bytes. On Windows they come from the wide command line,
// split by the system's usual rules (CommandLineToArgvW) and converted to UTF-8, so that a port
// name or an option value in any script reaches the messages whole; argc and argv, which hold
// them in the ANSI code page, are used only if the system cannot split the line.
std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace navtap::platform
