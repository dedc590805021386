// The address field of a record's sentence: a two-character talker and the data type, GP and GGA
// making GPGGA, which the parser splits back into the same two.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "navtap/result.h"

namespace navtap::nmea {

class TalkerAddress {
 public:
  // The address of type (three letters) for talker, or the refusal of a talker that is not two
  // characters long.
  static navtap::Result<TalkerAddress> of(std::string_view talker, std::string_view type) {
    if (talker.size() != 2) {
      return navtap::Error{"nmea: cannot write " + std::string(type) + " for the talker '" +
                           std::string(talker) + "': a talker is two characters"};
    }
    TalkerAddress a;
    a.text_ = {talker[0], talker[1], type[0], type[1], type[2]};
    return a;
  }

  std::string_view view() const { return {text_.data(), text_.size()}; }

 private:
  std::array<char, 5> text_{};
};

}  // namespace navtap::nmea
