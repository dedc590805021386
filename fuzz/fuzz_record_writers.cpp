// libFuzzer target: the record writers against the parser. The input's first byte picks what is
// written: a record of GGA, GLL, RMC, GSA, GSV, VTG, ZDA, GNS or TXT built member by member from
// the bytes after it, with a format and options from there too; or, for any other first byte, the
// record that the parse of the rest gives, through writeRecord. Whatever a writer writes must
// parse as its type, and the parsed record, written again with the same format and options, must
// give the same bytes: write(parse(write(record))) == write(record). A refusal leaves nothing.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/line_checks.h"
#include "navtap/nmea/parser.h"
#include "navtap/nmea/record_writers.h"

namespace {

namespace nmea = navtap::nmea;

// The fuzz input read from the front, a piece at a time; once it runs out, every read is zero.
class Input {
 public:
  explicit Input(std::string_view bytes) : bytes_(bytes) {}

  std::uint8_t byte() {
    if (bytes_.empty()) return 0;
    auto b = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return b;
  }
  std::uint64_t bits(int count) {
    std::uint64_t v = 0;
    for (int i = 0; i < count; ++i) v = v << 8 | byte();
    return v;
  }
  bool flag() { return byte() & 1; }
  int within(int least, int most) { return least + byte() % (most - least + 1); }

  // Empty, or any double (NaN and infinities too), or a decimal near the edges of rounding: a
  // small integer over a power of ten, or that much below 360 or above -0.
  std::optional<double> number() {
    switch (byte() % 5) {
      case 0:
        return std::nullopt;
      case 1:
        return std::bit_cast<double>(bits(8));
      case 2:
        return scaled();
      case 3:
        return 360 - scaled();
      default:
        return -scaled() * 1e-9;
    }
  }
  std::optional<std::int64_t> integer() {
    switch (byte() % 3) {
      case 0:
        return std::nullopt;
      case 1:
        return static_cast<std::int64_t>(bits(8));
      default:
        return static_cast<std::int8_t>(byte());
    }
  }
  std::optional<char> letter(std::string_view allowed) {
    std::uint8_t b = byte();
    if (b % 4 == 0) return std::nullopt;
    if (b % 4 == 1) return static_cast<char>(byte());  // most are refused
    return allowed[byte() % allowed.size()];
  }
  std::optional<nmea::Time> time() {
    if (flag()) return std::nullopt;
    return nmea::Time{within(-1, 24), within(-1, 60), within(-1, 61), within(0, 255) * 4 - 1};
  }
  std::optional<nmea::Date> date() {
    if (flag()) return std::nullopt;
    return nmea::Date{within(0, 32), within(0, 13), within(-1, 100)};
  }
  // A piece of the input of up to 15 bytes, as it stands.
  std::string_view text() {
    std::size_t size = std::min<std::size_t>(byte() % 16, bytes_.size());
    std::string_view t = bytes_.substr(0, size);
    bytes_.remove_prefix(size);
    return t;
  }
  std::string_view rest() const { return bytes_; }

 private:
  double scaled() {
    static constexpr double kPowers[] = {1,   1e1, 1e2, 1e3, 1e4,  1e5,
                                         1e6, 1e7, 1e8, 1e9, 1e10, 1e12};
    return static_cast<double>(bits(3)) / kPowers[byte() % std::size(kPowers)];
  }

