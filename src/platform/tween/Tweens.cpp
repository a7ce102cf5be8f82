/*
 * Turns each factory call into a running tween: a getter and setter, or a special step, is wrapped
 * in a TweenCore, tagged with its owner's id and handed to the current engine's TweenSystem.
 * Transform factories go through OnTransform, while alpha, color, fill and volume factories guard
 * their component with Target. Both re-check the object at each access, because the closures can
 * outlive it. Kill and IsTweening later match on the id given to Start.
 */
#include "platform/tween/Tweens.h"

#include "platform/engine/Assert.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TweenTargets.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/detail/IntervalStep.h"
#include "platform/tween/detail/SequenceStep.h"
#include "platform/tween/detail/ShakeStep.h"
#include "platform/tween/detail/TweenCore.h"
#include "platform/tween/detail/ValueStep.h"

namespace engine {
namespace {

TweenSystem& System() { return Engine::Current().System<TweenSystem>(); }

Tween Start(std::unique_ptr<TweenStep> step, ObjectId target) {
  auto core = std::make_shared<TweenCore>(std::move(step));
  core->SetTarget(target);
  return System().Add(std::move(core));
}

template <class T>
Tween StartValue(std::function<T()> get, std::function<void(T)> set, T to, float seconds, ObjectId target,
                 typename ValueStep<T>::EndRule rule = nullptr) {
  return Start(std::make_unique<ValueStep<T>>(std::move(get), std::move(set), to, seconds, rule), target);
}

// Accessors re-resolve the GameObject at every use, so a destroyed one is never touched.
template <class Get, class Set>
auto OnTransform(Transform* t, Get get, Set set) {
  PP_ASSERT(t, "tween target is null; pass a live Transform");
  Ref<GameObject> ref(t->gameObject());
  using V = decltype(get(std::declval<Transform&>()));
  // Both accessors get std::function types instead of staying lambdas, so calls with the same V
  // return the same pair type; RotateImpl needs that for its conditional expression. A destroyed
  // object reads as V{} and ignores writes.
  std::function<V()> getter = [ref, get] {
    GameObject* g = ref.Get();
    return g ? get(*g->transform()) : V{};
  };
  std::function<void(V)> setter = [ref, set](V v) {
    if (GameObject* g = ref.Get()) set(*g->transform(), v);
  };
  return std::make_pair(std::move(getter), std::move(setter));
}

// An interface implemented by a component: the component is the owner, checked before each use.
// Targets that are not engine objects (tests, plain audio channels) are owned by the caller.
template <class I>
struct Target {
  explicit Target(I* target) : target(target), owner(dynamic_cast<Object*>(target)) {
    PP_ASSERT(target, "tween target is null; pass a live target");
  }
  // A null owner id means the target is not an engine object: the raw pointer is returned
  // unchecked, and the caller must keep it alive as long as the tween. With a real id, a destroyed
  // owner gives nullptr.
  I* Get() const { return owner.Id().IsNull() || owner.Get() ? target : nullptr; }
  // Null for targets that are not engine objects, so such a tween is not found by Kill or
  // IsTweening and is not dropped for a destroyed target.
  ObjectId Id() const { return owner.Id(); }
  I* target;
  Ref<Object> owner;
};

// V comes from `to`. The id is the GameObject's, not the Transform's, which is why
// Kill(Transform*) goes through gameObject() too.
template <class V, class Get, class Set>
Tween OnTransformValue(Transform* t, V to, float seconds, Get get, Set set) {
  auto [getter, setter] = OnTransform(t, get, set);
  return StartValue<V>(std::move(getter), std::move(setter), to, seconds, t->gameObject()->Id());
}

// The end may lie outside one turn: from 350 to 10 the short way is 20, so the end is 370 and the
// value climbs through 360 instead of running back through 180.
float ShortestTurn(float from, float to) { return from + math::DeltaAngle(from, to); }

Tween RotateImpl(Transform* t, float degrees, float seconds, RotateMode mode, bool local) {
  auto [get, set] = local ? OnTransform(
                                t, [](Transform& x) { return x.LocalRotation(); },
                                [](Transform& x, float v) { x.SetLocalRotation(v); })
                          : OnTransform(
                                t, [](Transform& x) { return x.Rotation(); },
                                [](Transform& x, float v) { x.SetRotation(v); });
  return StartValue<float>(std::move(get), std::move(set), degrees, seconds, t->gameObject()->Id(),
                           mode == RotateMode::Fast ? &ShortestTurn : nullptr);
}

}  // namespace

Tween Tweens::Move(Transform* t, Vec3 to, float seconds) {
  return OnTransformValue(
      t, to, seconds, [](Transform& x) { return x.Position(); },
      [](Transform& x, Vec3 v) { x.SetPosition(v); });
}
Tween Tweens::MoveLocal(Transform* t, Vec3 to, float seconds) {
  return OnTransformValue(
      t, to, seconds, [](Transform& x) { return x.LocalPosition(); },
      [](Transform& x, Vec3 v) { x.SetLocalPosition(v); });
}
Tween Tweens::MoveX(Transform* t, float to, float seconds) {
  return OnTransformValue(
      t, to, seconds, [](Transform& x) { return x.Position().x; },
      [](Transform& x, float v) { x.SetPositionX(v); });
}
Tween Tweens::MoveY(Transform* t, float to, float seconds) {
  return OnTransformValue(
      t, to, seconds, [](Transform& x) { return x.Position().y; },
      [](Transform& x, float v) { x.SetPositionY(v); });
}
Tween Tweens::LocalMoveX(Transform* t, float to, float seconds) {
  return OnTransformValue(
      t, to, seconds, [](Transform& x) { return x.LocalPosition().x; },
      [](Transform& x, float v) {
        // Read back at each step so that only x changes: if a running LocalMoveY has brought y to
        // 5, writing x = 3 keeps that 5. A position captured at the start would undo the other
        // tween.
        Vec3 p = x.LocalPosition();
        p.x = v;
        x.SetLocalPosition(p);
      });
}
Tween Tweens::LocalMoveY(Transform* t, float to, float seconds) {
  return OnTransformValue(
      t, to, seconds, [](Transform& x) { return x.LocalPosition().y; },
      [](Transform& x, float v) {
        Vec3 p = x.LocalPosition();
        p.y = v;
        x.SetLocalPosition(p);
      });
}
Tween Tweens::Scale(Transform* t, float to, float seconds) { return Scale(t, Vec3(to, to, to), seconds); }
Tween Tweens::Scale(Transform* t, Vec3 to, float seconds) {
  return OnTransformValue(
      t, to, seconds, [](Transform& x) { return x.LocalScale(); },
      [](Transform& x, Vec3 v) { x.SetLocalScale(v); });
}
Tween Tweens::ScaleX(Transform* t, float to, float seconds) {
  return OnTransformValue(
      t, to, seconds, [](Transform& x) { return x.LocalScale().x; },
      [](Transform& x, float v) {
        Vec3 s = x.LocalScale();
        s.x = v;
        x.SetLocalScale(s);
      });
}
Tween Tweens::ScaleY(Transform* t, float to, float seconds) {
  return OnTransformValue(
      t, to, seconds, [](Transform& x) { return x.LocalScale().y; },
      [](Transform& x, float v) {
        Vec3 s = x.LocalScale();
        s.y = v;
        x.SetLocalScale(s);
      });
}

Tween Tweens::Rotate(Transform* t, float degrees, float seconds, RotateMode mode) {
  return RotateImpl(t, degrees, seconds, mode, false);
}
Tween Tweens::LocalRotate(Transform* t, float degrees, float seconds, RotateMode mode) {
  return RotateImpl(t, degrees, seconds, mode, true);
}

// ShakeStep lays out max(2, round(vibrato * seconds)) swings: 0.5 s at 10 gives 5. With 10 degrees
// and fade-out, the first peak is at most 10 * (1 - 1/5) = 8 and at least half of that.
Tween Tweens::ShakeRotation(Transform* t, float seconds, float strengthDegrees, int vibrato, bool fadeOut) {
  auto [get, set] = OnTransform(
      t, [](Transform& x) { return x.LocalRotation(); },
      [](Transform& x, float v) { x.SetLocalRotation(v); });
  Tween tween = Start(
      std::make_unique<ShakeStep>(std::move(get), std::move(set), seconds, strengthDegrees, vibrato, fadeOut),
      t->gameObject()->Id());
  // The ease maps time onto the list of swings, so linear spaces them evenly and a curve would
  // bunch them. A later SetEase by the caller replaces it.
  tween.SetEase(Ease::Linear);
  return tween;
}

// Each closure holds its own copy of the guard. Once the component is destroyed, reads give 0 and
// writes are skipped.
Tween Tweens::Fade(AlphaTarget* target, float to, float seconds) {
  Target<AlphaTarget> a(target);
  return StartValue<float>(
      [a] {
        auto* p = a.Get();
        return p ? p->GetAlpha() : 0.f;
      },
      [a](float v) {
        if (auto* p = a.Get()) p->SetAlpha(v);
      },
      to, seconds, a.Id());
}

// The type is spelled engine::Color because plain Color names this method inside Tweens.
Tween Tweens::Color(ColorTarget* target, engine::Color to, float seconds) {
  Target<ColorTarget> c(target);
  return StartValue<engine::Color>(
      [c] {
        auto* p = c.Get();
        return p ? p->GetColor() : engine::Color{};
      },
      [c](engine::Color v) {
        if (auto* p = c.Get()) p->SetColor(v);
      },
      to, seconds, c.Id());
}

Tween Tweens::Fill(FillTarget* target, float to, float seconds) {
  Target<FillTarget> f(target);
  return StartValue<float>(
      [f] {
        auto* p = f.Get();
        return p ? p->GetFill() : 0.f;
      },
      [f](float v) {
        if (auto* p = f.Get()) p->SetFill(v);
      },
      to, seconds, f.Id());
}

Tween Tweens::Volume(VolumeTarget* target, float to, float seconds) {
  Target<VolumeTarget> s(target);
  return StartValue<float>(
      [s] {
        auto* p = s.Get();
        return p ? p->GetVolume() : 0.f;
      },
      [s](float v) {
        if (auto* p = s.Get()) p->SetVolume(v);
      },
      to, seconds, s.Id());
}

// Built without StartValue because SetFrom needs the concrete ValueStep, before Start takes it as
// a plain TweenStep.
Tween Tweens::Number(float from, float to, float seconds, std::function<void(float)> onValue, Object* owner) {
  auto step = std::make_unique<ValueStep<float>>([from] { return from; }, std::move(onValue), to, seconds);
  step->SetFrom(from);
  return Start(std::move(step), owner ? owner->Id() : ObjectId{});
}

// type_identity_t keeps both functions out of deduction, so T comes from `to` alone and plain
// lambdas convert.
template <class T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T to, float seconds, Object* owner) {
  return StartValue<T>(std::move(getter), std::move(setter), to, seconds, owner ? owner->Id() : ObjectId{});
}
// The template body is visible only in this source file, so these are the types that link. An end
// value of 5 would deduce T = int and fail to link; pass 5.f.
template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float, Object*);
template Tween Tweens::To<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float, Object*);
template Tween Tweens::To<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float, Object*);
template Tween Tweens::To<engine::Color>(std::function<engine::Color()>, std::function<void(engine::Color)>,
                                         engine::Color, float, Object*);

