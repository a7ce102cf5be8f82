/*
 * Checks how hints lead the player through a level: a marker on the next control to use, optional
 * helpers, a pulsing hint button and tutorial hands that come and go. The session tests write
 * small scenes to disk, build the gameplay screen, activate hints and simulate presses. The hinted
 * level is kept in the static hintingLevel, which outlives a scene and so carries hints across a
 * restart. The later tests use real templates from the content folder and move objects directly.
 */
#include "hints/HintController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "LevelPlayFixture.h"
#include "SessionFixture.h"
#include "hints/HintHand.h"
#include "mechanisms/Bar.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/input/Input.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Effects.h"
#include "props/TutorialLevel1.h"
#include "props/TutorialRotateBar.h"
#include "session/HintButton.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using nlohmann::json;

// A level with three controls "A", "B", "C", each with its hint marker, and an arrow helper
// shown with the second step. `oldForm` lists the sequence as `controls` only.
json LevelScene(bool oldForm = false, bool hintAtAwake = false) {
  json objects = json::array();
  for (int i = 0; i < 3; ++i) {
    const std::string name(1, static_cast<char>('A' + i));
    // Controls get the odd ids 1, 3 and 5, and each marker the even id after its control. The
    // arrow and the controller follow as 7 and 8, so the references below depend on there being
    // three controls.
    const int id = 1 + 2 * i;
    objects.push_back(
        {{"id", id}, {"name", name}, {"components", {{{"type", "BaseControl"}, {"hint", id + 1}}}}});
    objects.push_back({{"id", id + 1},
                       {"name", "Marker" + name},
                       {"parent", id},
                       {"active", false},
                       {"components", json::array()}});
  }
  objects.push_back({{"id", 7}, {"name", "Arrow"}, {"active", false}, {"components", json::array()}});
  // The sequence covers A and then B. C is left out on purpose of the steps, which gives the tests
  // a control that is not hinted.
  json hints = {{"type", "HintController"}, {"hintAtAwake", hintAtAwake}};
  if (oldForm)
    hints["controls"] = {1, 3};
  else
    hints["hintDatas"] = {{{"control", 1}}, {{"control", 3}, {"helper", 7}}};
  objects.push_back({{"id", 8}, {"name", "Hints"}, {"components", {hints}}});
  return {{"objects", objects}};
}

class HintSessionTest : public level_test::SessionTest {
 protected:
  HintSessionTest() {
    // Written in the constructor, so the scenes are on disk before SetUp starts the session.
    // Several levels are needed because a test moves on to the next one.
    for (int level = 1; level <= 5; ++level) WriteLevel(level, LevelScene());
  }
  void SetUp() override {
    SessionTest::SetUp();
    // The value is static and would leak from one test into the next. No level has the number -1,
    // so hinting starts switched off; TearDown resets it again.
    HintController::hintingLevel = -1;
    EventSystemServiceStatic::AddListener(this, HintController::ON_ACTIVE_HINT, "count",
                                          [this](const EventArgs&) { ++activeHintEvents; });
  }
  void TearDown() override {
    HintController::hintingLevel = -1;
    SessionTest::TearDown();
  }
  void WriteLevel(int level, const json& scene) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the cache is cleared. Without clearing it, a level loaded earlier could be served in
    // its old form.
    std::ofstream(std::filesystem::path(content_.Root()) / "scenes" /
                  ("Level " + std::to_string(level) + ".json"))
        << scene.dump();
    engine::ContentLoader::ClearCache();
  }

  static BaseControl* Control(const std::string& name) {
    for (BaseControl* c : engine::FindObjectsOfType<BaseControl>(true))
      if (c->gameObject()->Name() == name) return c;
    ADD_FAILURE() << "no control " << name;
    return nullptr;
  }
  static bool Marked(const std::string& name) { return Control(name)->hint.Get()->ActiveSelf(); }
  static bool ArrowShown() {
    // The arrow has no parent and starts inactive, so it is looked up among the root objects of
    // the scene that holds the controls.
    for (GameObject* g : Control("A")->gameObject()->GetScene()->RootObjects())
      if (g->Name() == "Arrow") return g->ActiveSelf();
    ADD_FAILURE() << "no arrow";
    return false;
  }
  // The markers shown now, as "A", "AB", ... ("" when none).
  static std::string Shown() {
    std::string out;
    // The fixed order makes the result comparable as a plain string, whatever order the markers
    // were shown in.
    for (const char* name : {"A", "B", "C"})
      if (Marked(name)) out += name;
    return out;
  }
  // A press that uses the named control; the finger stays down unless `release`.
  void Use(const std::string& name, bool release = true) {
    // The press and its release are separate frames, because the sequence moves on when the finger
    // is lifted and not when the control is used.
    engine::Input::Inject({engine::PointerPhase::Down, {50, 50}});
    Step();
    Control(name)->OnUse();
    Step();
    if (release) Release();
  }
  void Release() {
    engine::Input::Inject({engine::PointerPhase::Up, {50, 50}});
    Step();
  }
  void NextLevel() {
    game->Win(false);
    // Gives the next level time to load before a test looks up its controls.
    Step(2);
  }

  int activeHintEvents = 0;
};

