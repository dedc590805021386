// Decoded values of each accepted sentence type. Text values are views into the parsed line and
// live as long as it does.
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
  Time time;
  double latitude = 0;   // signed decimal degrees, north positive
  double longitude = 0;  // signed decimal degrees, east positive
  std::string_view fixQuality;
  std::int64_t satellitesInUse = 0;
  double hdop = 0;
  double altitude = 0;
  double separation = 0;
  std::string_view dgpsAge;
  std::string_view dgpsStationId;
};

// $--GLL: geographic position.
struct Gll {
  double latitude = 0;
  double longitude = 0;
  Time time;
  std::string_view validity;
  std::string_view faaMode;
};

// $--RMC: recommended minimum specific GNSS data.
struct Rmc {
  Time time;
  std::string_view validity;
  double latitude = 0;
  double longitude = 0;
  double speed = 0;   // knots
  double course = 0;  // degrees
  Date date;
  double variation = 0;  // negative when the direction is W
  std::string_view variationDirection;
  std::string_view faaMode;
  std::string_view navigationStatus;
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
