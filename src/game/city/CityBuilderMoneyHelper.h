#pragma once
// The coin bridge between a city visit and the player's profile: every coin the city pays or
// takes reaches SaveController at once (with its resource-flow report). Attached by the entry
// points to the start-up object right after entering; removes itself at the first scene load
// that is not the city.
#include "platform/engine/Component.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace Tessel::CityBuildingModule {

class CityBuilderMoneyHelper : public engine::Component {
 public:
  void OnEnable() override;
  void OnDestroy() override;
  void IncreaseMoneyAmount(int moneyToAdd);
  void DecreaseMoneyAmount(int moneyToAdd);

 private:
  void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
  void Unsubscribe();
  bool subscribed_ = false;
};

}  // namespace Tessel::CityBuildingModule
