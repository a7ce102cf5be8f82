/*
 * Runs an Animator on the door controller from the shared fixtures and checks its transitions,
 * clip sampling, events, skeleton playback and load errors. SetUp builds a door whose child is
 * named Leaf, the path the clips' curves refer to, and puts a DoorSound beside the Animator to
 * count events. Tests then change parameters or call Play, advance frames with Run and read the
 * state or the leaf's rotation.
 */
#include <string>
#include <vector>

#include "AnimContent.h"
#include "EngineTest.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/LoadContext.h"

using namespace engine;

namespace {

// Receives the door's "Creak" event through the registered method table.
class DoorSound : public Component {
 public:
  void Creak() { ++creaks; }
  int creaks = 0;
};
// The constant exists for its side effect at program start. The && order means the method is
// registered after its component type has been accepted.
const bool kDoorSound = ComponentType<DoorSound>("DoorSound").Register() &&
                        AnimationEvents::Register<DoorSound>("DoorSound", "Creak", &DoorSound::Creak);

class AnimatorTest : public testing_support::EngineTest {
 protected:
  std::string ContentRoot() const override { return anim_test::ContentFolder(); }
  void SetUp() override {
    EngineTest::SetUp();
    door = Make("Door");
    leaf = Make("Leaf", door->transform());
    sound = door->AddComponent<DoorSound>();
    animator = door->AddComponent<Animator>();
    // The name is set after the component was added, so Rebind is needed to load the controller
    // and enter its default state, Closed.
    animator->controllerName = "Door";
    animator->Rebind();
  }
  // Runs `seconds` of frames at 0.05 s.
  void Run(float seconds) { Step(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

  GameObject* door = nullptr;
  GameObject* leaf = nullptr;
  DoorSound* sound = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerMovesToItsStateAndIsConsumed) {
  EXPECT_EQ(animator->CurrentStateName(), "Closed");
  Run(0.5f);
  EXPECT_TRUE(animator->IsInState("Closed"));
  animator->SetTrigger("open");
  // One frame is enough to leave Closed, because the trigger is set and "locked" is still false.
  Run(0.05f);
  EXPECT_TRUE(animator->IsInState("Open"));
  Run(0.5f);
  // Ten frames into the one-second clip the 0 to 90 turn is half done. A frame turns the leaf 4.5
  // degrees, so the 0.5 tolerance also catches a clip that starts one frame off.
  EXPECT_NEAR(leaf->transform()->LocalRotation(), 45, 0.5f);
  EXPECT_EQ(sound->creaks, 1);
  // Open reaches its end, Close plays to its end, and the door is back in Closed; the trigger
  // was consumed, so it stays there.
  Run(1.2f);
  // The 1.2 seconds cover the half second left of Open and the half second of Close, with 0.2 to
  // spare.
  EXPECT_TRUE(animator->IsInState("Closed"));
  Run(0.5f);
  EXPECT_TRUE(animator->IsInState("Closed"));
}

TEST_F(AnimatorTest, BoolConditionAndResetTriggerHoldTheState) {
  animator->SetBool("locked", true);
  animator->SetTrigger("open");
  Run(0.2f);
  EXPECT_TRUE(animator->IsInState("Closed"));
  // Reset comes before unlocking: a trigger still set once "locked" is false would meet both
  // conditions and open the door.
  animator->ResetTrigger("open");
  animator->SetBool("locked", false);
  Run(0.2f);
  EXPECT_TRUE(animator->IsInState("Closed"));
}

TEST_F(AnimatorTest, PlayAtTimeZeroRestartsWhilePlayingTheCurrentStateContinues) {
  animator->Play("Open");
  // Open lasts one second, so its normalized time equals the seconds played.
  Run(0.6f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.6f, 1e-3f);
  animator->Play("Open");
  EXPECT_NEAR(animator->NormalizedTime(), 0.6f, 1e-3f);
  // An explicit time restarts the state even when it is current, and poses the leaf at once: the
  // rotation is checked without a frame in between.
  animator->Play("Open", 0);
  EXPECT_EQ(animator->NormalizedTime(), 0);
  EXPECT_NEAR(leaf->transform()->LocalRotation(), 0, 1e-4f);
  Run(0.6f);
  // Both 0.6 second runs pass the event at 0.5, so the restart must make it fire again.
  EXPECT_EQ(sound->creaks, 2);
  animator->Play("NoSuchState");
  EXPECT_TRUE(animator->IsInState("Open"));
  EXPECT_TRUE(Log::Contains("no state 'NoSuchState'", LogLevel::Warning));
}

TEST_F(AnimatorTest, SpeedAndTimeScaleDriveTheClipAndDisabledAnimatorHolds) {
  animator->Play("Open");
  animator->speed = 2;
  // A quarter second at double speed covers half of the one-second clip.
  Run(0.25f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-3f);
  Time::SetTimeScale(0);  // a paused game freezes the animator
  Run(0.25f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-3f);
  // Normal time is restored before disabling, so the next check depends on the enabled flag alone.
  Time::SetTimeScale(1);
  animator->SetEnabled(false);
  Run(0.25f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, EventsReachTheDelegateAndUnhandledOnesAreLogged) {
  std::vector<std::string> fired;
  animator->EventFired.Add([&](const AnimationEvent& e) { fired.push_back(e.functionName); });
  animator->Play("Open");
  Run(0.6f);
  EXPECT_EQ(fired, (std::vector<std::string>{"Creak"}));
  EXPECT_EQ(sound->creaks, 1);

  // This object has the Leaf but no DoorSound, so the event finds no receiver and must leave a
  // warning.
  GameObject* mute = Make("Mute");
  Make("Leaf", mute->transform());
  auto* other = mute->AddComponent<Animator>();
  other->controllerName = "Door";
  other->Rebind();
  other->Play("Open");
  Run(0.6f);
  EXPECT_TRUE(Log::Contains("method 'Creak'", LogLevel::Warning));
}

TEST_F(AnimatorTest, StateDrivesTheSkeletonOnTrackZero) {
  // Added after SetUp's Rebind, so the animator has to pick the skeleton up without being bound
  // again.
  auto* skeleton = door->AddComponent<SkeletonAnimation>();
  skeleton->skeletonDataName = "Door";
  // Above the 0.5 limit of the transition from Any, which leads to Walk whatever the current
  // state.
  animator->SetFloat("speed", 1);
  Run(0.05f);
  EXPECT_TRUE(animator->IsInState("Walk"));
  ASSERT_NE(skeleton->State(), nullptr);
  ASSERT_NE(skeleton->State()->GetCurrent(0), nullptr);
  EXPECT_EQ(skeleton->State()->GetCurrent(0)->AnimationName(), "Wave");
  EXPECT_TRUE(skeleton->State()->GetCurrent(0)->loop);
}

TEST_F(AnimatorTest, BrokenControllerNamesFileAndKey) {
  // Pairs of a faulty controller and the key path its error must name. Indices count from zero,
  // and each text is valid JSON, so the failure has to come from the controller's own checks.
  const char* cases[][2] = {
      {R"({"states": []})", "states"},
      {R"({"states": [{"name": "A", "clip": "Nope"}]})", "states[0].clip"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})", "transitions[0].to"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"trigger": "go"}]}]})",
       "transitions[0].conditions[0].trigger"},
      {R"({"clips": {"C": {"curves": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]}}, "states": [{"name": "A"}]})",
       "clips.C.curves[0].property"},
  };
  for (auto& c : cases) {
    try {
      AnimatorController::FromJson(nlohmann::json::parse(c[0]), "anim/X.json");
      // Reached when nothing was thrown; the loop goes on, so one run reports the other cases too.
      ADD_FAILURE() << "expected a ContentError for " << c[0];
    } catch (const ContentError& e) {
      std::string what = e.what();
      // File and key must stand together in the message, so that a content author can find the
      // spot.
      EXPECT_NE(what.find(std::string("anim/X.json: ") + c[1]), std::string::npos) << what;
    }
  }
}

}  // namespace
