#pragma once
// Plays a level's LevelSolution the way a player would: it injects pointer presses, drags and
// releases at the controls on screen and waits in game time or until the character stands still.
// Attached to level scenes by autoplay and by the level validator; with closeWinScreen it also
// leaves the win screen so the campaign goes on.
#include <string>
#include <vector>

#include "autoplay/LevelSolution.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Player;

class SolutionPlayer : public engine::Component {
 public:
  engine::Ref<LevelSolution> solution;  // null: the first solution of this object's scene
  int dragFrames = 12;                  // frames a drag takes from press to release
  float stopSeconds = 0.4f;             // game seconds the character must stand for a waitStop
  bool closeWinScreen = false;          // press the win screen's next button (autoplay)
  float winScreenSeconds = 1.5f;        // real seconds the win screen stays before that press

  // Every step has been played (or the level ended first).
  bool IsDone() const { return done_; }
  // Index of the step being played; the step count once done.
  int CurrentStep() const { return static_cast<int>(index_); }
  // The level's character won: it passed its last waypoint alive.
  static bool HasWon(const Player* player);
  // The screen point to press for `target`: a point of one of its colliders where the press
  // reaches that object (or a child), else its first collider's centre, else its position.
  static engine::Vec2 PressPoint(engine::GameObject* target);

  void Start() override;
  void Update() override;

 private:
  // World points of the target's colliders (or a child's) a press reaches: each collider's
  // centre, then a grid over its bounds; else one fallback point that is not known to reach it.
  struct Probe {
    std::vector<engine::Vec2> points;
    bool reachable = false;
  };
  static Probe ProbeTarget(engine::GameObject* target);
  // Index of the first probe point no UI covers (`screens` gets them all), -1 when UI covers all.
  static int FirstClear(const Probe& probe, std::vector<engine::Vec2>& screens);
  // The screen point to press for `target` now; false while UI covers every point.
  bool Aim(engine::GameObject* target, engine::Vec2& screen);
  void BeginStep();
  bool PlayStep(float dt);  // true when the step is finished
  bool LevelOver() const;
  void CloseWinScreen();
  Player* FindPlayer() const;

  size_t index_ = 0;
  int frame_ = 0;       // frames into the current step
  float elapsed_ = 0;   // game seconds into the current step (waits)
  float stillFor_ = 0;  // game seconds the character has stood (waitStop)
  engine::Vec2 from_;   // drag: screen press point
  engine::Vec2 to_;     // drag: screen release point
  bool done_ = false;
  bool started_ = false;
  bool winClosed_ = false;
  float winShownFor_ = 0;
  engine::Ref<Player> player_;
  Probe probe_;  // of the current step's target
  bool probed_ = false;
  std::vector<engine::Vec2> screens_;
};