TEST_F(HintSessionTest, ActiveHintMarksTheFirstStepRecordsTheLevelAndAnnouncesOnce) {
  BuildScreen();
  EXPECT_FALSE(HintController::IsHinting());
  EXPECT_EQ(Shown(), "");
  HintController::Instance()->ActiveHint();
  // More than one frame, so a controller that announced the hint again on later frames would raise
  // the count above 1.
  Step(3);
  EXPECT_EQ(HintController::hintingLevel, 1);
  EXPECT_TRUE(HintController::IsHinting());
  EXPECT_EQ(Shown(), "A");
  EXPECT_EQ(activeHintEvents, 1);
  EXPECT_FALSE(hint->gameObject()->ActiveSelf());  // the gameplay screen hides its hint button
}

TEST_F(HintSessionTest, TheMarkerMovesOnOnlyAfterTheHintedControlWasUsedAndTheFingerLifted) {
  BuildScreen();
  HintController* hints = HintController::Instance();
  hints->ActiveHint();

  Use("B");  // not the hinted one
  EXPECT_EQ(Shown(), "A");
  // True means the current step is still waiting for its control. It turns false once that control
  // has been used and true again when the next step is shown.
  EXPECT_TRUE(hints->CanNextHint());

  Use("A", /*release=*/false);
  EXPECT_FALSE(hints->CanNextHint());
  // Ten frames with the finger down show that time alone does not advance the sequence.
  Step(10);  // the finger stays down
  EXPECT_EQ(Shown(), "A");
  EXPECT_FALSE(ArrowShown());
  Release();
  EXPECT_EQ(Shown(), "B");
  EXPECT_TRUE(ArrowShown());  // the second step's helper comes with it
  EXPECT_TRUE(hints->CanNextHint());

  Use("B");
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(ArrowShown());
  // Finished steps are taken off the list, so an empty list means the sequence is over and further
  // uses have nothing to advance.
  EXPECT_TRUE(hints->hintDatas.empty());
  Use("C");  // past the last step nothing more shows
  Use("B");
  EXPECT_EQ(Shown(), "");
}

TEST_F(HintSessionTest, UsesBeforeTheHintIsBoughtAreIgnored) {
  BuildScreen();
  HintController* hints = HintController::Instance();
  Use("A");
  EXPECT_TRUE(hints->CanNextHint());
  // Both steps are still there: a use before activation must not consume one, or the hint would
  // later start in the middle.
  EXPECT_EQ(hints->hintDatas.size(), 2u);
  EXPECT_EQ(Shown(), "");
}

