/*
 * Checks that the first game controller keeps the shared slot across a scene change and that a
 * later one removes itself with an error.
 */
#include "framework/TesselGameController.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "platform/engine/Log.h"

namespace {

// Two unrelated controller types over one shared base slot, so that one can be asked for while the
// other is registered.
class Controller : public Tessel::GameControllerBase<Controller> {};
class OtherController : public Tessel::GameControllerBase<OtherController> {};

class TesselGameControllerTest : public testing_support::EngineTest {};

}  // namespace

TEST_F(TesselGameControllerTest, FirstControllerStaysAcrossScenesAndALaterOneRemovesItself) {
  EXPECT_EQ(Controller::Instance(), nullptr);
  auto* first = Make("First")->AddComponent<Controller>();
  engine::Ref<engine::GameObject> second = Make("Second");
  second->AddComponent<Controller>();
  Step();
  EXPECT_FALSE(second.Get());
  EXPECT_TRUE(engine::Log::Contains("You are trying to create more than one instance of GameController",
                                    engine::LogLevel::Error));
  EXPECT_EQ(Controller::Instance(), first);

  engine::Ref<Controller> kept = first;
  engine_->Scenes().LoadScene("Empty");
  // The fixture's pointer would otherwise refer to the unloaded scene.
  scene_ = nullptr;
  Step();
  ASSERT_TRUE(kept.Get());
  EXPECT_EQ(Tessel::TesselGameController::BaseInstance(), kept.Get());
  // An empty slot gave null above, but a controller of another type throws.
  EXPECT_THROW(OtherController::Instance(), std::bad_cast) << "the registered one is of another type";
}
