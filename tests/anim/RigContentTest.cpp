/*
 * Loads the rigs and controllers in the source tree's content folder and checks that the names
 * expected of them exist and that the skins can be posed and coloured. Two parameterised suites go
 * through the files by name. The remaining tests measure the Character rig, run its animator
 * together with its skeleton, and create the same components from JSON, where Wake does the setup
 * that the other test does by hand.
 */
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "EngineTest.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/BezierPath.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonRenderer.h"
#include "platform/engine/ContentLoader.h"

using namespace engine;

namespace {

class RigContentTest : public testing_support::EngineTest {
 protected:
  // Reads the real content instead of a temporary fixture, so renaming a state, skin or animation
  // there can fail these tests.
  std::string ContentRoot() const override { return std::string(PINPATH_SOURCE_DIR) + "/content"; }
};

// The skin count is a lower bound, so adding skins to a rig does not break its case.
struct RigCase {
  const char* rig;
  std::vector<std::string> animations;
  size_t minSkins;
};

class ShippedRigTest : public RigContentTest, public ::testing::WithParamInterface<RigCase> {};

TEST_P(ShippedRigTest, LoadsWithItsAnimationsAndEverySkinPoses) {
  auto data = SkeletonData::Load(GetParam().rig);
  // Load reports failure as null, so the latest log entry is printed as the reason.
  ASSERT_NE(data, nullptr) << Log::Recent().back().text;
  for (auto& a : GetParam().animations) EXPECT_NE(data->FindAnimation(a), nullptr) << a;
  ASSERT_GE(data->skins.size(), GetParam().minSkins);
  // Order matters here: Basic has to be the first skin in the file.
  EXPECT_EQ(data->skins.front().name, "Basic");

  Skeleton skeleton(data);
  // One skeleton and one state serve the whole loop, so skins and animations are switched on a
  // live pose, not on a fresh one.
  AnimationState state(data);
  for (auto& skin : data->SkinNames()) {
    ASSERT_TRUE(skeleton.SetSkin(skin));
    for (auto& a : GetParam().animations) {
      // The order is fixed: choose the animation, advance it to 0.1 s, write the pose to the
      // skeleton, then compute world transforms from that pose.
      state.SetAnimation(0, a, true);
      state.Update(0.1f);
      state.Apply(skeleton);
      skeleton.UpdateWorldTransform();
    }
    // Runs once per skin, on the pose left by the last animation in the list. Slots without an
    // attachment have nothing to colour.
    for (const Slot& slot : skeleton.Slots())
      if (slot.attachment) {
        // Every role resolves through the skin, the rig or the theme (never the magenta fallback).
        Color c = skeleton.SlotFillColor(slot);
        EXPECT_FALSE(c.r == 1 && c.g == 0 && c.b == 1) << skin << " " << slot.data->name;
      }
  }
  EXPECT_FALSE(Log::Contains("palette has no role", LogLevel::Warning));
}

INSTANTIATE_TEST_SUITE_P(Rigs, ShippedRigTest,
                         ::testing::Values(RigCase{"Character", {"Run", "Idle", "Climb", "Die"}, 16},
                                           RigCase{"Creature", {"Run", "Idle", "Die", "Fly", "Attack"}, 1},
                                           RigCase{"Bird", {"Run", "Idle", "Die", "Fly", "Attack"}, 1},
                                           RigCase{"Bug", {"Run", "Idle", "Die", "Fly", "Attack"}, 2},
                                           RigCase{"Bat", {"Run", "Idle", "Die", "Fly", "Attack"}, 1},
                                           RigCase{"Hedgehog", {"Run", "Idle", "Die", "Fly", "Attack"}, 1}));

TEST_F(RigContentTest, CharacterStandsAboutNineTenthsOfAUnitTall) {
  auto data = SkeletonData::Load("Character");
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  skeleton.SetSkin("Basic");
  // No animation is applied, so the height is measured in the rig's setup pose.
  skeleton.UpdateWorldTransform();
  // Starting beyond possible values lets the first visible slot replace both limits.
  float top = -1e9f, bottom = 1e9f;
  for (const Slot& slot : skeleton.Slots()) {
    if (!slot.attachment) continue;
    const Bone& bone = skeleton.Bones()[slot.data->bone];
    // Moves the attachment's centre from its bone's space into the skeleton's, where heights can
    // be compared.
    Vec2 c = bone.world.Apply(slot.attachment->offset);
    // Half the height is the radius for a circle and half of size.y otherwise. A circle of radius
    // 0.2 centred at 0.7 thus reaches from 0.5 to 0.9. Bone rotation and scale are not applied to
    // this half, so the result is an estimate, and the check below allows 0.1 either way.
    float half = slot.attachment->kind == AttachmentKind::Circle ? slot.attachment->radius
                                                                 : slot.attachment->size.y / 2;
    top = std::max(top, c.y + half);
    bottom = std::min(bottom, c.y - half);
  }
  EXPECT_NEAR(top - bottom, 0.9f, 0.1f);
}

}  // namespace