TEST_F(HintSessionTest, HintsStayOnAcrossARestartOfTheLevelAndEndOnTheNextLevel) {
  BuildScreen();
  HintController* first = HintController::Instance();
  first->ActiveHint();
  Use("A");
  EXPECT_EQ(Shown(), "B");

  // The restart loads a new scene with a new controller. hintingLevel still equals the current
  // level, 1, so the new controller shows hints without another call to ActiveHint.
  game->RestartLevel(false);
  Step(3);
  ASSERT_EQ(LevelScenes().size(), 1u);
  HintController* restarted = HintController::Instance();
  ASSERT_NE(restarted, nullptr);
  EXPECT_NE(restarted, first);
  EXPECT_TRUE(HintController::IsHinting());
  EXPECT_EQ(Shown(), "A");  // a fresh layout starts from the first step
  // The list is read from the scene again, so the step used up before the restart is back.
  EXPECT_EQ(restarted->hintDatas.size(), 2u);
  Use("A");
  EXPECT_EQ(Shown(), "B");

  NextLevel();
  ASSERT_EQ(levels->CurrentLevel(), 2);
  // hintingLevel is still 1 while the current level is 2, and hinting requires the two to match.
  EXPECT_FALSE(HintController::IsHinting());
  EXPECT_EQ(HintController::hintingLevel, 1);  // not reset, it simply no longer applies
  EXPECT_EQ(Shown(), "");
  Use("A");
  EXPECT_EQ(Shown(), "");
}

TEST_F(HintSessionTest, AHintingLevelSetBeforeARestartPlaysItsHintsFromTheStart) {
  BuildScreen();
  // Set without calling ActiveHint, so the controller of the restarted level has to pick it up and
  // make the announcement itself.
  HintController::hintingLevel = levels->CurrentLevel();  // as the lose screen does
  game->RestartLevel(false);
  Step(3);
  EXPECT_EQ(Shown(), "A");
  EXPECT_EQ(activeHintEvents, 1);
}

TEST_F(HintSessionTest, ATutorialLevelStartsHinted) {
  // Has to come before BuildScreen, which loads level 1.
  WriteLevel(1, LevelScene(false, /*hintAtAwake=*/true));
  BuildScreen();
  EXPECT_EQ(HintController::hintingLevel, 1);
  EXPECT_EQ(Shown(), "A");
  EXPECT_EQ(activeHintEvents, 1);
  EXPECT_FALSE(hint->gameObject()->ActiveSelf());
}

TEST_F(HintSessionTest, TheOlderControlsListBecomesTheSequence) {
  WriteLevel(1, LevelScene(/*oldForm=*/true));
  BuildScreen();
  HintController* hints = HintController::Instance();
  ASSERT_EQ(hints->hintDatas.size(), 2u);
  EXPECT_EQ(hints->hintDatas[0].control.Get(), Control("A"));
  EXPECT_EQ(hints->hintDatas[1].control.Get(), Control("B"));
  // The older list names controls and no helpers, so the arrow must stay hidden at the second
  // step.
  EXPECT_EQ(hints->hintDatas[1].helper.Get(), nullptr);
  hints->ActiveHint();
  Use("A");
  EXPECT_EQ(Shown(), "B");
  EXPECT_FALSE(ArrowShown());
}

TEST_F(HintSessionTest, ConvertToNewDataReplacesTheSequenceWithOneStepPerControl) {
  BuildScreen();
  HintController* hints = HintController::Instance();
  // An order that differs from the scene's shows that the list, and not the position in the scene,
  // decides the sequence.
  hints->controls = {Control("C"), Control("A"), Control("B")};
  hints->ConvertToNewData();
  std::string order;
  for (const HintData& step : hints->hintDatas) {
    order += step.control.Get()->gameObject()->Name();
    // The step for B had the arrow as its helper before, so a null here shows that the old steps
    // were replaced and not extended.
    EXPECT_EQ(step.helper.Get(), nullptr);
  }
  EXPECT_EQ(order, "CAB");
}

TEST_F(HintSessionTest, FindControlFillsOnlyAnEmptyList) {
  BuildScreen();
  HintController* hints = HintController::Instance();
  // The scene was written with hintDatas, which leaves controls empty. That is the precondition
  // for FindControl to fill it.
  ASSERT_TRUE(hints->controls.empty());
  hints->FindControl();
  std::string found;
  for (const auto& c : hints->controls) found += c.Get()->gameObject()->Name();
  EXPECT_EQ(found, "ABC");

  // A list set by hand must survive the call, even though it names fewer controls than the scene
  // has.
  hints->controls = {Control("B")};
  hints->FindControl();
  ASSERT_EQ(hints->controls.size(), 1u);
  EXPECT_EQ(hints->controls[0].Get(), Control("B"));
}

// Pairs the remote flag with the expected behaviour of the button.
struct EffectCase {
  bool flag;
  bool pulses;
};

