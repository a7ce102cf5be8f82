#pragma once
// The level being played, as the profile reports it with its analytics. The level controller
// lives above the profile and registers itself with SaveController::SetPlayedLevelSource.
class PlayedLevelSource {
 public:
  virtual int PlayedLevel() const = 0;

 protected:
  ~PlayedLevelSource() = default;
};
