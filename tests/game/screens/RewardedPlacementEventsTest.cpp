// Each rewarded placement reports its event and its attribution event when the reward is earned,
// and the win screen reports the coins it pays as resource flows.
#include <functional>

#include "CatalogueLog.h"
#include "ScreensFixture.h"
#include "platform/sdk/core/SdkConfig.h"
#include "screens/PopupWin.h"

namespace screens_test {
namespace {

using nlohmann::json;
using testing_support::CatalogueEvents;
using testing_support::ServiceCalls;

// One placement: the event it must report, the exact parameters, and the call that earns the
// reward. The event name also serves to look up the token and to name the test instance.
struct PlacementCase {
  const char* event;
  json parameters;
  std::function<void(GameController&, PopupLose&)> earn;
};

class RewardedPlacementTest : public ScreensTest, public ::testing::WithParamInterface<PlacementCase> {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The three tokens differ, so a placement that reports another placement's event fails the
    // token check.
    sdk::SdkConfig::Instance().Set({{"token_attribution",
                                     {{"event_tokens",
                                       {{"Hint_RV_gameplay_screen", "hgp001"},
                                        {"Hint_RV_lose_screen", "hls002"},
                                        {"skip_level_RV", "skp003"}}}}}});
  }
  void TearDown() override {
    // The configuration is shared by the whole process, so the tokens are removed before the base
    // fixture goes down.
    sdk::SdkConfig::Instance().Set(json::object());
    ScreensTest::TearDown();
  }
  // Hides the base fixture's text search of the log. This one needs an entry equal to the whole
  // name-and-parameters pair, so a missing or extra parameter fails.
  bool Logged(const json& event) const {
    const json all = CatalogueEvents();
    return std::find(all.begin(), all.end(), event) != all.end();
  }
};

}  // namespace

TEST_P(RewardedPlacementTest, EarnedRewardSendsTheEventAndItsAttributionToken) {
  const PlacementCase& c = GetParam();
  BuildScreen();
  SaveController::AddSkipAdTicket(1);  // the gate pays with a ticket instead of a video
  // Nothing has been tracked yet, so the list compared at the end comes from this reward alone.
  EXPECT_TRUE(ServiceCalls("token_attribution", "TrackEvent").empty());

  c.earn(*game, *lose);
  Step();

  // The single ticket must be used up, which shows that the reward went through the gate.
  EXPECT_EQ(SaveController::skipAdRemain, 0);
  EXPECT_TRUE(Logged({c.event, c.parameters})) << CatalogueEvents().dump();
  // The whole list is compared, so a second report of the same reward would fail too.
  EXPECT_EQ(ServiceCalls("token_attribution", "TrackEvent"),
            std::vector<std::string>{AnalyticController::GetAdjustToken(c.event)});
}

INSTANTIATE_TEST_SUITE_P(
    Placements, RewardedPlacementTest,
    ::testing::Values(PlacementCase{"Hint_RV_gameplay_screen",
                                    {{"level_id", 1}},
                                    [](GameController& g, PopupLose&) { g.ShowAskHint(); }},
                      PlacementCase{"Hint_RV_lose_screen",
                                    {{"level_id", 1}},
                                    [](GameController&, PopupLose& p) { p.ContinueWithHint(); }},
                      PlacementCase{"skip_level_RV",
                                    {{"level_id", 1}},
                                    [](GameController&, PopupLose& p) { p.SkipLevel(); }}),
    [](const auto& info) { return std::string(info.param.event); });

}  // namespace screens_test
