#pragma once
// Cuts play into sessions (more than 30 minutes in the background ends one), reports each
// finished session and counts consecutive days of play. It reacts to the application's pause,
// resume and quit; the day count runs when a resume starts a new session.
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "services/SessionContainer.h"

namespace Tessel {

class DateTimeModule : public engine::Component {
 public:
  static constexpr const char* LAST_SESSION = "LastSession";
  static constexpr const char* SESSION_FINISHED_EVENT = "session_finished";
  static constexpr double SESSION_TIMEOUT_MINUTES = 30.0;
  static constexpr const char* LAST_CONSECUTIVE_DAY = "LastConsecutiveDay";
  static constexpr const char* CONSECUTIVE_DAYS = "ConscutiveDays";
  static constexpr const char* CONSECUTIVE_DAYS_EVENT = "consecutive_days";

  void Init();
  // The stored streak (0 when absent).
  int ConsecutiveDays() const;
  engine::Delegate<int> ConsecutiveDayStarted;

  void SaveLastInteractionTime();
  void HandlePreviousSession();
  void CheckConsecutiveDays();

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  const SessionContainer& CurrentSession() const { return _currentSession; }

 private:
  SessionContainer _currentSession;
};

}  // namespace Tessel
