/*
 * Tests the rig code without drawing: poses and skins, animation tracks, loading errors, and the
 * component that joins them. The plain skeleton tests advance an AnimationState by hand and apply
 * it to a Skeleton, both built from one parsed rig. The component tests load rigs by name from a
 * content folder and let the engine's steps move the time. Expected values follow from the Wave
 * animation, which turns the arm 90 degrees in 0.5 s, and from callbacks counted through local
 * variables.
 */
#include <string>
#include <vector>

#include "AnimContent.h"
#include "EngineTest.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/engine/LoadContext.h"

using namespace engine;

namespace {

// Parsed on the first call and shared by later ones. The data is const, so a test can change its
// own skeleton without affecting the next test.
std::shared_ptr<const SkeletonData> Rig() {
  static auto rig = SkeletonData::FromJson(nlohmann::json::parse(anim_test::kRig), "rigs/Door.json");
  return rig;
}

class SkeletonTest : public ::testing::Test {
 protected:
  Skeleton skeleton{Rig()};
  AnimationState state{Rig()};
  // Advances in fixed steps, applying the state after each update, and computes world transforms
  // once at the end. The 1e-4 slack keeps float error in t from adding a step: Run(0.1f) makes two
  // steps of 0.05 and Run(1.6f) makes 32.
  void Run(float seconds, float dt = 0.05f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) {
      state.Update(dt);
      state.Apply(skeleton);
    }
    skeleton.UpdateWorldTransform();
  }
};

TEST_F(SkeletonTest, SetupPoseRestoresBonesAndSlotsAndPlacesChildrenInWorld) {
  Bone* body = skeleton.FindBone("body");
  Bone* arm = skeleton.FindBone("arm");
  ASSERT_TRUE(body && arm);
  body->rotation = 90;
  skeleton.UpdateWorldTransform();
  // The arm's setup offset of one unit along x is turned with its parent, giving (0, 1), and the
  // arm inherits the 90 degrees although its own rotation is unchanged.
  EXPECT_NEAR(arm->WorldPosition().x, 0, 1e-5f);
  EXPECT_NEAR(arm->WorldPosition().y, 1, 1e-5f);
  EXPECT_NEAR(arm->WorldRotation(), 90, 1e-4f);

  // Attachment and colour are both moved away from their setup values, so the reset has to restore
  // slots as well as bones.
  skeleton.SetAttachment("arm", "fist");
  skeleton.FindSlot("arm")->color = Color::Black();
  skeleton.SetToSetupPose();
  skeleton.UpdateWorldTransform();
  EXPECT_EQ(body->rotation, 0);
  EXPECT_NEAR(arm->WorldPosition().x, 1, 1e-5f);
  EXPECT_EQ(skeleton.FindSlot("arm")->attachmentName, "arm");
  EXPECT_EQ(skeleton.FindSlot("arm")->color, Color::White());
}

TEST_F(SkeletonTest, SkinSwitchChangesAttachmentsAndColours) {
  ASSERT_TRUE(skeleton.SetSkin("Basic"));
  // These pointers are used again after the next skin switch, so SetSkin has to update slots in
  // place rather than replace them.
  const Slot* hat = skeleton.FindSlot("hat");
  const Slot* body = skeleton.FindSlot("body");
  EXPECT_EQ(hat->attachment, nullptr);
  Color basic = skeleton.SlotFillColor(*body);
  EXPECT_EQ(basic, (Color{0x20 / 255.f, 0x40 / 255.f, 0xC0 / 255.f, 1}));

  ASSERT_TRUE(skeleton.SetSkin("Wizard"));
  ASSERT_NE(hat->attachment, nullptr);
  EXPECT_EQ(hat->attachment->kind, AttachmentKind::Polygon);
  EXPECT_EQ(skeleton.SlotFillColor(*body), (Color{0x80 / 255.f, 0, 0x80 / 255.f, 1}));

  // An unknown skin is refused and the current one stays active.
  EXPECT_FALSE(skeleton.SetSkin("Nope"));
  EXPECT_EQ(skeleton.SkinName(), "Wizard");
  EXPECT_EQ(Rig()->SkinNames(), (std::vector<std::string>{"Basic", "Wizard"}));
}

