#pragma once
// A level's solution script for tools: the ordered player actions (tap a control, drag a
// control's end to a world point, wait game seconds, wait until the character stops) and the
// game-time budget within which they must win. Placed once in every level scene; played by
// SolutionPlayer (autoplay, the level validator).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

enum class SolutionAction { Tap = 0, Drag = 1, Wait = 2, WaitStop = 3 };

class LevelSolution : public engine::Component {
 public:
  struct Step {
    SolutionAction action = SolutionAction::Wait;
    engine::Ref<engine::GameObject> target;  // tap, drag: the control (or its handle) to press
    engine::Vec2 to;                         // drag: world point to let go at
    float seconds = 0;                       // wait: game seconds; waitStop: extra settle time
  };

  std::vector<Step> steps;
  float timeBudget = 30;   // game seconds within which the solution must win
  bool orderFree = false;  // the pulls may come in any order: no reverse-order check

  // "tap", "drag", "wait", "waitStop"; false for any other text.
  static bool ParseAction(const std::string& text, SolutionAction& out);
  static const char* ActionName(SolutionAction action);
  // The first solution placed in `scene`, or null.
  static LevelSolution* FindIn(const engine::Scene* scene);
  // Targets pressed by the script, in order (one entry per tap or drag).
  std::vector<engine::GameObject*> ControlOrder() const;
  // What keeps the script from being played: missing targets, negative waits, no budget.
  std::vector<std::string> Problems() const;
};
