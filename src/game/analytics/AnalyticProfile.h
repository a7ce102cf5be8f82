#pragma once
// What the event catalogue reads and writes of the player profile. The profile sits above the
// analytics, so it hands the catalogue this view through AnalyticController::SetProfile.
#include <string>

class AnalyticProfile {
 public:
  virtual int LastLogReachLevel() const = 0;
  virtual void SetLastLogReachLevel(int level) = 0;
  virtual bool IsEventTracked(const std::string& name) const = 0;
  virtual void SaveTrackedEventName(const std::string& name) = 0;
  // Entries of the profile's unlocked-skin list; 0 when there is no list.
  virtual int UnlockedSkinEntries() const = 0;
  virtual int TotalCoinEarned() const = 0;
  // The level being played while a level controller is alive, else the saved highest level.
  virtual int CurrentLevel() const = 0;

 protected:
  ~AnalyticProfile() = default;
};
