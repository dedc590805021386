// navtap-ais's JSON writer against gpsd's gpsdecode: for each message, the line gpsdecode writes
// for the same sentence (gpsd 3.22, "gpsdecode --split24" and "gpsdecode -u --split24", taken as
// they were), with the differences decided on (docs/navtap-ais.1) made to it by each case's
// edits. Then the pieces the lines are made of: JSON strings, numbers, gpsd's texts.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "navtap/ais/decode.h"
#include "tools/ais/gpsd_texts.h"
#include "tools/ais/json_buffer.h"
#include "tools/ais/json_writer.h"

namespace {

using navtap::ais_tool::JsonBuffer;
using navtap::ais_tool::Scale;

// gpsd's text -> navtap-ais's, in both lines of a case.
struct Edit {
  std::string_view gpsd;
  std::string_view navtap;
};

struct GpsdCase {
  std::string_view what;
  std::string_view payload;
  int fillBits;
  std::string_view scaled;    // gpsdecode --split24
  std::string_view unscaled;  // gpsdecode -u --split24
  std::vector<Edit> edits;    // types 18 and 19: the record keeps no reserved or regional bits;
                              // a left turn keeps its sign
};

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
     {{R"("reserved":0,)", ""}, {R"("regional":0,)", ""}}},
    {"sample.aivdm type 19",
     R"(C5N3SRgPEnJGEBT>NhWAwwo862PaLELTBJ:V00000000S0D:R220)",
     0,
     R"({"class":"AIS","device":"stdin","type":19,"repeat":0,"mmsi":367059850,"scaled":true,"reserved":248,"speed":8.7,"accuracy":false,"lon":-88.810392,"lat":29.543695,"course":335.9,"heading":511,"second":46,"regional":4,"shipname":"CAPT.J.RIMES","shiptype":70,"shiptype_text":"Cargo - all ships of this type","to_bow":5,"to_stern":21,"to_port":4,"to_starboard":4,"epfd":1,"epfd_text":"GPS","raim":false,"dte":0,"assigned":false})",
     R"({"class":"AIS","device":"stdin","type":19,"repeat":0,"mmsi":367059850,"scaled":false,"reserved":248,"speed":87,"accuracy":false,"lon":-53286235,"lat":17726217,"course":3359,"heading":511,"second":46,"regional":4,"shipname":"CAPT.J.RIMES","shiptype":70,"shiptype_text":"Cargo - all ships of this type","to_bow":5,"to_stern":21,"to_port":4,"to_starboard":4,"epfd":1,"epfd_text":"GPS","raim":false,"dte":0,"assigned":false})",
     {{R"("reserved":248,)", ""}, {R"("regional":4,)", ""}}},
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
     {{R"("reserved":0,)", ""}, {R"("regional":0,)", ""}}},
    {"type 18 with no speed",
     R"(B1anuj@3wk?8mP=18D3Q3wv40000)",
     0,
     R"({"class":"AIS","device":"stdin","type":18,"repeat":0,"mmsi":111001033,"scaled":true,"reserved":0,"speed":102.3,"accuracy":false,"lon":181.000000,"lat":91.000000,"course":360.0,"heading":511,"second":60,"regional":0,"cs":true,"display":false,"dsc":false,"band":false,"msg22":false,"raim":false,"radio":0})",
     R"({"class":"AIS","device":"stdin","type":18,"repeat":0,"mmsi":111001033,"scaled":false,"reserved":0,"speed":1023,"accuracy":false,"lon":108600000,"lat":54600000,"course":3600,"heading":511,"second":60,"regional":0,"cs":true,"display":false,"dsc":false,"band":false,"msg22":false,"raim":false,"radio":0})",
     {{R"("reserved":0,)", ""}, {R"("regional":0,)", ""}}},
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
};

