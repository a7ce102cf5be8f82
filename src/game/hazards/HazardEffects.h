#pragma once
// What the deadly devices do to the objects they reach, shared by bombs, saws, lasers, traps and
// creatures: kill the character (never once the level is over), kill creatures, set off bombs,
// break keys, and the throw-away explosion effects that outlive the object that played them.
#include <string>
#include <vector>

namespace engine {
class Component;
class GameObject;
class ParticleSystem;
}  // namespace engine

class HazardEffects {
 public:
  // True while a game controller exists and reports the level won or lost.
  static bool LevelOver();
  // Player::Die on the character behind `target` (its object or a parent) unless the level is over.
  static void KillPlayer(engine::GameObject* target);
  static void KillBug(engine::GameObject* target);
  static void KillHedgehog(engine::GameObject* target);
  static void ExplodeBomb(engine::GameObject* target);
  static void ExplodeTimeBomb(engine::GameObject* target);
  static void ExplodeMushroom(engine::GameObject* target);
  static void BreakStone(engine::GameObject* target);
  static void BreakKey(engine::GameObject* target);
  // Detaches the effect to the world, shows and plays it, and destroys it `lifeSeconds` later
  // (game time). Null is ignored.
  static void PlayDetached(engine::ParticleSystem* effect, float lifeSeconds = 2.f);
  // Falling things that tidy themselves up (drops, stones): true once the object is below world
  // y -20, or more than 1 s after `since` (game seconds) moves vertically slower than 0.01.
  static bool RestedOrFellOut(const engine::Component* thing, double since);
  // Shrinks the object to scale 0 over `seconds` (game time), then destroys it.
  static void ShrinkAndDestroy(engine::GameObject* go, float seconds);
  static bool HasTag(const std::vector<std::string>& tags, const std::string& tag);
};
