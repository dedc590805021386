// libFuzzer target: the decoders' fast path against their checked decodes. The input is a line
// as the parser's seeds hold it; its data fields (after the first comma, up to a '*') go to the
// decoder its type names, or, for any other type, to the one its first byte picks, both ways:
// the plain forms first, and the FieldReader alone. Any difference in the record or the error
// aborts.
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

#include "tests/support/plain_decodes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace pd = test::plain_decodes;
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
  const std::string difference = pd::difference(*decoder, fields);
  if (!difference.empty()) {
    std::fprintf(stderr, "invariant broken: %.*s fields [%s]: %s\n",
                 static_cast<int>(decoder->type.size()), decoder->type.data(), body.c_str(),
                 difference.c_str());
    std::abort();
  }
  return 0;
}
