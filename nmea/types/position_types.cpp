// The position sentences GGA, GLL and RMC: RMC's decode, and the three writers.
#include "nmea/types/position_types.h"

#include "navtap/nmea/record_writers.h"
#include "nmea/types/layout_read.h"
#include "nmea/types/layout_write.h"
#include "nmea/types/position_layouts.h"
#include "nmea/write/talker_address.h"

namespace navtap::nmea {
namespace {

// The record as its line carries it: a west variation unsigned, as the direction says it.
// 0 - v, not -v, so that no variation of zero shows as -0.
Rmc unsignedVariation(Rmc rmc) {
  if (rmc.variation && rmc.variationDirection == 'W') rmc.variation = 0 - *rmc.variation;
  return rmc;
}

navtap::Result<void> writeRmcIn(std::string& out, char start, std::string_view address,
                                const Rmc& rmc, const RmcFormat& format, WriteOptions options) {
  return layout::write<layout::kRmc>(out, start, address, unsignedVariation(rmc), format, options);
}

}  // namespace

void decodeRmc(FieldReader& f, const Sentence& s, Decoded& out) {
  Rmc& r = layout::decodeRecord<Rmc, layout::kRmc>(f, s, out);
  // West variation is negative: 0 minus the value, so a variation of 0 W stays +0.
  if (r.variation && r.variationDirection == 'W') r.variation = 0 - *r.variation;
}

navtap::Result<void> writeRmcRecord(std::string& out, char start, std::string_view address,
                                    const Decoded& record, WriteOptions options) {
  return writeRmcIn(out, start, address, std::get<Rmc>(record), RmcFormat{}, options);
}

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
  return layout::write<layout::kGll>(out, '$', address->view(), gll, format, options);
}

navtap::Result<void> writeRmc(std::string& out, std::string_view talker, const Rmc& rmc,
                              const RmcFormat& format, WriteOptions options) {
  auto address = TalkerAddress::of(talker, "RMC");
  if (!address) return address.error();
  return writeRmcIn(out, '$', address->view(), rmc, format, options);
}

}  // namespace navtap::nmea
