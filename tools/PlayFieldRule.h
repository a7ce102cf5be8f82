#pragma once
// The play-field rule of the level validator: every control's grab area, every hazard, the
// character and the treasure lie inside the play field (the screen between the HUD bands) on
// every frame of the solution. A control that has been used may leave through the frame: only
// its part still on screen must stay out of the bands. What lies wholly off screen belongs to
// another screen of the level and is judged when the camera gets there. Reports the first object
// that breaks it.
#include <map>
#include <string>

#include "platform/engine/Math.h"
#include "session/PlayField.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class PlayFieldRule {
 public:
  PlayFieldRule(engine::Rect playField, engine::Rect screen) : field_(playField), screen_(screen) {}

  // The view moves in levels of several screens: the rule follows the camera.
  void SetView(engine::Rect playField, engine::Rect screen) {
    field_ = playField;
    screen_ = screen;
  }
  // Checks the level as it is now; `seconds` names the moment in the message. Returns false and
  // keeps the message once something breaks the rule (later calls keep the first message).
  bool Check(const engine::Scene& level, float seconds);
  const std::string& Problem() const { return problem_; }

 private:
  bool CheckObject(const engine::GameObject& object, const engine::Rect& area, bool mayLeave, float seconds);

  engine::Rect field_;
  engine::Rect screen_;
  std::string problem_;
  // Where each control stood when first seen; keyed by object, never dereferenced.
  std::map<const engine::GameObject*, engine::Vec3> starts_;
};
