/*
 * Keeps the parser in a function-local static, which C++ constructs once even when threads race to
 * the first call.
 */
#include "app/sentence_parser.h"

namespace navtap::app {

ProcessParser::ProcessParser()
    : parser_({navtap::nmea::AddedType{"MTK001", navtap::nmea::decodeMtk001}}) {}

navtap::Result<navtap::nmea::Sentence> ProcessParser::parse(std::string_view line) const {
  std::lock_guard lock(mutex_);
  return parser_.parse(line);
}

const ProcessParser& processParser() {
  static const ProcessParser parser;
  return parser;
}

}  // namespace navtap::app
