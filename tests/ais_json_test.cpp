// navtap-ais's JSON writer against gpsd's gpsdecode: for each message, the line gpsdecode writes
// for the same sentence (gpsd 3.22, "gpsdecode --split24" and "gpsdecode -u --split24", taken as
// they were), with the differences decided on (docs/navtap-ais.1) made to it by each case's
// edits. Then the pieces the lines are made of: JSON strings, numbers, gpsd's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "navtap/ais/decode.h"
#include "tools/ais/gpsd_texts.h"
#include "tools/ais/gpsd_texts_binary.h"
#include "tools/ais/json_buffer.h"
#include "tools/ais/json_writer.h"

namespace {

using navtap::ais_tool::JsonBuffer;
using navtap::ais_tool::Scale;

// gpsd's text -> navtap-ais's, in both lines of a case.
struct Edit {
  // This is searched for literally, so it must be copied from gpsdecode's line byte for byte, with
  // its key, to be found in the right place. Where a longer number could match, it also takes in
  // what follows: "turn":40, with its comma does not match inside "turn":400, as the text without
  // it would.
  std::string_view gpsd;
  // This takes the place of the text found and may be longer or shorter. For DAC 235 FI 10, ten
  // decoded members give way to a single "data" member.
  std::string_view navtap;
};

// One payload with the two lines gpsdecode gives for it. The message is decoded once, written in
// both scales, and compared with the two lines after the edits are applied to them. The lines stay
// as gpsdecode wrote them, so a new deliberate difference belongs in edits, where its reason can
// stand beside it, and not in the line itself.
struct GpsdCase {
  // Names the case in the trace of a failure. Labels may repeat, as "sample.aivdm type 1" does, so
  // the trace adds the payload to tell such cases apart.
  std::string_view what;
  // The armoured payload of the sentence, six bits to a character. The first character holds the
  // message type: '1' is type 1, ':' is type 10 and 'H' is type 24. A message sent in several
  // sentences stands here as one joined payload.
  std::string_view payload;
  // How many bits at the end of the last character are padding. The 71 characters of the first
  // type 5 case carry 71 * 6 = 426 bits, less 2 of fill = 424. A wrong count shows up in messages
  // that end in free data: the type 6 case has 23 * 6 - 2 = 136 bits, 88 before the data and 48 in
  // it, hence "48:"; with no fill it would have 50.
  int fillBits;
  // Values in units, with words for the special codes: in type 1 a raw turn of -128 is "nan" and
  // -127 "fastleft", a raw speed of 1023 is "nan" and 1022 "fast". Type 18 has no such words for
  // speed, so 1022 is 102.2 there. Positions that are not available stay numbers: 108600000 /
  // 600000 = 181.000000. The line carries no newline; edited() adds it.
  std::string_view scaled;    // gpsdecode --split24
  // Raw field values, but not just the scaled line with other numbers. Type 21 puts "accuracy"
  // before "lon" and "lat" here and after them in the scaled line; the corners in types 22 and 23
  // are bare numbers here and quoted strings there; type 27's "status" is a code here and a text
  // there. A change to one form therefore has to be checked against both lines.
  std::string_view unscaled;  // gpsdecode -u --split24
  // Applied in order to both lines, so one list may hold edits that match in just one of them.
  // Some go together: skipping the 2 spare bits of an addressed type 26 moves what follows. There
  // gpsd's app_id 23587 is 0x5C23; dropping its top 2 bits and taking in the first 2 of the data,
  // both 1, gives 0x708F = 28815, and the data shrinks from 150 bits to 148.
  std::vector<Edit> edits;    // the differences decided on, each case's with its reason
};

// The first two entries are also used by position in the test of two lines in one buffer, which
// looks for the second one's MMSI, 440348000; put new cases after them. The table holds sample
// sentences and messages made for the edges: fields not available, the "fast" and "high" codes,
// texts with quotes and backslashes, a water level below zero. A case with empty edits states that
// the writer gives gpsdecode's lines exactly.
const std::vector<GpsdCase> kGpsdCases = {
    {"sample.aivdm type 1",
     R"(15RTgt0PAso;90TKcjM8h6g208CQ)",
     0,
     R"({"class":"AIS","device":"stdin","type":1,"repeat":0,"mmsi":371798000,"scaled":true,"status":0,"status_text":"Under way using engine","turn":"fastleft","speed":12.3,"accuracy":true,"lon":-123.395383,"lat":48.381633,"course":224.0,"heading":215,"second":33,"maneuver":0,"raim":false,"radio":34017})",
     R"({"class":"AIS","device":"stdin","type":1,"repeat":0,"mmsi":371798000,"scaled":false,"status":0,"status_text":"Under way using engine","turn":-127,"speed":123,"accuracy":true,"lon":-74037230,"lat":29028980,"course":2240,"heading":215,"second":33,"maneuver":0,"raim":false,"radio":34017})",
     {}},
    {"sample.aivdm type 1",
     R"(16SteH0P00Jt63hHaa6SagvJ087r)",
     0,
     R"({"class":"AIS","device":"stdin","type":1,"repeat":0,"mmsi":440348000,"scaled":true,"status":0,"status_text":"Under way using engine","turn":"nan","speed":0.0,"accuracy":false,"lon":-70.758200,"lat":43.080150,"course":93.4,"heading":511,"second":13,"maneuver":0,"raim":false,"radio":33274})",
     R"({"class":"AIS","device":"stdin","type":1,"repeat":0,"mmsi":440348000,"scaled":false,"status":0,"status_text":"Under way using engine","turn":-128,"speed":0,"accuracy":false,"lon":-42454920,"lat":25848090,"course":934,"heading":511,"second":13,"maneuver":0,"raim":false,"radio":33274})",
     {}},
    {"sample.aivdm type 2",
     R"(25Cjtd0Oj;Jp7ilG7=UkKBoB0<06)",
     0,
     R"({"class":"AIS","device":"stdin","type":2,"repeat":0,"mmsi":356302000,"scaled":true,"status":0,"status_text":"Under way using engine","turn":"fastright","speed":13.9,"accuracy":false,"lon":-71.626143,"lat":40.392358,"course":87.7,"heading":91,"second":41,"maneuver":0,"raim":false,"radio":49158})",
     R"({"class":"AIS","device":"stdin","type":2,"repeat":0,"mmsi":356302000,"scaled":false,"status":0,"status_text":"Under way using engine","turn":127,"speed":139,"accuracy":false,"lon":-42975686,"lat":24235415,"course":877,"heading":91,"second":41,"maneuver":0,"raim":false,"radio":49158})",
     {}},
    {"sample.aivdm type 3",
     R"(38Id705000rRVJhE7cl9n;160000)",
     0,
     R"({"class":"AIS","device":"stdin","type":3,"repeat":0,"mmsi":563808000,"scaled":true,"status":5,"status_text":"Moored","turn":0,"speed":0.0,"accuracy":true,"lon":-76.327533,"lat":36.910000,"course":252.0,"heading":352,"second":35,"maneuver":0,"raim":false,"radio":0})",
     R"({"class":"AIS","device":"stdin","type":3,"repeat":0,"mmsi":563808000,"scaled":false,"status":5,"status_text":"Moored","turn":0,"speed":0,"accuracy":true,"lon":-45796520,"lat":22146000,"course":2520,"heading":352,"second":35,"maneuver":0,"raim":false,"radio":0})",
     {}},
    {"sample.aivdm type 4",
     R"(403OviQuMGCqWrRO9>E6fE700@GO)",
     0,
     R"({"class":"AIS","device":"stdin","type":4,"repeat":0,"mmsi":3669702,"scaled":true,"timestamp":"2007-05-14T19:57:39Z","accuracy":true,"lon":-76.352362,"lat":36.883767,"epfd":7,"epfd_text":"Surveyed","raim":false,"radio":67039})",
     R"({"class":"AIS","device":"stdin","type":4,"repeat":0,"mmsi":3669702,"scaled":false,"timestamp":"2007-05-14T19:57:39Z","accuracy":true,"lon":-45811417,"lat":22130260,"epfd":7,"epfd_text":"Surveyed","raim":false,"radio":67039})",
     {}},
    {"sample.aivdm type 5", R"(55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp888888888880)", 2, R"({"class":"AIS","device":"stdin","type":5,"repeat":0,"mmsi":351759000,"scaled":true,"imo":9134270,"ais_version":0,"callsign":"3FOF8","shipname":"EVER DIADEM","shiptype":70,"shiptype_text":"Cargo - all ships of this type","to_bow":225,"to_stern":70,"to_port":1,"to_starboard":31,"epfd":1,"epfd_text":"GPS","eta":"05-15T14:00Z","draught":12.2,"destination":"NEW YORK","dte":0})", R"({"class":"AIS","device":"stdin","type":5,"repeat":0,"mmsi":351759000,"scaled":false,"imo":9134270,"ais_version":0,"callsign":"3FOF8","shipname":"EVER DIADEM","shiptype":70,"shiptype_text":"Cargo - all ships of this type","to_bow":225,"to_stern":70,"to_port":1,"to_starboard":31,"epfd":1,"epfd_text":"GPS","eta":"05-15T14:00Z","draught":122,"destination":"NEW YORK","dte":0})", {}},
    {"sample.aivdm type 9",
     R"(91b77=h3h00nHt0Q3r@@07000<0b)",
     0,
     R"({"class":"AIS","device":"stdin","type":9,"repeat":0,"mmsi":111265591,"scaled":true,"alt":15,"speed":0,"accuracy":false,"lon":11.881600,"lat":57.778455,"course":0.0,"second":28,"regional":0,"dte":0,"raim":false,"radio":49194})",
     R"({"class":"AIS","device":"stdin","type":9,"repeat":0,"mmsi":111265591,"scaled":false,"alt":15,"speed":0,"accuracy":false,"lon":7128960,"lat":34667073,"course":0,"second":28,"regional":0,"dte":0,"raim":false,"radio":49194})",
     {}},
    {"sample.aivdm type 10",
     R"(:5MlU41GMK6@)",
     0,
     R"({"class":"AIS","device":"stdin","type":10,"repeat":0,"mmsi":366814480,"scaled":true,"dest_mmsi":366832740})",
     R"({"class":"AIS","device":"stdin","type":10,"repeat":0,"mmsi":366814480,"scaled":false,"dest_mmsi":366832740})",
     {}},
    {"sample.aivdm type 11",
     R"(;4R33:1uUK2F`q?mOt@@GoQ00000)",
     0,
     R"({"class":"AIS","device":"stdin","type":11,"repeat":0,"mmsi":304137000,"scaled":true,"timestamp":"2009-05-22T02:22:40Z","accuracy":true,"lon":-94.407683,"lat":28.409117,"epfd":1,"epfd_text":"GPS","raim":false,"radio":0})",
     R"({"class":"AIS","device":"stdin","type":11,"repeat":0,"mmsi":304137000,"scaled":false,"timestamp":"2009-05-22T02:22:40Z","accuracy":true,"lon":-56644610,"lat":17045470,"epfd":1,"epfd_text":"GPS","raim":false,"radio":0})",
     {}},
    {"sample.aivdm type 18",
     R"(B52K>;h00Fc>jpUlNV@ikwpUoP06)",
     0,
     R"({"class":"AIS","device":"stdin","type":18,"repeat":0,"mmsi":338087471,"scaled":true,"reserved":0,"speed":0.1,"accuracy":false,"lon":-74.072132,"lat":40.684540,"course":79.6,"heading":511,"second":49,"regional":0,"cs":true,"display":false,"dsc":true,"band":true,"msg22":true,"raim":true,"radio":917510})",
     R"({"class":"AIS","device":"stdin","type":18,"repeat":0,"mmsi":338087471,"scaled":false,"reserved":0,"speed":1,"accuracy":false,"lon":-44443279,"lat":24410724,"course":796,"heading":511,"second":49,"regional":0,"cs":true,"display":false,"dsc":true,"band":true,"msg22":true,"raim":true,"radio":917510})",
     {}},
    {"sample.aivdm type 19",
     R"(C5N3SRgPEnJGEBT>NhWAwwo862PaLELTBJ:V00000000S0D:R220)",
     0,
     R"({"class":"AIS","device":"stdin","type":19,"repeat":0,"mmsi":367059850,"scaled":true,"reserved":248,"speed":8.7,"accuracy":false,"lon":-88.810392,"lat":29.543695,"course":335.9,"heading":511,"second":46,"regional":4,"shipname":"CAPT.J.RIMES","shiptype":70,"shiptype_text":"Cargo - all ships of this type","to_bow":5,"to_stern":21,"to_port":4,"to_starboard":4,"epfd":1,"epfd_text":"GPS","raim":false,"dte":0,"assigned":false})",
     R"({"class":"AIS","device":"stdin","type":19,"repeat":0,"mmsi":367059850,"scaled":false,"reserved":248,"speed":87,"accuracy":false,"lon":-53286235,"lat":17726217,"course":3359,"heading":511,"second":46,"regional":4,"shipname":"CAPT.J.RIMES","shiptype":70,"shiptype_text":"Cargo - all ships of this type","to_bow":5,"to_stern":21,"to_port":4,"to_starboard":4,"epfd":1,"epfd_text":"GPS","raim":false,"dte":0,"assigned":false})",
     {}},
    {"sample.aivdm type 21",
     R"(E1mg=5J1T4W0h97aRh6ba84<h2d;W:Te=eLvH50```q:D44QDlp0C1DU00)",
     2,
     R"({"class":"AIS","device":"stdin","type":21,"repeat":0,"mmsi":123456789,"scaled":true,"aid_type":20,"aid_type_text":"Cardinal Mark N","name":"CHINA ROSE MURPHY EXPRESS ALERT","lon":-122.698592,"lat":47.920618,"accuracy":false,"to_bow":5,"to_stern":5,"to_port":5,"to_starboard":5,"epfd":1,"epfd_text":"GPS","second":50,"regional":165,"off_position":false,"raim":false,"virtual_aid":false})",
     R"({"class":"AIS","device":"stdin","type":21,"repeat":0,"mmsi":123456789,"scaled":false,"aid_type":20,"aid_type_text":"Cardinal Mark N","name":"CHINA ROSE MURPHY EXPRESS ALERT","accuracy":false,"lon":-73619155,"lat":28752371,"to_bow":5,"to_stern":5,"to_port":5,"to_starboard":5,"epfd":1,"epfd_text":"GPS","second":50,"regional":165,"off_position":false,"raim":false,"virtual_aid":false})",
     {}},
    {"sample.aivdm type 24",
     R"(H42O55i18tMET00000000000000)",
     2,
     R"({"class":"AIS","device":"stdin","type":24,"repeat":0,"mmsi":271041815,"scaled":true,"part":"A","shipname":"PROGUY"})",
     R"({"class":"AIS","device":"stdin","type":24,"repeat":0,"mmsi":271041815,"scaled":false,"part":"A","shipname":"PROGUY"})",
     {}},
    {"sample.aivdm type 24",
     R"(H42O55lti4hhhilD3nink000?050)",
     0,
     R"({"class":"AIS","device":"stdin","type":24,"repeat":0,"mmsi":271041815,"scaled":true,"part":"B","shiptype":60,"shiptype_text":"Passenger - all ships of this type","vendorid":"1D00014","model":12,"serial":199796,"callsign":"TC6163","to_bow":0,"to_stern":15,"to_port":0,"to_starboard":5})",
     R"({"class":"AIS","device":"stdin","type":24,"repeat":0,"mmsi":271041815,"scaled":false,"part":"B","shiptype":60,"shiptype_text":"Passenger - all ships of this type","vendorid":"1D00014","model":12,"serial":199796,"callsign":"TC6163","to_bow":0,"to_stern":15,"to_port":0,"to_starboard":5})",
     {}},
    {"sample.aivdm type 27",
     R"(KCQ9r=hrFUnH7P00)",
     0,
     R"({"class":"AIS","device":"stdin","type":27,"repeat":1,"mmsi":236091959,"scaled":true,"status":"Restricted manoeuverability","accuracy":false,"lon":-154.2,"lat":87.1,"speed":0,"course":0,"raim":false,"gnss":false})",
     R"({"class":"AIS","device":"stdin","type":27,"repeat":1,"mmsi":236091959,"scaled":false,"status":3,"accuracy":false,"lon":-92521,"lat":52239,"speed":0,"course":0,"raim":false,"gnss":false})",
     {}},
    {"sample.aivdm type 27",
     R"(KC5E2b@U19PFdLbMuc5=ROv62<7m)",
     0,
     R"({"class":"AIS","device":"stdin","type":27,"repeat":1,"mmsi":206914217,"scaled":true,"status":"Not under command","accuracy":false,"lon":137.0,"lat":4.8,"speed":57,"course":167,"raim":false,"gnss":false})",
     R"({"class":"AIS","device":"stdin","type":27,"repeat":1,"mmsi":206914217,"scaled":false,"status":2,"accuracy":false,"lon":82214,"lat":2904,"speed":57,"course":167,"raim":false,"gnss":false})",
     {}},
    {"sample.aivdm type 21",
     R"(E03l90w4Q1h3h1:WdPOwwwwwwwwlQdn`:e55020@@@gP000000000000000000)",
     4,
     R"({"class":"AIS","device":"stdin","type":21,"repeat":0,"mmsi":4000003,"scaled":true,"aid_type":30,"aid_type_text":"Special Mark","name":"IBC G BUOY","lon":126.572227,"lat":37.414467,"accuracy":true,"to_bow":2,"to_stern":2,"to_port":2,"to_starboard":2,"epfd":1,"epfd_text":"GPS","second":31,"regional":0,"off_position":false,"raim":false,"virtual_aid":false})",
     R"({"class":"AIS","device":"stdin","type":21,"repeat":0,"mmsi":4000003,"scaled":false,"aid_type":30,"aid_type_text":"Special Mark","name":"IBC G BUOY","accuracy":true,"lon":75943336,"lat":22448680,"to_bow":2,"to_stern":2,"to_port":2,"to_starboard":2,"epfd":1,"epfd_text":"GPS","second":31,"regional":0,"off_position":false,"raim":false,"virtual_aid":false})",
     {}},
    {"type 1 with nothing available", R"(11anqhOP?w<tSF0l4Q@>4?wp0000)", 0, R"({"class":"AIS","device":"stdin","type":1,"repeat":0,"mmsi":111000001,"scaled":true,"status":15,"status_text":"Not defined","turn":"nan","speed":"nan","accuracy":false,"lon":181.000000,"lat":91.000000,"course":360.0,"heading":511,"second":60,"maneuver":0,"raim":false,"radio":0})", R"({"class":"AIS","device":"stdin","type":1,"repeat":0,"mmsi":111000001,"scaled":false,"status":15,"status_text":"Not defined","turn":-128,"speed":1023,"accuracy":false,"lon":108600000,"lat":54600000,"course":3600,"heading":511,"second":60,"maneuver":0,"raim":false,"radio":0})", {}},
    {"type 1 turning left at a rate",
     R"(11anqhPpgv<tSF0l4Q@>4?wp0000)",
     0,
     R"({"class":"AIS","device":"stdin","type":1,"repeat":0,"mmsi":111000002,"scaled":true,"status":0,"status_text":"Under way using engine","turn":40,"speed":"fast","accuracy":false,"lon":181.000000,"lat":91.000000,"course":360.0,"heading":511,"second":60,"maneuver":0,"raim":false,"radio":0})",
     R"({"class":"AIS","device":"stdin","type":1,"repeat":0,"mmsi":111000002,"scaled":false,"status":0,"status_text":"Under way using engine","turn":-30,"speed":1022,"accuracy":false,"lon":108600000,"lat":54600000,"course":3600,"heading":511,"second":60,"maneuver":0,"raim":false,"radio":0})",
     {{R"("turn":40,)", R"("turn":-40,)"}}},
    {"type 5 with quotes, backslashes and padding in its texts, nothing available", R"(51anqhh000004:8=h0169j01QT0000000000001SwwwwwT0Ht0000000000000000000008)", 2, R"({"class":"AIS","device":"stdin","type":5,"repeat":0,"mmsi":111000003,"scaled":true,"imo":0,"ais_version":0,"callsign":"AB\"C\\","shipname":"Q\"\\","shiptype":99,"shiptype_text":"Other Type - no additional information","to_bow":511,"to_stern":511,"to_port":63,"to_starboard":63,"epfd":9,"epfd_text":"INVALID EPFD","eta":"00-00T24:60Z","draught":0.0,"destination":"","dte":1})", R"({"class":"AIS","device":"stdin","type":5,"repeat":0,"mmsi":111000003,"scaled":false,"imo":0,"ais_version":0,"callsign":"AB\"C\\","shipname":"Q\"\\","shiptype":99,"shiptype_text":"Other Type - no additional information","to_bow":511,"to_stern":511,"to_port":63,"to_starboard":63,"epfd":9,"epfd_text":"INVALID EPFD","eta":"00-00T24:60Z","draught":0,"destination":"","dte":1})", {}},
    {"type 24 part B of an auxiliary craft",
     R"(H>WikQll123<01=31<<000roVRi0)",
     0,
     R"({"class":"AIS","device":"stdin","type":24,"repeat":0,"mmsi":981234567,"scaled":true,"part":"B","shiptype":52,"shiptype_text":"Tug","vendorid":"ABCL","model":3,"serial":77,"callsign":"CALL","mothership_mmsi":987654321})",
     R"({"class":"AIS","device":"stdin","type":24,"repeat":0,"mmsi":981234567,"scaled":false,"part":"B","shiptype":52,"shiptype_text":"Tug","vendorid":"ABCL","model":3,"serial":77,"callsign":"CALL","mothership_mmsi":987654321})",
     {}},
    {"type 18 at 102.2 knots",
     R"(B1anuj03wS?8mP=18D3Q3wv40000)",
     0,
     R"({"class":"AIS","device":"stdin","type":18,"repeat":0,"mmsi":111001032,"scaled":true,"reserved":0,"speed":102.2,"accuracy":false,"lon":181.000000,"lat":91.000000,"course":360.0,"heading":511,"second":60,"regional":0,"cs":true,"display":false,"dsc":false,"band":false,"msg22":false,"raim":false,"radio":0})",
     R"({"class":"AIS","device":"stdin","type":18,"repeat":0,"mmsi":111001032,"scaled":false,"reserved":0,"speed":1022,"accuracy":false,"lon":108600000,"lat":54600000,"course":3600,"heading":511,"second":60,"regional":0,"cs":true,"display":false,"dsc":false,"band":false,"msg22":false,"raim":false,"radio":0})",
     {}},
    {"type 18 with no speed",
     R"(B1anuj@3wk?8mP=18D3Q3wv40000)",
     0,
     R"({"class":"AIS","device":"stdin","type":18,"repeat":0,"mmsi":111001033,"scaled":true,"reserved":0,"speed":102.3,"accuracy":false,"lon":181.000000,"lat":91.000000,"course":360.0,"heading":511,"second":60,"regional":0,"cs":true,"display":false,"dsc":false,"band":false,"msg22":false,"raim":false,"radio":0})",
     R"({"class":"AIS","device":"stdin","type":18,"repeat":0,"mmsi":111001033,"scaled":false,"reserved":0,"speed":1023,"accuracy":false,"lon":108600000,"lat":54600000,"course":3600,"heading":511,"second":60,"regional":0,"cs":true,"display":false,"dsc":false,"band":false,"msg22":false,"raim":false,"radio":0})",
     {}},
    {"type 9 high and fast",
     R"(91anulgwgv<tSF0l4Q@>4?020000)",
     0,
     R"({"class":"AIS","device":"stdin","type":9,"repeat":0,"mmsi":111001042,"scaled":true,"alt":"high","speed":"fast","accuracy":false,"lon":181.000000,"lat":91.000000,"course":360.0,"second":60,"regional":0,"dte":1,"raim":false,"radio":0})",
     R"({"class":"AIS","device":"stdin","type":9,"repeat":0,"mmsi":111001042,"scaled":false,"alt":4094,"speed":1022,"accuracy":false,"lon":108600000,"lat":54600000,"course":3600,"second":60,"regional":0,"dte":1,"raim":false,"radio":0})",
     {}},
    {"type 9 with nothing available", R"(91anulwwww<tSF0l4Q@>4?020000)", 0, R"({"class":"AIS","device":"stdin","type":9,"repeat":0,"mmsi":111001043,"scaled":true,"alt":"nan","speed":"nan","accuracy":false,"lon":181.000000,"lat":91.000000,"course":360.0,"second":60,"regional":0,"dte":1,"raim":false,"radio":0})", R"({"class":"AIS","device":"stdin","type":9,"repeat":0,"mmsi":111001043,"scaled":false,"alt":4095,"speed":1023,"accuracy":false,"lon":108600000,"lat":54600000,"course":3600,"second":60,"regional":0,"dte":1,"raim":false,"radio":0})", {}},
    {"type 27 with nothing available",
     R"(K1anqoSn`>6bTOwv)",
     0,
     R"({"class":"AIS","device":"stdin","type":27,"repeat":0,"mmsi":111000030,"scaled":true,"status":"Not defined","accuracy":false,"lon":181.0,"lat":91.0,"speed":63,"course":511,"raim":false,"gnss":true})",
     R"({"class":"AIS","device":"stdin","type":27,"repeat":0,"mmsi":111000030,"scaled":false,"status":15,"accuracy":false,"lon":108600,"lat":54600,"speed":63,"course":511,"raim":false,"gnss":true})",
     {}},
    {"type 5 at 25.5 m draught, arriving 12-31T23:59Z", R"(51anqr0000004000000800000000000000000000000003?oswhh0000000000000000000)", 2, R"({"class":"AIS","device":"stdin","type":5,"repeat":0,"mmsi":111000040,"scaled":true,"imo":0,"ais_version":0,"callsign":"A","shipname":"B","shiptype":0,"shiptype_text":"Not available","to_bow":0,"to_stern":0,"to_port":0,"to_starboard":0,"epfd":0,"epfd_text":"Undefined","eta":"12-31T23:59Z","draught":25.5,"destination":"C","dte":0})", R"({"class":"AIS","device":"stdin","type":5,"repeat":0,"mmsi":111000040,"scaled":false,"imo":0,"ais_version":0,"callsign":"A","shipname":"B","shiptype":0,"shiptype_text":"Not available","to_bow":0,"to_stern":0,"to_port":0,"to_starboard":0,"epfd":0,"epfd_text":"Undefined","eta":"12-31T23:59Z","draught":255,"destination":"C","dte":0})", {}},
    {"sample.aivdm type 6, an application kept as bits", R"(6B?n;be:cbapalgc;i6?Ow4)", 2, R"({"class":"AIS","device":"stdin","type":6,"repeat":1,"mmsi":150834090,"scaled":true,"seqno":3,"dest_mmsi":313240222,"retransmit":false,"dac":669,"fid":11,"data":"48:eb2f118f7ff1"})", R"({"class":"AIS","device":"stdin","type":6,"repeat":1,"mmsi":150834090,"scaled":false,"seqno":3,"dest_mmsi":313240222,"retransmit":false,"dac":669,"fid":11,"data":"48:eb2f118f7ff1"})", {}},
    {"sample.aivdm type 6, an application gpsd decodes",
     R"(6>jR0600V:C0>da4P106P00)",
     2,
     R"({"class":"AIS","device":"stdin","type":6,"repeat":0,"mmsi":992509976,"scaled":true,"seqno":0,"dest_mmsi":2500912,"retransmit":false,"dac":235,"fid":10,"off_pos":false,"alarm":false,"stat_ext":0,"ana_int":13.70,"ana_ext1":0.05,"ana_ext2":0.05,"racon":2,"racon_text":"RACON operational","light":2,"light_text":"Light OFF"})",
     R"({"class":"AIS","device":"stdin","type":6,"repeat":0,"mmsi":992509976,"scaled":false,"seqno":0,"dest_mmsi":2500912,"retransmit":false,"dac":235,"fid":10,"off_pos":false,"alarm":false,"stat_ext":0,"ana_int":274,"ana_ext1":1,"ana_ext2":1,"racon":2,"racon_text":"RACON operational","light":2,"light_text":"Light OFF"})",
     // gpsd decodes DAC 235 FI 10; navtap keeps its data as bits.
     {{R"("off_pos":false,"alarm":false,"stat_ext":0,"ana_int":13.70,"ana_ext1":0.05,"ana_ext2":0.05,"racon":2,"racon_text":"RACON operational","light":2,"light_text":"Light OFF")",
       R"("data":"48:448010068000")"},
      {R"("off_pos":false,"alarm":false,"stat_ext":0,"ana_int":274,"ana_ext1":1,"ana_ext2":1,"racon":2,"racon_text":"RACON operational","light":2,"light_text":"Light OFF")",
       R"("data":"48:448010068000")"}}},
    {"sample.aivdm type 7, one acknowledgement",
     R"(702R5`hwCjq8)",
     0,
     R"({"class":"AIS","device":"stdin","type":7,"repeat":0,"mmsi":2655651,"scaled":true,"mmsi1":265538450,"mmsi2":0,"mmsi3":0,"mmsi4":0})",
     R"({"class":"AIS","device":"stdin","type":7,"repeat":0,"mmsi":2655651,"scaled":false,"mmsi1":265538450,"mmsi2":0,"mmsi3":0,"mmsi4":0})",
     {}},
    {"sample.aivdm type 7 of 124 bits, two acknowledgements",
     R"(7`0Pv1L:Ac8rbgPKHA8`P)",
     2,
     R"({"class":"AIS","device":"stdin","type":7,"repeat":2,"mmsi":537411077,"scaled":true,"mmsi1":43101326,"mmsi2":717096664,"mmsi3":76161024,"mmsi4":0})",
     R"({"class":"AIS","device":"stdin","type":7,"repeat":2,"mmsi":537411077,"scaled":false,"mmsi1":43101326,"mmsi2":717096664,"mmsi3":76161024,"mmsi4":0})",
     // Two whole entries: gpsd reads a third MMSI past them.
     {{R"("mmsi3":76161024)", R"("mmsi3":0)"}}},
    {"sample.aivdm type 8, an application kept as bits",
     R"(85Mwp`1Kf3aCnsNvBWLi=wQuNhA5t43N`5nCuI=p<IBfVqnMgPGs)",
     0,
     R"({"class":"AIS","device":"stdin","type":8,"repeat":0,"mmsi":366999712,"scaled":true,"dac":366,"fid":56,"data":"256:3a53dbb7be4a773137f87d7b0445f040dea05d93f593783194ae9b9d9dbe05fb"})",
     R"({"class":"AIS","device":"stdin","type":8,"repeat":0,"mmsi":366999712,"scaled":false,"dac":366,"fid":56,"data":"256:3a53dbb7be4a773137f87d7b0445f040dea05d93f593783194ae9b9d9dbe05fb"})",
     {}},
    {"sample.aivdm type 8 DAC 1 FI 31",
     R"(8>jR06@0Gwli:QQUP3en?wvlFR06EuOwgwl?wnSwe7wvlOwwsAwwnSGmwvh0)",
     0,
     R"({"class":"AIS","device":"stdin","type":8,"repeat":0,"mmsi":992509977,"scaled":true,"dac":1,"fid":31,"lat":53.2949,"lon":-6.1341,"accuracy":false,"timestamp":"29T23:24Z","wspeed":127,"wgust":127,"wdir":360,"wgustdir":360,"humidity":101,"airtemp":-102.4,"dewpoint":50.1,"pressure":1310,"pressuretend":"N/A","visgreater":false,"visibility":12.7,"waterlevel":30.0,"leveltrend":"N/A","cspeed":25.5,"cdir":360,"cspeed2":25.5,"cdir2":360,"cdepth2":31,"cspeed3":25.5,"cdir3":360,"cdepth3":31,"waveheight":25.5,"waveperiod":63,"wavedir":360,"swellheight":25.5,"swellperiod":63,"swelldir":360,"seastate":13,"watertemp":50.1,"preciptype":"N/A","salinity":51.0,"ice":"N/A"})",
     R"({"class":"AIS","device":"stdin","type":8,"repeat":0,"mmsi":992509977,"scaled":false,"dac":1,"fid":31,"lat":3197696,"lon":-368044,"accuracy":false,"timestamp":"29T23:24Z","wspeed":127,"wgust":127,"wdir":360,"wgustdir":360,"humidity":101,"airtemp":-1024,"dewpoint":501,"pressure":511,"pressuretend":3,"visgreater":false,"visibility":127,"waterlevel":4001,"leveltrend":3,"cspeed":255,"cdir":360,"cspeed2":255,"cdir2":360,"cdepth2":31,"cspeed3":255,"cdir3":360,"cdepth3":31,"waveheight":255,"waveperiod":63,"wavedir":360,"swellheight":255,"swellperiod":63,"swelldir":360,"seastate":13,"watertemp":501,"preciptype":7,"salinity":510,"ice":3})",
     {}},
    {"sample.aivdm type 8 DAC 200 FI 10",
     R"(83aDChPj2d<dL<uM=hhhI?a@6HP0)",
     0,
     R"({"class":"AIS","device":"stdin","type":8,"repeat":0,"mmsi":244650946,"scaled":true,"dac":200,"fid":10,"vin":"02103547","length":390,"beam":50,"shiptype":8010,"shiptype_text":"Motor freighter","hazard":0,"hazard_text":"0 blue cones/lights","draught":204,"loaded":1,"loaded_text":"Unloaded","speed_q":false,"course_q":false,"heading_q":false})",
     R"({"class":"AIS","device":"stdin","type":8,"repeat":0,"mmsi":244650946,"scaled":false,"dac":200,"fid":10,"vin":"02103547","length":390,"beam":50,"shiptype":8010,"shiptype_text":"Motor freighter","hazard":0,"hazard_text":"0 blue cones/lights","draught":204,"loaded":1,"loaded_text":"Unloaded","speed_q":false,"course_q":false,"heading_q":false})",
     // Load status 1 is loaded; gpsd says unloaded.
     {{R"("loaded_text":"Unloaded")", R"("loaded_text":"Loaded")"}}},
    {"sample.aivdm type 12",
     R"(<02:oP0kKcv0@<51C5PB5@?BDPD?P:?2?EB7PDB16693P381>>5<PikP)",
     0,
     R"({"class":"AIS","device":"stdin","type":12,"repeat":0,"mmsi":2275200,"scaled":true,"seqno":0,"dest_mmsi":215724000,"retransmit":false,"text":"PLEASE REPORT TO JOBOURG TRAFFIC CHANNEL 13"})",
     R"({"class":"AIS","device":"stdin","type":12,"repeat":0,"mmsi":2275200,"scaled":false,"seqno":0,"dest_mmsi":215724000,"retransmit":false,"text":"PLEASE REPORT TO JOBOURG TRAFFIC CHANNEL 13"})",
     {}},
    {"sample.aivdm type 13",
     R"(=39UOj0jFs9R)",
     0,
     R"({"class":"AIS","device":"stdin","type":13,"repeat":0,"mmsi":211378120,"scaled":true,"mmsi1":211217560,"mmsi2":0,"mmsi3":0,"mmsi4":0})",
     R"({"class":"AIS","device":"stdin","type":13,"repeat":0,"mmsi":211378120,"scaled":false,"mmsi1":211217560,"mmsi2":0,"mmsi3":0,"mmsi4":0})",
     {}},
    {"sample.aivdm type 14",
     R"(>5?Per18=HB1U:1@E=B0m<L)",
     2,
     R"({"class":"AIS","device":"stdin","type":14,"repeat":0,"mmsi":351809000,"scaled":true,"text":"RCVD YR TEST MSG"})",
     R"({"class":"AIS","device":"stdin","type":14,"repeat":0,"mmsi":351809000,"scaled":false,"text":"RCVD YR TEST MSG"})",
     {}},
    {"sample.aivdm type 15, two requests", R"(?h3Ovn1GP<K0<P@59a0)", 2, R"({"class":"AIS","device":"stdin","type":15,"repeat":3,"mmsi":3669720,"scaled":true,"mmsi1":367014320,"type1_1":3,"offset1_1":516,"type1_2":5,"offset1_2":617,"mmsi2":0,"type2_1":0,"offset2_1":0})", R"({"class":"AIS","device":"stdin","type":15,"repeat":3,"mmsi":3669720,"scaled":false,"mmsi1":367014320,"type1_1":3,"offset1_1":516,"type1_2":5,"offset1_2":617,"mmsi2":0,"type2_1":0,"offset2_1":0})", {}},
    {"sample.aivdm type 15, three requests",
     R"(?39a?2PjKFFPD01o:Gq1igvp2<3w)",
     0,
     R"({"class":"AIS","device":"stdin","type":15,"repeat":0,"mmsi":211439370,"scaled":true,"mmsi1":211507560,"type1_1":5,"offset1_1":0,"type1_2":55,"offset1_2":663,"mmsi2":605843451,"type2_1":32,"offset2_1":560})",
     R"({"class":"AIS","device":"stdin","type":15,"repeat":0,"mmsi":211439370,"scaled":false,"mmsi1":211507560,"type1_1":5,"offset1_1":0,"type1_2":55,"offset1_2":663,"mmsi2":605843451,"type2_1":32,"offset2_1":560})",
     {}},
    {"sample.aivdm type 16, one station",
     R"(@01uEO@mMk7P<P00)",
     0,
     R"({"class":"AIS","device":"stdin","type":16,"repeat":0,"mmsi":2053501,"scaled":true,"mmsi1":224251000,"offset1":200,"increment1":0,"mmsi2":0,"offset2":0,"increment2":0})",
     R"({"class":"AIS","device":"stdin","type":16,"repeat":0,"mmsi":2053501,"scaled":false,"mmsi1":224251000,"offset1":200,"increment1":0,"mmsi2":0,"offset2":0,"increment2":0})",
     {}},
    {"sample.aivdm type 16 of 168 bits",
     R"(@6STUk004lQ206bCKNOBAb6SJ@5s)",
     0,
     R"({"class":"AIS","device":"stdin","type":16,"repeat":0,"mmsi":439952844,"scaled":true,"mmsi1":315920,"offset1":2049,"increment1":681,"mmsi2":230137673,"offset2":424,"increment2":419})",
     R"({"class":"AIS","device":"stdin","type":16,"repeat":0,"mmsi":439952844,"scaled":false,"mmsi1":315920,"offset1":2049,"increment1":681,"mmsi2":230137673,"offset2":424,"increment2":419})",
     {}},
    {"sample.aivdm type 17",
     R"(A;wUJKU>io;WlWuwH`W1PpnuN<isf;5iHtOM1S6q?vsvNrNGOqLcr5mfD6t)",
     2,
     R"({"class":"AIS","device":"stdin","type":17,"repeat":0,"mmsi":804870766,"scaled":true,"lon":134.4,"lat":-44.7,"data":"272:7f7f6289c1838dbd78cc7bb8b17163c7dd0631b93feefe7ba7977f972be85d6e506f"})",
     R"({"class":"AIS","device":"stdin","type":17,"repeat":0,"mmsi":804870766,"scaled":false,"lon":80669,"lat":-26818,"data":"272:7f7f6289c1838dbd78cc7bb8b17163c7dd0631b93feefe7ba7977f972be85d6e506f"})",
     {}},
    {"sample.aivdm type 20, one reservation", R"(Dh3OvjB8IN>4)", 0, R"({"class":"AIS","device":"stdin","type":20,"repeat":3,"mmsi":3669705,"scaled":true,"offset1":2182,"number1":5,"timeout1":7,"increment1":225,"offset2":0,"number2":0,"timeout2":0,"increment2":0,"offset3":0,"number3":0,"timeout3":0,"increment3":0,"offset4":0,"number4":0,"timeout4":0,"increment4":0})", R"({"class":"AIS","device":"stdin","type":20,"repeat":3,"mmsi":3669705,"scaled":false,"offset1":2182,"number1":5,"timeout1":7,"increment1":225,"offset2":0,"number2":0,"timeout2":0,"increment2":0,"offset3":0,"number3":0,"timeout3":0,"increment3":0,"offset4":0,"number4":0,"timeout4":0,"increment4":0})", {}},
    {"sample.aivdm type 20, three reservations", R"(D030p8@2tN?b<`O6DmQO6D0)", 2, R"({"class":"AIS","device":"stdin","type":20,"repeat":0,"mmsi":3160097,"scaled":true,"offset1":47,"number1":1,"timeout1":7,"increment1":250,"offset2":2250,"number2":1,"timeout2":7,"increment2":1125,"offset3":856,"number3":5,"timeout3":7,"increment3":1125,"offset4":0,"number4":0,"timeout4":0,"increment4":0})", R"({"class":"AIS","device":"stdin","type":20,"repeat":0,"mmsi":3160097,"scaled":false,"offset1":47,"number1":1,"timeout1":7,"increment1":250,"offset2":2250,"number2":1,"timeout2":7,"increment2":1125,"offset3":856,"number3":5,"timeout3":7,"increment3":1125,"offset4":0,"number4":0,"timeout4":0,"increment4":0})", {}},
    {"sample.aivdm type 22 for an area",
     R"(F030ot22N2P6aoQbhe4736L20000)",
     0,
     R"({"class":"AIS","device":"stdin","type":22,"repeat":0,"mmsi":3160048,"scaled":true,"channel_a":2087,"channel_b":2088,"txrx":0,"power":false,"ne_lon":"-73.500000","ne_lat":"45.550000","sw_lon":"-80.166667","sw_lat":"42.333333","addressed":false,"band_a":false,"band_b":false,"zonesize":4})",
     R"({"class":"AIS","device":"stdin","type":22,"repeat":0,"mmsi":3160048,"scaled":false,"channel_a":2087,"channel_b":2088,"txrx":0,"power":false,"ne_lon":-44100,"ne_lat":27330,"sw_lon":-48100,"sw_lat":25400,"addressed":false,"band_a":false,"band_b":false,"zonesize":4})",
     {}},
    {"sample.aivdm type 22 for two stations", R"(F@@W>gOP00PH=JrN9l000?wB2HH;)", 0, R"({"class":"AIS","device":"stdin","type":22,"repeat":1,"mmsi":17419965,"scaled":true,"channel_a":3584,"channel_b":8,"txrx":1,"power":true,"dest1":28144881,"dest2":268435519,"addressed":true,"band_a":false,"band_b":false,"zonesize":4})", R"({"class":"AIS","device":"stdin","type":22,"repeat":1,"mmsi":17419965,"scaled":false,"channel_a":3584,"channel_b":8,"txrx":1,"power":true,"dest1":28144881,"dest2":268435519,"addressed":true,"band_a":false,"band_b":false,"zonesize":4})", {}},
    {"sample.aivdm type 23",
     R"(G02:Kn01R`sn@291nj600000900)",
     2,
     R"({"class":"AIS","device":"stdin","type":23,"repeat":0,"mmsi":2268120,"scaled":true,"ne_lon":"2.630000","ne_lat":"51.070000","sw_lon":"1.826667","sw_lat":"50.680000","stationtype":6,"stationtype_text":"Regional use and inland waterways","shiptype":0,"shiptype_text":"Not available","interval":9,"quiet":0})",
     R"({"class":"AIS","device":"stdin","type":23,"repeat":0,"mmsi":2268120,"scaled":false,"ne_lon":1578,"ne_lat":30642,"sw_lon":1096,"sw_lat":30408,"stationtype":6,"stationtype_text":"Regional use and inland waterways","shiptype":0,"shiptype_text":"Not available","interval":9,"quiet":0})",
     {}},
    {"sample.aivdm type 25 addressed",
     R"(I6SWo?8P00a3PKpEKEVj0?vNP<65)",
     0,
     R"({"class":"AIS","device":"stdin","type":25,"repeat":0,"mmsi":440006460,"scaled":true,"addressed":true,"structured":false,"dest_mmsi":134218384,"app_id":0,"data":"98:e06f855b566c803fe7a0306140"})",
     R"({"class":"AIS","device":"stdin","type":25,"repeat":0,"mmsi":440006460,"scaled":false,"addressed":true,"structured":false,"dest_mmsi":134218384,"app_id":0,"data":"98:e06f855b566c803fe7a0306140"})",
     // The 2 spare bits after the destination are skipped; gpsd reads them as data.
     {{R"("data":"98:e06f855b566c803fe7a0306140")", R"("data":"96:81be156d59b200ff9e80c185")"}}},
    {"sample.aivdm type 25 structured", R"(I8IRGB40QPPa0:<HP::V=gwv0l48)", 0, R"({"class":"AIS","device":"stdin","type":25,"repeat":0,"mmsi":563648328,"scaled":true,"addressed":false,"structured":true,"dest_mmsi":0,"app_id":134,"data":"112:082900a31880a2a636fffe034108"})", R"({"class":"AIS","device":"stdin","type":25,"repeat":0,"mmsi":563648328,"scaled":false,"addressed":false,"structured":true,"dest_mmsi":0,"app_id":134,"data":"112:082900a31880a2a636fffe034108"})", {}},
    {"sample.aivdm type 25 neither",
     R"(I6SWVNP001a3P8FEKNf=Qb0@00S8)",
     0,
     R"({"class":"AIS","device":"stdin","type":25,"repeat":0,"mmsi":440002170,"scaled":true,"addressed":false,"structured":false,"dest_mmsi":0,"app_id":0,"data":"128:00001a438085956deb8d86a0100008c8"})",
     R"({"class":"AIS","device":"stdin","type":25,"repeat":0,"mmsi":440002170,"scaled":false,"addressed":false,"structured":false,"dest_mmsi":0,"app_id":0,"data":"128:00001a438085956deb8d86a0100008c8"})",
     {}},
    {"sample.aivdm type 26 addressed and structured",
     R"(JB3R0GO7p>vQL8tjw0b5hqpd0706kh9d3lR2vbl0400)",
     2,
     R"({"class":"AIS","device":"stdin","type":26,"repeat":1,"mmsi":137920605,"scaled":true,"addressed":true,"structured":true,"dest_mmsi":838351848,"app_id":23587,"data":"150:ccbf02a170e78b001c01b3c09b03d220beab40","radio":0})",
     R"({"class":"AIS","device":"stdin","type":26,"repeat":1,"mmsi":137920605,"scaled":false,"addressed":true,"structured":true,"dest_mmsi":838351848,"app_id":23587,"data":"150:ccbf02a170e78b001c01b3c09b03d220beab40","radio":0})",
     // The 2 spare bits after the destination are skipped, gpsd reads them as the app_id's
     // first; the radio status is read from the last 20 bits, gpsd writes 0.
     {{R"("app_id":23587)", R"("app_id":28815)"},
      {R"("data":"150:ccbf02a170e78b001c01b3c09b03d220beab40")",
       R"("data":"148:32fc0a85c39e2c007006cf026c0f4882faad00")"},
      {R"("radio":0)", R"("radio":4096)"}}},
    {"sample.aivdm type 26 addressed",
     R"(J1@@0IK70PGgT740000000000@000?D0ih1e00006JlPC9C3)",
     0,
     R"({"class":"AIS","device":"stdin","type":26,"repeat":0,"mmsi":84148325,"scaled":true,"addressed":true,"structured":false,"dest_mmsi":834699643,"app_id":0,"data":"198:e41c40000000000000004000003d4031c01b400000066b4813","radio":0})",
     R"({"class":"AIS","device":"stdin","type":26,"repeat":0,"mmsi":84148325,"scaled":false,"addressed":true,"structured":false,"dest_mmsi":834699643,"app_id":0,"data":"198:e41c40000000000000004000003d4031c01b400000066b4813","radio":0})",
     // The spare bits and the radio status as for the type 26 above.
     {{R"("data":"198:e41c40000000000000004000003d4031c01b400000066b4813")",
       R"("data":"196:90710000000000000001000000f500c7006d00000019ad2040")"},
      {R"("radio":0)", R"("radio":824515)"}}},
    {"sample.aivdm type 26 structured",
     R"(JaL0mr5P000DtRDMddr@0?vF06iD)",
     0,
     R"({"class":"AIS","device":"stdin","type":26,"repeat":2,"mmsi":633353704,"scaled":true,"addressed":false,"structured":true,"dest_mmsi":0,"app_id":24576,"data":"92:0014f2251db2ce9000ff9600","radio":0})",
     R"({"class":"AIS","device":"stdin","type":26,"repeat":2,"mmsi":633353704,"scaled":false,"addressed":false,"structured":true,"dest_mmsi":0,"app_id":24576,"data":"92:0014f2251db2ce9000ff9600","radio":0})",
     // The radio status is read from the last 20 bits; gpsd writes 0.
     {{R"("radio":0)", R"("radio":27732)"}}},
    {"sample.aivdm type 26 neither",
     R"(J0@00@370>t0Lh3P0000200H:2rN92)",
     4,
     R"({"class":"AIS","device":"stdin","type":26,"repeat":0,"mmsi":16777280,"scaled":true,"addressed":false,"structured":false,"dest_mmsi":0,"app_id":0,"data":"116:c700ef007300e0000000080018282e","radio":0})",
     R"({"class":"AIS","device":"stdin","type":26,"repeat":0,"mmsi":16777280,"scaled":false,"addressed":false,"structured":false,"dest_mmsi":0,"app_id":0,"data":"116:c700ef007300e0000000080018282e","radio":0})",
     // The radio status as above; the data's last byte ends in zeros where gpsd's holds the
     // first bits of the radio status.
     {{R"("data":"116:c700ef007300e0000000080018282e")",
       R"("data":"116:c700ef007300e00000000800182820")"},
      {R"("radio":0)", R"("radio":957988)"}}},
    {"type 8 DAC 1 FI 31 falling, rain, ice, water level below 0 m",
     R"(8>jR06@0Gwli:QQUP3en?ovknR06Gwh0gitMunSwe7wvlOvwsAwwnSGm?v@0)",
     0,
     R"({"class":"AIS","device":"stdin","type":8,"repeat":0,"mmsi":992509977,"scaled":true,"dac":1,"fid":31,"lat":53.2949,"lon":-6.1341,"accuracy":false,"timestamp":"29T23:24Z","wspeed":126,"wgust":127,"wdir":359,"wgustdir":360,"humidity":101,"airtemp":-102.4,"dewpoint":-0.1,"pressure":799,"pressuretend":"increasing","visgreater":false,"visibility":12.6,"waterlevel":42949672.9,"leveltrend":"decreasing","cspeed":25.1,"cdir":360,"cspeed2":25.5,"cdir2":360,"cdepth2":31,"cspeed3":25.5,"cdir3":360,"cdepth3":31,"waveheight":25.1,"waveperiod":63,"wavedir":360,"swellheight":25.5,"swellperiod":63,"swelldir":360,"seastate":13,"watertemp":50.1,"preciptype":"rain","salinity":51.0,"ice":"yes"})",
     R"({"class":"AIS","device":"stdin","type":8,"repeat":0,"mmsi":992509977,"scaled":false,"dac":1,"fid":31,"lat":3197696,"lon":-368044,"accuracy":false,"timestamp":"29T23:24Z","wspeed":126,"wgust":127,"wdir":359,"wgustdir":360,"humidity":101,"airtemp":-1024,"dewpoint":-1,"pressure":0,"pressuretend":1,"visgreater":false,"visibility":126,"waterlevel":995,"leveltrend":2,"cspeed":251,"cdir":360,"cspeed2":255,"cdir2":360,"cdepth2":31,"cspeed3":255,"cdir3":360,"cdepth3":31,"waveheight":251,"waveperiod":63,"wavedir":360,"swellheight":255,"swellperiod":63,"swelldir":360,"seastate":13,"watertemp":501,"preciptype":1,"salinity":510,"ice":1})",
     // Tendency 1 is decreasing and 2 increasing, gpsd has them the other way round; a water
     // level of raw 995 is -0.05 m, which gpsd wraps round in unsigned arithmetic.
     {{R"("pressuretend":"increasing")", R"("pressuretend":"decreasing")"},
      {R"("waterlevel":42949672.9)", R"("waterlevel":-0.1)"},
      {R"("leveltrend":"decreasing")", R"("leveltrend":"increasing")"}}},
};

