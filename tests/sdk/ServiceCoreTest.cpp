#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "SdkTestSupport.h"
#include "platform/sdk/analytics/AnalyticsBackend.h"
#include "platform/sdk/analytics/EngineAnalytics.h"
#include "platform/sdk/attribution/NameAttribution.h"
#include "platform/sdk/attribution/TokenAttribution.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/games/GameService.h"

using namespace sdk;
using sdk_test::SdkTest;

class ServiceCoreTest : public SdkTest {};

TEST_F(ServiceCoreTest, AnswersComeOnTheWorkerAndReachTheMainThreadThroughTheQueue) {
  const auto mainId = std::this_thread::get_id();
  std::vector<int> order;
  std::thread::id workerId;
  // This task is queued first but is due 0.05 s later than the next one, so the expected order {1,
  // 2} can come only from due times. workerId is set before the Post, so it is ready once the
  // hand-off has run.
  Worker::Instance().RunAfter(0.05, [&] {
    workerId = std::this_thread::get_id();
    MainThreadQueue::Instance().Post([&] { order.push_back(2); });
  });
  Worker::Instance().RunAfter(0, [&] { MainThreadQueue::Instance().Post([&] { order.push_back(1); }); });
  // Holds even if the zero-delay task has already finished on its thread, because its hand-off
  // waits for a drain and none has happened yet.
  EXPECT_TRUE(order.empty()) << "nothing runs before the queue is drained";
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<int>{1, 2})) << "earlier due time first";
  EXPECT_NE(workerId, mainId);
}

TEST_F(ServiceCoreTest, AWorkerStoppedWithTasksStillWaitingDropsThemCleanly) {
  std::atomic<int> ran{0};
  for (int i = 0; i < 20; ++i) {
    // Each round destroys the worker while its 10-second task is waiting. A destructor that slept
    // until the due time would make the 20 rounds take 200 seconds, and one that ran the leftovers
    // would raise `ran`.
    Worker worker;
    worker.RunAfter(10, [&] { ++ran; });
    worker.RunAfter(0, [] {});
    worker.WaitIdle();  // the thread now sleeps until the 10-second task is due
  }
  EXPECT_EQ(ran, 0);
}

TEST_F(ServiceCoreTest, AThrowingHandOffEndsOnlyItself) {
  int ran = 0;
  MainThreadQueue::Instance().Post([] { throw std::runtime_error("boom"); });
  MainThreadQueue::Instance().Post([&] { ++ran; });
  // The count includes the hand-off that threw: both were taken off the queue, though only the
  // second one finished.
  EXPECT_EQ(MainThreadQueue::Instance().Drain(), 2u);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(engine::Log::Contains("boom", engine::LogLevel::Error));
}

TEST_F(ServiceCoreTest, DataFolderSettingsOverrideMembersAndABrokenFileIsSkipped) {
  nlohmann::json base = {{"game_service", {{"sign_in_delay_seconds", 0.5}, {"sign_in_succeeds", true}}}};
  // Merging goes member by member inside game_service. Replacing the whole section would lose the
  // 0.5 delay, which the override does not mention.
  SdkConfig::Merge(base, {{"game_service", {{"sign_in_succeeds", false}}}});
  EXPECT_EQ(base["game_service"]["sign_in_delay_seconds"], 0.5);
  EXPECT_EQ(base["game_service"]["sign_in_succeeds"], false);

  std::ofstream(dir_ / "sdk.json") << R"({"game_service": {"sign_in_succeeds": false}})";
  SdkConfig::Instance().Reload();
  EXPECT_FALSE(SdkConfig::Instance().Bool("game_service", "sign_in_succeeds", true));
  // `base` above is a local document that was not put into the configuration, so its 0.5 is not
  // seen here and the fallback 0.7 answers.
  EXPECT_EQ(SdkConfig::Instance().Number("game_service", "sign_in_delay_seconds", 0.7), 0.7)
      << "wrong type or absent";

  // The text is cut off and cannot be parsed. The next check expects true, so the false loaded a
  // moment ago must not survive the reload.
  std::ofstream(dir_ / "sdk.json") << R"({"game_service": )";
  SdkConfig::Instance().Reload();
  EXPECT_TRUE(SdkConfig::Instance().Bool("game_service", "sign_in_succeeds", true));
  EXPECT_TRUE(engine::Log::Contains("sdk.json", engine::LogLevel::Error));
}

