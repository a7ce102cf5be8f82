#pragma once
// The city button of the home screen (and of the gameplay screen's top bar): refreshes the trusted
// clock and, once it answers, enters the city with the player's coins and opened levels and
// attaches the coin bridge. A second tap before the city opens is ignored.
#include <functional>

#include "platform/engine/Component.h"

class TestBuildingModule : public engine::Component {
 public:
  void Awake() override;
  void OpenCityBuildingModule();
  // The entry steps shared with the city popup: the clock, the entry and the coin bridge.
  // `homeButton` also sets the time scale to 1 and reports the button. False (logged) when the
  // city cannot open: no trusted clock or no islands configuration.
  static bool EnterCity(bool homeButton, std::function<void()> onEntered = nullptr);
};
