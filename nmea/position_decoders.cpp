#include "nmea/position_decoders.h"

namespace nmea {

// $--GGA,hhmmss.ss,llll.ll,a,yyyyy.yy,a,x,xx,x.x,x.x,M,x.x,M,x.x,xxxx
//        1         2       3 4        5 6 7  8   9   10 11 12 13  14
Decoded decodeGga(FieldReader& f, const Sentence&) {
  Gga g;
  g.time = f.time(1, "time");
  g.latitude = f.coordinate(2, "latitude");
  g.longitude = f.coordinate(4, "longitude");
  // 7 (manual input) and 8 (simulator) are not positions.
  g.fixQuality = f.enumeration(6, "fix quality", {"0", "1", "2", "3", "4", "5", "6"});
  g.numSatellites = f.integer(7, "number of satellites");
  g.hdop = f.number(8, "hdop");
  g.altitude = f.number(9, "altitude");
  g.separation = f.number(11, "separation");
  g.dgpsAge = f.text(13, "dgps age");
  g.dgpsId = f.text(14, "dgps id");
  return g;
}

// $--GLL,llll.ll,a,yyyyy.yy,a,hhmmss.ss,A[,m]
//        1       2 3        4 5         6  7
Decoded decodeGll(FieldReader& f, const Sentence&) {
  Gll g;
  g.latitude = f.coordinate(1, "latitude");
  g.longitude = f.coordinate(3, "longitude");
  g.time = f.time(5, "time");
  g.validity = f.enumeration(6, "validity", {"A", "V"});
  if (f.count() >= 7) g.faaMode = f.text(7, "FAA mode");
  return g;
}

// $--RMC,hhmmss.ss,A,llll.ll,a,yyyyy.yy,a,x.x,x.x,ddmmyy,x.x,a[,m[,s]]
//        1         2 3       4 5        6 7   8   9      10  11 12 13
Decoded decodeRmc(FieldReader& f, const Sentence&) {
  Rmc r;
  r.time = f.time(1, "time");
  r.validity = f.enumeration(2, "validity", {"A", "V"});
  r.latitude = f.coordinate(3, "latitude");
  r.longitude = f.coordinate(5, "longitude");
  r.speed = f.number(7, "speed");
  r.course = f.number(8, "course");
  r.date = f.date(9, "date");
  r.variation = f.number(10, "variation");
  r.variationDirection = f.enumeration(11, "direction", {"W", "E"});
  if (r.variationDirection == "W") r.variation = 0 - r.variation;
  if (f.count() >= 12) r.faaMode = f.text(12, "FAA mode");
  if (f.count() >= 13) r.navigationStatus = f.enumeration(13, "navigation status", {"S", "C", "U", "V"});
  return r;
}

}  // namespace nmea
