// The writers of the further GNSS sentences, GSA, GSV, VTG, ZDA, GNS and TXT, with the formats
// of their public API; each is its table (gnss_layouts.h), which also decodes it.
#include "navtap/nmea/record_writers.h"
#include "nmea/types/gnss_layouts.h"
#include "nmea/types/layout_write.h"
#include "nmea/write/talker_address.h"

namespace navtap::nmea {
namespace {

// The path shared by the writers below: build the address from talker and type, then let the table
// write the record. kRows comes first because it can't be deduced and each caller names it, while
// R and F follow from the arguments. Table and type text are passed separately, so a caller must
// pair them itself, as kGsa with "GSA".
template <const auto& kRows, class R, class F>
navtap::Result<void> writeAs(std::string& out, std::string_view talker, std::string_view type,
                             const R& record, const F& format, WriteOptions options) {
  auto address = TalkerAddress::of(talker, type);
  // Returning here leaves out exactly as the caller passed it, since nothing has been handed to
  // the table writer yet.
  if (!address) return address.error();
  // The view is taken from the local address, which lives until this call returns. The start
  // character is fixed to '$', so a type that follows '!' can't be written through this helper.
  return layout::write<kRows>(out, '$', address->view(), record, format, options);
}

}  // namespace

navtap::Result<void> writeGsa(std::string& out, std::string_view talker, const Gsa& gsa,
                              const GsaFormat& format, WriteOptions options) {
  return writeAs<layout::kGsa>(out, talker, "GSA", gsa, format, options);
}

navtap::Result<void> writeGsv(std::string& out, std::string_view talker, const Gsv& gsv,
                              const GsvFormat& format, WriteOptions options) {
  // The format also reaches the satellite blocks: FormatOf names GsvFormat for both Gsv and
  // GsvBlock.
  return writeAs<layout::kGsv>(out, talker, "GSV", gsv, format, options);
}

navtap::Result<void> writeVtg(std::string& out, std::string_view talker, const Vtg& vtg,
                              const VtgFormat& format, WriteOptions options) {
  return writeAs<layout::kVtg>(out, talker, "VTG", vtg, format, options);
}

navtap::Result<void> writeZda(std::string& out, std::string_view talker, const Zda& zda,
                              const ZdaFormat& format, WriteOptions options) {
  // Only the decimals of the time come from the format; the widths of the date and offset fields
  // are constants in kZda.
  return writeAs<layout::kZda>(out, talker, "ZDA", zda, format, options);
}

navtap::Result<void> writeGns(std::string& out, std::string_view talker, const Gns& gns,
                              const GnsFormat& format, WriteOptions options) {
  return writeAs<layout::kGns>(out, talker, "GNS", gns, format, options);
}

navtap::Result<void> writeTxt(std::string& out, std::string_view talker, const Txt& txt,
                              WriteOptions options) {
  // TXT has no format of its own, as kTxt fixes its three number widths at 2; NoFormat fills the
  // parameter that writeAs expects.
  return writeAs<layout::kTxt>(out, talker, "TXT", txt, layout::NoFormat{}, options);
}

}  // namespace navtap::nmea
