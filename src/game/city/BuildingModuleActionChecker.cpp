/*
 * Decides when the home screen's city badge is visible and animates it. Enabling the component
 * prepares the looping animation and starts a wait for internet, after which CheckUpdates looks
 * for something to buy. If there is nothing, it stores the next reward time, and Update shows the
 * badge once the trusted clock reaches it.
 */
#include "city/BuildingModuleActionChecker.h"

#include "city/BuildingModule.h"
#include "city/TrustedClock.h"
#include "framework/InternetChecker.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/analytics/DesignEvents.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered =
    engine::ComponentType<BuildingModuleActionChecker>("BuildingModuleActionChecker")
        .Field("_actionAvailableanimationBadge", &BuildingModuleActionChecker::_actionAvailableanimationBadge)
        .Register();
using Tessel::CityBuildingModule::BuildingModule;
using Tessel::CityBuildingModule::TrustedClock;
}  // namespace

bool BuildingModuleActionChecker::BadgeShown() const {
  engine::GameObject* badge = _actionAvailableanimationBadge.Get();
  return badge && badge->ActiveSelf();
}

void BuildingModuleActionChecker::OnEnable() {
  engine::GameObject* badge = _actionAvailableanimationBadge.Get();
  // The sequence is built once and reused: it loops without end and is not killed automatically.
  // One loop takes 0.6 s of rocking and 0.6 s of moving 15 units away and back. Rebuilding it in
  // mid-move would take a displaced y as the resting height.
  if (badge && !_animIndicatorSequence.IsActive()) {
    engine::Transform* t = badge->transform();
    const float y = t->LocalPosition().y;
    _animIndicatorSequence = engine::Tweens::NewSequence();
    _animIndicatorSequence.Append(engine::Tweens::LocalRotate(t, 15, 0.1f))
        .Append(engine::Tweens::LocalRotate(t, -15, 0.2f))
        .Append(engine::Tweens::LocalRotate(t, 15, 0.2f))
        .Append(engine::Tweens::LocalRotate(t, 0, 0.1f))
        .Append(engine::Tweens::LocalMoveY(t, y - 15, 0.3f))
        .Append(engine::Tweens::LocalMoveY(t, y, 0.3f))
        .SetLoops(-1)
        .SetAutoKill(false)
        .SetTarget(badge);
    _animIndicatorSequence.Pause();
  }
  _animIndicatorSequence.Restart();
  StartCoroutine(WaitForInternet());
}

engine::Coroutine BuildingModuleActionChecker::WaitForInternet() {
  while (!Tessel::InternetChecker::InternetAvailable()) co_await engine::WaitForSeconds(0.1f);
  CheckUpdates();
}

void BuildingModuleActionChecker::ShowBadge() {
  if (engine::GameObject* badge = _actionAvailableanimationBadge.Get()) badge->SetActive(true);
  _animIndicatorSequence.Restart();
}

void BuildingModuleActionChecker::CheckUpdates() {
  // Called before the static coin and highestLevel fields are read below.
  SaveController::LoadedSaveData();
  // Hides the badge first, so an earlier result does not linger when nothing can be bought any
  // more.
  if (engine::GameObject* badge = _actionAvailableanimationBadge.Get()) badge->SetActive(false);
  if (BuildingModule::AnyUpgradeAvailable(SaveController::coin, SaveController::highestLevel))
    ShowBadge();
  else
    _nextRewardTime = BuildingModule::GetNextAvailableCoinsRewardTime();
}

void BuildingModuleActionChecker::Update() {
  // A visible badge needs no further clock checks; it stays until CheckUpdates runs again.
  if (!Tessel::InternetChecker::InternetAvailable() || BadgeShown()) return;
  engine::DateTime now;
  // MaxValue stands for no pending reward. When the trusted clock gives no time, nothing is
  // compared and the next frame tries again.
  if (_nextRewardTime != engine::DateTime::MaxValue() && TrustedClock::TryNow(now) && now >= _nextRewardTime)
    ShowBadge();
}

void BuildingModuleActionChecker::AddCoins() {
  // The amount reported to analytics must stay equal to the amount granted here.
  SaveController::AddCoin(100);
  sdk::DesignEvents::Instance().Resource(sdk::ResourceFlow::Source, "Coin", 100,
                                         "BuildingModuleActionChecker", "AddCoins");
}
