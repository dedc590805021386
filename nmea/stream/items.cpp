/*
 * Steps to the next item by draining the reader before block_ is refilled, since the reader's
 * lines may view those bytes. When the stream gives no more, finish() lets a last line without an
 * LF come out on the next pass.
 */
#include "navtap/nmea/items.h"

namespace navtap::nmea {

void ItemRange::advance() {
  while (true) {
    if ((item_ = reader_.next()) != nullptr) return;
    if (reader_.finished()) return;
    if (std::size_t n = Reader::readBlock(*in_, block_)) {
      reader_.feed(std::string_view(block_.data(), n));
      continue;
    }
    reader_.finish();
    if (in_->bad()) status_ = navtap::Error{"nmea: reading the stream failed"};
  }
}

}  // namespace navtap::nmea
