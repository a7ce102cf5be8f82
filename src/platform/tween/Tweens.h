#pragma once
// Factories for every tween the game makes, plus kill and query by target. Each tween starts
// playing in the current engine's TweenSystem with the default ease (sequences and shakes run
// linear) and belongs to its target: a Transform's GameObject, or the component behind an
// Alpha/Color/Fill/VolumeTarget. Durations are seconds (units per second after SetSpeedBased).
#include <functional>
#include <type_traits>

#include "platform/engine/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace engine {

class Object;
class Transform;
class AlphaTarget;
class ColorTarget;
class FillTarget;
class VolumeTarget;

class Tweens {
 public:
  // Position, world or local.
  static Tween Move(Transform* t, Vec3 to, float seconds);
  static Tween MoveLocal(Transform* t, Vec3 to, float seconds);
  static Tween MoveX(Transform* t, float x, float seconds);
  static Tween MoveY(Transform* t, float y, float seconds);
  static Tween LocalMoveX(Transform* t, float x, float seconds);
  static Tween LocalMoveY(Transform* t, float y, float seconds);
  // Local scale; the float form scales all three axes.
  static Tween Scale(Transform* t, float to, float seconds);
  static Tween Scale(Transform* t, Vec3 to, float seconds);
  static Tween ScaleX(Transform* t, float to, float seconds);
  static Tween ScaleY(Transform* t, float to, float seconds);
  // Rotation about z in degrees, world or local. Fast turns the short way to the angle;
  // SetRelative() turns by the amount, however large.
  static Tween Rotate(Transform* t, float degrees, float seconds, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* t, float degrees, float seconds, RotateMode mode = RotateMode::Fast);
  // Shakes the rotation around its start: `vibrato` swings per second of up to `strengthDegrees`,
  // fading out when asked; ends where it began. Linear unless an ease is set.
  static Tween ShakeRotation(Transform* t, float seconds, float strengthDegrees, int vibrato = 10,
                             bool fadeOut = true);

  static Tween Fade(AlphaTarget* target, float to, float seconds);
  static Tween Color(ColorTarget* target, engine::Color to, float seconds);
  static Tween Fill(FillTarget* target, float to, float seconds);
  static Tween Volume(VolumeTarget* target, float to, float seconds);
  // Calls onValue with the value every step.
  static Tween Number(float from, float to, float seconds, std::function<void(float)> onValue,
                      Object* owner = nullptr);
  // Any float, Vec2, Vec3 or Color property through a getter and setter.
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> getter,
                  std::type_identity_t<std::function<void(T)>> setter, T to, float seconds,
                  Object* owner = nullptr);
  // Calls fn after `seconds` (game time; SetUpdate(true) for real time).
  static Tween DelayedCall(float seconds, std::function<void()> fn, Object* owner = nullptr);
  static Sequence NewSequence();

  // Kills every tween on the target; returns how many. A Transform's target is its GameObject.
  static int Kill(Object* target, bool complete = false);
  static int Kill(Transform* target, bool complete = false);
  static void KillAll(bool complete = false);
  static bool IsTweening(Object* target);
  static bool IsTweening(Transform* target);
  static int ActiveCount();
};

extern template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float,
                                        Object*);
extern template Tween Tweens::To<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float,
                                       Object*);
extern template Tween Tweens::To<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float,
                                       Object*);
extern template Tween Tweens::To<engine::Color>(std::function<engine::Color()>,
                                                std::function<void(engine::Color)>, engine::Color, float,
                                                Object*);

}  // namespace engine
