/*
 * Turns pointer presses on a lot into clicks and switches badges for the spot classes built on it.
 * The engine hooks pass the pointer position to PointerDown, which remembers it, and PointerUp
 * compares it with the release.
 */
#include "city/BuildingSpotBase.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"

namespace Tessel::CityBuildingModule {
namespace {
const bool kRegistered =
    engine::ComponentType<BuildingSpotBase>("BuildingSpotBase")
        .Field("_upgradeReadyBadge", &BuildingSpotBase::_upgradeReadyBadge)
        .Field("_newBuildingReadyBadge", &BuildingSpotBase::_newBuildingReadyBadge)
        .Field("_houseIconsFolderName", &BuildingSpotBase::_houseIconsFolderName)
        .Field("_decorationIconsFolderName", &BuildingSpotBase::_decorationIconsFolderName)
        .Field("_zoomCameraOffset", &BuildingSpotBase::_zoomCameraOffset)
        .Register();
}

void BuildingSpotBase::OnPointerDown() { PointerDown(engine::Input::MousePosition()); }
void BuildingSpotBase::OnPointerUp() { PointerUp(engine::Input::MousePosition()); }

void BuildingSpotBase::PointerDown(engine::Vec2 screen) {
  pressStarted_ = true;
  pressPosition_ = screen;
}

// A press at x = 100 released at 124 is a click, at 126 it is not; vertical travel is ignored. The
// press is used up before the event, so another release needs a new press.
void BuildingSpotBase::PointerUp(engine::Vec2 screen) {
  // Only the sideways travel counts: a longer one is a scroll of the islands.
  if (!pressStarted_ || std::fabs(screen.x - pressPosition_.x) > MaxDragDistance) return;
  pressStarted_ = false;
  BuildingSpotClicked.Invoke(this);
}

// A badge that is not wired is skipped.
void BuildingSpotBase::SetBadge(engine::Ref<engine::GameObject>& badge, bool on) {
  if (engine::GameObject* go = badge.Get()) go->SetActive(on);
}

}  // namespace Tessel::CityBuildingModule
