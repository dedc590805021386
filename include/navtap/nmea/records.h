// Decoded values of each accepted sentence type.
//
// What a record promises:
// - every field that holds a value (number, integer, time, date, coordinate) is a std::optional,
//   empty when the talker left the field empty, so an empty field is never mistaken for a zero;
//   so is a trailing field that the sentence does not reach (GGA's dgps age and station are read
//   as text: see Gga);
// - an enumeration of one-character values (a status A or V, a fix quality, a direction) is a
//   std::optional<char>, empty for an empty field;
// - a text field (a waypoint name, a mode of several letters, an armoured payload) is a
//   std::string_view into the parsed line, empty for an empty field, and lives as long as the
//   line does.
#pragma once

#include <variant>

#include "navtap/nmea/records_ais.h"
#include "navtap/nmea/records_alerts.h"
#include "navtap/nmea/records_core.h"
#include "navtap/nmea/records_gnss.h"
#include "navtap/nmea/records_instruments.h"
#include "navtap/nmea/records_navigation.h"
#include "navtap/nmea/records_nmea2000.h"
#include "navtap/nmea/records_position.h"

namespace navtap::nmea {

// Every decoded form a sentence can carry; std::monostate for a type that keeps only its fields.
// Every accepted data type has its own record (types that share a layout share a base record);
// Unknown holds a sentence of a type not known, where the parser's options keep one.
using Decoded =
    std::variant<std::monostate, Query, Mtk001, Gga, Gll, Rmc,  //
                 Gsa, Gsv, Vtg, Zda, Txt, Gns,                  //
                 Aam, Abm, Ack, Acn, Ala, Alc, Alf, Alr, Apb, Arc, Bbm, Bec, Bod, Bwc, Bwr, Bww,
                 Cdin, Dbk, Dbs, Dbt, Dor, Dpt, Dsc, Dse, Dtm, Eve, Fir, Grme, Hbt, Hdg, Hdm, Hdt,
                 Hsc, Htro, Mda, Mta, Mtw, Mwd, Mwv, Osd, Pgn, Rdid, Rmb, Rot, Rpm, Rsa, Rsd, Rte,
                 Skpdpt, Soncms, Ths, Tlb, Tll, Ttd, Ttm, Vbw, Vdm, Vdo, Vdr, Vhw, Vlw, Vpw, Vsd,
                 Vwr, Vwt, Wpl, Xdr, Xte, Unknown>;

}  // namespace navtap::nmea
