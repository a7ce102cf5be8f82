#pragma once
// Debug button that announces every milestone name the attribution campaigns are set up for to
// the name-based attribution service, once, and then hides itself. The button sits on the same
// object.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class DebugPushEvents : public engine::Component {
 public:
  // Further campaign names (configuration), sent after the built-in list.
  std::vector<std::string> extraEventNames;

  // The built-in milestone names, in the order they are pushed.
  static const std::vector<std::string>& MilestoneNames();
  void PushEvents();

  void Start() override;
};
