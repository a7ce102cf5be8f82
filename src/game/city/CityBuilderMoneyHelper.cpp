/*
 * Mirrors the city's coin events into the saved balance and reports each change as a resource
 * flow. Enabling subscribes to the city's earn and spend events and to scene loading; the first
 * load of another scene unsubscribes and destroys the component. One flag keeps subscribing and
 * unsubscribing paired, whichever of the two exits comes first.
 */
#include "city/CityBuilderMoneyHelper.h"

#include "city/BuildingModule.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/analytics/DesignEvents.h"

namespace Tessel::CityBuildingModule {
namespace {
const bool kRegistered = engine::ComponentType<CityBuilderMoneyHelper>("CityBuilderMoneyHelper").Register();
}

void CityBuilderMoneyHelper::OnEnable() {
  // A second enable must not add the handlers again, or each coin change would be booked twice.
  if (subscribed_) return;
  subscribed_ = true;
  engine::Engine::Current().Scenes().sceneLoaded.Add(this, &CityBuilderMoneyHelper::OnSceneLoaded);
  BuildingModule::CoinsEarned.Add(this, &CityBuilderMoneyHelper::IncreaseMoneyAmount);
  BuildingModule::CoinsSpent.Add(this, &CityBuilderMoneyHelper::DecreaseMoneyAmount);
}

void CityBuilderMoneyHelper::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  // The engine may already be gone during teardown, so its event is touched only if it still
  // exists, while the city's static events are always released.
  if (engine::Engine* e = engine::Engine::TryCurrent())
    e->Scenes().sceneLoaded.Remove(this, &CityBuilderMoneyHelper::OnSceneLoaded);
  BuildingModule::CoinsEarned.Remove(this, &CityBuilderMoneyHelper::IncreaseMoneyAmount);
  BuildingModule::CoinsSpent.Remove(this, &CityBuilderMoneyHelper::DecreaseMoneyAmount);
}

void CityBuilderMoneyHelper::OnDestroy() { Unsubscribe(); }

void CityBuilderMoneyHelper::IncreaseMoneyAmount(int moneyToAdd) {
  SaveController::AddCoin(moneyToAdd);
  sdk::DesignEvents::Instance().Resource(sdk::ResourceFlow::Source, "Coin", moneyToAdd, "BuildingModule",
                                         "Earn");
}

// Takes the amount to subtract, despite the parameter's name.
void CityBuilderMoneyHelper::DecreaseMoneyAmount(int moneyToAdd) {
  SaveController::MinusCoin(moneyToAdd);
  sdk::DesignEvents::Instance().Resource(sdk::ResourceFlow::Sink, "Coin", moneyToAdd, "BuildingModule",
                                         "Spend");
}

void CityBuilderMoneyHelper::OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode) {
  // A null scene counts as leaving the city.
  if (scene && scene->Name() == BuildingModule::SCENE_NAME) return;
  Unsubscribe();
  engine::Destroy(this);
}

}  // namespace Tessel::CityBuildingModule