// An interval that does nothing until its completion runs fn. Kill(owner) drops the call,
// Kill(owner, true) makes it at once, and a destroyed owner means it is not made. A delay of 0 or
// less fires on the first step, not inside this function.
Tween Tweens::DelayedCall(float seconds, std::function<void()> fn, Object* owner) {
  Tween t = Start(std::make_unique<IntervalStep>(seconds), owner ? owner->Id() : ObjectId{});
  t.OnComplete(std::move(fn));
  return t;
}

// The sequence is registered while still empty and starts with the next Advance, so fill it before
// then: SequenceStep::Insert asserts that it has not begun.
Sequence Tweens::NewSequence() {
  auto core = std::make_shared<TweenCore>(std::make_unique<SequenceStep>());
  core->SetEase(Ease::Linear);
  return Sequence(System().Add(std::move(core)).Core());
}

int Tweens::Kill(Object* target, bool complete) { return target ? System().Kill(target->Id(), complete) : 0; }
int Tweens::Kill(Transform* target, bool complete) {
  return target ? Kill(target->gameObject(), complete) : 0;
}
void Tweens::KillAll(bool complete) { System().KillAll(complete); }
bool Tweens::IsTweening(Object* target) { return target && System().IsTweening(target->Id()); }
bool Tweens::IsTweening(Transform* target) { return target && IsTweening(target->gameObject()); }
int Tweens::ActiveCount() { return System().ActiveCount(); }

}  // namespace engine
