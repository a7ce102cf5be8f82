/*
 * Drives the remote config singleton through fetch, activation and reading, with values from a
 * JSON file, a forced status or a loopback HTTP server. A test describes the source with
 * Configure; Fetch then starts the request and pumps the frame loop's work until the callback has
 * run. Fetched values are only staged: GetValue answers from the active set, which changes on
 * Activate or through the combined call. The singleton outlives each test, so it is reset during
 * set-up, after the base fixture has switched to a fresh data folder.
 */
#include "platform/sdk/remoteconfig/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "SdkTestSupport.h"

using namespace sdk;
using sdk_test::LoopbackServer;
using sdk_test::SdkTest;

class RemoteConfigServiceTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    RemoteConfigService::Instance().Reset();
  }
  void Configure(nlohmann::json section) {
    // Zero latency keeps a simulated delay from eating into the limited time PumpUntil waits.
    section["latency_seconds"] = 0.0;
    SdkConfig::Instance().Set({{"remote_config", section}});
  }
  FetchInfo Fetch() {
    std::atomic<bool> done{false};
    RemoteConfigService::Instance().FetchAsync(0, [&] { done = true; });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    // Info is read after the callback has been seen, so it describes this fetch and not the one
    // before.
    return RemoteConfigService::Instance().Info();
  }
};

TEST_F(RemoteConfigServiceTest, FileValuesAnswerOnlyOnceActivatedAndAreKeptForTheNextRun) {
  std::ofstream(dir_ / "rc.json") << R"({"Level_reward_range": [30, 40], "allow_bannerinter": "0"})";
  Configure({{"file", "rc.json"}});
  EXPECT_EQ(Fetch().lastFetchStatus, FetchStatus::Success);
  EXPECT_EQ(RemoteConfigService::Instance().GetValue("allow_bannerinter"), "") << "fetched, not active";
  ASSERT_TRUE(RemoteConfigService::Instance().Activate());
  // Values are handed out as text: the array is written back as compact JSON, so the space in [30,
  // 40] is gone, while a JSON string comes without its quotes.
  EXPECT_EQ(RemoteConfigService::Instance().GetValue("Level_reward_range"), "[30,40]");
  EXPECT_EQ(RemoteConfigService::Instance().GetValue("allow_bannerinter"), "0");

  RemoteConfigService::Instance().Reset();  // a new run over the same data folder
  // No fetch or Activate follows the Reset, so this answer depends on what the earlier activation
  // left behind.
  EXPECT_EQ(RemoteConfigService::Instance().GetValue("allow_bannerinter"), "0");
}

TEST_F(RemoteConfigServiceTest, OutcomesAndFailureReasons) {
  // A non-empty `file` is the text written to bad.json. `reason` is compared on failures only, so
  // its value in the Success and Pending rows has no effect.
  struct Case {
    const char* name;
    nlohmann::json section;
    std::string file;
    FetchStatus status;
    FetchFailureReason reason;
  };
  const Case cases[] = {
      {"no source", nlohmann::json::object(), "", FetchStatus::Success, FetchFailureReason::Invalid},
      {"malformed file",
       {{"file", "bad.json"}},
       "{\"a\": ",
       FetchStatus::Failure,
       FetchFailureReason::Invalid},
      {"array, not object",
       {{"file", "bad.json"}},
       "[1,2]",
       FetchStatus::Failure,
       FetchFailureReason::Invalid},
      {"missing file", {{"file", "absent.json"}}, "", FetchStatus::Failure, FetchFailureReason::Error},
      {"forced pending", {{"status", "Pending"}}, "", FetchStatus::Pending, FetchFailureReason::Invalid},
      {"forced throttled",
       {{"status", "Failure:Throttled"}},
       "",
       FetchStatus::Failure,
       FetchFailureReason::Throttled},
  };
  for (const auto& c : cases) {
    // Without this, the status or staged values of one row could decide the outcome of the next.
    RemoteConfigService::Instance().Reset();
    if (!c.file.empty()) std::ofstream(dir_ / "bad.json") << c.file;
    Configure(c.section);
    const auto info = Fetch();
    EXPECT_EQ(info.lastFetchStatus, c.status) << c.name;
    if (c.status == FetchStatus::Failure) {
      EXPECT_EQ(info.lastFetchFailureReason, c.reason) << c.name;
    }
    if (c.status != FetchStatus::Success) {
      EXPECT_FALSE(RemoteConfigService::Instance().Activate()) << c.name;
    }
  }
}

TEST_F(RemoteConfigServiceTest, FetchesFromALoopbackAddress) {
  LoopbackServer server;
  server.server.Get("/rc", [](const httplib::Request&, httplib::Response& res) {
    // The value is itself JSON inside a string; parsing the body once removes the backslashes and
    // leaves [{"index":2}] as plain text.
    res.set_content(R"({"level_adjustment": "[{\"index\":2}]"})", "application/json");
  });
  server.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html>", "text/html");
  });
  server.server.Get("/down", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
  server.Start();

  Configure({{"url", server.Url("/rc")}});
  // -1 means no answer yet; the callback turns it into 0 or 1.
  std::atomic<int> activated{-1};
  RemoteConfigService::Instance().FetchAndActivateAsync([&](bool a) { activated = a; });
  ASSERT_TRUE(PumpUntil([&] { return activated >= 0; }));
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(RemoteConfigService::Instance().GetValue("level_adjustment"), R"([{"index":2}])");

  // No Reset from here on: the last check needs the values activated from /rc to be still in place
  // after both failures.
  Configure({{"url", server.Url("/broken")}});
  EXPECT_EQ(Fetch().lastFetchFailureReason, FetchFailureReason::Invalid);
  Configure({{"url", server.Url("/down")}});
  const auto down = Fetch();
  EXPECT_EQ(down.lastFetchStatus, FetchStatus::Failure);
  EXPECT_EQ(down.lastFetchFailureReason, FetchFailureReason::Error);
  EXPECT_EQ(RemoteConfigService::Instance().GetValue("level_adjustment"), R"([{"index":2}])")
      << "a failed fetch keeps the active values";
}
