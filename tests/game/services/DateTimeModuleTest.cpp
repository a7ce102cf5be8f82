/*
 * Drives session and consecutive-day bookkeeping with a clock moved by hand, and checks it through
 * the analytics events that come out. Time passes in two ways: a pause and resume around a clock
 * jump, or a stored earlier run followed by a fresh Init. Events pile up in the log during a test,
 * so the checks count them or compare with an earlier count.
 */
#include "services/DateTimeModule.h"

#include "ServicesFixture.h"
#include "analytics/AnalyticsProvider.h"
#include "framework/BaseFirebaseInitializer.h"
#include "framework/DeviceClock.h"
#include "framework/ServiceProvider.h"
#include "persistence/ComplexDataSaver.h"

using namespace Tessel;

class DateTimeModuleTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    auto* root = Make("Services");
    // Kept inactive while it is put together, because activation starts the components and
    // _utilizePreloaderScene must be false by then.
    root->SetActive(false);
    root->AddComponent<AnalyticsProvider>();
    auto* services = root->AddComponent<ServiceProvider>();
    services->_utilizePreloaderScene = false;
    module_ = root->AddComponent<DateTimeModule>();
    root->SetActive(true);  // start-up runs Init of the module
  }
  // The pause happens at the old time and the resume at the new one, so the module sees a gap of
  // exactly the given minutes.
  void AwayFor(double minutes) {
    module_->OnApplicationPause(true);
    now_ = now_.AddMinutes(minutes);
    module_->OnApplicationPause(false);
  }
  DateTimeModule* module_ = nullptr;
};

TEST_F(DateTimeModuleTest, ABreakOfMoreThanThirtyMinutesEndsTheSession) {
  now_ = now_.AddMinutes(10);  // ten minutes of play
  AwayFor(29);
  EXPECT_TRUE(Events("session_finished").empty());
  const engine::DateTime lastActivity = now_;
  // This pause falls at 12:39, which becomes the last activity. The resume at 13:10 is 31 minutes
  // later, so the session closes with 39 minutes and the break itself is not counted.
  AwayFor(31);
  auto finished = Events("session_finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["parameters"]["session_duration_minutes"], 39)
      << "from the start to the last activity";
  EXPECT_EQ(finished[0]["parameters"]["start_time_utc"], "2026-03-10T12:00:00");
  EXPECT_EQ(finished[0]["parameters"]["last_activity_time_utc"], "2026-03-10T12:39:00");
  EXPECT_EQ(module_->CurrentSession().StartTimeUTC, now_) << "a new session starts at the resume";
  (void)lastActivity;
}

TEST_F(DateTimeModuleTest, ConsecutiveDaysCountAnUnbrokenRunAndResetAfterAGap) {
  AwayFor(24 * 60);  // the next day
  EXPECT_EQ(module_->ConsecutiveDays(), 1);
  auto steps = Events("consecutive_days");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0]["parameters"]["days"], 1);
  // From 11 to 13 March the 12th is skipped, so the run drops to 0.
  AwayFor(2 * 24 * 60);  // two days later
  EXPECT_EQ(module_->ConsecutiveDays(), 0);
  EXPECT_EQ(Events("consecutive_days").size(), 1u) << "a broken run sends nothing";
}

TEST_F(DateTimeModuleTest, AColdStartIsAReturnToTheGame) {
  struct Case {
    const char* name;
    double minutesSinceLastRun;
    size_t sessionsFinished;
    int days;
  };
  for (const Case& c : {Case{"ten minutes later", 10, 0, 0}, Case{"the next day", 24 * 60, 1, 1}}) {
    // The stored state of an earlier run that played 20 minutes and quit.
    SessionContainer earlier(now_);
    earlier.LastActivityTimeUTC = now_.AddMinutes(20);
    Orvane::Editor::Helper::ComplexDataSaver::ConvertToJson(DateTimeModule::LAST_SESSION, earlier);
    Orvane::Editor::Helper::ComplexDataSaver::ConvertToJson(DateTimeModule::LAST_CONSECUTIVE_DAY,
                                                            DeviceClock::Today());
    engine::Prefs::SetInt(DateTimeModule::CONSECUTIVE_DAYS, 0);
    // Events of the previous row are still in the log, so only the difference counts.
    const size_t before = Events("session_finished").size();
    const engine::DateTime started = now_;
    // The first row lands 10 minutes after the last activity and keeps the stored session; the
    // second lands 1440 minutes after it, which ends that session and adds a day.
    now_ = now_.AddMinutes(20 + c.minutesSinceLastRun);

    module_->Init();  // as the next run's start-up does

    EXPECT_EQ(Events("session_finished").size() - before, c.sessionsFinished) << c.name;
    EXPECT_EQ(module_->ConsecutiveDays(), c.days) << c.name;
    EXPECT_EQ(module_->CurrentSession().StartTimeUTC, c.sessionsFinished ? now_ : started) << c.name;
  }
}
