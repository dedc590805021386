// libFuzzer target: the built-in decoders of the usual sentences against their reference
// decodes, and each field conversion against its full reading. The input is a line as the
// parser's seeds hold it; its data fields (after the first comma, up to a '*') go to the decoder
// its type names, or, for any other type, to the one its first byte picks, both ways, and each
// field to every conversion: where a conversion's first step takes a text, its full reading
// must give the same. Any difference aborts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nmea/fields/coordinate.h"
#include "nmea/fields/integer.h"
#include "nmea/fields/number.h"
#include "nmea/fields/time_date.h"
#include "tests/support/reference_conversions.h"
#include "tests/support/reference_decodes.h"

namespace {

namespace detail = navtap::nmea::detail;

[[noreturn]] void broken(const char* what, std::string_view text) {
  std::fprintf(stderr, "invariant broken: %s [%.*s]\n", what, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

bool same(double a, double b) { return test::reference_decodes::same(a, b); }

// Each field through each conversion's first step and its full reading, and each neighbouring
// pair as a coordinate.
void checkConversions(const std::vector<std::string_view>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string_view text = fields[i];
    double fast, full;
    if (detail::plainDecimal(text, fast) &&
        (!detail::otherNumberForms(text, full) || !same(fast, full))) {
      broken("number", text);
    }
    std::int64_t whole, reference;
    if (navtap::nmea::toInteger(text, whole) != detail::longInteger(text, reference) ||
        (detail::longInteger(text, reference) && whole != reference)) {
      broken("integer", text);
    }
    navtap::nmea::Time time;
    const auto referenceTime = test::referenceTime(text);
    if (navtap::nmea::toTime(text, time) != referenceTime.has_value() ||
        (referenceTime && !(time == *referenceTime))) {
      broken("time", text);
    }
    navtap::nmea::Date date, signedDate;
    if (text.size() == 6 && navtap::nmea::toDate(text, date) &&
        (!detail::signedDate(text, signedDate) || !(date == signedDate))) {
      broken("date", text);
    }
    if (i + 1 < fields.size()) {
      navtap::FieldReason why = navtap::FieldReason::kNone;
      if (detail::plainCoordinate(text, fields[i + 1], fast) &&
          (!detail::otherCoordinateForms(text, fields[i + 1], full, why) || !same(fast, full))) {
        broken("coordinate", text);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace pd = test::reference_decodes;
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.empty()) return 0;
  line = line.substr(0, line.find('*'));
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return 0;
  const std::string_view address = line.substr(0, comma);
  const pd::DecoderPair* decoder =
      address.size() >= 3 ? pd::decoderOf(address.substr(address.size() - 3)) : nullptr;
  if (decoder == nullptr) {
    decoder = &pd::kDecoders[static_cast<unsigned char>(line[0]) % std::size(pd::kDecoders)];
  }
  // Each field is a view of a heap copy of exactly its bytes, so that AddressSanitizer reports a
  // read past any field's end.
  const std::string body(line.substr(comma + 1));
  std::vector<std::unique_ptr<char[]>> copies;
  std::vector<std::string_view> fields;
  for (std::string_view field : pd::fieldsOf(body)) {
    copies.push_back(std::make_unique<char[]>(field.size()));
    std::copy(field.begin(), field.end(), copies.back().get());
    fields.emplace_back(copies.back().get(), field.size());
  }
  checkConversions(fields);
  const std::string difference = pd::difference(*decoder, fields);
  if (!difference.empty()) {
    std::fprintf(stderr, "invariant broken: %.*s fields [%s]: %s\n",
                 static_cast<int>(decoder->type.size()), decoder->type.data(), body.c_str(),
                 difference.c_str());
    std::abort();
  }
  return 0;
}
