// Writing the sentences a GNSS receiver sends from their records: GGA, GLL, RMC, GSA, GSV, VTG,
// ZDA, GNS and TXT, each appended to out as SentenceWriter writes it ('$', checksum, CR LF unless
// the options leave it out).
//
//   navtap::nmea::Gll gll;
//   gll.latitude = 48.1173;
//   gll.longitude = 11.516667;
//   gll.validity = 'A';
//   navtap::nmea::GllFormat format;
//   format.coordinateDecimals = 3;
//   std::string line;
//   auto written = navtap::nmea::writeGll(line, "GP", gll, format);
//   // line: "$GPGLL,4807.038,N,01131.000,E,,A*28\r\n"
//
// How a record becomes fields:
// - an empty optional or an empty text is an empty field; numbers, coordinates and times take
//   the decimals of the format, integers at least the digits of the format;
// - the talker is two characters (GP, GN, ...), so that the address field reads back as talker
//   and type;
// - a value that no field can carry is refused, with the field that would hold it: a time or date
//   out of its calendar range, a coordinate out of range, an enumeration letter the type does not
//   have, more satellites or blocks than the sentence holds, a NaN in strict mode;
// - the optional trailing fields (a mode, a navigational status, a system identifier) are written
//   only when they, or a field after them, hold a value;
// - a course, heading, bearing or wind direction that rounds to 360 is written as 0, the same
//   direction (359.96 to one decimal as 0.0); a number that rounds to zero has no sign, and a
//   coordinate that rounds to zero is N or E;
// - the options' FieldText form applies to the texts (a mode, a DGPS age, TXT's message):
//   FieldText::kVerbatim writes a parsed record's texts as received, FieldText::kEscaped a
//   message's reserved bytes as ^HH;
// - a parse of the sentence gives the record back: texts, enumerations, integers and dates
//   exactly, numbers, coordinates and times to the decimals written (an angle of 360 as 0); the
//   parsed record, written with the same format and options (in the checked or verbatim form),
//   gives the same sentence.
#pragma once

#include <string>
#include <string_view>

#include "navtap/nmea/records.h"
#include "navtap/nmea/writer.h"
#include "navtap/result.h"

namespace navtap::nmea {

// Decimals are digits after the point (of the minutes for a coordinate, of the second for a time);
// digits are the fewest an integer is written with, zero-padded.

struct GgaFormat {
  int timeDecimals = 2;
  int coordinateDecimals = 4;
  int satellitesDigits = 2;
  int hdopDecimals = 1;
  int altitudeDecimals = 1;
  int separationDecimals = 1;
};
// The unit fields (M) are written beside an altitude or a separation, and empty without one.
navtap::Result<void> writeGga(std::string& out, std::string_view talker, const Gga& gga,
                              const GgaFormat& format = {}, WriteOptions options = {});

struct GllFormat {
  int coordinateDecimals = 4;
  int timeDecimals = 2;
};
navtap::Result<void> writeGll(std::string& out, std::string_view talker, const Gll& gll,
                              const GllFormat& format = {}, WriteOptions options = {});

struct RmcFormat {
  int timeDecimals = 2;
  int coordinateDecimals = 4;
  int speedDecimals = 1;
  int courseDecimals = 1;
  int variationDecimals = 1;
};
// The variation is written without its sign when the direction is W (the record holds it negative
// then), as the parser reads it back.
navtap::Result<void> writeRmc(std::string& out, std::string_view talker, const Rmc& rmc,
                              const RmcFormat& format = {}, WriteOptions options = {});

struct GsaFormat {
  int dopDecimals = 2;
  int systemIdDigits = 1;
};
// The satellites used fill fields 3 on, empty fields the rest of the twelve; an empty identifier
// among them is refused, as it would not read back.
navtap::Result<void> writeGsa(std::string& out, std::string_view talker, const Gsa& gsa,
                              const GsaFormat& format = {}, WriteOptions options = {});

struct GsvFormat {
  int totalSentencesDigits = 1;
  int sentenceNumberDigits = 1;
  int satellitesInViewDigits = 2;
  int satelliteIdDigits = 2;
  int elevationDigits = 2;
  int azimuthDigits = 3;
  int snrDigits = 2;
  int systemIdDigits = 1;
};
navtap::Result<void> writeGsv(std::string& out, std::string_view talker, const Gsv& gsv,
                              const GsvFormat& format = {}, WriteOptions options = {});

struct VtgFormat {
  int courseDecimals = 2;  // true and magnetic
  int speedDecimals = 3;   // knots and km/h
};
// The reference letters T, M, N and K are always written, with or without their values.
navtap::Result<void> writeVtg(std::string& out, std::string_view talker, const Vtg& vtg,
                              const VtgFormat& format = {}, WriteOptions options = {});

struct ZdaFormat {
  int timeDecimals = 2;
};
// Day and month in two digits (1 to 31, 1 to 12), the year in four (0 to 9999), the zone hours and
// minutes in two.
navtap::Result<void> writeZda(std::string& out, std::string_view talker, const Zda& zda,
                              const ZdaFormat& format = {}, WriteOptions options = {});

struct GnsFormat {
  int timeDecimals = 2;
  int coordinateDecimals = 4;
  int satellitesDigits = 2;
  int hdopDecimals = 1;
  int altitudeDecimals = 1;
  int separationDecimals = 1;
  int ageDecimals = 1;
  int stationDigits = 4;
};
// The mode holds one letter of NADPRFEMS per system.
navtap::Result<void> writeGns(std::string& out, std::string_view talker, const Gns& gns,
                              const GnsFormat& format = {}, WriteOptions options = {});

// The three numbers in two digits, then the message as it is: its commas make more fields, which
// the parser joins again.
navtap::Result<void> writeTxt(std::string& out, std::string_view talker, const Txt& txt,
                              WriteOptions options = {});

// Any record of a built-in type but the query, CDIN and PGN, as its parse gives it: the address
// is talker and the type (talker "P" for a proprietary type: PGRME), the widths are those of the
// type's format above where it has one, and otherwise the fewest that read back (numbers as the
// shortest decimal that reads back as the same double, times to the millisecond, coordinates to
// four decimals of the minute, integers as they are). std::monostate, a record of a type a
// program adds, and the three types without a writer are refused.
navtap::Result<void> writeRecord(std::string& out, std::string_view talker, const Decoded& record,
                                 WriteOptions options = {});

}  // namespace navtap::nmea