std::string edited(std::string_view gpsd, const std::vector<Edit>& edits) {
  std::string line(gpsd);
  for (const Edit& e : edits) {
    const std::size_t at = line.find(e.gpsd);
    if (at != std::string::npos) line.replace(at, e.gpsd.size(), e.navtap);
  }
  return line + "\n";
}

std::string written(const navtap::ais::Message& message, Scale scale) {
  JsonBuffer out;
  EXPECT_TRUE(navtap::ais_tool::writeMessage(out, message, "stdin", scale));
  return std::string(out.view());
}

TEST(AisJson, EachTypeAsGpsdecodeWritesIt) {
  for (const GpsdCase& c : kGpsdCases) {
    SCOPED_TRACE(std::string(c.what) + ": " + std::string(c.payload));
    navtap::Result<navtap::ais::Message> message = navtap::ais::decode(c.payload, c.fillBits);
    ASSERT_TRUE(message) << message.error().message;
    EXPECT_EQ(written(*message, Scale::kScaled), edited(c.scaled, c.edits));
    EXPECT_EQ(written(*message, Scale::kUnscaled), edited(c.unscaled, c.edits));
  }
}

TEST(AisJson, LinesFollowEachOtherInOneBufferThatKeepsItsCapacity) {
  // The buffer is reused message after message: the second line starts where the first ended,
  // and once it has grown, writing again takes no more room.
  JsonBuffer out;
  const auto first = navtap::ais::decode(kGpsdCases[0].payload, kGpsdCases[0].fillBits);
  const auto second = navtap::ais::decode(kGpsdCases[1].payload, kGpsdCases[1].fillBits);
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(navtap::ais_tool::writeMessage(out, *first, "a.nmea", Scale::kScaled));
  ASSERT_TRUE(navtap::ais_tool::writeMessage(out, *second, "a.nmea", Scale::kScaled));
  const std::string_view text = out.view();
  ASSERT_EQ(text.back(), '\n');
  const std::size_t end = text.find('\n');
  EXPECT_EQ(text.substr(0, end).find("\"device\":\"a.nmea\""), 15u);
  EXPECT_EQ(text.substr(end + 1, 1), "{");
  EXPECT_EQ(text.find("\"mmsi\":440348000"), text.rfind("\"mmsi\":440348000"));
}

TEST(AisJson, StringsAreEscapedAsJsonWants) {
  struct Case {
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
    JsonBuffer out;
    out.string(c.text);
    EXPECT_EQ(out.view(), c.json) << c.text;
  }
}

TEST(AisJson, FixedNumbersAsPrintfWritesThem) {
  struct Case {
    double value;
    int decimals;
    std::string_view text;
  };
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
    EXPECT_EQ(out.view(), c.text) << c.value;
  }
}

TEST(AisJson, GpsdTextsOfCodes) {
  // As gpsdecode wrote them for messages made with each code.
  struct Case {
    std::uint8_t code;
    std::string_view text;
  };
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
  const Case epfds[] = {{0, "Undefined"},
                        {3, "Combined GPS/GLONASS"},
                        {8, "Galileo"},
                        {9, "INVALID EPFD"},
                        {15, "INVALID EPFD"}};
  for (const Case& c : epfds) EXPECT_EQ(navtap::ais_tool::epfdText(c.code), c.text);
  const Case statuses[] = {{0, "Under way using engine"},
                           {3, "Restricted manoeuverability"},
                           {9, "Reserved for HSC"},
                           {14, "Reserved"},
                           {15, "Not defined"}};
  for (const Case& c : statuses) {
    EXPECT_EQ(navtap::ais_tool::navigationalStatusText(c.code), c.text);
  }
  const Case aids[] = {{0, "Unspecified"},
                       {4, "Spare, Reserved for future use."},
                       {20, "Cardinal Mark N"},
                       {31, "Light Vessel / LANBY / Rigs"}};
  for (const Case& c : aids) EXPECT_EQ(navtap::ais_tool::aidTypeText(c.code), c.text);
}

}  // namespace
