#pragma once
// The stored "a tree panel is on screen" switch ("tree_panel_is_active_now", 0/1). The tree panels
// raise and lower it; the rating prompt stays away while it is raised. Kept with the shared
// vocabulary so the rating rules can read it without knowing the tree feature.
#include "framework/GlobalConstants.h"

class TreePanelFlag {
 public:
  static constexpr const char* KEY = Tessel::GlobalConstants::DE_PanelIsActiveNow;

  // The stored value is 1.
  static bool IsOpen();
  // Stores 1 or 0.
  static void SetOpen(bool open);
};