class HintButtonEffectTest : public HintSessionTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(HintButtonEffectTest, PulsesAndShinesOnlyWithTheRemoteFlag) {
  BuildScreen();
  auto* shine = hint->gameObject()->AddComponent<engine::ShineEffect>();
  hint->shinyEffect = shine;
  // Set before ActiveEffect, so the flag is in place when the effect is requested.
  config->hint_RV_gameplay_screen_animation = GetParam().flag;
  hint->ActiveEffect();
  StepSeconds(1.0f);  // one way of the pulse
  const float scale = hint->transform()->LocalScale().x;
  if (GetParam().pulses) {
    EXPECT_NEAR(scale, HintButton::kPulseScale, 0.01f);
    EXPECT_TRUE(shine->IsPlaying());
    // Half of the return leg. The scale has grown again, which also shows that kPulseScale is
    // below 1 and the button shrinks first.
    StepSeconds(0.5f);
    EXPECT_GT(hint->transform()->LocalScale().x, HintButton::kPulseScale + 0.02f);  // on its way back
  } else {
    EXPECT_FLOAT_EQ(scale, 1.f);
    EXPECT_FALSE(shine->IsPlaying());
  }
  EXPECT_EQ(hint->IsEffectActive(), GetParam().pulses);

  hint->DisableEffect();
  // Leaves time for the button to settle back at its normal size.
  StepSeconds(0.3f);
  EXPECT_FALSE(hint->IsEffectActive());
  EXPECT_FALSE(shine->IsPlaying());
  EXPECT_FLOAT_EQ(hint->transform()->LocalScale().x, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Flag, HintButtonEffectTest,
                         ::testing::Values(EffectCase{false, false}, EffectCase{true, true}),
                         [](const auto& info) { return info.param.flag ? "On" : "Off"; });

TEST_F(HintSessionTest, ASecondStartOfTheEffectDoesNotStackPulses) {
  BuildScreen();
  config->hint_RV_gameplay_screen_animation = true;
  hint->ActiveEffect();
  StepSeconds(0.5f);
  hint->ActiveEffect();
  // Lands on the low point because the second call starts the pulse afresh. A pulse still running
  // from the first call would be 1.5 s old and halfway back.
  StepSeconds(1.0f);
  EXPECT_NEAR(hint->transform()->LocalScale().x, HintButton::kPulseScale, 0.01f);
}

// Templates, tutorials and the real pin on the real content.
class HintContentTest : public level_test::LevelPlayFixture {};

TEST_F(HintContentTest, TheHandTapsTowardsItsDestinationAndBackForever) {
  GameObject* root = Spawn("Level/HintHand", {1, 1});
  ASSERT_NE(root, nullptr);
  HintHand* hintHand = root->GetComponent<HintHand>();
  ASSERT_NE(hintHand, nullptr);
  engine::Transform* hand = hintHand->hand.Get()->transform();
  const Vec3 start = hand->LocalPosition();
  const Vec3 target = hintHand->destination.Get()->transform()->LocalPosition();
  // The two ends must lie well apart, or the 0.01 tolerance below could not tell them from each
  // other.
  ASSERT_GT(Vec3::Distance(start, target), 0.1f);
  // Going round three times shows that the movement repeats and does not stop after one tap.
  for (int leg = 0; leg < 3; ++leg) {
    Play(HintHand::kMoveSeconds);
    EXPECT_LT(Vec3::Distance(hand->LocalPosition(), target), 0.01f) << "leg " << leg;
    Play(HintHand::kMoveSeconds);
    EXPECT_LT(Vec3::Distance(hand->LocalPosition(), start), 0.01f) << "leg " << leg;
  }
}

TEST_F(HintContentTest, TheMarkerTemplateStartsHiddenAndCarriesTheHand) {
  GameObject* marker = Spawn("Level/HintMarker", {0, 0});
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->ActiveSelf());
  GameObject* control = Make("Control");
  auto* base = control->AddComponent<BaseControl>();
  base->hint = marker;
  // Activating the marker is what starts the hand, so one kMoveSeconds later it has arrived at its
  // destination.
  base->ShowHint(true);
  Play(HintHand::kMoveSeconds);
  HintHand* hintHand = marker->GetComponentInChildren<HintHand>();
  ASSERT_NE(hintHand, nullptr);
  EXPECT_LT(Vec3::Distance(hintHand->hand.Get()->transform()->LocalPosition(),
                           hintHand->destination.Get()->transform()->LocalPosition()),
            0.01f);
}

