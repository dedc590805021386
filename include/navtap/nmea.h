// navtap's NMEA 0183 library: the one header a program includes. It brings the parser and its
// records, the stream reader, the sentence and record writers and the epoch assembler.
//
//   navtap::nmea::Parser parser;
//   auto sentence = parser.parse(line);  // views into line: keep it alive
//   if (!sentence) { use(sentence.error().message); }
//   else if (auto* gga = std::get_if<navtap::nmea::Gga>(&sentence->value)) { use(gga->latitude); }
//
// The parts, each in a header of its own for a program that wants less:
//   navtap/nmea/parser.h          Parser, its options and added types; navtapParser()
//   navtap/nmea/sentence.h        Sentence, TagBlock; navtap/nmea/records.h: the records
//   navtap/nmea/owned_sentence.h  OwnedSentence: a sentence that keeps its own line
//   navtap/nmea/field_reader.h    FieldReader, for an added type's decoder
//   navtap/nmea/reader.h          Reader: a byte stream in, one item per line out
//   navtap/nmea/line.h            the line rule, kMaxLine
//   navtap/nmea/writer.h          SentenceWriter, writeSentence, checksum()
//   navtap/nmea/record_writers.h  writeGga ... writeTxt, writeRecord
//   navtap/nmea/epoch_assembler.h EpochAssembler: sentences in, one Epoch and Sky per second
// and, not included here for the weight of <chrono>:
//   navtap/nmea/chrono.h          Time and Date to std::chrono and back
#pragma once

#include "navtap/error.h"
#include "navtap/nmea/epoch.h"
#include "navtap/nmea/epoch_assembler.h"
#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/line.h"
#include "navtap/nmea/owned_sentence.h"
#include "navtap/nmea/parser.h"
#include "navtap/nmea/reader.h"
#include "navtap/nmea/record_writers.h"
#include "navtap/nmea/records.h"
#include "navtap/nmea/sentence.h"
#include "navtap/nmea/sky.h"
#include "navtap/nmea/values.h"
#include "navtap/nmea/writer.h"
#include "navtap/result.h"
