#pragma once
// A flight of small pieces (coins or stars) over the city screen: each hops out of a start point,
// then flies to a finish point and vanishes there. Positions are local to the effect's own object
// (its pieces and fly points are its children), in canvas units. The completion callback runs
// once, when the first piece arrives.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/sound/AudioClip.h"

namespace Tessel::CityBuildingModule {

class CollectCoinsAnimation : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> _coins;
  engine::Ref<engine::GameObject> _startPos;
  float _timeToReachFirstPos = 0.2f;
  float _timeToReachFinish = 0.6f;
  engine::Ref<engine::GameObject> _firstFlyPoint;
  engine::Ref<engine::GameObject> _finishFlyPoint;
  float _startScale = 1;
  float _finalCoinsScale = 1.25f;
  float _delayBeforeFlyToFinish = 0;
  float _delayBeforeStartSoundPlay = 0;
  engine::AudioClip _animStartSound;
  engine::AudioClip _animProgressSound;
  bool _ignoreZ = false;
  bool _autoDestroy = false;
  // Local units per unit of the hop's random spread (x -3..3, y -2..1): canvas units per world unit.
  float _hopSpread = 1;

  engine::Vec3 StartPos() const;
  // From StartPos, keeping a callback already set.
  void PlayCollectAnimation();
  // From `startPos` (local units of this object); ignored, callback and all, while a flight runs.
  void PlayCollectAnimation(engine::Vec3 startPos, std::function<void()> onComplete);
  void ResetAnimation();
  void ResetAnimation(engine::Vec3 startPos);
  bool AnimationStarted() const { return _animationStarted; }

 private:
  engine::Coroutine Launch();
  void FlyToFinish(engine::Ref<engine::GameObject> piece);
  void Arrive(engine::GameObject* piece);
  std::function<void()> _onCompleteCallback;
  bool _animationStarted = false;
  int _amountCoinsFinishedTween = 0;
};

}  // namespace Tessel::CityBuildingModule
