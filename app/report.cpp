#include "app/report.h"

#include <charconv>
#include <variant>

#include "app/general_format.h"

namespace app {
namespace {

void appendCoordinates(std::string& out, const char* type, double latitude, double longitude) {
  out.append("--> ").append(type).append(" Coordinates: (");
  out.append(formatGeneral8(latitude)).append(", ").append(formatGeneral8(longitude));
  out.append(")");
}

}  // namespace

bool positionReport(const navtap::nmea::Sentence& sentence, std::string& out) {
  out.clear();
  if (auto* gga = std::get_if<navtap::nmea::Gga>(&sentence.value)) {
    appendCoordinates(out, "GGA", gga->latitude, gga->longitude);
    char count[24];
    auto end = std::to_chars(count, count + sizeof count, gga->satellitesInUse).ptr;
    out.append(" ").append(count, end).append(" satellites, ");
    out.append(formatGeneral8(gga->hdop)).append(" HDOP");
  } else if (auto* gll = std::get_if<navtap::nmea::Gll>(&sentence.value)) {
    appendCoordinates(out, "GLL", gll->latitude, gll->longitude);
  } else if (auto* rmc = std::get_if<navtap::nmea::Rmc>(&sentence.value)) {
    appendCoordinates(out, "RMC", rmc->latitude, rmc->longitude);
    out.append(" ").append(formatGeneral8(rmc->speed)).append(" knots, ");
    out.append(formatGeneral8(rmc->course)).append(" bearing");
  } else {
    return false;
  }
  out.push_back('\n');
  return true;
}

}  // namespace app
