/*
 * Keeps the current play session and a streak of days in stored preferences. Init loads or creates
 * the session, and a pause or quit stamps its last activity. A resume, or a start after an earlier
 * run, compares that stamp with the clock: a short gap continues the session, a longer one reports
 * it, updates the streak and saves a new session.
 */
#include "services/DateTimeModule.h"

#include <cmath>
#include <cstdio>

#include "analytics/AnalyticsProvider.h"
#include "framework/DeviceClock.h"
#include "framework/ServiceProvider.h"
#include "persistence/ComplexDataSaver.h"
#include "platform/device/TimeZones.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/storage/Prefs.h"

namespace Tessel {
namespace {

using Orvane::Editor::Helper::ComplexDataSaver;

const bool kRegistered = engine::ComponentType<DateTimeModule>("DateTimeModule").Register();

std::string Sortable(const engine::DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                t.Minute(), t.Second());
  return buf;
}

void Send(const std::string& name, const AnalyticsProvider::Payload& payload) {
  if (AnalyticsProvider* analytics = ServiceProvider::Analytics()) analytics->SendEvent(name, payload);
}

}  // namespace

void DateTimeModule::Init() {
  // Read before anything is saved: the first-start branch below writes this key, so a later check
  // could not tell a first run from a return.
  const bool earlierRun = engine::Prefs::HasKey(LAST_SESSION);
  try {
    if (engine::Prefs::HasKey(LAST_SESSION))
      _currentSession = ComplexDataSaver::ConvertFromJson<SessionContainer>(LAST_SESSION);
  } catch (const std::exception& e) {
    engine::Log::Warning("DateTimeModule: stored session unreadable ({}); starting a new one", e.what());
    // Back to the empty record, whose minimum start time makes the check below begin a new
    // session.
    _currentSession = SessionContainer();
  }
  // The first start of an installation begins a real session, so the first report carries
  // real times instead of the empty record's minimum dates.
  if (_currentSession.StartTimeUTC == engine::DateTime::MinValue()) {
    _currentSession = SessionContainer(DeviceClock::UtcNow());
    ComplexDataSaver::ConvertToJson(LAST_SESSION, _currentSession);
  }
  // Seeds the day without counting it: the streak stays 0 until play on the following day makes it
  // 1.
  if (!engine::Prefs::HasKey(LAST_CONSECUTIVE_DAY))
    ComplexDataSaver::ConvertToJson(LAST_CONSECUTIVE_DAY, DeviceClock::Today());
  // Starting again after an earlier run is coming back to the game: the engine reports no resume
  // at a cold start, and without this a session would run on across runs and a player who
  // closes the game every day would never count a day. A broken stored value must not end the
  // start-up, so it is logged here.
  if (!earlierRun) return;
  try {
    HandlePreviousSession();
  } catch (const std::exception& e) {
    engine::Log::Error("DateTimeModule.Init: {}", e.what());
  }
}

int DateTimeModule::ConsecutiveDays() const { return engine::Prefs::GetInt(CONSECUTIVE_DAYS, 0); }

void DateTimeModule::SaveLastInteractionTime() {
  _currentSession.LastActivityTimeUTC = DeviceClock::UtcNow();
  _currentSession.TimeZoneID = engine::TimeZones::LocalId();
  ComplexDataSaver::ConvertToJson(LAST_SESSION, _currentSession);
}

void DateTimeModule::HandlePreviousSession() {
  if (!engine::Prefs::HasKey(LAST_SESSION)) return;
  const SessionContainer stored = ComplexDataSaver::ConvertFromJson<SessionContainer>(LAST_SESSION);
  const engine::DateTime now = DeviceClock::UtcNow();
  // The gap runs from the last activity, not the start. Exactly 30 minutes still continues the
  // session, and so does a negative gap after the clock was set back.
  if ((now - stored.LastActivityTimeUTC).TotalMinutes() <= SESSION_TIMEOUT_MINUTES) {
    _currentSession = stored;
    SaveLastInteractionTime();
    return;
  }
  // The report has its own try block, so a missing or unknown time zone costs only the event; the
  // day check and the new session still follow.
  try {
    if (!stored.TimeZoneID) throw std::runtime_error("The session has no time zone.");
    auto zone = engine::TimeZones::FindSystemTimeZoneById(*stored.TimeZoneID);
    const engine::DateTime localStart = engine::TimeZones::ConvertTime(stored.StartTimeUTC, *zone);
    AnalyticsProvider::Payload payload = AnalyticsProvider::Payload::object();
    payload["session_start_local_time"] = localStart.Hour();
    // Rounded down, so 12.9 minutes is sent as 12. The idle time after the last activity is not
    // included.
    payload["session_duration_minutes"] =
        static_cast<int>(std::floor((stored.LastActivityTimeUTC - stored.StartTimeUTC).TotalMinutes()));
    payload["start_time_utc"] = Sortable(stored.StartTimeUTC);
    payload["last_activity_time_utc"] = Sortable(stored.LastActivityTimeUTC);
    Send(SESSION_FINISHED_EVENT, payload);
  } catch (const std::exception& e) {
    engine::Log::Error("DateTimeModule.HandlePreviousSession: {}", e.what());
  }
  CheckConsecutiveDays();
  _currentSession = SessionContainer(now);
  ComplexDataSaver::ConvertToJson(LAST_SESSION, _currentSession);
}

void DateTimeModule::CheckConsecutiveDays() {
  const engine::DateTime last = ComplexDataSaver::ConvertDateFromJson(LAST_CONSECUTIVE_DAY);
  const engine::DateTime today = DeviceClock::Today();
  // Whole calendar days, as Date() drops the time: from 23:50 to 00:10 counts as 1.
  const int days = static_cast<int>(std::floor((today.Date() - last.Date()).TotalDays()));
  // The same day, or a clock set back, leaves both the streak and the stored day alone.
  if (days < 1) return;
  if (days == 1) {
    const int count = ConsecutiveDays() + 1;
    // Stored before the event is raised, so a listener calling ConsecutiveDays() gets the new
    // count.
    engine::Prefs::SetInt(CONSECUTIVE_DAYS, count);
    Send(CONSECUTIVE_DAYS_EVENT, {{"days", count}});
    ConsecutiveDayStarted.Invoke(count);
  } else {
    // A gap of two days or more resets to 0 without an event.
    engine::Prefs::SetInt(CONSECUTIVE_DAYS, 0);
  }
  // Without this, the next new session on the same day would count the day again.
  ComplexDataSaver::ConvertToJson(LAST_CONSECUTIVE_DAY, today);
}

void DateTimeModule::OnApplicationPause(bool paused) {
  if (paused)
    SaveLastInteractionTime();
  else
    HandlePreviousSession();
}

void DateTimeModule::OnApplicationQuit() { SaveLastInteractionTime(); }

}  // namespace Tessel