// Turns a line of gpsdecode's into the line expected from navtap-ais. Edits run in list order on
// the same string, so a later one sees what an earlier one put in. With an empty list the result
// is gpsdecode's line and a newline.
std::string edited(std::string_view gpsd, const std::vector<Edit>& edits) {
  // A copy, because the table's text is constant and read through a view, while replace() needs a
  // string of its own to change.
  std::string line(gpsd);
  for (const Edit& e : edits) {
    // Finds the first occurrence and no other, so an edit's text has to be specific enough for its
    // first match to be the right one. The key does that: "radio":0 can match in one place, where
    // a bare 0 would hit the repeat indicator or some digit earlier in the line.
    const std::size_t at = line.find(e.gpsd);
    // Text that is missing is passed over, because the same edits serve both lines. For a turn to
    // the left, "turn":40, is in the scaled line and becomes "turn":-40, while the unscaled line
    // has "turn":-30, and stays as it is. A misspelt edit is therefore not reported here; the
    // comparison in the test shows it, since the expected line then still has gpsd's text.
    if (at != std::string::npos) line.replace(at, e.gpsd.size(), e.navtap);
  }
  // The writer ends its line with a newline and the lines in the table have none, so it is added
  // here for the comparison to cover it.
  return line + "\n";
}

// Writes one message as a whole line. The device is fixed to "stdin" because that is what
// gpsdecode put in the lines of the table; another name would make the comparisons fail at the
// "device" member.
std::string written(const navtap::ais::Message& message, Scale scale) {
  // A new buffer for each call, since writing appends: the view below then holds this message's
  // line alone.
  JsonBuffer out;
  navtap::ais_tool::writeMessage(out, message, "stdin", scale);
  // The view does not own its characters, and the buffer goes away on return, so the text is
  // copied into a string before that.
  return std::string(out.view());
}