namespace {

// Lists the states a controller must have; extra states in the file do not fail the case.
struct ControllerCase {
  const char* controller;
  std::vector<std::string> states;
};

class ShippedControllerTest : public RigContentTest, public ::testing::WithParamInterface<ControllerCase> {};

TEST_P(ShippedControllerTest, LoadsWithTheStatesTheGamePlays) {
  auto c = AnimatorController::Load(GetParam().controller);
  ASSERT_NE(c, nullptr) << Log::Recent().back().text;
  // FindState gives an index, so 0 is a valid hit and a negative value means missing. EXPECT lets
  // the loop go on and report further missing names in the same run.
  for (auto& s : GetParam().states) EXPECT_GE(c->FindState(s), 0) << s;
}

INSTANTIATE_TEST_SUITE_P(Controllers, ShippedControllerTest,
                         ::testing::Values(ControllerCase{"Character", {"Run", "Idle", "Climb", "Die"}},
                                           ControllerCase{"Transition", {"Default", "Open", "Close"}},
                                           ControllerCase{"Banner", {"Show"}},
                                           ControllerCase{"TurnCounter", {"Warning", "Normal"}},
                                           ControllerCase{"Bar", {"Dissolve"}},
                                           ControllerCase{"Tutorial", {"Tutorial"}},
                                           ControllerCase{"Walker", {"Walk", "Stay"}},
                                           ControllerCase{"WateringCan", {"Pour"}}));

TEST_F(RigContentTest, CharacterAnimatorDrivesTheSkeletonAndDieCompletesOnce) {
  GameObject* hero = Make("Hero");
  auto* skeleton = hero->AddComponent<SkeletonAnimation>();
  skeleton->skeletonDataName = "Character";
  skeleton->initialSkin = "Basic";
  // Initialized before the animator is bound, so that Rebind can start the default state on the
  // skeleton; the check for Idle follows without a frame in between.
  skeleton->Initialize(false);
  auto* animator = hero->AddComponent<Animator>();
  animator->controllerName = "Character";
  animator->Rebind();
  EXPECT_EQ(skeleton->State()->GetCurrent(0)->AnimationName(), "Idle");

  for (int i = 0; i < 30; ++i) {
    animator->Play("Run");  // the character plays its state every frame
    Step();
  }
  TrackEntry* run = skeleton->State()->GetCurrent(0);
  EXPECT_EQ(run->AnimationName(), "Run");
  // Thirty frames add up to about half a second. Had the repeated Play calls restarted the track,
  // its time would still be near a single frame.
  EXPECT_NEAR(run->TrackTime(), 0.5f, 0.02f);

  animator->Play("Die");
  int completes = 0;
  // Play has already put Die on track 0, so the handler is attached to that entry and not to Run.
  // It counts into a local by reference, which stays valid for the steps below.
  skeleton->State()->GetCurrent(0)->Complete.Add([&](TrackEntry*) { ++completes; });
  Step(120);
  // Exactly one completion over 120 frames shows that Die ends and is not started again.
  EXPECT_EQ(completes, 1);
  // The attachment Die puts in the eye slot must remain after the animation has ended.
  EXPECT_EQ(skeleton->Skeleton()->FindSlot("eyeL")->attachmentName, "eyeX");
}

}  // namespace

namespace {

TEST_F(RigContentTest, ContentCreatesTheComponentsWithTheirFields) {
  // The skeleton asks for Run while the controller's default state is Idle, so the animation found
  // on track 0 shows which of the two wins.
  auto doc = nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "Hero", "components": [
      {"type": "SkeletonAnimation", "skeletonDataName": "Character", "initialSkin": "Ninja",
       "initialAnimation": "Run", "loop": true, "timeScale": 1.5},
      {"type": "Animator", "controllerName": "Character", "speed": 2},
      {"type": "SkeletonRenderer", "sortingLayerName": "Character"},
      {"type": "BezierPath", "points": [[0, 0], [1, 0], [2, 0], [3, 0]], "closed": false}]}]})");
  auto batch = ContentLoader::LoadJson(doc, "fixture", *scene_, nullptr);
  // The components already hold their fields from the JSON when Wake starts them, so the test
  // needs no Initialize or Rebind call.
  engine_->Wake(batch);
  GameObject* hero = batch.front();
  auto* skeleton = hero->GetComponent<SkeletonAnimation>();
  // Stops here if the skeleton is absent or its data did not load, since the lines below use it
  // directly.
  ASSERT_TRUE(skeleton && skeleton->IsValid());
  EXPECT_EQ(skeleton->Skeleton()->SkinName(), "Ninja");
  EXPECT_FLOAT_EQ(skeleton->timeScale, 1.5f);
  auto* animator = hero->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_FLOAT_EQ(animator->speed, 2);
  // The animator's default state drives the skeleton from the start.
  EXPECT_EQ(skeleton->State()->GetCurrent(0)->AnimationName(), "Idle");
  ASSERT_NE(hero->GetComponent<SkeletonRenderer>(), nullptr);
  EXPECT_EQ(hero->GetComponent<SkeletonRenderer>()->sortingLayerName, "Character");
  // Four evenly spaced points on a line form one straight cubic, so the length 3 shows that the
  // coordinate pairs were read in order.
  EXPECT_NEAR(hero->GetComponent<BezierPath>()->Length(), 3, 1e-3f);
}

}  // namespace
