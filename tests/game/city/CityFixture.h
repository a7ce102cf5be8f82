/*
 * Common base for the city tests: starts the engine on the real content, opens the city scene and
 * steps it by seconds. Preferences are closed before and after each test so that saved levels and
 * stars do not carry over. Time comes from now_, which a test may change at any moment.
 */
#pragma once
// City tests: the shipped content (configuration text, scene, templates), preferences in memory,
// and a trusted clock the test moves by hand.
#include <gtest/gtest.h>

#include <string>

#include "BuildInfo.h"
#include "EngineTest.h"
#include "city/BuildingModuleConfigHelper.h"
#include "city/BuildingModuleController.h"
#include "city/BuildingModuleUserData.h"
#include "city/BuildingSpot.h"
#include "city/TrustedClock.h"
#include "framework/InternetChecker.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/Prefs.h"

namespace city_test {

using namespace Tessel::CityBuildingModule;

class CityTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::Close();
    EngineTest::SetUp();
    Tessel::InternetChecker::ResetStatics();
    // The source reads now_ through this at every call, so a change to now_ shows at the next
    // reading without setting the source again.
    TrustedClock::SetSource([this] { return now_; });
  }
  void TearDown() override {
    // The engine goes down first, so the preferences are still open while it does.
    EngineTest::TearDown();
    engine::Prefs::Close();
  }
  std::string ContentRoot() const override { return std::string(PINPATH_SOURCE_DIR) + "/content"; }

  // The shipped configuration.
  IslandsConfig Shipped() {
    const IslandsConfig* config = BuildingModuleConfigHelper::LoadConfig();
    EXPECT_NE(config, nullptr);
    // Returns a copy, which a test may cut down without touching the helper's own configuration. A
    // failed load gives an empty configuration after the recorded failure instead of a null
    // access.
    return config ? *config : IslandsConfig{};
  }

  // The city scene, started as an entry would start it.
  BuildingModuleController* OpenCity(const IslandsConfig& config, int coins, int openedLevels) {
    engine::Scene* scene = engine_->Scenes().LoadScene("CityBuilder");
    BuildingModuleController* controller = nullptr;
    for (auto* c : engine::FindObjectsOfType<BuildingModuleController>(true))
      if (c->gameObject()->GetScene() == scene) controller = c;
    // A missing controller is recorded as a failure and returned as null, so callers can check it.
    EXPECT_NE(controller, nullptr);
    if (controller) controller->AsyncInitialization(config, coins, openedLevels);
    Step();
    return controller;
  }
  BuildingSpot* Spot(BuildingModuleController* c, int island, int spot) {
    // No range check: both indices must lie within the scene's lists.
    return c->_islands[static_cast<size_t>(island)].BuildingSpots[static_cast<size_t>(spot)].Get();
  }
  // 60 steps make a second. The cast cuts fractions off and the extra step makes up for it: 0.6 s
  // gives 37 steps.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60) + 1); }

  engine::DateTime now_{2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc};
};

}  // namespace city_test
