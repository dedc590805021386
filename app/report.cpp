#include "app/report.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

#include "app/general_format.h"

namespace navtap::app {
namespace {

// An empty field reads as 0 in a report, as it always has: the report shows the talker's
// numbers, not whether it sent them.
template <class T>
T orZero(const std::optional<T>& value) {
  return value.value_or(T{0});
}

// Appends the pieces of a report; the buffer has room for the longest one.
class ReportWriter {
 public:
  explicit ReportWriter(char* out) : begin_(out), out_(out) {}

  ReportWriter& text(std::string_view piece) {
    std::memcpy(out_, piece.data(), piece.size());
    out_ += piece.size();
    return *this;
  }
  ReportWriter& number(const std::optional<double>& value) {
    out_ = writeGeneral8(out_, orZero(value));
    return *this;
  }
  ReportWriter& count(const std::optional<std::int64_t>& value) {
    out_ = std::to_chars(out_, out_ + 20, orZero(value)).ptr;  // 20 characters hold every int64
    return *this;
  }
  ReportWriter& coordinates(std::string_view type, const std::optional<double>& latitude,
                            const std::optional<double>& longitude) {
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

std::string_view ggaReport(const navtap::nmea::Gga& gga, std::span<char, kMaxReport> buffer) {
  return ReportWriter(buffer.data())
      .coordinates("GGA", gga.latitude, gga.longitude)
      .text(" ")
      .count(gga.satellitesInUse)
      .text(" satellites, ")
      .number(gga.hdop)
      .text(" HDOP")
      .line();
}

std::string_view gllReport(const navtap::nmea::Gll& gll, std::span<char, kMaxReport> buffer) {
  return ReportWriter(buffer.data()).coordinates("GLL", gll.latitude, gll.longitude).line();
}

std::string_view rmcReport(const navtap::nmea::Rmc& rmc, std::span<char, kMaxReport> buffer) {
  return ReportWriter(buffer.data())
      .coordinates("RMC", rmc.latitude, rmc.longitude)
      .text(" ")
      .number(rmc.speed)
      .text(" knots, ")
      .number(rmc.course)
      .text(" bearing")
      .line();
}

bool positionReport(const navtap::nmea::Sentence& sentence, std::string& out) {
  char buffer[kMaxReport];
  std::string_view line = positionReport(sentence, buffer);
  out.assign(line);
  return !line.empty();
}

}  // namespace navtap::app
