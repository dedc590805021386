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

TEST(AisJsonAllocation, WritingMessagesAllocatesNothingInTheSteadyState) {
  // One message of each type with a table, texts with quotes among them.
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
  };
  std::vector<navtap::ais::Message> messages;
  for (const auto& p : payloads) {
    auto m = navtap::ais::decode(p[0], p[1][0] - '0');
    ASSERT_TRUE(m) << p[0] << ": " << m.error().message;
    messages.push_back(*m);
  }
  navtap::ais_tool::JsonBuffer out;
  for (int round = 0; round < 2; ++round) {
    const std::uint64_t before = test::allocations;
    for (const auto& m : messages) {
      EXPECT_TRUE(navtap::ais_tool::writeMessage(out, m, "stdin", Scale::kScaled));
      EXPECT_TRUE(navtap::ais_tool::writeMessage(out, m, "a \"quoted\" name", Scale::kUnscaled));
    }
    EXPECT_EQ(test::allocations - before, 0u) << "round " << round;
    out.clear();
  }
}

}  // namespace
