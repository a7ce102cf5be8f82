/*
 * Ties the button's visibility to the global time scale. The scale itself serves as the state,
 * with no separate flag: a tap raises it and hides the button, and StopFastForward resets it so
 * that the next move can offer the button again.
 */
#include "session/FastForwardController.h"

#include "analytics/AnalyticController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "session/LevelController.h"

namespace {
const bool kRegistered = engine::ComponentType<FastForwardController>("FastForwardController")
                             .Field("fastForwardButton", &FastForwardController::fastForwardButton)
                             .Field("timeScaleFastForward", &FastForwardController::timeScaleFastForward)
                             .Register();
}  // namespace

void FastForwardController::OnSingletonAwake() {
  if (engine::Button* button = fastForwardButton.Get())
    button->onClick.Add(this, &FastForwardController::FastForward);
}

void FastForwardController::ShowButton(bool show) {
  if (engine::Button* button = fastForwardButton.Get()) button->gameObject()->SetActive(show);
}

void FastForwardController::FastForward() {
  if (AnalyticController* analytics = AnalyticController::Instance()) analytics->LogEvent("tap_to_move_fast");
  // The button goes away once used, so one speed-up logs one tap.
  ShowButton(false);
  engine::Time::SetTimeScale(timeScaleFastForward);
}

void FastForwardController::StopFastForward() {
  ShowButton(false);
  engine::Time::SetTimeScale(1);
}

void FastForwardController::OnMCMove() {
  if (LevelController::gameMode != GameMode::Normal) return;
  // Exact float comparison works because FastForward sets this same value; while already sped up,
  // a new move does not bring the button back.
  if (engine::Time::TimeScale() == timeScaleFastForward) return;
  if (fastForwardButton.Get()) ShowButton(true);
}
