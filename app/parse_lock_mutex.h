// The process parser's lock as the standard library has it.
#pragma once

#include <mutex>

namespace navtap::app {

using ParseLock = std::mutex;

}  // namespace navtap::app
