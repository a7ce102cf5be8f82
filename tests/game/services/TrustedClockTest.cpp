/*
 * Checks the in-game clock from the parsing of a time text, through the request that starts it, to
 * the way it advances with the frames. Without a configured time service the device clock answers,
 * which makes the start predictable; with an unreachable one the clock must stay unstarted.
 * Callbacks come some frames after the request, so the tests step until they arrive.
 */
#include "services/TimeProvider.h"

#include "ServicesFixture.h"
#include "framework/ServiceProvider.h"
#include "services/EditorServerTime.h"
#include "services/TimeAPI.h"

using _Tessel::PrivateLayer::Scripts::TimeProvider;
using Orvane::Editor::Controller::TimeAPI::TimeAPI;

class TrustedClockTest : public ServicesFixture {};

TEST_F(TrustedClockTest, TimeTextTakesDateHourAndMinuteAndTheDeviceSeconds) {
  now_ = engine::DateTime(2026, 3, 10, 9, 0, 7, engine::DateTimeKind::Utc);
  const engine::DateTime t = TimeAPI::ConvertJsonToDateTime("2024-05-01T13:45:10.123Z");
  // 13:45 comes from the text, but its 10.123 seconds are dropped in favour of the 7 on the device
  // clock.
  EXPECT_EQ(t, engine::DateTime(2024, 5, 1, 13, 45, 7));
  EXPECT_EQ(t.Kind(), engine::DateTimeKind::Unspecified);
  EXPECT_THROW(TimeAPI::ConvertJsonToDateTime("yesterday"), std::invalid_argument);
}

TEST_F(TrustedClockTest, ClockRunsFromTheAnswerInGameTimeAndFailsBeforeIt) {
  auto* clock = Make("Clock")->AddComponent<TimeProvider>();
  EXPECT_THROW(clock->CashedTimer(), std::runtime_error);
  EXPECT_TRUE(engine::Log::Contains("Timer wasnt inited", engine::LogLevel::Error));

  bool called = false;
  clock->GetFromServer([&] { called = true; });  // no address: the device clock answers
  ASSERT_TRUE(StepUntil([&] { return called; }));
  const engine::DateTime start = clock->CashedTimer();
  Step(30);  // half a second
  EXPECT_EQ(clock->CashedTimer(), start);
  // 30 + 31 = 61 frames is just over a second. The clock moves in whole seconds, so it showed no
  // change at 30.
  Step(31);
  EXPECT_EQ(clock->CashedTimer(), start.AddSeconds(1));
  engine::Time::SetTimeScale(0);  // an ad on screen
  Step(120);
  EXPECT_EQ(clock->CashedTimer(), start.AddSeconds(1));
  // The time scale is global, so it is put back for whatever runs next.
  engine::Time::SetTimeScale(1);
}

TEST_F(TrustedClockTest, AnUnreachableServiceNeverCallsBack) {
  sdk::SdkConfig::Instance().Set(
      {{"time_service", {{"url", "http://127.0.0.1:9/time"}, {"timeout_seconds", 1}}}});
  auto* clock = Make("Clock")->AddComponent<TimeProvider>();
  bool called = false;
  clock->GetFromServer([&] { called = true; });
  // The one-second timeout passes in real time. 3000 frames sleep at least 3 seconds in total,
  // while the default 600 could end before the error is logged.
  ASSERT_TRUE(StepUntil([] { return engine::Log::Contains("Error : ", engine::LogLevel::Error); }, 3000));
  EXPECT_FALSE(called);
  EXPECT_FALSE(clock->timerInited);
}

TEST_F(TrustedClockTest, EditorHooksAskTheServiceAndStartTheStartUpClock) {
  engine::GameObject* services = Make("Services");
  // The clock sits under the services object and the hooks are given no reference to it, so
  // StartTimer has to find it through the services.
  auto* clock = Make("Clock", services->transform())->AddComponent<TimeProvider>();
  services->AddComponent<Tessel::ServiceProvider>();
  auto* hooks =
      Make("EditorServerTime")->AddComponent<Orvane::Editor::Controller::TimeAPI::EditorServerTime>();

  hooks->GetTime();  // no address: the device clock answers
  ASSERT_TRUE(StepUntil([] { return engine::Log::Contains("DONE: 20", engine::LogLevel::Info); }));
  EXPECT_FALSE(clock->timerInited) << "asking is not starting the clock";
  hooks->StartTimer();
  EXPECT_TRUE(StepUntil([&] { return clock->timerInited; }));
}
