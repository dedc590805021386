#include "tools/ais/json_forms.h"

#include <cmath>
#include <cstdio>

#include "navtap/ais/payload.h"

namespace navtap::ais_tool::forms {
namespace {

// Writes the numbers with two digits each (four for the first, with a year), joined by the
// separators: sep[i] comes after the number i. Wider numbers are written whole.
template <std::size_t N>
void dateText(JsonBuffer& out, const std::array<unsigned, N>& numbers, const char* separators,
              bool withYear) {
  char text[64];
  std::size_t n = 0;
  text[n++] = '"';
  for (std::size_t i = 0; i < N; ++i) {
    const unsigned width = (i == 0 && withYear) ? 4 : 2;
    char digits[16];
    int d = std::snprintf(digits, sizeof digits, "%0*u", static_cast<int>(width), numbers[i]);
    for (int k = 0; k < d; ++k) text[n++] = digits[k];
    if (separators[i] != '\0') text[n++] = separators[i];
  }
  text[n++] = '"';
  out.literal(std::string_view(text, n));
}

}  // namespace

void rateOfTurn(JsonBuffer& out, const navtap::ais::PositionReport& r, Scale scale) {
  if (scale == Scale::kUnscaled) return out.integer(r.rateOfTurnRaw);
  switch (r.rateOfTurn.turning) {
    case navtap::ais::Turning::kNotAvailable:
      return out.literal("\"nan\"");
    case navtap::ais::Turning::kRightFast:
      return out.literal("\"fastright\"");
    case navtap::ais::Turning::kLeftFast:
      return out.literal("\"fastleft\"");
    case navtap::ais::Turning::kRate:
      break;
  }
  if (!r.rateOfTurn.degreesPerMinute) return out.literal("\"nan\"");
  // Left turns keep their sign; gpsd drops it (see the manual page). To the nearest whole degree,
  // ties to even, as printf's %.0f rounds; a zero has no sign.
  out.integer(static_cast<std::int64_t>(std::nearbyint(*r.rateOfTurn.degreesPerMinute)));
}

void timestamp(JsonBuffer& out, const navtap::ais::BaseStationReport& r, Scale) {
  dateText(out, std::array<unsigned, 6>{r.year, r.month, r.day, r.hour, r.minute, r.second},
           "--T::Z", true);
}

void eta(JsonBuffer& out, const navtap::ais::StaticVoyageData& r, Scale) {
  dateText(out, std::array<unsigned, 4>{r.etaMonth, r.etaDay, r.etaHour, r.etaMinute}, "-T:Z",
           false);
}

void meteoTimestamp(JsonBuffer& out, const navtap::ais::MeteoHydroData& r, Scale) {
  dateText(out, std::array<unsigned, 3>{r.day, r.hour, r.minute}, "T:Z", false);
}

void applicationId(JsonBuffer& out, const navtap::ais::SlotBinaryMessage& r, Scale) {
  out.integer(r.structured ? (static_cast<std::int64_t>(r.dac) << 6) | r.fi : 0);
}

void aidName(JsonBuffer& out, const navtap::ais::AidToNavigationReport& r, Scale) {
  // The extension goes on where the name's 20 characters end; a name that ends before them has
  // no extension to join.
  const std::string_view extension = r.nameExtension.text();
  if (extension.empty() || r.name.length < r.name.rawLength) return out.string(r.name.text());
  char joined[20 + 14];
  std::size_t n = 0;
  for (char c : r.name.rawText()) joined[n++] = c;
  for (char c : extension) joined[n++] = c;
  out.string(std::string_view(joined, n));
}

void vendorId(JsonBuffer& out, const navtap::ais::StaticDataPartB& r, Scale) {
  char id[7];
  std::size_t n = 0;
  for (char c : r.vendorId.rawText()) id[n++] = c;
  const std::uint32_t bits =
      (static_cast<std::uint32_t>(r.unitModel & 15u) << 20) | (r.serialNumber & 0xFFFFFu);
  for (int shift = 18; shift >= 0; shift -= 6) {
    id[n++] = navtap::ais::sixBitChar((bits >> shift) & 63u);
  }
  // As any 6-bit text: up to the first '@', without trailing spaces.
  std::string_view text(id, n);
  text = text.substr(0, text.find('@'));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  out.string(text);
}

}  // namespace navtap::ais_tool::forms