  std::string_view bytes_;
};

// Decimals of a number (the shortest, -1, included) and of a coordinate or a time, a few past the
// limits so that their refusals are reached; least digits of an integer.
int numberDecimals(Input& in) { return in.within(-1, 12); }
int coordinateDecimals(Input& in) { return in.within(0, 10); }
int timeDecimals(Input& in) { return in.within(0, 4); }
int digits(Input& in) { return in.within(0, 5); }

nmea::Gga gga(Input& in) {
  return {in.time(),    in.number(), in.number(), in.letter("0123456"),
          in.integer(), in.number(), in.number(), in.number(),
          in.text(),    in.text()};
}
nmea::GgaFormat ggaFormat(Input& in) {
  return {timeDecimals(in),   coordinateDecimals(in), digits(in),
          numberDecimals(in), numberDecimals(in),     numberDecimals(in)};
}

nmea::Gll gll(Input& in) {
  return {in.number(), in.number(), in.time(), in.letter("AV"), in.text()};
}
nmea::GllFormat gllFormat(Input& in) { return {coordinateDecimals(in), timeDecimals(in)}; }

nmea::Rmc rmc(Input& in) {
  nmea::Rmc r;
  r.time = in.time();
  r.validity = in.letter("AV");
  r.latitude = in.number();
  r.longitude = in.number();
  r.speed = in.number();
  r.course = in.number();
  r.date = in.date();
  r.variation = in.number();
  r.variationDirection = in.letter("EW");
  r.faaMode = in.text();
  r.navigationStatus = in.letter("SCUV");
  return r;
}
nmea::RmcFormat rmcFormat(Input& in) {
  return {timeDecimals(in), coordinateDecimals(in), numberDecimals(in), numberDecimals(in),
          numberDecimals(in)};
}

nmea::Gsa gsa(Input& in) {
  nmea::Gsa r;
  r.selectionMode = in.letter("AM");
  r.fixType = in.letter("123");
  r.satelliteIdCount = in.byte() % 14;
  for (std::size_t i = 0; i < std::min<std::size_t>(r.satelliteIdCount, 12); ++i) {
    r.satelliteIds[i] = in.text();
  }
  r.pdop = in.number();
  r.hdop = in.number();
  r.vdop = in.number();
  r.systemId = in.integer();
  return r;
}
nmea::GsaFormat gsaFormat(Input& in) { return {numberDecimals(in), digits(in)}; }

nmea::Gsv gsv(Input& in) {
  nmea::Gsv r;
  r.totalSentences = in.integer();
  r.sentenceNumber = in.integer();
  r.satellitesInView = in.integer();
  r.blockCount = in.byte() % 6;
  for (std::size_t k = 0; k < std::min<std::size_t>(r.blockCount, 4); ++k) {
    r.blocks[k] = {in.integer(), in.integer(), in.integer(), in.integer()};
  }
  r.systemId = in.integer();
  return r;
}
nmea::GsvFormat gsvFormat(Input& in) {
  return {digits(in), digits(in), digits(in), digits(in),
          digits(in), digits(in), digits(in), digits(in)};
}

nmea::Vtg vtg(Input& in) { return {in.number(), in.number(), in.number(), in.number(), in.text()}; }
nmea::VtgFormat vtgFormat(Input& in) { return {numberDecimals(in), numberDecimals(in)}; }

nmea::Zda zda(Input& in) {
  return {in.time(), in.integer(), in.integer(), in.integer(), in.integer(), in.integer()};
}
nmea::ZdaFormat zdaFormat(Input& in) { return {timeDecimals(in)}; }

nmea::Gns gns(Input& in) {
  nmea::Gns r;
  r.time = in.time();
  r.latitude = in.number();
  r.longitude = in.number();
  r.mode = in.text();
  r.satellitesInUse = in.integer();
  r.hdop = in.number();
  r.altitude = in.number();
  r.separation = in.number();
  r.dgpsAge = in.number();
  r.dgpsStationId = in.integer();
  r.navigationStatus = in.letter("SCUV");
  return r;
}
nmea::GnsFormat gnsFormat(Input& in) {
  return {timeDecimals(in),   coordinateDecimals(in), digits(in),         numberDecimals(in),
          numberDecimals(in), numberDecimals(in),     numberDecimals(in), digits(in)};
}

nmea::Txt txt(Input& in) { return {in.integer(), in.integer(), in.integer(), in.text()}; }

const nmea::Parser& parser() {
  static const nmea::Parser p;
  return p;
}

// Writes the record with write, parses it, writes the parsed record of type R again: the same
// bytes, or a fault. A refusal must leave out as it was.
template <class R, class Write>
void roundTrip(const R& record, nmea::WriteOptions options, const Write& write) {
  std::string first = "before";
  auto written = write(first, record, options);
  if (!written) {
    if (first != "before") fuzz::fail("a refusal left bytes in the output", first);
    return;
  }
  first.erase(0, 6);
  auto parsed = parser().parse(first);
  if (!parsed) fuzz::fail("a written sentence is refused: " + parsed.error().message, first);
  const R* again = std::get_if<R>(&parsed->value);
  if (again == nullptr) fuzz::fail("a written sentence parses as another type", first);
  std::string second;
  auto rewritten = write(second, *again, options);
  if (!rewritten) {
    fuzz::fail("the parse of a written sentence is refused: " + rewritten.error().message, first);
  }
  if (second != first) fuzz::fail("written again, the parsed record differs: " + second, first);
}

template <class R, class F, class WriteFn>
void roundTrip(Input& in, R (*make)(Input&), F (*makeFormat)(Input&), WriteFn writeFn) {
  const R record = make(in);
  const F format = makeFormat(in);
  const std::uint8_t o = in.byte();
  const nmea::WriteOptions options{
      (o & 1) != 0, (o & 2) != 0, (o & 4) ? nmea::FieldText::kVerbatim : nmea::FieldText::kChecked};
  roundTrip(record, options, [&](std::string& out, const R& r, nmea::WriteOptions opt) {
    return writeFn(out, "GN", r, format, opt);
  });
}

// Any record the parser gives of a line, through writeRecord: the talker of its sentence.
void roundTripParsed(std::string_view line, nmea::WriteOptions options) {
  auto sentence = parser().parse(line);
  if (!sentence) return;
  const std::string talker(sentence->talker);
  std::string first;
  if (!nmea::writeRecord(first, talker, sentence->value, options)) return;
  auto parsed = parser().parse(first);
  if (!parsed) fuzz::fail("a written record is refused: " + parsed.error().message, first);
  if (parsed->value.index() != sentence->value.index()) {
    fuzz::fail("a written record parses as another type", first);
  }
  std::string second;
  auto again = nmea::writeRecord(second, talker, parsed->value, options);
  if (!again)
    fuzz::fail("the parse of a written record is refused: " + again.error().message, first);
  if (second != first) fuzz::fail("written again, the parsed record differs: " + second, first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::uint8_t pick = in.byte();
  switch (pick) {
    case 0:
      roundTrip(in, gga, ggaFormat, nmea::writeGga);
      break;
    case 1:
      roundTrip(in, gll, gllFormat, nmea::writeGll);
      break;
    case 2:
      roundTrip(in, rmc, rmcFormat, nmea::writeRmc);
      break;
    case 3:
      roundTrip(in, gsa, gsaFormat, nmea::writeGsa);
      break;
    case 4:
      roundTrip(in, gsv, gsvFormat, nmea::writeGsv);
      break;
    case 5:
      roundTrip(in, vtg, vtgFormat, nmea::writeVtg);
      break;
    case 6:
      roundTrip(in, zda, zdaFormat, nmea::writeZda);
      break;
    case 7:
      roundTrip(in, gns, gnsFormat, nmea::writeGns);
      break;
    case 8: {
      const nmea::Txt record = txt(in);
      const std::uint8_t o = in.byte();
      roundTrip(
          record,
          nmea::WriteOptions{(o & 1) != 0, (o & 2) != 0,
                             (o & 4) ? nmea::FieldText::kVerbatim : nmea::FieldText::kChecked},
          [](std::string& out, const nmea::Txt& r, nmea::WriteOptions opt) {
            return nmea::writeTxt(out, "GN", r, opt);
          });
      break;
    }
    default:
      // The rest is a line; the pick's low bits choose strict mode and the verbatim form.
      roundTripParsed(in.rest(), nmea::WriteOptions{(pick & 1) != 0, false,
                                                    (pick & 2) ? nmea::FieldText::kVerbatim
                                                               : nmea::FieldText::kChecked});
      break;
  }
  return 0;
}
