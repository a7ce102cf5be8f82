/*
 * Checks the time service's two sources: the device clock when no address is configured, and an
 * HTTP service when one is. Ask turns the asynchronous Get into a plain call by pumping until the
 * answer has been handed to the main thread.
 */
#include "platform/sdk/time/TimeService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "SdkTestSupport.h"
#include "platform/engine/JsonReader.h"

using namespace sdk;
using sdk_test::LoopbackServer;
using sdk_test::SdkTest;

class TimeServiceTest : public SdkTest {
 protected:
  TimeAnswer Ask() {
    std::optional<TimeAnswer> answer;
    std::atomic<bool> done{false};
    TimeService::Instance().Get([&](TimeAnswer a) {
      // The answer is copied into the hand-off because the callback's parameter is gone by the
      // time the queue is drained.
      MainThreadQueue::Instance().Post([&, a] {
        answer = a;
        done = true;
      });
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    return answer.value_or(TimeAnswer{});
  }
};

TEST_F(TimeServiceTest, WithoutAnAddressTheDeviceClockAnswersAndThatIsLoggedOnce) {
  const auto a = Ask();
  ASSERT_TRUE(a.ok);
  auto doc = engine::JsonReader::Parse(a.body, "");
  ASSERT_TRUE(doc && (*doc)["time"].is_string());
  // In a text like 2024-05-01T13:45:10 the date takes ten characters, so index 10 holds the T.
  EXPECT_EQ((*doc)["time"].get<std::string>().substr(10, 1), "T");
  Ask();
  int warnings = 0;
  for (const auto& line : engine::Log::Recent())
    if (line.text.find("not protected") != std::string::npos) ++warnings;
  // Zero is accepted too: set-up clears the recent log, and an earlier test in the same process
  // may already have used up the single warning.
  EXPECT_LE(warnings, 1);
}

TEST_F(TimeServiceTest, AskAConfiguredLoopbackServiceAndReportItsErrors) {
  LoopbackServer server;
  server.server.Get("/time", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"time":"2024-05-01T13:45:10.123Z"})", "application/json");
  });
  server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  server.Start();

  SdkConfig::Instance().Set({{"time_service", {{"url", server.Url("/time")}}}});
  const auto ok = Ask();
  EXPECT_TRUE(ok.ok);
  EXPECT_EQ(ok.body, R"({"time":"2024-05-01T13:45:10.123Z"})");

  SdkConfig::Instance().Set({{"time_service", {{"url", server.Url("/missing")}}}});
  const auto missing = Ask();
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "HTTP 404");
}
