// The public writers of the position sentences, each its table (position_layouts.h) with the
// format given.
#include "navtap/nmea/record_writers.h"
#include "nmea/types/position_layouts.h"
#include "nmea/write/talker_address.h"

namespace navtap::nmea {

// A refused talker returns before out is touched; otherwise the table's writer gets '$' and the
// joined address, GPGGA for the talker GP.
navtap::Result<void> writeGga(std::string& out, std::string_view talker, const Gga& gga,
                              const GgaFormat& format, WriteOptions options) {
  auto address = TalkerAddress::of(talker, "GGA");
  if (!address) return address.error();
  return layout::write<layout::kGga>(out, '$', address->view(), gga, format, options);
}

navtap::Result<void> writeGll(std::string& out, std::string_view talker, const Gll& gll,
                              const GllFormat& format, WriteOptions options) {
  auto address = TalkerAddress::of(talker, "GLL");
  if (!address) return address.error();
  // The view points into address's own array, so address must outlive this call.
  return layout::write<layout::kGll>(out, '$', address->view(), gll, format, options);
}

navtap::Result<void> writeRmc(std::string& out, std::string_view talker, const Rmc& rmc,
                              const RmcFormat& format, WriteOptions options) {
  auto address = TalkerAddress::of(talker, "RMC");
  if (!address) return address.error();
  // Not the plain table writer: a variation of -3.1 with direction W has to reach the table as
  // 3.1. The sign is flipped on a copy, so the caller's rmc keeps its value.
  return layout::writeRmc(out, '$', address->view(), rmc, format, options);
}

}  // namespace navtap::nmea
