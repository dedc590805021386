// The printing of errors, here so that error.h needs only <iosfwd>.
#include "navtap/error.h"

#include <ostream>

namespace navtap {

std::ostream& operator<<(std::ostream& out, const Error& error) { return out << error.message; }

std::ostream& operator<<(std::ostream& out, ErrorKind kind) { return out << name(kind); }

}  // namespace navtap
