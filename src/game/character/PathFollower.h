#pragma once
// Carries its object along a chain of authored Bezier paths at `speed`, facing the way it moves.
// The timed-chase character resumes and pauses it at its waypoints; the chasing centipede uses
// one too, and a multi-screen level skips its current track with CompleteCurrentTrack().
#include <vector>

#include "platform/anim/BezierPath.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"

enum class EndOfPathInstruction { Loop = 0, Reverse = 1, Stop = 2 };

class PathFollower : public engine::Component {
 public:
  // One event per path end, consumed in order (wired in the level file).
  std::vector<engine::SceneEvent> onCompletePath;
  bool onlyOnePath = false;
  bool updateRotate = false;
  std::vector<engine::Ref<engine::BezierPath>> pathCreators;
  EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop;
  float speed = 5;  // world units per second
  float distanceTravelled = 0;
  engine::Vec3 offset;
  bool playOnAwake = false;
  bool isPausing = false;
  engine::Vec3 oldPosition;
  int currentPathIndex = 0;

  // The current path, or null once the index is past the list.
  engine::BezierPath* pathCreator() const;
  void Pause();
  void Resume();
  void CompleteCurrentTrack();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // An edited path: carry on from the point of it nearest to the follower.
  void OnPathUpdated();

  engine::PathEndMode EndMode() const;
  engine::Vec3 PointAt(float distance) const;

  engine::Ref<engine::BezierPath> watched_;  // the path whose edits this follower hears
};
