/*
 * Registers the popup and sends every show, hide and window check through one shared slot. The
 * first copy to run Awake claims the slot, and calls on a later copy then act on the holder
 * instead.
 */
#include "city/BuildingModuleIntro.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/StaticResets.h"

namespace Tessel::CityBuildingModule {
namespace {
const bool kRegistered = engine::ComponentType<BuildingModuleIntro>("BuildingModuleIntro")
                             .Base<BasePopup>()
                             .Field("startWindow", &BuildingModuleIntro::startWindow)
                             .Register();
const bool kReset =
    engine::StaticResets::Add("BuildingModuleIntro", [] { BuildingModuleIntro::ResetStatics(); });
}  // namespace

void BuildingModuleIntro::Awake() {
  if (instance_.Get() && instance_.Get() != this) return;  // a forwarder, gone with its scene
  instance_ = this;
  // Only an object without a parent is marked to survive scene loads; a parented one still holds
  // the slot.
  if (!transform()->Parent()) engine::DontDestroyOnLoad(gameObject());
}

void BuildingModuleIntro::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

void BuildingModuleIntro::Show() {
  // While no copy has claimed the slot, the object called acts on itself.
  BuildingModuleIntro* shown = instance_.Get() ? instance_.Get() : this;
  shown->gameObject()->SetActive(true);
  if (engine::GameObject* window = shown->startWindow.Get()) window->SetActive(true);
}

void BuildingModuleIntro::Hide() {
  // The whole object goes, so the back key and other screens no longer see a popup on top.
  BuildingModuleIntro* shown = instance_.Get() ? instance_.Get() : this;
  if (engine::GameObject* window = shown->startWindow.Get()) window->SetActive(false);
  shown->gameObject()->SetActive(false);
}

bool BuildingModuleIntro::WindowShown() const {
  const BuildingModuleIntro* shown = instance_.Get() ? instance_.Get() : this;
  engine::GameObject* window = shown->startWindow.Get();
  // Tests the whole hierarchy, so a window whose own flag is on still counts as not shown under an
  // inactive parent.
  return window && window->ActiveInHierarchy();
}

}  // namespace Tessel::CityBuildingModule
