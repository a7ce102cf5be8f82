/*
 * Opens the city for its own button or for any other caller of EnterCity. Missing configuration or
 * a missing clock is refused at once; everything else waits for the clock's answer, which saves
 * the profile, loads the city with the saved coins and level and attaches the coin bridge. A
 * result of true therefore means that the clock was asked, not that the city is open.
 */
#include "city/TestBuildingModule.h"

#include "city/BuildingModule.h"
#include "city/BuildingModuleConfigHelper.h"
#include "city/CityAnalytics.h"
#include "city/CityBuilderMoneyHelper.h"
#include "framework/ServiceProvider.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "services/TimeProvider.h"

namespace {
const bool kRegistered = engine::ComponentType<TestBuildingModule>("TestBuildingModule")
                             .Field("reportHomeScreenClick", &TestBuildingModule::reportHomeScreenClick)
                             .Register();
using Tessel::CityBuildingModule::BuildingModule;
}  // namespace

void TestBuildingModule::Awake() {
  if (auto* button = GetComponent<engine::Button>())
    button->onClick.Add(this, &TestBuildingModule::OpenCityBuildingModule);
}

void TestBuildingModule::OpenCityBuildingModule() { EnterCity(true, nullptr, reportHomeScreenClick); }

bool TestBuildingModule::EnterCity(bool button, std::function<void()> onEntered, bool report) {
  if (!Tessel::CityBuildingModule::BuildingModuleConfigHelper::LoadConfig()) {
    engine::Log::Error("City: no islands configuration, the city stays closed");
    return false;
  }
  auto* clock = Tessel::ServiceProvider::TimeProvider();
  if (!clock) {
    engine::Log::Error("City: no trusted clock, the city stays closed");
    return false;
  }
  // The values are captured by copy because the answer can come after this function has returned.
  clock->GetFromServer([button, onEntered, report] {
    // Checked on the answer, not before the request, since two taps can both have requests
    // pending; the later answer then skips everything, onEntered included.
    if (BuildingModule::IsInited) return;  // already on its way
    if (button) engine::Time::SetTimeScale(1);
    SaveController::Save();
    BuildingModule::LoadBuildingModule(SaveController::coin, SaveController::highestLevel);
    // The bridge lives on the start-up object; without one a keeper of its own carries it, so the
    // city's coins always reach the profile.
    Tessel::ServiceProvider* services = Tessel::ServiceProvider::Instance();
    engine::GameObject* keeper = services ? services->gameObject() : nullptr;
    if (!keeper) {
      keeper = engine::GameObject::Create("City Coin Bridge");
      // Without this the new object would be destroyed with its scene, and the bridge with it.
      engine::DontDestroyOnLoad(keeper);
    }
    keeper->AddComponent<Tessel::CityBuildingModule::CityBuilderMoneyHelper>();
    if (report) Tessel::CityBuildingModule::CityAnalytics::Send("BC_homescreen_button_click");
    if (onEntered) onEntered();
  });
  return true;
}
