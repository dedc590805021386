#include <string>

#include "tools/output/output.h"

namespace navtap::tools {

void reportWriteError(std::string_view program, const navtap::Error& error) {
  std::string line(program);
  line.append(": write error: ").append(error.message).append("\n");
  (void)write(Stream::kErr, line);  // nowhere left to say that this failed too
}

}  // namespace navtap::tools
