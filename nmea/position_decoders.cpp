#include "nmea/position_decoders.h"

#include "nmea/layout.h"

namespace navtap::nmea {
namespace {

// $--GGA,hhmmss.ss,llll.ll,a,yyyyy.yy,a,x,xx,x.x,x.x,M,x.x,M,x.x,xxxx
//        1         2       3 4        5 6 7  8   9   10 11 12 13  14
// Quality 7 (manual input) and 8 (simulator) are not positions.
constexpr auto kGga = layout::fields<Gga>({
    layout::time(1, "time", &Gga::time),
    layout::coordinate(2, "latitude", &Gga::latitude),
    layout::coordinate(4, "longitude", &Gga::longitude),
    layout::enumeration(6, "fix quality", &Gga::fixQuality, "0123456"),
    layout::integer(7, "number of satellites", &Gga::satellitesInUse),
    layout::number(8, "hdop", &Gga::hdop),
    layout::number(9, "altitude", &Gga::altitude),
    layout::number(11, "separation", &Gga::separation),
    layout::text(13, "dgps age", &Gga::dgpsAge),
    layout::text(14, "dgps id", &Gga::dgpsStationId),
});

// $--GLL,llll.ll,a,yyyyy.yy,a,hhmmss.ss,A[,m]
//        1       2 3        4 5         6  7
constexpr auto kGll = layout::fields<Gll>({
    layout::coordinate(1, "latitude", &Gll::latitude),
    layout::coordinate(3, "longitude", &Gll::longitude),
    layout::time(5, "time", &Gll::time),
    layout::enumeration(6, "validity", &Gll::validity, "AV"),
    layout::optional(layout::text(7, "FAA mode", &Gll::faaMode)),
});

// $--RMC,hhmmss.ss,A,llll.ll,a,yyyyy.yy,a,x.x,x.x,ddmmyy,x.x,a[,m[,s]]
//        1         2 3       4 5        6 7   8   9      10  11 12 13
constexpr auto kRmc = layout::fields<Rmc>({
    layout::time(1, "time", &Rmc::time),
    layout::enumeration(2, "validity", &Rmc::validity, "AV"),
    layout::coordinate(3, "latitude", &Rmc::latitude),
    layout::coordinate(5, "longitude", &Rmc::longitude),
    layout::number(7, "speed", &Rmc::speed),
    layout::number(8, "course", &Rmc::course),
    layout::date(9, "date", &Rmc::date),
    layout::number(10, "variation", &Rmc::variation),
    layout::enumeration(11, "direction", &Rmc::variationDirection, "WE"),
    layout::optional(layout::text(12, "FAA mode", &Rmc::faaMode)),
    layout::optional(layout::enumeration(13, "navigation status", &Rmc::navigationStatus, "SCUV")),
});

}  // namespace

void decodeGga(FieldReader& f, const Sentence& s, Decoded& out) {
  layout::decode<Gga, kGga>(f, s, out);
}
void decodeGll(FieldReader& f, const Sentence& s, Decoded& out) {
  layout::decode<Gll, kGll>(f, s, out);
}

void decodeRmc(FieldReader& f, const Sentence&, Decoded& out) {
  Rmc& r = out.emplace<Rmc>();
  layout::read<kRmc>(f, r);
  // West variation is negative: 0 minus the value, so a variation of 0 W stays +0.
  if (r.variation && r.variationDirection == 'W') r.variation = 0 - *r.variation;
}

}  // namespace navtap::nmea