// Goes through the table: decode the payload, write the message scaled and unscaled, and compare
// whole lines. Because whole lines are compared, the order of members, the number of decimals, the
// escapes and the closing newline count as much as the values do.
TEST(AisJson, EachTypeAsGpsdecodeWritesIt) {
  for (const GpsdCase& c : kGpsdCases) {
    // Adds the label and payload to failures reported in this turn of the loop. Without it a
    // failed comparison would give the line in this file, which is the same for the whole table.
    SCOPED_TRACE(std::string(c.what) + ": " + std::string(c.payload));
    // The fill bits go in with the payload, as the decoder cannot tell padding from data by
    // itself. One decoded message serves both comparisons below, so a difference between the two
    // scales comes from the writer and not from a second decoding.
    navtap::Result<navtap::ais::Message> message = navtap::ais::decode(c.payload, c.fillBits);
    // Has to come before the message is read through *message, which needs a successful result. A
    // payload that fails to decode ends the test here, and the cases after it are not tried.
    ASSERT_TRUE(message) << message.error().message;
    // An EXPECT, so a mismatch in this scale still lets the other scale and the later cases run,
    // and one run shows the extent of a change to the writer.
    EXPECT_EQ(written(*message, Scale::kScaled), edited(c.scaled, c.edits));
    // The same edits as for the scaled line: those whose text is the same in both scales, such as
    // "mmsi3":76161024 in type 7, work twice. That message has 124 bits, 40 before the
    // acknowledgements and 84 after; at 32 bits an entry two are whole, and the third MMSI is
    // written as 0.
    EXPECT_EQ(written(*message, Scale::kUnscaled), edited(c.unscaled, c.edits));
  }
}

