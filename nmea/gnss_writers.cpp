// The writers of the further GNSS sentences: GSA, GSV, VTG, ZDA, GNS and TXT.
#include <algorithm>

#include "navtap/nmea/record_writers.h"
#include "nmea/talker_address.h"

namespace navtap::nmea {
namespace {

// A count that a record holds beside a fixed array, refused when it is larger than the array.
navtap::Result<void> countFits(std::string_view address, std::string_view what, std::size_t count,
                               std::size_t most) {
  // A full array passes: count is a number of entries, not an index.
  if (count <= most) return {};
  return navtap::Error{"nmea: cannot write " + std::string(address) + ": " + std::to_string(count) +
                       " " + std::string(what) + " (at most " + std::to_string(most) + ")"};
}

}  // namespace

// $--GSA,a,f,s1,...,s12,p.pp,h.hh,v.vv[,i]
navtap::Result<void> writeGsa(std::string& out, std::string_view talker, const Gsa& gsa,
                              const GsaFormat& format, WriteOptions options) {
  // All checks on the record come before the SentenceWriter is made, so a record refused by them
  // returns while out is still untouched.
  auto address = TalkerAddress::of(talker, "GSA");
  if (!address) return address.error();
  auto fits =
      countFits(address->view(), "satellites used", gsa.satelliteIdCount, gsa.satelliteIds.size());
  // Has to come before the loops below: they index satelliteIds by satelliteIdCount, and a larger
  // count would read past the array.
  if (!fits) return fits;
  // The parser keeps the non-empty fields only: an empty identifier would not come back.
  for (std::size_t i = 0; i < gsa.satelliteIdCount; ++i) {
    if (gsa.satelliteIds[i].empty()) {
      return navtap::Error{"nmea: cannot write " + std::string(address->view()) +
                           ": satellite used " + std::to_string(i + 1) + " has no identifier"};
    }
  }
  SentenceWriter w(out, '$', address->view(), options);
  w.enumeration(gsa.selectionMode, "AM", "selection mode");
  w.enumeration(gsa.fixType, "123", "fix type");
  // Runs over the whole array, not just the count, so that unused places become empty fields and
  // the three DOP values stay in fields 15 to 17. With 5 identifiers, 7 empty fields follow them.
  for (std::size_t i = 0; i < gsa.satelliteIds.size(); ++i) {
    w.text(i < gsa.satelliteIdCount ? gsa.satelliteIds[i] : std::string_view(),
           "satellite in view");
  }
  w.number(gsa.pdop, format.dopDecimals, "pdop");
  w.number(gsa.hdop, format.dopDecimals, "hdop");
  w.number(gsa.vdop, format.dopDecimals, "vdop");
  // Left out altogether when absent, not written empty: decodeGsa reads field 18 only when the
  // sentence has one, so both 17 and 18 fields are complete forms.
  if (gsa.systemId) w.integer(gsa.systemId, format.systemIdDigits, "system ID");
  return w.finish();
}

// $--GSV,t,n,vv{,pp,ee,aaa,ss} (up to four blocks)[,i]
navtap::Result<void> writeGsv(std::string& out, std::string_view talker, const Gsv& gsv,
                              const GsvFormat& format, WriteOptions options) {
  auto address = TalkerAddress::of(talker, "GSV");
  if (!address) return address.error();
  // Guards the loop below, which indexes blocks by blockCount.
  auto fits = countFits(address->view(), "satellite blocks", gsv.blockCount, gsv.blocks.size());
  if (!fits) return fits;
  SentenceWriter w(out, '$', address->view(), options);
  w.integer(gsv.totalSentences, format.totalSentencesDigits, "total number of messages");
  w.integer(gsv.sentenceNumber, format.sentenceNumberDigits, "message number");
  w.integer(gsv.satellitesInView, format.satellitesInViewDigits, "number of SVs in view");
  // Unused blocks are left out, unlike GSA's unused identifiers. The decoder finds the system ID
  // by position, as the one field after the last whole block, so padding with empty blocks would
  // move it. With 2 blocks the sentence has 3 + 8 = 11 fields before the system ID, which becomes
  // field 12, the same as the decoder's 4 + 4 * 2.
  for (std::size_t k = 0; k < gsv.blockCount; ++k) {
    const GsvBlock& b = gsv.blocks[k];
    w.integer(b.satelliteId, format.satelliteIdDigits, "SV prn number");
    w.integer(b.elevation, format.elevationDigits, "elevation");
    w.integer(b.azimuth, format.azimuthDigits, "azimuth");
    w.integer(b.snr, format.snrDigits, "SNR");
  }
  if (gsv.systemId) w.integer(gsv.systemId, format.systemIdDigits, "system ID");
  return w.finish();
}

// $--VTG,c.cc,T,c.cc,M,s.sss,N,s.sss,K[,m]
navtap::Result<void> writeVtg(std::string& out, std::string_view talker, const Vtg& vtg,
                              const VtgFormat& format, WriteOptions options) {
  auto address = TalkerAddress::of(talker, "VTG");
  if (!address) return address.error();
  SentenceWriter w(out, '$', address->view(), options);
  // The unit letters fill fields 2, 4, 6 and 8. The kVtg table reads only the numbers at 1, 3, 5
  // and 7 and the mode at 9, so each letter has to be written to keep the next number in its
  // place.
  w.number(vtg.course, format.courseDecimals, "true track").text("T");
  w.number(vtg.magneticCourse, format.courseDecimals, "magnetic track").text("M");
  w.number(vtg.speed, format.speedDecimals, "ground speed (knots)").text("N");
  w.number(vtg.speedKph, format.speedDecimals, "ground speed (km/h)").text("K");
  // An empty mode drops field 9 entirely; the table marks that field optional.
  if (!vtg.faaMode.empty()) w.text(vtg.faaMode, "FAA mode");
  return w.finish();
}

// $--ZDA,hhmmss.ss,dd,mm,yyyy,zh,zm
navtap::Result<void> writeZda(std::string& out, std::string_view talker, const Zda& zda,
                              const ZdaFormat& format, WriteOptions options) {
  auto address = TalkerAddress::of(talker, "ZDA");
  if (!address) return address.error();
  // A value with the bounds it must lie in, both inclusive, and the name used for it in the error.
  struct Part {
    std::optional<std::int64_t> value;
    std::int64_t least, most;
    std::string_view description;
  };
  // The ranges keep each value within the 2, 2 and 4 digits written below. Each part is checked by
  // itself, not against the others: day 31 passes with any month.
  const Part parts[] = {
      {zda.day, 1, 31, "day"}, {zda.month, 1, 12, "month"}, {zda.year, 0, 9999, "year"}};
  for (const Part& p : parts) {
    // An absent value is not an error; it goes on to the writer as it is.
    if (p.value && (*p.value < p.least || *p.value > p.most)) {
      return navtap::Error{"nmea: cannot write " + std::string(address->view()) + " " +
                           std::string(p.description) + " " + std::to_string(*p.value) +
                           ": not in " + std::to_string(p.least) + " to " + std::to_string(p.most)};
    }
  }
  SentenceWriter w(out, '$', address->view(), options);
  w.time(zda.time, format.timeDecimals, "time");
  w.integer(zda.day, 2, "day");
  w.integer(zda.month, 2, "month");
  w.integer(zda.year, 4, "year");
  w.integer(zda.offsetHours, 2, "offset (hours)");
  w.integer(zda.offsetMinutes, 2, "offset (minutes)");
  return w.finish();
}

// $--GNS,hhmmss.ss,ddmm.mmmm,a,dddmm.mmmm,a,mm,nn,h.h,a.a,g.g,age,station[,n]
navtap::Result<void> writeGns(std::string& out, std::string_view talker, const Gns& gns,
                              const GnsFormat& format, WriteOptions options) {
  auto address = TalkerAddress::of(talker, "GNS");
  if (!address) return address.error();
  constexpr std::string_view kModes = "NADPRFEMS";
  // The mode goes out through text, which is not given the allowed letters, so they are checked
  // here against the same set that kGns accepts on reading. An empty mode passes, as the loop has
  // nothing to check.
  for (char m : gns.mode) {
    if (kModes.find(m) == std::string_view::npos) {
      return navtap::Error{"nmea: cannot write " + std::string(address->view()) + " mode '" +
                           std::string(gns.mode) + "': each letter is one of " +
                           std::string(kModes)};
    }
  }
  SentenceWriter w(out, '$', address->view(), options);
  w.time(gns.time, format.timeDecimals, "time");
  // Latitude and longitude take two fields each, the value and its hemisphere letter: fields 2 and
  // 3, then 4 and 5. That puts the mode in field 6, where kGns reads it.
  w.latitude(gns.latitude, format.coordinateDecimals, "latitude");
  w.longitude(gns.longitude, format.coordinateDecimals, "longitude");
  w.text(gns.mode, "mode");
  w.integer(gns.satellitesInUse, format.satellitesDigits, "SVs");
  w.number(gns.hdop, format.hdopDecimals, "HDOP");
  w.number(gns.altitude, format.altitudeDecimals, "altitude");
  w.number(gns.separation, format.separationDecimals, "separation");
  w.number(gns.dgpsAge, format.ageDecimals, "age");
  w.integer(gns.dgpsStationId, format.stationDigits, "station");
  // Field 13 is written only when there is a status, matching the optional entry in kGns.
  if (gns.navigationStatus) w.enumeration(gns.navigationStatus, "SCUV", "navigation status");
  return w.finish();
}

// $--TXT,tt,nn,ii,message (which may hold commas)
navtap::Result<void> writeTxt(std::string& out, std::string_view talker, const Txt& txt,
                              WriteOptions options) {
  auto address = TalkerAddress::of(talker, "TXT");
  if (!address) return address.error();
  SentenceWriter w(out, '$', address->view(), options);
  w.integer(txt.totalSentences, 2, "total number of sentences");
  w.integer(txt.sentenceNumber, 2, "sentence number");
  w.integer(txt.sentenceId, 2, "sentence identifier");
  // Written with fields, not text, because the message may hold commas and so span several fields.
  // "A,B" takes fields 4 and 5, and decodeTxt joins everything from field 4 on into one message
  // again.
  w.fields(txt.message, "message");
  return w.finish();
}

}  // namespace navtap::nmea