TEST_F(ServiceCoreTest, EveryCallIsOneJsonLinePerServiceAndCollectionOffDropsEvents) {
  AnalyticsBackend::Instance().Reset();
  AnalyticsBackend::Instance().LogEvent("level_started", {{"Level_id", "3"}, {"game_mode", "Normal"}});
  AnalyticsBackend::Instance().SetAnalyticsCollectionEnabled(false);
  AnalyticsBackend::Instance().LogEvent("dropped");
  AnalyticsBackend::Instance().SetAnalyticsCollectionEnabled(true);
  EngineAnalytics::Instance().CustomEvent("level_started", {{"Level_id", 3}});

  const auto lines = CallLog::Read("analytics_backend");
  // Four calls reach this backend but three lines are written: the event logged while collection
  // is off leaves none, whereas both switches of the setting are recorded.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["service"], "analytics_backend");
  EXPECT_EQ(lines[0]["call"], "LogEvent");
  EXPECT_EQ(lines[0]["name"], "level_started");
  EXPECT_EQ(lines[0]["parameters"]["Level_id"], "3") << "the main service gets texts";
  EXPECT_TRUE(lines[0]["time"].is_string());
  EXPECT_EQ(lines[1]["call"], "SetAnalyticsCollectionEnabled");
  // The switch's argument is stored as text under "name", so turning collection back on shows up
  // as "true".
  EXPECT_EQ(lines[2]["name"], "true");
  const auto engineLines = CallLog::Read("engine_analytics");
  ASSERT_EQ(engineLines.size(), 1u);
  EXPECT_EQ(engineLines[0]["parameters"]["Level_id"], 3) << "the engine's service keeps the integer";
}

TEST_F(ServiceCoreTest, DependencyCheckReportsTheConfiguredStatusLater) {
  // A status text that matches no known name, such as "nonsense", has to end up as
  // UnavailableOther.
  for (auto [name, expected] : {std::pair{"Available", DependencyStatus::Available},
                                std::pair{"UnavailableMissing", DependencyStatus::UnavailableMissing},
                                std::pair{"nonsense", DependencyStatus::UnavailableOther}}) {
    SdkConfig::Instance().Set(
        {{"analytics_backend", {{"dependency_status", name}, {"check_delay_seconds", 0.01}}}});
    std::atomic<bool> done{false};
    DependencyStatus got{};
    AnalyticsBackend::Instance().CheckAndFixDependencies([&](DependencyStatus s) {
      // `got` is written before the atomic flag, so a test that sees `done` also sees the status.
      got = s;
      done = true;
    });
    ASSERT_TRUE(PumpUntil([&] { return done.load(); })) << name;
    EXPECT_EQ(got, expected) << name;
  }
}

TEST_F(ServiceCoreTest, SignInAnswersWithTheConfiguredOutcome) {
  for (bool succeeds : {true, false}) {
    // The first round leaves the service signed in; without a reset the failing round could find
    // that state still there.
    GameService::Instance().Reset();
    SdkConfig::Instance().Set(
        {{"game_service", {{"sign_in_succeeds", succeeds}, {"sign_in_delay_seconds", 0.01}}}});
    std::atomic<int> answer{-1};
    GameService::Instance().Authenticate([&](bool ok) { answer = ok; });
    ASSERT_TRUE(PumpUntil([&] { return answer >= 0; }));
    EXPECT_EQ(answer == 1, succeeds);
    EXPECT_EQ(GameService::Instance().IsAuthenticated(), succeeds);
  }
}

TEST_F(ServiceCoreTest, AdvertisingIdIsStableForADataFolderAndTheApiKeyIsNeverRecorded) {
  std::atomic<int> got{0};
  std::string first, second;
  // The comma operator stores the id before counting it, so at a count of 2 both strings are
  // filled. Both requests go out before either answer is awaited, so they must agree without the
  // test having seen the first id.
  TokenAttribution::Instance().GetAdid([&](std::string id) { first = id, ++got; });
  TokenAttribution::Instance().GetAdid([&](std::string id) { second = id, ++got; });
  ASSERT_TRUE(PumpUntil([&] { return got == 2; }));
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first, second);

  NameAttribution::ForKey("secret-api-key").Connect();
  // Reads the raw file instead of parsed lines, so the key would be found wherever in the record
  // it appeared.
  std::ifstream in(CallLog::FileOf("name_attribution"));
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("\"api_key_set\":true"), std::string::npos);
  EXPECT_EQ(text.find("secret-api-key"), std::string::npos);
}
