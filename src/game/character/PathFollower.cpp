/*
 * Moves its object by distance along the current path: Update adds speed times the frame time to
 * distanceTravelled, and PointAt turns that distance into a position. currentPathIndex picks the
 * path and moves on at a path's end or through CompleteCurrentTrack. Once no path is found at the
 * index, Update does nothing, so the object rests where it last stood.
 */
#include "character/PathFollower.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

const bool kRegistered = engine::ComponentType<PathFollower>("PathFollower")
                             .Field("onCompletePath", &PathFollower::onCompletePath)
                             .Field("onlyOnePath", &PathFollower::onlyOnePath)
                             .Field("updateRotate", &PathFollower::updateRotate)
                             .Field("pathCreators", &PathFollower::pathCreators)
                             .Field("endOfPathInstruction", &PathFollower::endOfPathInstruction)
                             .Field("speed", &PathFollower::speed)
                             .Field("distanceTravelled", &PathFollower::distanceTravelled)
                             .Field("offset", &PathFollower::offset)
                             .Field("playOnAwake", &PathFollower::playOnAwake)
                             .Field("currentPathIndex", &PathFollower::currentPathIndex)
                             .Register();

const bool kMethods = engine::SceneEvent::RegisterMethod("PathFollower.Pause", &PathFollower::Pause) &&
                      engine::SceneEvent::RegisterMethod("PathFollower.Resume", &PathFollower::Resume) &&
                      engine::SceneEvent::RegisterMethod("PathFollower.CompleteCurrentTrack",
                                                         &PathFollower::CompleteCurrentTrack);

constexpr float kFacingThreshold = 0.01f;  // world units moved before the facing follows
constexpr float kRadToDeg = 57.29577951308232f;

}  // namespace

engine::BezierPath* PathFollower::pathCreator() const {
  if (currentPathIndex < 0 || currentPathIndex >= static_cast<int>(pathCreators.size())) return nullptr;
  return pathCreators[currentPathIndex].Get();
}

engine::PathEndMode PathFollower::EndMode() const {
  switch (endOfPathInstruction) {
    case EndOfPathInstruction::Reverse:
      return engine::PathEndMode::Reverse;
    case EndOfPathInstruction::Stop:
      return engine::PathEndMode::Stop;
    default:
      return engine::PathEndMode::Loop;
  }
}

engine::Vec3 PathFollower::PointAt(float distance) const {
  engine::BezierPath* path = pathCreator();
  // With no current path the object's own position is returned, so Resume then records a place
  // with no movement in it.
  if (!path) return transform()->Position();
  engine::Vec2 p = path->GetPointAtDistance(distance, EndMode());
  return engine::Vec3{p.x, p.y, 0} + offset;
}

void PathFollower::Start() {
  isPausing = !playOnAwake;
  oldPosition = transform()->Position();
  if (engine::BezierPath* path = pathCreator()) {
    // Remembered separately because currentPathIndex may have moved on by OnDestroy, and the
    // listener must be removed from the path it was added to.
    watched_ = path;
    path->PathUpdated.Add(this, &PathFollower::OnPathUpdated);
  }
}

void PathFollower::OnDestroy() {
  if (engine::BezierPath* path = watched_.Get()) path->PathUpdated.Remove(this, &PathFollower::OnPathUpdated);
}

void PathFollower::OnPathUpdated() {
  if (engine::BezierPath* path = pathCreator())
    distanceTravelled = path->GetClosestDistanceAlongPath(transform()->Position().xy());
}

void PathFollower::Pause() { isPausing = true; }

void PathFollower::Resume() {
  isPausing = false;
  // Facing is then measured from the resume point, not from wherever the object was before the
  // pause.
  oldPosition = PointAt(distanceTravelled);
}

void PathFollower::CompleteCurrentTrack() {
  // Skipping a track leaves onCompletePath untouched: its front event is not invoked or removed
  // here.
  distanceTravelled = 0;
  ++currentPathIndex;
}

void PathFollower::Update() {
  engine::BezierPath* path = pathCreator();
  if (isPausing || !path) return;
  distanceTravelled += speed * engine::Time::DeltaTime();
  // With length 10 and a distance of 10.1, the next path starts at 0 and the extra 0.1 is dropped.
  // With onlyOnePath the distance goes on growing and EndMode decides how the path is read beyond
  // its end.
  if (distanceTravelled > path->Length() && !onlyOnePath) {
    if (!onCompletePath.empty()) {
      // Taken out of the list before it is invoked, so a handler that changes onCompletePath does
      // not disturb the event being run.
      const engine::SceneEvent done = std::move(onCompletePath.front());
      onCompletePath.erase(onCompletePath.begin());
      done.Invoke();
    }
    ++currentPathIndex;
    distanceTravelled = 0;
    return;
  }
  const engine::Vec3 p = PointAt(distanceTravelled);
  transform()->SetPosition(p);
  const engine::Vec3 moved = p - oldPosition;
  // oldPosition moves up only when the threshold is passed, so tiny steps add up over several
  // frames until they give a usable direction. A move of (0, 0.05) gives a rotation of 90 degrees.
  if (engine::Vec2{moved.x, moved.y}.Length() > kFacingThreshold) {
    transform()->SetRotation(std::atan2(moved.y, moved.x) * kRadToDeg);
    oldPosition = p;
  }
  // Runs last, so the path's own rotation replaces the facing set from the movement.
  if (updateRotate) transform()->SetRotation(path->GetRotationAtDistance(distanceTravelled, EndMode()));
}
