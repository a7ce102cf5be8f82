#pragma once
// The city button of the home screen (and of the gameplay screen's top bar): refreshes the trusted
// clock and, once it answers, enters the city with the player's coins and opened levels and
// attaches the coin bridge. A second tap before the city opens is ignored.
#include <functional>

#include "platform/engine/Component.h"

class TestBuildingModule : public engine::Component {
 public:
  // The home screen's button reports its taps; the gameplay screen's copy does not.
  bool reportHomeScreenClick = true;

  void Awake() override;
  void OpenCityBuildingModule();
  // The entry steps shared with the city popup: the clock, the entry and the coin bridge.
  // `button` (a city button rather than the popup) also sets the time scale to 1; `report` sends
  // the home-screen click. False (logged) when the city cannot open: no islands configuration or
  // no trusted clock.
  static bool EnterCity(bool button, std::function<void()> onEntered = nullptr, bool report = false);
};