TEST_F(SkeletonTest, TintMultipliesEverySlot) {
  // The arm's own alpha is 1 in the setup pose, so the product is the tint's 0.25.
  skeleton.tint = Color{1, 1, 1, 0.25f};
  EXPECT_FLOAT_EQ(skeleton.SlotFillColor(*skeleton.FindSlot("arm")).a, 0.25f);
}

TEST_F(SkeletonTest, LoopingCompletesOncePerLoopAndFiresEventsEachLoop) {
  int completes = 0, ends = 0;
  std::vector<std::string> events;
  TrackEntry* e = state.SetAnimation(0, "Wave", true);
  ASSERT_NE(e, nullptr);
  e->Complete.Add([&](TrackEntry*) { ++completes; });
  e->End.Add([&](TrackEntry*) { ++ends; });
  // This handler listens on the whole state, while the two above belong to the one entry.
  state.Event.Add([&](TrackEntry*, const RigEvent& ev) { events.push_back(ev.name); });
  Run(1.6f);  // three and a fifth loops of 0.5 s
  // Loops finish at 0.5, 1.0 and 1.5 s. The fourth has run for just 0.1 s, so it adds neither a
  // completion nor an event.
  EXPECT_EQ(completes, 3);
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(ends, 0);
  // 0.1 s into the fourth loop: 18 degrees of the 90 keyed over 0.5 s.
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 18, 0.5f);
}

TEST_F(SkeletonTest, NonLoopingCompletesOnceAndHoldsTheLastFrameUntilReplaced) {
  int completes = 0, ends = 0;
  TrackEntry* e = state.SetAnimation(0, "Wave", false);
  e->Complete.Add([&](TrackEntry*) { ++completes; });
  e->End.Add([&](TrackEntry*) { ++ends; });
  // Four times the length of Wave: an entry that kept looping would complete four times here.
  Run(2.f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(ends, 0);
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 90, 1e-3f);
  // Replacing the entry raises End inside this call, with no further update needed.
  state.SetAnimation(0, "Idle", true);
  EXPECT_EQ(ends, 1);
}

TEST_F(SkeletonTest, AddAnimationStartsWhenThePreviousEnds) {
  std::vector<std::string> log;
  state.Start.Add([&](TrackEntry* t) { log.push_back("start " + t->AnimationName()); });
  state.End.Add([&](TrackEntry* t) { log.push_back("end " + t->AnimationName()); });
  state.SetAnimation(0, "Wave", false);
  // A delay of 0 behind a running entry means starting when that entry finishes, not at once.
  TrackEntry* queued = state.AddAnimation(0, "Idle", true, 0);
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "Wave");
  // Wave takes 0.5 s of the 0.6 s. The remaining 0.1 s must go to the queued entry, or the two
  // animations would drift by up to a step at the join.
  Run(0.6f);
  ASSERT_EQ(state.GetCurrent(0), queued);
  EXPECT_NEAR(queued->TrackTime(), 0.1f, 1e-3f);
  EXPECT_EQ(log, (std::vector<std::string>{"start Wave", "end Wave", "start Idle"}));
}

TEST_F(SkeletonTest, AddAnimationOnAnEmptyTrackWaitsForItsDelay) {
  // With no entry before it, the delay counts from now: after 0.4 s the entry still waits, and
  // after 0.6 s it has played for 0.1 s.
  TrackEntry* e = state.AddAnimation(1, "Idle", true, 0.5f);
  Run(0.4f);
  EXPECT_EQ(e->TrackTime(), 0);
  Run(0.2f);
  EXPECT_NEAR(e->TrackTime(), 0.1f, 1e-3f);
}

TEST_F(SkeletonTest, CompletionHandlerMaySwitchAnimationsAndSlotKeysRevert) {
  TrackEntry* punch = state.SetAnimation(0, "Punch", false);
  Run(0.1f);
  EXPECT_EQ(skeleton.FindSlot("arm")->attachmentName, "fist");
  // The handler replaces the current entry while the state is still inside its update, so the
  // update must cope with the track changing under it.
  punch->Complete.Add([&](TrackEntry*) { state.SetAnimation(0, "Idle", true); });
  Run(0.5f);
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "Idle");
  // Punch had put the fist on the arm slot; once Idle plays, the slot is back to its setup
  // attachment.
  EXPECT_EQ(skeleton.FindSlot("arm")->attachmentName, "arm");
}