// Two messages are written with nothing between the calls, and the text is then taken apart at its
// first newline. Positions are checked and not whole lines, whose content the table test covers.
TEST(AisJson, LinesFollowEachOtherInOneBufferThatKeepsItsCapacity) {
  // The buffer is reused message after message: the second line starts where the first ended,
  // and once it has grown, writing again takes no more room.
  JsonBuffer out;
  // Cases 0 and 1 are both type 1 messages but from different ships, 371798000 and 440348000, so
  // the MMSI tells the two lines apart.
  const auto first = navtap::ais::decode(kGpsdCases[0].payload, kGpsdCases[0].fillBits);
  const auto second = navtap::ais::decode(kGpsdCases[1].payload, kGpsdCases[1].fillBits);
  // Both are dereferenced below, so both must have decoded; a failure of either ends the test
  // here.
  ASSERT_TRUE(first && second);
  // A device name other than the "stdin" of the table, so the check below also shows that the name
  // passed in is the one written.
  navtap::ais_tool::writeMessage(out, *first, "a.nmea", Scale::kScaled);
  navtap::ais_tool::writeMessage(out, *second, "a.nmea", Scale::kScaled);
  // Taken after both writes. A view has a fixed start and length, so one taken between them would
  // cover the first line alone, and it could be left pointing at old storage if the buffer grew
  // for the second.
  const std::string_view text = out.view();
  // Besides checking the end of the last line, this makes sure that the search for a newline below
  // finds one. It is an ASSERT because the offsets that follow make no sense without it.
  ASSERT_EQ(text.back(), '\n');
  // Offset of the newline that ends the first line: that line is [0, end) and the second starts at
  // end + 1.
  const std::size_t end = text.find('\n');
  // The members start as {"class":"AIS", and that is 1 + 7 + 1 + 5 + 1 = 15 characters, so
  // "device" must begin at offset 15. Giving the exact place also shows that nothing was written
  // ahead of the first object.
  EXPECT_EQ(text.substr(0, end).find("\"device\":\"a.nmea\""), 15u);
  // The second object opens right after the newline: no comma, blank or empty line between the
  // two, so a reader can take the output line by line.
  EXPECT_EQ(text.substr(end + 1, 1), "{");
  // The first and the last match lie at the same place, so the second message's MMSI does not turn
  // up twice, as it would if its line had been written again.
  EXPECT_EQ(text.find("\"mmsi\":440348000"), text.rfind("\"mmsi\":440348000"));
}

