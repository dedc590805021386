// The writer of any built-in type's record, through its row in the type table.
#include <array>
#include <string>

#include "navtap/nmea/record_writers.h"
#include "nmea/types/type_table.h"

namespace navtap::nmea {

navtap::Result<void> writeRecord(std::string& out, std::string_view talker, const Decoded& record,
                                 WriteOptions options) {
  const TypeEntry* type = findTypeOf(record);
  // The first test catches an empty record or one of an added type, the second a row without a
  // writer: CDIN, PGN or Q.
  if (type == nullptr || type->write == nullptr) {
    return navtap::Error{"nmea: cannot write record " + std::to_string(record.index()) +
                         ": not of a built-in type that has a writer"};
  }
  // Length alone tells a proprietary type, GRME against GGA. CDIN and Q are not three letters
  // either, but were refused above.
  const bool proprietary = type->type.size() != 3;
  if (talker.size() != (proprietary ? 1 : 2) || (proprietary && talker != "P")) {
    return navtap::Error{
        "nmea: cannot write " + std::string(type->type) + " for the talker '" +
        std::string(talker) + "': " +
        (proprietary ? "a proprietary type takes the talker P" : "a talker is two characters")};
  }
  // Room for the longest address, P and the six letters of SKPDPT. copy adds no NUL, so the view's
  // length comes from the two sizes.
  std::array<char, 8> address{};
  talker.copy(address.data(), talker.size());
  type->type.copy(address.data() + talker.size(), type->type.size());
  return type->write(out, type->start,
                     std::string_view(address.data(), talker.size() + type->type.size()), record,
                     options);
}

}  // namespace navtap::nmea
