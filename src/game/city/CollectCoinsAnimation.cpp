/*
 * Runs a staggered flight of pieces in two legs, driven by a coroutine, tweens and timers. A play
 * call resets the pieces and starts Launch, which sends them off one by one; each finished hop
 * leads to FlyToFinish, and a timer as long as the second leg leads to Arrive. Arrive counts the
 * pieces, and when the count reaches the size of the list it resets everything, which allows the
 * next flight. The started flag blocks new plays until then.
 */
#include "city/CollectCoinsAnimation.h"

#include "audio/AudioController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"

namespace Tessel::CityBuildingModule {
namespace {
using Self = CollectCoinsAnimation;
const bool kRegistered = engine::ComponentType<Self>("CollectCoinsAnimation")
                             .Field("_coins", &Self::_coins)
                             .Field("_startPos", &Self::_startPos)
                             .Field("_timeToReachFirstPos", &Self::_timeToReachFirstPos)
                             .Field("_timeToReachFinish", &Self::_timeToReachFinish)
                             .Field("_firstFlyPoint", &Self::_firstFlyPoint)
                             .Field("_finishFlyPoint", &Self::_finishFlyPoint)
                             .Field("_startScale", &Self::_startScale)
                             .Field("_finalCoinsScale", &Self::_finalCoinsScale)
                             .Field("_delayBeforeFlyToFinish", &Self::_delayBeforeFlyToFinish)
                             .Field("_delayBeforeStartSoundPlay", &Self::_delayBeforeStartSoundPlay)
                             .Field("_animStartSound", &Self::_animStartSound)
                             .Field("_animProgressSound", &Self::_animProgressSound)
                             .Field("_ignoreZ", &Self::_ignoreZ)
                             .Field("_autoDestroy", &Self::_autoDestroy)
                             .Field("_hopSpread", &Self::_hopSpread)
                             .Register();

engine::Vec3 LocalOf(const engine::Ref<engine::GameObject>& ref) {
  engine::GameObject* go = ref.Get();
  return go ? go->transform()->LocalPosition() : engine::Vec3{};
}

void PlaySound(const engine::AudioClip& clip) {
  if (clip) Lumaroo::Audio::AudioController::PlaySound(clip);
}

}  // namespace

engine::Vec3 CollectCoinsAnimation::StartPos() const {
  // The marker's local position, or the zero vector if the marker is gone.
  engine::Vec3 p = LocalOf(_startPos);
  if (_ignoreZ) p.z = 0;
  return p;
}

void CollectCoinsAnimation::ResetAnimation() { ResetAnimation(StartPos()); }

void CollectCoinsAnimation::ResetAnimation(engine::Vec3 startPos) {
  for (const auto& ref : _coins)
    if (engine::GameObject* piece = ref.Get()) {
      // Running tweens are killed first, since they would go on moving and scaling the piece after
      // its reset.
      engine::Tweens::Kill(piece->transform());
      piece->transform()->SetLocalScale({_startScale, _startScale, _startScale});
      piece->transform()->SetLocalPosition(startPos);
      piece->SetActive(false);
    }
  _amountCoinsFinishedTween = 0;
  _animationStarted = false;
}

void CollectCoinsAnimation::PlayCollectAnimation() {
  if (_animationStarted) return;
  ResetAnimation();
  StartCoroutine(Launch());
}

void CollectCoinsAnimation::PlayCollectAnimation(engine::Vec3 startPos, std::function<void()> onComplete) {
  if (_animationStarted) return;
  // Stored only after the guard, so a refused call can't replace the callback of the flight in
  // progress.
  _onCompleteCallback = std::move(onComplete);
  // The z of the given start is dropped whatever _ignoreZ says; that flag affects only StartPos.
  ResetAnimation({startPos.x, startPos.y, 0});
  StartCoroutine(Launch());
}

engine::Coroutine CollectCoinsAnimation::Launch() {
  _animationStarted = true;
  if (_delayBeforeStartSoundPlay == 0) {
    PlaySound(_animStartSound);
  } else {
    // The delayed call captures its own copy of the clip, so it doesn't reach back into this
    // component.
    engine::AudioClip clip = _animStartSound;
    engine::Tweens::DelayedCall(
        _delayBeforeStartSoundPlay, [clip] { PlaySound(clip); }, this)
        .SetUpdate(true);
  }
  const engine::Vec3 first = LocalOf(_firstFlyPoint);
  // The loop stays suspended inside the list between pieces, so _coins must not be resized while a
  // launch is under way. Each reference is copied because the callbacks below outlive the
  // iteration.
  for (auto ref : _coins) {
    // The random gap spreads the pieces out: ten of them leave over roughly 0.25 to 0.75 s.
    co_await engine::WaitForSeconds(engine::Random::Range(0.025f, 0.075f));
    engine::GameObject* piece = ref.Get();
    if (!piece) continue;
    piece->SetActive(true);
    // Scatters the hop around the first fly point: with that point at (100, 50) and a spread of
    // 10, x falls between 70 and 130 and y between 30 and 60.
    const engine::Vec3 hop{first.x + _hopSpread * engine::Random::Range(-3.f, 3.f),
                           first.y + _hopSpread * engine::Random::Range(-2.f, 1.f), 0};
    // The callbacks hold references instead of raw pointers, because the component or the piece
    // may be destroyed before they run.
    engine::Ref<CollectCoinsAnimation> self(this);
    engine::Tweens::MoveLocal(piece->transform(), hop, _timeToReachFirstPos)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self, ref] {
          if (Self* s = self.Get()) s->FlyToFinish(ref);
        });
    // Growth spans both legs, 0.2 + 0.6 = 0.8 s by default, so with no delay between the legs it
    // ends about when the piece arrives.
    engine::Tweens::Scale(piece->transform(), _finalCoinsScale, _timeToReachFirstPos + _timeToReachFinish);
  }
}

void CollectCoinsAnimation::FlyToFinish(engine::Ref<engine::GameObject> ref) {
  engine::Ref<CollectCoinsAnimation> self(this);
  // The finish point is read when the hop ends, so moving it later doesn't redirect this piece.
  const engine::Vec3 finish = LocalOf(_finishFlyPoint);
  const float flight = _timeToReachFinish;
  engine::Tweens::DelayedCall(
      _delayBeforeFlyToFinish,
      [self, ref, finish, flight] {
        engine::GameObject* piece = ref.Get();
        if (!piece || !self.Get()) return;
        engine::Tweens::MoveLocal(piece->transform(), finish, flight).SetEase(engine::Ease::InCirc);
        // Arrival is timed by a separate call of the same length as the move, so the two durations
        // must stay equal.
        engine::Tweens::DelayedCall(
            flight,
            [self, ref] {
              Self* s = self.Get();
              engine::GameObject* p = ref.Get();
              if (s && p) s->Arrive(p);
            },
            self.Get());
      },
      this);
}

void CollectCoinsAnimation::Arrive(engine::GameObject* piece) {
  PlaySound(_animProgressSound);
  piece->SetActive(false);
  ++_amountCoinsFinishedTween;
  // The callback is taken out of the member and the member cleared before the call, so later
  // pieces find it empty and the callback can set a new one without losing it.
  if (auto callback = std::move(_onCompleteCallback)) {
    _onCompleteCallback = nullptr;
    callback();
  }
  // The counter is compared with the whole list, so only the last arrival resets the flight and,
  // if asked to, destroys the object.
  if (_amountCoinsFinishedTween >= static_cast<int>(_coins.size())) {
    ResetAnimation();
    if (_autoDestroy) engine::Destroy(gameObject());
  }
}

}  // namespace Tessel::CityBuildingModule
