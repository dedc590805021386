// Decoded values of each accepted sentence type.
//
// What a record promises:
// - every field that holds a value (number, integer, time, date, coordinate) is a std::optional,
//   empty when the talker left the field empty, so an empty field is never mistaken for a zero;
//   so is a trailing field that the sentence does not reach;
// - an enumeration of one-character values (a status A or V, a fix quality, a direction) is a
//   std::optional<char>, empty for an empty field;
// - a text field (a waypoint name, a mode of several letters, an armoured payload) is a
//   std::string_view into the parsed line, empty for an empty field, and lives as long as the
//   line does.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "navtap/nmea/records_ais.h"
#include "navtap/nmea/records_alerts.h"
#include "navtap/nmea/records_gnss.h"
#include "navtap/nmea/records_instruments.h"
#include "navtap/nmea/records_navigation.h"
#include "navtap/nmea/records_nmea2000.h"
#include "navtap/nmea/values.h"

namespace navtap::nmea {

// $--Q: a query, "$CCGPQ,GGA" asks talker GP for its GGA.
struct Query {
  std::string_view destinationTalker;  // GP
  std::string_view requestedSentence;  // GGA
};

// $PMTK001: MediaTek's acknowledgement of a command.
struct Mtk001 {
  std::optional<std::int64_t> command;
  std::optional<std::int64_t> flag;
};

// $--GGA: global positioning system fix data.
struct Gga {
  std::optional<Time> time;
  std::optional<double> latitude;   // signed decimal degrees, north positive
  std::optional<double> longitude;  // signed decimal degrees, east positive
  // 0 no fix, 1 GPS, 2 differential GPS, 3 PPS, 4 RTK, 5 float RTK, 6 estimated
  std::optional<char> fixQuality;
  std::optional<std::int64_t> satellitesInUse;
  std::optional<double> hdop;
  std::optional<double> altitude;
  std::optional<double> separation;
  std::string_view dgpsAge;
  std::string_view dgpsStationId;
};

// $--GLL: geographic position.
struct Gll {
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<Time> time;
  std::optional<char> validity;  // A valid, V not valid
  std::string_view faaMode;      // field 7, when sent
};

// $--RMC: recommended minimum specific GNSS data.
struct Rmc {
  std::optional<Time> time;
  std::optional<char> validity;  // A valid, V not valid
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<double> speed;   // knots
  std::optional<double> course;  // degrees
  std::optional<Date> date;
  std::optional<double> variation;         // negative when the direction is W
  std::optional<char> variationDirection;  // E or W
  std::string_view faaMode;                // field 12, when sent
  // Field 13, when sent: S safe, C caution, U unsafe, V not valid.
  std::optional<char> navigationStatus;
};

// Every decoded form a sentence can carry; std::monostate for a type that keeps only its fields.
// Every accepted data type has its own record (types that share a layout share a base record).
using Decoded = std::variant<std::monostate, Query, Mtk001, Gga, Gll, Rmc,  //
                             Gsa, Gsv, Vtg, Zda, Txt, Gns,                  //
                             Aam, Abm, Ack, Acn, Ala, Alc, Alf, Alr, Apb, Arc, Bbm, Bec, Bod, Bwc,
                             Bwr, Bww, Cdin, Dbk, Dbs, Dbt, Dor, Dpt, Dsc, Dse, Dtm, Eve, Fir, Grme,
                             Hbt, Hdg, Hdm, Hdt, Hsc, Htro, Mda, Mta, Mtw, Mwd, Mwv, Osd, Pgn, Rdid,
                             Rmb, Rot, Rpm, Rsa, Rsd, Rte, Skpdpt, Soncms, Ths, Tlb, Tll, Ttd, Ttm,
                             Vbw, Vdm, Vdo, Vdr, Vhw, Vlw, Vpw, Vsd, Vwr, Vwt, Wpl, Xdr, Xte>;

}  // namespace navtap::nmea