TEST_F(SkeletonTest, ClearTrackEndsTheEntryAndUnknownNamesAreRefused) {
  int ends = 0;
  state.SetAnimation(0, "Idle", true)->End.Add([&](TrackEntry*) { ++ends; });
  // End is raised during the call, and the track is empty straight after it.
  state.ClearTrack(0);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.SetAnimation(0, "Missing", true), nullptr);
}

// Ended entries are reused for later ones: nothing of the old entry may show through.
TEST_F(SkeletonTest, AnEntryAfterAnEndedOneStartsFresh) {
  int oldCompletes = 0, oldEnds = 0;
  TrackEntry* first = state.SetAnimation(0, "Idle", false);
  // Speed, delay and both handlers are set to unusual values, so that anything carried over into a
  // later entry shows up in the checks below.
  first->timeScale = 3;
  first->delay = 2;
  first->Complete.Add([&](TrackEntry*) { ++oldCompletes; });
  first->End.Add([&](TrackEntry*) { ++oldEnds; });
  Run(2.f);
  state.ClearTrack(0);
  Run(0.1f);  // the ended entry is let go here
  ASSERT_EQ(oldEnds, 1);
  // The exact count does not matter here, just that it stops growing once the entry has ended.
  const int completesBefore = oldCompletes;
  for (int i = 0; i < 3; ++i) {
    // Plays Wave, Idle, Wave, unlooped. Idle matches the first entry's animation, and the others
    // differ from it.
    TrackEntry* e = state.SetAnimation(0, i % 2 ? "Idle" : "Wave", false);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->timeScale, 1);
    EXPECT_EQ(e->delay, 0);
    EXPECT_FALSE(e->loop);
    EXPECT_FALSE(e->IsComplete());
    EXPECT_EQ(e->TrackTime(), 0);
    EXPECT_EQ(e->Next(), nullptr);
    Run(2.f);
    EXPECT_TRUE(e->IsComplete());
    state.ClearTrack(0);
    // Gives the state an update in which to let go of the cleared entry, so the next round can
    // reuse it.
    Run(0.1f);
  }
  EXPECT_EQ(oldCompletes, completesBefore) << "a handler of the ended entry was called again";
  EXPECT_EQ(oldEnds, 1);
}

TEST_F(SkeletonTest, TimeScaleSpeedsUpTheTrack) {
  state.timeScale = 2;
  TrackEntry* e = state.SetAnimation(0, "Idle", true);
  e->timeScale = 1.5f;
  Run(0.2f);
  // The scales of state and entry multiply: 0.2 s × 2 × 1.5 = 0.6 s.
  EXPECT_NEAR(e->TrackTime(), 0.6f, 1e-3f);
}

TEST_F(SkeletonTest, MixBlendsFromThePreviousAnimationOverItsDuration) {
  // The mix is set before Punch starts, because the new entry takes its mixDuration as it is
  // created.
  state.SetMix("Wave", "Punch", 0.2f);
  state.SetAnimation(0, "Wave", false);
  Run(0.5f);  // the arm holds at 90 degrees
  TrackEntry* punch = state.SetAnimation(0, "Punch", false);
  EXPECT_FLOAT_EQ(punch->mixDuration, 0.2f);
  Run(0.1f);  // halfway through the mix: Wave still contributes half its rotation
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 45, 1);
  // That makes 0.25 s since the switch, past the 0.2 s mix, so nothing of Wave's 90 degrees is
  // left.
  Run(0.15f);
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 0, 1e-3f);
}

// Text that is valid JSON but not a valid rig, with the part of the error message that must point
// to the faulty key.
struct BrokenRig {
  const char* json;
  const char* mentions;
};

class BrokenRigTest : public ::testing::TestWithParam<BrokenRig> {};

TEST_P(BrokenRigTest, ErrorNamesTheFileAndKey) {
  try {
    SkeletonData::FromJson(nlohmann::json::parse(GetParam().json), "rigs/X.json");
    // Reached when the rig loads without an error. An exception of another type is not caught
    // below and fails the test too.
    FAIL() << "expected a ContentError";
  } catch (const ContentError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("rigs/X.json"), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().mentions), std::string::npos) << what;
  }
}

