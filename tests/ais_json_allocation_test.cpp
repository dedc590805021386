// navtap-ais's JSON writer allocates nothing per message once its buffer has grown: every form
// writes into the buffer in place, texts and numbers included.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "navtap/ais/decode.h"
#include "support/counting_new.h"
#include "tools/ais/json_buffer.h"
#include "tools/ais/json_writer.h"

namespace {

using navtap::ais_tool::Scale;

// The messages are decoded first, outside the counted stretch. Both rounds then note the
// allocation counter, write the whole list in both scales, and require the counter not to have
// moved.
TEST(AisJsonAllocation, WritingMessagesAllocatesNothingInTheSteadyState) {
  // One message of each type (and of type 8, each application), texts with quotes among them.
  const std::string_view payloads[][2] = {
      {"15RTgt0PAso;90TKcjM8h6g208CQ", "0"},
      {"403OviQuMGCqWrRO9>E6fE700@GO", "0"},
      {"55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp888888888880", "2"},
      {"91b77=h3h00nHt0Q3r@@07000<0b", "0"},
      {":5MlU41GMK6@", "0"},
      {"B52K>;h00Fc>jpUlNV@ikwpUoP06", "0"},
      {"E1mg=5J1T4W0h97aRh6ba84<h2d;W:Te=eLvH50```q:D44QDlp0C1DU00", "2"},
      {"H42O55i18tMET00000000000000", "2"},
      {"H42O55lti4hhhilD3nink000?050", "0"},
      {"H>WikQll123<01=31<<000roVRi0", "0"},
      {"KCQ9r=hrFUnH7P00", "0"},
      {"6B?n;be:cbapalgc;i6?Ow4", "2"},
      {"7`0Pv1L:Ac8rbgPKHA8`P", "2"},
      {"85Mwp`1Kf3aCnsNvBWLi=wQuNhA5t43N`5nCuI=p<IBfVqnMgPGs", "0"},
      {"8>jR06@0Gwli:QQUP3en?wvlFR06EuOwgwl?wnSwe7wvlOwwsAwwnSGmwvh0", "0"},
      {"83aDChPj2d<dL<uM=hhhI?a@6HP0", "0"},
      {"<02:oP0kKcv0@<51C5PB5@?BDPD?P:?2?EB7PDB16693P381>>5<PikP", "0"},
      {">5?Per18=HB1U:1@E=B0m<L", "2"},
      {"?39a?2PjKFFPD01o:Gq1igvp2<3w", "0"},
      {"@01uEO@mMk7P<P00", "0"},
      {"A;wUJKU>io;WlWuwH`W1PpnuN<isf;5iHtOM1S6q?vsvNrNGOqLcr5mfD6t", "2"},
      {"D030p8@2tN?b<`O6DmQO6D0", "2"},
      {"F030ot22N2P6aoQbhe4736L20000", "0"},
      {"F@@W>gOP00PH=JrN9l000?wB2HH;", "0"},
      {"G02:Kn01R`sn@291nj600000900", "2"},
      {"I6SWo?8P00a3PKpEKEVj0?vNP<65", "0"},
      {"JB3R0GO7p>vQL8tjw0b5hqpd0706kh9d3lR2vbl0400", "2"},
  };
  // Decoding and filling this vector may allocate, so both are finished before the first count is
  // taken.
  std::vector<navtap::ais::Message> messages;
  for (const auto& p : payloads) {
    // The fill-bit count is one digit held as text: "2" gives '2' - '0' = 2.
    auto m = navtap::ais::decode(p[0], p[1][0] - '0');
    ASSERT_TRUE(m) << p[0] << ": " << m.error().message;
    messages.push_back(*m);
  }
  // One buffer serves both rounds; declared inside the loop, it would be new in round 1, which
  // would then show nothing about reuse.
  navtap::ais_tool::JsonBuffer out;
  for (int round = 0; round < 2; ++round) {
    const std::uint64_t before = test::allocations;
    for (const auto& m : messages) {
      navtap::ais_tool::writeMessage(out, m, "stdin", Scale::kScaled);
      // The quotes in this device name need escaping, and the unscaled form writes raw values, so
      // both ways of writing numbers are counted.
      navtap::ais_tool::writeMessage(out, m, "a \"quoted\" name", Scale::kUnscaled);
    }
    EXPECT_EQ(test::allocations - before, 0u) << "round " << round;
    // Emptied after the check, so round 1 writes the same lines from the start of the buffer.
    out.clear();
  }
}

}  // namespace