// Checks string() by itself, with texts of the kinds a device name or a decoded field can bring:
// quotes, backslashes, control characters, nothing, and bytes outside ASCII.
TEST(AisJson, StringsAreEscapedAsJsonWants) {
  struct Case {
    // The json side includes the quotes around the text, as string() writes those too.
    std::string_view text, json;
  };
  const Case cases[] = {
      {"plain", R"("plain")"},
      {R"(a"b)", R"("a\"b")"},
      {R"(back\slash)", R"("back\\slash")"},
      {"tab\there", R"("tab\u0009here")"},
      {std::string_view("\x01\x1f", 2), R"("\u0001\u001f")"},
      {"", R"("")"},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},  // bytes above 127 pass as they are (a file's name)
  };
  for (const Case& c : cases) {
    // string() appends, so each case gets a buffer of its own; with a shared one the view would
    // also hold the earlier cases.
    JsonBuffer out;
    out.string(c.text);
    EXPECT_EQ(out.view(), c.json) << c.text;
  }
}

// Checks fixed() by itself: the number of decimals asked for, trailing zeros kept, and no minus
// sign on a value that rounds to zero.
TEST(AisJson, FixedNumbersAsPrintfWritesThem) {
  struct Case {
    double value;
    // Digits after the point; with 0 the point is left out as well, so 40.18 becomes 40 and not
    // "40.".
    int decimals;
    std::string_view text;
  };
  // The values follow the fields of the messages. 36.91 is a latitude of 22146000 / 600000 and
  // needs its zeros filled up to six places. -154.20166 is about the long-range longitude -92521 /
  // 600, cut to one. 40.18 is the turn for a raw 30, (30 / 4.733) squared. With -0.04 and no
  // decimals printf itself would give "-0"; the sign is dropped here, as -0 and 0 would otherwise
  // be two spellings of one value.
  const Case cases[] = {
      {36.91, 6, "36.910000"},
      {-123.3953833, 6, "-123.395383"},
      {91.0, 6, "91.000000"},
      {360.0, 1, "360.0"},
      {0.0, 1, "0.0"},
      {-0.04, 0, "0"},
      {-0.0000001, 6, "0.000000"},
      {40.18, 0, "40"},
      {-40.18, 0, "-40"},
      {-154.20166, 1, "-154.2"},
  };
  for (const Case& c : cases) {
    JsonBuffer out;
    out.fixed(c.value, c.decimals);
    // Compared as text and not as a number: 360.0 and 360 are equal as numbers, but the lines must
    // match gpsdecode's character for character.
    EXPECT_EQ(out.view(), c.text) << c.value;
  }
}

