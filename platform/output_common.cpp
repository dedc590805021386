#include <string>

#include "platform/output.h"

namespace navtap::platform {

int statusAfter(std::string_view program, const navtap::Result<void>& written, int status) {
  if (written) return status;
  std::string line(program);
  line.append(": write error: ").append(written.error().message).append("\n");
  (void)write(Stream::kErr, line);  // nowhere left to say that this failed too
  return 2;
}

}  // namespace navtap::platform
