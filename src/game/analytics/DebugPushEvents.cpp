/*
 * Start hooks the click handler, a click runs PushEvents, and PushEvents hands the built-in names
 * and then the configured ones to AnalyticsProvider one by one. The built-in list is made on the
 * first request and shared from then on. The names go through SendEventToTenjin, not SendEvent, so
 * they do not enter as general analytics events.
 */
#include "analytics/DebugPushEvents.h"

#include "analytics/AnalyticsProvider.h"
#include "framework/ServiceProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"

namespace {
const bool kRegistered = engine::ComponentType<DebugPushEvents>("DebugPushEvents")
                             .Field("extraEventNames", &DebugPushEvents::extraEventNames)
                             .Register();
}  // namespace

const std::vector<std::string>& DebugPushEvents::MilestoneNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int level : {100, 300, 500, 700, 900, 1000, 1200, 1500, 2000, 2500, 3000, 3500, 4000})
      n.push_back("Reach_level_" + std::to_string(level));
    // Both ends count, so this adds 16 names, from "Unlock_5_skins" to "Unlock_20_skins".
    for (int skins = 5; skins <= 20; ++skins) n.push_back("Unlock_" + std::to_string(skins) + "_skins");
    for (const char* name :
         {"Reach_level_100_AND_Unlock_5_skins", "Reach_level_100_AND_Unlock_15_skins",
          "Reach_level_100_AND_Unlock_20_skins", "Reach_level_300_AND_Unlock_10_skins",
          "Reach_level_500_AND_Unlock_15_skins", "Reach_level_1000_AND_Unlock_20_skins",
          "Reach_level_2000_AND_Unlock_20_skins", "Collect_1k_coins", "Collect_5k_coins", "Collect_10k_coins",
          "Collect_50k_coins", "Collect_70k_coins", "Collect_100k_coins", "Collect_300k_coins",
          "Collect_500k_coins", "Collect_100k_coins_AND_Unlock_10_skins",
          "Collect_300k_coins_AND_Unlock_15_skins", "Collect_500k_coins_AND_Unlock_20_skins"})
      n.push_back(name);
    return n;
  }();
  return names;
}

void DebugPushEvents::Start() {
  if (auto* button = GetComponent<engine::Button>())
    button->onClick.Add([self = engine::Ref<DebugPushEvents>(this)] {
      // The handler holds a Ref instead of a plain pointer, so a click that arrives after this
      // component is gone does nothing.
      if (DebugPushEvents* push = self.Get()) push->PushEvents();
    });
}

void DebugPushEvents::PushEvents() {
  engine::Log::Info("<color=red> pushing events </color>");
  if (Tessel::AnalyticsProvider* analytics = Tessel::ServiceProvider::Analytics()) {
    for (const std::string& name : MilestoneNames()) analytics->SendEventToTenjin(name);
    for (const std::string& name : extraEventNames) analytics->SendEventToTenjin(name);
  }
  // Runs even when there is no analytics provider, so the button disappears after one click in
  // either case.
  gameObject()->SetActive(false);
}
