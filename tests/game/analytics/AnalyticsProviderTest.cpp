#include "analytics/AnalyticController.h"
#include "analytics/AnalyticsProvider.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "EngineTest.h"
#include "framework/AnalyticsSettings.h"
#include "framework/BaseFirebaseInitializer.h"
#include "framework/InternetChecker.h"
#include "framework/ServiceProvider.h"
#include "platform/sdk/analytics/AnalyticsBackend.h"
#include "platform/sdk/analytics/EngineAnalytics.h"
#include "platform/sdk/attribution/NameAttribution.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"

#include "AnalyticsFixture.h"

using namespace Tessel;
using namespace analytics_test;
using Payload = AnalyticsProvider::Payload;

// The gate is opened first, so the missing connection is the one thing holding the events back.
TEST_F(AnalyticsProviderTest, OfflineEventsAreHeldAndDeliveredNewestFirst) {
  InternetChecker::SetVerdict(false);
  gate_->Finish(true);
  analytics_->SendEvent("A");
  analytics_->SendEvent("B");
  analytics_->SendEvent("C");
  EXPECT_TRUE(Names("analytics_backend", "LogEvent").empty());
  EXPECT_EQ(analytics_->PendingCommonEvents(), 3u);
  // Changing the verdict delivers the queue within the call itself; no frame is stepped before the
  // log is read. The queue empties from its newest end, so A, B, C arrive as C, B, A at both
  // services.
  InternetChecker::SetVerdict(true);
  EXPECT_EQ(Names("analytics_backend", "LogEvent"), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(Names("engine_analytics", "CustomEvent"), (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(AnalyticsProviderTest, SpacesLeaveNamesAtDelivery) {
  gate_->Finish(true);
  // Both overloads are used here, a single key with its value and a whole payload, because each
  // must strip the spaces.
  analytics_->SendEvent("level started", "Level_id", 3);
  analytics_->SendEvent("level won", Payload{{"Level_id", 3}});
  InternetChecker::SetVerdict(false);
  analytics_->SendEvent("level lost", Payload{{"Level_id", 3}});
  // The first two events left while online, so just "level lost" is waiting. Its name must lose
  // the space on the delayed path too.
  EXPECT_EQ(analytics_->PendingCommonEvents(), 1u);
  InternetChecker::SetVerdict(true);
  EXPECT_EQ(Names("analytics_backend", "LogEvent"),
            (std::vector<std::string>{"levelstarted", "levelwon", "levellost"}));
}

TEST_F(AnalyticsProviderTest, MainServiceGetsTextsEngineServiceGetsValuesAndWaitsForTheGate) {
  analytics_->SendEvent("level_started", Payload{{"Level_id", 5}, {"bonus", true}, {"game_mode", "Normal"}});
  EXPECT_TRUE(Names("analytics_backend", "LogEvent").empty()) << "the back end is not ready yet";
  // The engine service has the event before the gate finishes, and Level_id is still the number 5.
  // The main service later gets the text "5", and the boolean true becomes "True" with a capital.
  auto engineLines = Lines("engine_analytics", "CustomEvent");
  ASSERT_EQ(engineLines.size(), 1u);
  EXPECT_EQ(engineLines[0]["parameters"]["Level_id"], 5);

  gate_->Finish(true);
  auto lines = Lines("analytics_backend", "LogEvent");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["parameters"]["Level_id"], "5");
  EXPECT_EQ(lines[0]["parameters"]["bonus"], "True");
  EXPECT_EQ(lines[0]["parameters"]["game_mode"], "Normal");
}

TEST_F(AnalyticsProviderTest, AFailedGateNeverReachesTheMainService) {
  // One event goes in before the gate fails and one after, which covers both the queued and the
  // direct path. Neither reaches the main service, while the engine service gets both in the order
  // sent.
  analytics_->SendEvent("held");
  gate_->Finish(false);
  analytics_->SendEvent("later");
  EXPECT_TRUE(Names("analytics_backend", "LogEvent").empty());
  EXPECT_EQ(Names("engine_analytics", "CustomEvent"), (std::vector<std::string>{"held", "later"}));
}

TEST_F(AnalyticsProviderTest, AttributionConnectsOnceAfterStartUpAllowsItAndFollowsConsent) {
  analytics_->ActivateTenjin(false);
  EXPECT_EQ(sdk::NameAttribution::ForKey("").Connections(), 0) << "not before start-up allows it";
  // Set by hand to stand for start-up having allowed the connection. The two activations and the
  // return from pause that follow must together make one connection, not three.
  analytics_->_wasTenjinFirstInitialization = true;
  analytics_->ActivateTenjin(false);
  analytics_->ActivateTenjin(false);
  analytics_->OnApplicationPause(false);
  EXPECT_EQ(sdk::NameAttribution::ForKey("").Connections(), 1);
  EXPECT_TRUE(Names("name_attribution", "OptIn").empty()) << "outside a consent zone no opt call";

  services_->_gdprApplicable = true;
  settings_->_gdprConsentEnabled = true;
  // With consent applicable and enabled, a stored 0 means refusal, so OptInTenjin ends in an
  // OptOut call. It also connects again, which takes the count from 1 to 2.
  engine::Prefs::SetInt("gdpr_can_send_tenjin", 0);
  analytics_->OptInTenjin();
  EXPECT_EQ(sdk::NameAttribution::ForKey("").Connections(), 2);
  EXPECT_EQ(Names("name_attribution", "OptOut").size(), 1u);
  // Removes the refusal so that it cannot carry over into a later test.
  engine::Prefs::DeleteKey("gdpr_can_send_tenjin");
}

TEST_F(AnalyticsProviderTest, PurchaseReportsReadTheReceiptAndTheTokens) {
  analytics_->AdjustIAPTokens = {{"velquor.bundle1", "abc123"}};
  // The receipt is JSON whose "Payload" is itself a string of JSON, so the signature is found
  // after a second parse. The price is present twice, as a number and as display text, because the
  // two reports read different fields.
  PurchasedProduct product{.id = "velquor.bundle1",
                           .localizedPrice = 4.99,
                           .localizedPriceString = "\u20ac4,99",
                           .isoCurrencyCode = "EUR",
                           .transactionID = "t-1",
                           .receipt = R"({"Payload": "{\"json\": \"data\", \"signature\": \"sig\"}"})"};
  analytics_->LogPurchaseToTenjin(product);
  analytics_->LogPurchaseToAdjust(product);
  product.id = "velquor.bundle.2";
  analytics_->LogPurchaseToAdjust(product);  // no token: not reported

  auto tx = sdk::CallLog::Read("name_attribution");
  ASSERT_EQ(tx.size(), 1u);
  // This report takes its price from the display text, which does not parse as a number, while the
  // token report below uses the numeric 4.99.
  EXPECT_EQ(tx[0]["parameters"]["unit_price"], 0.0) << "a price text with a currency sign counts as 0";
  EXPECT_EQ(tx[0]["parameters"]["signed"], true);
  auto token = sdk::CallLog::Read("token_attribution");
  ASSERT_EQ(token.size(), 1u);
  EXPECT_EQ(token[0]["name"], "abc123");
  EXPECT_EQ(token[0]["parameters"]["revenue"], 4.99);

  // A receipt without a "Payload" entry makes the report throw instead of being sent unsigned.
  product.receipt = R"({"Store": "x"})";
  EXPECT_THROW(analytics_->LogPurchaseToTenjin(product), std::runtime_error);
}

TEST_F(AnalyticsProviderTest, CatalogueEventsReachTheProviderAndTheDesignEvents) {
  gate_->Finish(true);
  auto* catalogue = Make("Catalogue")->AddComponent<AnalyticController>();
  catalogue->LogEvent("level_started",
                      AnalyticController::Parameters{{"Level_id", 3}, {"game_mode", "Normal"}});
  catalogue->LogEvent("shop_button_tap");
  EXPECT_EQ(Names("analytics_backend", "LogEvent"),
            (std::vector<std::string>{"level_started", "shop_button_tap"}));
  // A design event goes out for the bare name and one more per parameter, written name:key:value.
  // Two parameters give three entries, and the tap without parameters adds a fourth.
  EXPECT_EQ(Names("design_events", "Design"),
            (std::vector<std::string>{"level_started", "level_started:Level_id:3",
                                      "level_started:game_mode:Normal", "shop_button_tap"}));
}