// Paths give the index of the faulty element, counted from 0: the second bone names a missing
// parent, hence bones[1].parent. Key times must not run backwards, so with times 1 and 0 it is the
// second key, rotate[1], that is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRigTest,
    ::testing::Values(
        BrokenRig{R"({"bones": []})", "bones"},
        BrokenRig{R"({"bones": [{"name": "a"}, {"name": "b", "parent": "zz"}]})", "bones[1].parent"},
        BrokenRig{R"({"bones": [{"name": "a", "x": "far"}]})", "bones[0].x"},
        BrokenRig{R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
                     "attachments": {"s": {"s": {"type": "star", "color": "#fff"}}}})",
                  "attachments.s.s.type"},
        BrokenRig{R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
                     "attachments": {"s": {"s": {"type": "rect", "color": "#zz"}}}})",
                  "attachments.s.s.color"},
        BrokenRig{R"({"bones": [{"name": "a"}], "animations": {"Run": {"bones": {"a": {"rotate":
                     [{"time": 1, "value": 0}, {"time": 0, "value": 1}]}}}}})",
                  "animations.Run.bones.a.rotate[1].time"},
        BrokenRig{R"({"bones": [{"name": "a"}], "animations": {"Run": {"bones": {"a": {"rotate":
                     [{"time": 0, "value": 0, "curve": "wobbly"}]}}}}})",
                  "rotate[0].curve"},
        BrokenRig{R"({"bones": [{"name": "a"}], "skins": [{"name": "Basic", "attachments": {"ghost": {}}}]})",
                  "skins[0].attachments.ghost"}));

class SkeletonAnimationTest : public testing_support::EngineTest {
 protected:
  std::string ContentRoot() const override { return anim_test::ContentFolder(); }
};

TEST_F(SkeletonAnimationTest, BrokenOrMissingRigFileIsLoggedWithFileAndKey) {
  // Loading by name reports a bad file through the log and a null result, whereas FromJson throws.
  EXPECT_EQ(SkeletonData::Load("Broken"), nullptr);
  EXPECT_TRUE(Log::Contains("rigs/Broken.json: slots[0].bone", LogLevel::Error));
  EXPECT_EQ(SkeletonData::Load("Absent"), nullptr);
  EXPECT_TRUE(Log::Contains("rigs/Absent.json", LogLevel::Error));
  auto* view = Make("Bug")->AddComponent<SkeletonAnimation>();
  view->skeletonDataName = "Broken";
  view->Initialize(true);
  EXPECT_FALSE(view->IsValid());
}

TEST_F(SkeletonAnimationTest, ComponentPlaysInitialAnimationInScaledTimeAndReinitialises) {
  GameObject* g = Make("Hero");
  auto* view = g->AddComponent<SkeletonAnimation>();
  view->skeletonDataName = "Door";
  view->initialSkin = "Wizard";
  view->initialAnimation = "Wave";
  view->Initialize(false);
  ASSERT_TRUE(view->IsValid());
  EXPECT_EQ(view->Skeleton()->SkinName(), "Wizard");
  Time::SetTimeScale(0.5f);
  // 12 frames of 1/60 s are 0.2 s of real time, halved by the time scale.
  Step(12, 1.f / 60.f);  // 0.1 s of game time
  EXPECT_NEAR(view->State()->GetCurrent(0)->TrackTime(), 0.1f, 1e-3f);
  Time::SetTimeScale(1);

  view->SetAlpha(0.3f);
  EXPECT_FLOAT_EQ(view->Skeleton()->tint.a, 0.3f);
  view->initialSkin = "Basic";
  // Initialising with true rebuilds a component that is already valid: the new skin applies and
  // the animation restarts at 0, but the alpha set earlier is kept. Skeleton and State are fetched
  // again afterwards instead of being held across the call.
  view->Initialize(true);
  EXPECT_EQ(view->Skeleton()->SkinName(), "Basic");
  EXPECT_EQ(view->State()->GetCurrent(0)->TrackTime(), 0);
  EXPECT_FLOAT_EQ(view->GetAlpha(), 0.3f);

  ASSERT_TRUE(view->SetSkin("Wizard"));
  EXPECT_NE(view->Skeleton()->FindSlot("hat")->attachment, nullptr);
}

}  // namespace
