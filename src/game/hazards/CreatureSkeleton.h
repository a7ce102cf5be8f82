#pragma once
// The skeleton rig of a creature, found in its children: loop or play an animation and turn the
// rig to face left or right. Creatures without a rig (tests, plain shapes) simply skip it.
#include <string>

namespace engine {
class Component;
class TrackEntry;
}  // namespace engine

class CreatureSkeleton {
 public:
  // Sets the animation on track 0; null when the creature has no rig or no such animation.
  static engine::TrackEntry* Play(engine::Component* owner, const std::string& name, bool loop);
  // The rig's x scale (−1 mirrors it); 1 without a rig.
  static float ScaleX(engine::Component* owner);
  static void SetScaleX(engine::Component* owner, float scaleX);
};
