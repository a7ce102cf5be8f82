#pragma once
// Settings of the platform game service (content values of the start-up object).
#include <string>

#include "platform/engine/Component.h"

namespace Tessel {

class GameServicesSettings : public engine::Component {
 public:
  bool _authenticateOnStart = false;
  std::string _leaderboardIDAndroid;
  std::string _leaderboardIDIOS;
  bool _showLeaderboardUI = false;
  bool _enableCloudSave = false;

  bool AuthenticateOnStart() const { return _authenticateOnStart; }
  bool ShowLeaderboardUI() const { return _showLeaderboardUI; }
  bool CloudSaveEnabled() const { return _enableCloudSave; }
  // The phone platforms' ids there; "Editor" on a desktop build like this one.
  std::string DefaultLeaderboardsId() const { return "Editor"; }
};

}  // namespace Tessel