TEST_F(HintContentTest, TheFirstLevelTutorialHidesOnceItsPinIsPulled) {
  Bar* bar = Spawn("Level/Bar", {0, 0})->GetComponent<Bar>();
  // Gives the pin room to travel towards -x, which the position check at the end depends on.
  bar->rangeMinusX = 4;
  GameObject* tutorialObject = Make("Tutorial");
  // Kept inactive until bar is assigned, so the tutorial wakes knowing which pin to watch.
  tutorialObject->SetActive(false);
  auto* tutorial = tutorialObject->AddComponent<TutorialLevel1>();
  tutorial->bar = bar;
  tutorialObject->SetActive(true);
  Play(0.5f);
  EXPECT_TRUE(tutorialObject->ActiveSelf());
  Tap(engine::Vec2{1.5f, 0});  // on the shaft
  EXPECT_FALSE(tutorialObject->ActiveSelf());
  Play(1.f);
  EXPECT_LT(bar->transform()->Position().x, -1.f);  // the pull really ran
  EXPECT_FALSE(tutorialObject->ActiveSelf());
}

class RotateTutorialTest : public level_test::LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    head = Make("HeadRotateBar");
    head->transform()->SetPosition({1, 1, 0});
    GameObject* root = Make("TutorialRotateBar");
    // The root stays off until hand, trail and animator are linked, so the tutorial does not wake
    // with empty references.
    root->SetActive(false);
    animator = root->AddComponent<engine::Animator>();
    animator->controllerName = "Tutorial";
    hand = Make("Hand", root->transform());
    hand->SetActive(false);
    trail = hand->AddComponent<engine::TrailRenderer>();
    tutorial = root->AddComponent<TutorialRotateBar>();
    tutorial->headRotateBar = head;
    tutorial->handSprite = hand;
    tutorial->trail = trail;
    tutorial->animator = animator;
    root->SetActive(true);
  }
  void MoveHead(float x) { head->transform()->SetPosition({x, 1, 0}); }

  GameObject* head = nullptr;
  GameObject* hand = nullptr;
  engine::Animator* animator = nullptr;
  engine::TrailRenderer* trail = nullptr;
  TutorialRotateBar* tutorial = nullptr;
};

TEST_F(RotateTutorialTest, TheHandShowsOnlyWhileTheBarIsUnturnedAndNoFingerIsDown) {
  Step(2);
  EXPECT_TRUE(hand->ActiveSelf());
  engine::Input::Inject({engine::PointerPhase::Down, {40, 40}});
  Step();
  EXPECT_FALSE(hand->ActiveSelf());
  // Moved while the finger is still down, so the bar already counts as turned when the finger
  // lifts and the hand must stay hidden.
  MoveHead(1.5f);  // the player turns the bar
  engine::Input::Inject({engine::PointerPhase::Up, {40, 40}});
  Play(1.0f);
  EXPECT_FALSE(hand->ActiveSelf());
  // 0.05 from where the head started still counts as unturned, while the 0.5 used above does not.
  MoveHead(1.05f);  // back within reach of the start
  Play(0.3f);
  EXPECT_TRUE(hand->ActiveSelf());
  EXPECT_TRUE(animator->IsInState("Tutorial"));
  // After 0.3 s of a 2 s clip the time is about 0.15. Without a restart it would also include the
  // time before the hand came back.
  EXPECT_LT(animator->NormalizedTime(), 0.3f / 2.0f + 0.05f);  // restarted when the hand came back
}

TEST_F(RotateTutorialTest, TheAnimationSwitchesTheTrailOnAndOff) {
  Play(0.6f);  // past the clip's ShowTrail event
  EXPECT_FLOAT_EQ(trail->time, TutorialRotateBar::kTrailSeconds);
  // At 1.6 s in total. A trail time of -1 is the switched-off state that the clip's event sets.
  Play(1.0f);  // past its HideTrail event
  EXPECT_FLOAT_EQ(trail->time, -1.f);
}

}  // namespace
