/*
 * Stateless forwarding of city events to reporting services. The analytics provider is looked up
 * again on every call and the event is dropped when there is none; the token route first turns the
 * event name into its configured token.
 */
#include "city/CityAnalytics.h"

#include "analytics/AnalyticController.h"
#include "analytics/AnalyticsProvider.h"
#include "framework/ServiceProvider.h"

namespace Tessel::CityBuildingModule {

void CityAnalytics::Send(const std::string& name, const std::optional<nlohmann::ordered_json>& parameters) {
  if (AnalyticsProvider* analytics = ServiceProvider::Analytics()) analytics->SendEvent(name, parameters);
}

void CityAnalytics::SendToNameAttribution(const std::string& name) {
  if (AnalyticsProvider* analytics = ServiceProvider::Analytics()) analytics->SendEventToTenjin(name);
}

void CityAnalytics::SendToTokenAttribution(const std::string& name) {
  AnalyticController::SendEventToAdjust(AnalyticController::GetAdjustToken(name));
}

}  // namespace Tessel::CityBuildingModule
