// The writers of the position sentences: GGA, GLL and RMC.
#include "navtap/nmea/record_writers.h"
#include "nmea/talker_address.h"

namespace navtap::nmea {

// $--GGA,hhmmss.ss,ddmm.mmmm,a,dddmm.mmmm,a,q,nn,h.h,a.a,M,g.g,M,age,station
navtap::Result<void> writeGga(std::string& out, std::string_view talker, const Gga& gga,
                              const GgaFormat& format, WriteOptions options) {
  auto address = TalkerAddress::of(talker, "GGA");
  if (!address) return address.error();
  SentenceWriter w(out, '$', address->view(), options);
  w.time(gga.time, format.timeDecimals, "time");
  w.latitude(gga.latitude, format.coordinateDecimals, "latitude");
  w.longitude(gga.longitude, format.coordinateDecimals, "longitude");
  w.enumeration(gga.fixQuality, "0123456", "fix quality");
  w.integer(gga.satellitesInUse, format.satellitesDigits, "number of satellites");
  w.number(gga.hdop, format.hdopDecimals, "hdop");
  w.number(gga.altitude, format.altitudeDecimals, "altitude");
  w.text(gga.altitude ? "M" : "");
  w.number(gga.separation, format.separationDecimals, "separation");
  w.text(gga.separation ? "M" : "");
  w.text(gga.dgpsAge, "dgps age");
  w.text(gga.dgpsStationId, "dgps id");
  return w.finish();
}

// $--GLL,ddmm.mmmm,a,dddmm.mmmm,a,hhmmss.ss,s[,m]
navtap::Result<void> writeGll(std::string& out, std::string_view talker, const Gll& gll,
                              const GllFormat& format, WriteOptions options) {
  auto address = TalkerAddress::of(talker, "GLL");
  if (!address) return address.error();
  SentenceWriter w(out, '$', address->view(), options);
  w.latitude(gll.latitude, format.coordinateDecimals, "latitude");
  w.longitude(gll.longitude, format.coordinateDecimals, "longitude");
  w.time(gll.time, format.timeDecimals, "time");
  w.enumeration(gll.validity, "AV", "validity");
  if (!gll.faaMode.empty()) w.text(gll.faaMode, "FAA mode");
  return w.finish();
}

// $--RMC,hhmmss.ss,s,ddmm.mmmm,a,dddmm.mmmm,a,s.s,c.c,ddmmyy,v.v,d[,m[,n]]
navtap::Result<void> writeRmc(std::string& out, std::string_view talker, const Rmc& rmc,
                              const RmcFormat& format, WriteOptions options) {
  auto address = TalkerAddress::of(talker, "RMC");
  if (!address) return address.error();
  SentenceWriter w(out, '$', address->view(), options);
  w.time(rmc.time, format.timeDecimals, "time");
  w.enumeration(rmc.validity, "AV", "validity");
  w.latitude(rmc.latitude, format.coordinateDecimals, "latitude");
  w.longitude(rmc.longitude, format.coordinateDecimals, "longitude");
  w.number(rmc.speed, format.speedDecimals, "speed");
  w.number(rmc.course, format.courseDecimals, "course");
  w.date(rmc.date, "date");
  // The field carries the size of the variation, the next field its direction; the parser makes
  // a W variation negative again. 0 - v, not -v, so that no variation of zero shows as -0.
  std::optional<double> variation = rmc.variation;
  if (variation && rmc.variationDirection == 'W') variation = 0 - *variation;
  w.number(variation, format.variationDecimals, "variation");
  w.enumeration(rmc.variationDirection, "WE", "direction");
  if (!rmc.faaMode.empty() || rmc.navigationStatus) w.text(rmc.faaMode, "FAA mode");
  if (rmc.navigationStatus) w.enumeration(rmc.navigationStatus, "SCUV", "navigation status");
  return w.finish();
}

}  // namespace navtap::nmea
