#pragma once
// The one-time introduction of the city-building game, shown by the win screen when the city
// opens for the player. Its object stays inactive until shown; once shown it survives scene loads,
// and a copy made by a later scene load hands its Show() to the one that survives.
#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace Tessel::CityBuildingModule {

class BuildingModuleIntro : public BasePopup {
 public:
  engine::Ref<engine::GameObject> startWindow;

  void Awake() override;
  void OnDestroy() override;
  void Show() override;
  void Hide() override;
  bool WindowShown() const;
  static BuildingModuleIntro* Instance() { return instance_.Get(); }
  static void ResetStatics() { instance_ = nullptr; }

 private:
  static inline engine::Ref<BuildingModuleIntro> instance_;
};

}  // namespace Tessel::CityBuildingModule
