#include "app/report.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <variant>

#include "app/general_format.h"

namespace app {
namespace {

// Appends the pieces of a report; the buffer has room for the longest one.
class ReportWriter {
 public:
  explicit ReportWriter(char* out) : begin_(out), out_(out) {}

  ReportWriter& text(std::string_view piece) {
    std::memcpy(out_, piece.data(), piece.size());
    out_ += piece.size();
    return *this;
  }
  ReportWriter& number(double value) {
    out_ = writeGeneral8(out_, value);
    return *this;
  }
  ReportWriter& count(std::int64_t value) {
    out_ = std::to_chars(out_, out_ + 20, value).ptr;  // 20 characters hold every int64
    return *this;
  }
  ReportWriter& coordinates(std::string_view type, double latitude, double longitude) {
    return text("--> ")
        .text(type)
        .text(" Coordinates: (")
        .number(latitude)
        .text(", ")
        .number(longitude)
        .text(")");
  }
  std::string_view line() {
    *out_++ = '\n';
    return {begin_, static_cast<std::size_t>(out_ - begin_)};
  }

 private:
  char* begin_;
  char* out_;
};

// The longest line is GGA's with the longest numbers (RMC's pieces are shorter); its last
// number may use kGeneral8Room bytes.
static_assert(std::string_view("--> GGA Coordinates: (, ) ").size() + 2 * kMaxGeneral8 + 20 +
                  std::string_view(" satellites, ").size() + kGeneral8Room <=
              kMaxReport);

}  // namespace

std::string_view positionReport(const nmea::Sentence& sentence,
                                std::span<char, kMaxReport> buffer) {
  ReportWriter w(buffer.data());
  if (auto* gga = std::get_if<nmea::Gga>(&sentence.value)) {
    return w.coordinates("GGA", gga->latitude, gga->longitude)
        .text(" ")
        .count(gga->numSatellites)
        .text(" satellites, ")
        .number(gga->hdop)
        .text(" HDOP")
        .line();
  }
  if (auto* gll = std::get_if<nmea::Gll>(&sentence.value)) {
    return w.coordinates("GLL", gll->latitude, gll->longitude).line();
  }
  if (auto* rmc = std::get_if<nmea::Rmc>(&sentence.value)) {
    return w.coordinates("RMC", rmc->latitude, rmc->longitude)
        .text(" ")
        .number(rmc->speed)
        .text(" knots, ")
        .number(rmc->course)
        .text(" bearing")
        .line();
  }
  return {};
}

bool positionReport(const nmea::Sentence& sentence, std::string& out) {
  char buffer[kMaxReport];
  std::string_view line = positionReport(sentence, buffer);
  out.assign(line);
  return !line.empty();
}

}  // namespace app
