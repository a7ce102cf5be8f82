// The profile as the event catalogue sees it: milestone memory, the last level-reached report,
// skins and coins earned. Registered when the program loads, so the catalogue never runs without it.
#include <algorithm>

#include "analytics/AnalyticController.h"
#include "analytics/AnalyticProfile.h"
#include "persistence/SaveController.h"

namespace {

class ProfileAnalyticsView final : public AnalyticProfile {
 public:
  int LastLogReachLevel() const override { return SaveController::LoadedSaveData().lastLogReachLevel; }
  void SetLastLogReachLevel(int level) override {
    SaveController::LoadedSaveData().lastLogReachLevel = level;
  }
  bool IsEventTracked(const std::string& name) const override {
    const auto& names = SaveController::LoadedSaveData().trackedEventNames;
    return names && std::find(names->begin(), names->end(), name) != names->end();
  }
  void SaveTrackedEventName(const std::string& name) override { SaveController::SaveTrackedEventName(name); }
  int UnlockedSkinEntries() const override {
    const auto& skins = SaveController::LoadedSaveData().unlockedSkins;
    return skins ? static_cast<int>(skins->size()) : 0;
  }
  int TotalCoinEarned() const override { return SaveController::LoadedSaveData().totalCoinEarned; }
  int CurrentLevel() const override { return SaveController::PlayedLevel(); }
};

ProfileAnalyticsView view;
const bool kRegistered = (AnalyticController::SetProfile(&view), true);

}  // namespace