// The scaled forms write raw / divisor through integer arithmetic: it must give fixed()'s digits
// for every raw value AIS can send, ties included. Every divisor and number of decimals the
// member tables use, over the ends of each range, the not-available values and a sweep between.
TEST(AisJson, RatiosAsFixedWritesTheirQuotients) {
  // One way a scaled field is written, and the stretch of raw values to try it on. A new divisor
  // or number of decimals in the writer's tables needs a row of its own here to be covered.
  struct Form {
    // Raw units in one written unit: 600 for 1/10 minute, as a degree has 60 minutes, so raw 2904
    // is 4.84 degrees and is written 4.8.
    std::int64_t divisor;
    int decimals;
    // Both ends are tried. They may lie outside what a field can hold, as -181 degrees does, which
    // costs nothing and covers the sign.
    std::int64_t low, high;  // the raw values to try
  };
  // The position rows reach 181 degrees because that is the longitude sent for "not available":
  // 181 * 600,000 = 108600000, as in the table above. The {100, 1} row has more places in its raw
  // values than it writes, so it has to round: a raw 3001 centimetres would be 30.0. The rows for
  // tenths and for whole numbers lose nothing and check the layout of the digits.
  const Form forms[] = {
      {600'000, 6, -181 * 600'000, 181 * 600'000},  // positions, 1/10,000 minute
      {10, 1, -2048, 4096},                         // tenths: speed, course, draught
      {600, 1, -181 * 600, 181 * 600},              // long-range positions, 1/10 minute
      {60'000, 4, -181 * 60'000, 181 * 60'000},     // FI 31's positions, 1/1,000 minute
      {100, 1, -1200, 1200},                        // FI 31's water level, centimetres
      {1, 0, -1000, 2000},                          // whole numbers
  };
  // For each form a list of raw values is gathered from three sources, the edges, an even sweep
  // and a dense stretch round zero, and then each value is written both ways and compared. Some
  // values come up more than once, which does no harm.
  for (const Form& f : forms) {
    // The upper end is listed by itself because the sweep below starts at the lower one and may
    // step over it. -1 and 1 are the smallest values on both sides of zero: -1 / 600 to one
    // decimal must give 0.0 without a sign, while -1 / 600,000 to six gives -0.000002. Half the
    // divisor gives 0.5; for a divisor of 1 integer division makes it 0.
    std::vector<std::int64_t> raws = {f.low, f.high, -1, 0, 1, f.divisor / 2, -f.divisor / 2};
    // Keeps the sweep to about 20,000 values however wide the range is. For 600,000 the width is
    // 217,200,000, so the step is 10,860 + 1 = 10,861. The + 1 is needed for narrow ranges: 6144 /
    // 20,000 is 0 in integers, and a step of 0 would leave the loop below running for ever. With
    // it the step is 1 and the whole range is tried.
    const std::int64_t step = (f.high - f.low) / 20'000 + 1;
    for (std::int64_t raw = f.low; raw <= f.high; raw += step) raws.push_back(raw);
    // Each raw value round zero, up to one whole unit on both sides or 20,000 raw steps, whichever
    // is less: -10 to 10 for tenths, -20,000 to 20,000 for 1/10,000 minute. Here the whole part is
    // mostly 0, so a lost sign, a missing leading zero or missing zeros after the point would
    // show, and the wide sweep would pass over most of these values.
    for (std::int64_t raw = -std::min(f.divisor, std::int64_t{20'000});
         raw <= std::min(f.divisor, std::int64_t{20'000}); ++raw)
      raws.push_back(raw);
    for (const std::int64_t raw : raws) {
      // Two new buffers for each value, as both calls append and the views are compared whole.
      JsonBuffer exact, printed;
      // Passes the integers as they are, so the writer does the division and the rounding itself.
      exact.ratio(raw, f.divisor, f.decimals);
      // Both sides are cast before dividing, as an integer division would cut off the fraction.
      // The quotient is rounded as a double, and that decides ties: 15 / 100 has its nearest
      // double just below 0.15, so printf's rounding to one decimal gives 0.1, where rounding
      // halves up in integers would give 0.2. ratio() has to follow the double.
      printed.fixed(static_cast<double>(raw) / static_cast<double>(f.divisor), f.decimals);
      // An ASSERT, since one wrong rule would fail for thousands of values; the first one, with
      // its raw value and divisor, is enough to work from.
      ASSERT_EQ(exact.view(), printed.view()) << raw << " / " << f.divisor;
    }
  }
}

// Checks the functions that turn a code into gpsd's words, at the codes where a wrong bound or a
// shifted table would show: first and last entries, the ends of groups, and the first code past
// the end. Spellings are part of the check, so "Restricted manoeuverability" must stay as gpsd has
// it.
TEST(AisJson, GpsdTextsOfCodes) {
  // As gpsdecode wrote them for messages made with each code.
  struct Case {
    // Eight bits are enough for the four kinds of code in this test; the ship types go up to 255
    // here.
    std::uint8_t code;
    std::string_view text;
  };
  // The tens digit picks the group and the last digit the detail: 24 is wing in ground, hazardous
  // category D. The thirties and fifties have a text for single codes instead. Both sides of the
  // group bounds are tried, 19 and 20, 29 and 30, 49 and 50, and 99 and 100. From 100 on the code
  // is invalid, up to 255, the most the field can hold, so the lookup must not run past its table.
  const Case shipTypes[] = {
      {0, "Not available"},
      {1, "Reserved for future use"},
      {19, "Reserved for future use"},
      {20, "Wing in ground (WIG) - all ships of this type"},
      {24, "Wing in ground (WIG) - Hazardous category D"},
      {29, "Wing in ground (WIG) - Reserved for future use"},
      {30, "Fishing"},
      {32, "Towing: length exceeds 200m or breadth exceeds 25m"},
      {37, "Pleasure Craft"},
      {39, "Reserved"},
      {45, "High speed craft (HSC) - Reserved for future use"},
      {49, "High speed craft (HSC) - No additional information"},
      {50, "Pilot Vessel"},
      {57, "Spare - Local Vessel"},
      {59, "Ship according to RR Resolution No. 18"},
      {60, "Passenger - all ships of this type"},
      {69, "Passenger - No additional information"},
      {73, "Cargo - Hazardous category C"},
      {89, "Tanker - No additional information"},
      {90, "Other Type - all ships of this type"},
      {99, "Other Type - no additional information"},
      {100, "INVALID SHIP TYPE"},
      {255, "INVALID SHIP TYPE"},
  };
  for (const Case& c : shipTypes) EXPECT_EQ(navtap::ais_tool::shipTypeText(c.code), c.text);
  // 8 is the last code with a name and 9 the first without; 15 is the most the 4-bit field can
  // hold. gpsd calls even 15 invalid, so it gets the same text as 9.
  const Case epfds[] = {{0, "Undefined"},
                        {3, "Combined GPS/GLONASS"},
                        {8, "Galileo"},
                        {9, "INVALID EPFD"},
                        {15, "INVALID EPFD"}};
  for (const Case& c : epfds) EXPECT_EQ(navtap::ais_tool::epfdText(c.code), c.text);
  // 15 means "Not defined" and has to stay apart from 14, which is reserved. These texts appear
  // under two keys: "status_text" beside the code in types 1 to 3, and "status" itself in a scaled
  // type 27.
  const Case statuses[] = {{0, "Under way using engine"},
                           {3, "Restricted manoeuverability"},
                           {9, "Reserved for HSC"},
                           {14, "Reserved"},
                           {15, "Not defined"}};
  for (const Case& c : statuses) {
    EXPECT_EQ(navtap::ais_tool::navigationalStatusText(c.code), c.text);
  }
  // 0 and 31 are the two ends of the 5-bit field, and both have texts, so a table that is one
  // entry short or shifted fails here. The full stop after code 4 belongs to gpsd's text.
  const Case aids[] = {{0, "Unspecified"},
                       {4, "Spare, Reserved for future use."},
                       {20, "Cardinal Mark N"},
                       {31, "Light Vessel / LANBY / Rigs"}};
  for (const Case& c : aids) EXPECT_EQ(navtap::ais_tool::aidTypeText(c.code), c.text);
}

// Checks the form in which undecoded application data is written: the number of bits, a colon, and
// two hex digits for each byte, inside one pair of quotes. The count is needed because the hex
// alone cannot tell how much of the last byte is data.
TEST(AisJson, BitsAsCountAndLowerCaseHex) {
  struct Case {
    // Counts bits and not bytes, and need not be a multiple of 8.
    std::size_t bits;
    // Packed from the top bit down, with the unused low bits of the last byte at zero: 4 bits of
    // 1010 are the byte 0xA0.
    std::vector<std::uint8_t> bytes;
    std::string_view json;
  };
  // 98 bits take 12 whole bytes and 2 bits more, so 13 bytes and 26 hex digits; the last byte,
  // 0x40, holds the bits 01 and six zeros. {0x00, 0x0F} shows that leading zeros are kept, both
  // for a whole byte and for a single digit. No data gives "0:" and not an empty text, so the part
  // before the colon is there to be read in that case too.
  const Case cases[] = {
      {0, {}, R"("0:")"},
      {4, {0xA0}, R"("4:a0")"},
      {16, {0x00, 0x0F}, R"("16:000f")"},
      {98,
       {0xE0, 0x6F, 0x85, 0x5B, 0x56, 0x6C, 0x80, 0x3F, 0xE7, 0xA0, 0x30, 0x61, 0x40},
       R"("98:e06f855b566c803fe7a0306140")"},
  };
  for (const Case& c : cases) {
    JsonBuffer out;
    out.bitsAndHex(c.bits, c.bytes);
    EXPECT_EQ(out.view(), c.json);
  }
  // Quoted fixed numbers, as types 22 and 23's corners: the sign of a rounded zero dropped too.
  JsonBuffer out;
  // -73.5 is the corner longitude of the type 22 case, -44100 / 600.
  out.quotedFixed(-73.5, 6);
  out.quotedFixed(-0.0000001, 6);
  // The two texts stand against each other because quotedFixed() writes its number and the quotes
  // round it and no comma; separating members is left to the caller. The missing minus sign on the
  // second shows that the rule of fixed() for zero holds inside quotes as well.
  EXPECT_EQ(out.view(), R"("-73.500000""0.000000")");
}

// Does for the binary applications and the link management messages what the test above does for
// the plain fields: code in, exact text out, tried mainly at the ends of each table and at gaps
// inside it.
TEST(AisJson, GpsdTextsOfApplicationAndLinkCodes) {
  // As gpsdecode wrote them for messages made with each code, but for FI 31's tendencies and
  // FI 10's load status, which are navtap's reading (see the manual page).
  struct Case {
    // Sixteen bits, as the inland ship types run to 8370 and beyond; the smaller codes share the
    // struct and are cast down at the call, which loses nothing for values up to 15.
    std::uint16_t code;
    std::string_view text;
  };
  // The station type of message 23. 1 and 15 are both reserved but lie on different sides of the
  // named codes, and 9 is the last regional one, so a range that is one too short or too long
  // shows up.
  const Case stations[] = {{0, "All types of mobiles"},
                           {1, "Reserved for future use"},
                           {5, "Class B shipborne mobile station"},
                           {9, "Regional use and inland waterways"},
                           {15, "Reserved for future use"}};
  for (const Case& c : stations) {
    EXPECT_EQ(navtap::ais_tool::stationTypeText(static_cast<std::uint8_t>(c.code)), c.text);
  }
  // These codes are sparse: 8010 is named and 8011 is not, so the lookup has to match the exact
  // code and cannot fall back on a neighbour. 7999 and 8371 lie just outside the first and last
  // named codes, and 16383 is the largest 14-bit value. "eigth" and the cut-off "barg" are gpsd's
  // own spellings; correcting them here would make the comparison fail.
  const Case eri[] = {{0, "Illegal ship type value."},
                      {7999, "Illegal ship type value."},
                      {8000, "Vessel, type unknown"},
                      {8010, "Motor freighter"},
                      {8011, "Illegal ship type value."},
                      {8163, "Tankbarge, dry cargo as if liquid (e.g. cement)"},
                      {8280, "Pushtow, eigth cargo barges"},
                      {8370, "Pushtow, seven barges at least one tanker or gas barg"},
                      {8371, "Illegal ship type value."},
                      {16383, "Illegal ship type value."}};
  for (const Case& c : eri) EXPECT_EQ(navtap::ais_tool::eriShipTypeText(c.code), c.text);
  // 4 is the last code with a meaning; 5 and 7 are the first and last of the unused ones in the
  // 3-bit field and give "Unknown", not a text that calls them invalid.
  const Case hazards[] = {{0, "0 blue cones/lights"},
                          {1, "1 blue cone/light"},
                          {4, "4 B-Flag"},
                          {5, "Unknown"},
                          {7, "Unknown"}};
  for (const Case& c : hazards) {
    EXPECT_EQ(navtap::ais_tool::hazardText(static_cast<std::uint8_t>(c.code)), c.text);
  }
  // The four values of the 2-bit field. 1 is loaded and 2 unloaded, which is why the DAC 200 FI 10
  // case has an edit for "loaded_text". The code written beside the text stays 1 in both lines.
  const Case loaded[] = {
      {0, "N/A (default)"}, {1, "Loaded"}, {2, "Unloaded"}, {3, "INVALID LOAD STATUS"}};
  for (const Case& c : loaded) {
    EXPECT_EQ(navtap::ais_tool::loadedText(static_cast<std::uint8_t>(c.code)), c.text);
  }
  // One function serves both "pressuretend" and "leveltrend". The FI 31 case with falling pressure
  // relies on the same reading: its raw 1 becomes "decreasing" and its raw 2 "increasing", each
  // through an edit.
  const Case tendencies[] = {{0, "steady"}, {1, "decreasing"}, {2, "increasing"}, {3, "N/A"}};
  for (const Case& c : tendencies) {
    EXPECT_EQ(navtap::ais_tool::tendencyText(static_cast<std::uint8_t>(c.code)), c.text);
  }
  // Reserved codes stand at both ends of the named ones, 0 and 6, and 7 is "N/A", so the last code
  // must not be taken for one more reserved value. The unscaled line has the bare number instead
  // of these texts.
  const Case precipitation[] = {{0, "reserved"},  {1, "rain"},     {3, "freezing rain"},
                                {4, "mixed/ice"}, {6, "reserved"}, {7, "N/A"}};
  for (const Case& c : precipitation) {
    EXPECT_EQ(navtap::ais_tool::precipitationText(static_cast<std::uint8_t>(c.code)), c.text);
  }
  // The four values of the 2-bit field, so the whole table is checked. "N/A" is 3 and not 0: a
  // zero says that there is no ice, which is a report and not a missing one.
  const Case ice[] = {{0, "no"}, {1, "yes"}, {2, "reserved"}, {3, "N/A"}};
  for (const Case& c : ice) {
    EXPECT_EQ(navtap::ais_tool::iceText(static_cast<std::uint8_t>(c.code)), c.text);
  }
}

}  // namespace
