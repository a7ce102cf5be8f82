/*
 * Maps each player action to its event name and hands it to the analytics provider, which is
 * looked up at every call. Plain events share Send; the boost and certificate events need more
 * than a name and add their own step.
 */
#include "impact/DotsEventsController.h"

#include "analytics/AnalyticController.h"
#include "analytics/AnalyticsProvider.h"
#include "framework/ServiceProvider.h"
#include "impact/DotsConstants.h"

namespace ZudeDoz::Scripts {

using E = DotsConstants::Events;

void DotsEventsController::Send(const char* name) {
  if (Tessel::AnalyticsProvider* analytics = Tessel::ServiceProvider::Analytics()) analytics->SendEvent(name);
}

void DotsEventsController::SendHomeBeforeUnlock() { Send(E::DE_home_button_before_unlocked); }
void DotsEventsController::SendHomeAfterUnlock() { Send(E::DE_home_button_after_unlocked); }
void DotsEventsController::SendPlantTree() { Send(E::DE_plant_tree_click); }
void DotsEventsController::SendLeaveShareScreen() { Send(E::DE_certificate_X_button); }
void DotsEventsController::SendLearnMore() { Send(E::DE_learn_more_button_click); }

void DotsEventsController::SendBoostRv() {
  Send(E::DE_boost_RV);
  // Runs whether or not there is an analytics provider; the token is looked up by the same event
  // name.
  AnalyticController::SendEventToAdjust(AnalyticController::GetAdjustToken(E::DE_boost_RV));
}

void DotsEventsController::SendReachedCertificate() {
  // Calls the provider directly because Send cannot carry a payload; the level is read at the
  // moment of sending.
  if (Tessel::AnalyticsProvider* analytics = Tessel::ServiceProvider::Analytics())
    analytics->SendEvent(E::DE_certificate,
                         Tessel::AnalyticsProvider::Payload{{"Level_id", DotsConstants::CurrentLevel()}});
}

}  // namespace ZudeDoz::Scripts
