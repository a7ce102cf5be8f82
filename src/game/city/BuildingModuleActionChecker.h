#pragma once
// The home screen's city badge: shown when something can be bought in the city with the player's
// coins and levels, or as soon as the earliest spot reward is due by the trusted clock.
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/storage/DateTime.h"
#include "platform/tween/Sequence.h"

class BuildingModuleActionChecker : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _actionAvailableanimationBadge;

  void OnEnable() override;
  void Update() override;
  void CheckUpdates();
  void AddCoins();
  engine::DateTime NextRewardTime() const { return _nextRewardTime; }
  bool BadgeShown() const;

 private:
  engine::Coroutine WaitForInternet();
  void ShowBadge();
  engine::DateTime _nextRewardTime = engine::DateTime::MaxValue();
  engine::Sequence _animIndicatorSequence;
};
