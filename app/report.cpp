#include "app/report.h"

#include <charconv>
#include <optional>
#include <variant>

#include "app/general_format.h"

namespace app {
namespace {

// An empty field reads as 0 in a report, as it always has: the report shows the talker's
// numbers, not whether it sent them.
template <class T>
T orZero(const std::optional<T>& value) {
  return value.value_or(T{0});
}

void appendCoordinates(std::string& out, const char* type, const std::optional<double>& latitude,
                       const std::optional<double>& longitude) {
  out.append("--> ").append(type).append(" Coordinates: (");
  out.append(formatGeneral8(orZero(latitude)))
      .append(", ")
      .append(formatGeneral8(orZero(longitude)));
  out.append(")");
}

}  // namespace

bool positionReport(const navtap::nmea::Sentence& sentence, std::string& out) {
  out.clear();
  if (auto* gga = std::get_if<navtap::nmea::Gga>(&sentence.value)) {
    appendCoordinates(out, "GGA", gga->latitude, gga->longitude);
    char count[24];
    auto end = std::to_chars(count, count + sizeof count, orZero(gga->satellitesInUse)).ptr;
    out.append(" ").append(count, end).append(" satellites, ");
    out.append(formatGeneral8(orZero(gga->hdop))).append(" HDOP");
  } else if (auto* gll = std::get_if<navtap::nmea::Gll>(&sentence.value)) {
    appendCoordinates(out, "GLL", gll->latitude, gll->longitude);
  } else if (auto* rmc = std::get_if<navtap::nmea::Rmc>(&sentence.value)) {
    appendCoordinates(out, "RMC", rmc->latitude, rmc->longitude);
    out.append(" ").append(formatGeneral8(orZero(rmc->speed))).append(" knots, ");
    out.append(formatGeneral8(orZero(rmc->course))).append(" bearing");
  } else {
    return false;
  }
  out.push_back('\n');
  return true;
}

}  // namespace app
