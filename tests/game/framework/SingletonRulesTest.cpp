#include <string>

#include "EngineTest.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/GameVersionInfo.h"
#include "framework/SingletonComponent.h"
#include "hints/HintController.h"
#include "persistence/SaveController.h"
#include "platform/engine/StaticResets.h"
#include "screens/AdHelper.h"
#include "session/GameController.h"
#include "session/LaunchOptions.h"
#include "session/LevelController.h"

namespace {

// One type per rule: the instance slot is per type.
template <SingletonRule R, bool D>
class Probe : public SingletonComponent<Probe<R, D>, R, D> {
 public:
  int awakes = 0, lost = 0;
  void OnSingletonAwake() override { ++awakes; }
  void OnSingletonLost() override { ++lost; }
};

class SingletonRulesTest : public testing_support::EngineTest {
 protected:
  // Makes two objects of T in turn, then reports which one holds the instance and which objects
  // are still alive after a frame.
  template <class T>
  void Check(bool firstHolds, bool firstAlive, bool secondAlive) {
    T* first = Make("First")->AddComponent<T>();
    engine::Ref<engine::GameObject> firstObject = first->gameObject();
    T* second = Make("Second")->AddComponent<T>();
    engine::Ref<engine::GameObject> secondObject = second->gameObject();
    EXPECT_EQ(T::Instance(), firstHolds ? first : second);
    // Only the object that became the instance ran the awake hook; a FirstWins loser was told.
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(second->awakes, firstHolds ? 0 : 1);
    EXPECT_EQ(second->lost, firstHolds ? 1 : 0);
    Step();
    EXPECT_EQ(firstObject.Get() != nullptr, firstAlive);
    EXPECT_EQ(secondObject.Get() != nullptr, secondAlive);
  }
};

TEST_F(SingletonRulesTest, EachRuleKeepsTheRightInstanceAndDestroysOnlyTheLoser) {
  Check<Probe<SingletonRule::FirstWins, true>>(true, true, false);
  Check<Probe<SingletonRule::FirstWins, false>>(true, true, true);
  Check<Probe<SingletonRule::NewestWins, true>>(false, false, true);
  Check<Probe<SingletonRule::NewestWins, false>>(false, true, true);
}

TEST_F(SingletonRulesTest, DestroyingTheInstanceReleasesItAndResetAllForgetsIt) {
  using P = Probe<SingletonRule::FirstWins, true>;
  P* p = Make("P")->AddComponent<P>();
  ASSERT_EQ(P::Instance(), p);
  engine::Destroy(p->gameObject());
  Step();
  EXPECT_EQ(P::Instance(), nullptr);
  P* q = Make("Q")->AddComponent<P>();
  ASSERT_EQ(P::Instance(), q);
  engine::StaticResets::ResetAll();
  EXPECT_FALSE(P::HasInstance());
}

// The game's mutable statics, changed by hand, are all back at their start values after the
// reset that the base fixture runs after every test.
TEST_F(SingletonRulesTest, ResetAllPutsEveryGameStaticBack) {
  SaveController::highestLevel = 9;
  SaveController::coin = 50;
  SaveController::boughtPackId = {"pack"};
  SaveController::turnBaseSaveData.unlockAllLevel = true;
  LevelController::gameMode = GameMode::TurnBase;
  GameController::isBonusTurn = GameController::isBonusSeconds = true;
  HintController::hintingLevel = 4;
  LaunchOptions::level = "Level 3";
  LaunchOptions::autoplay = true;
  AdHelper::isWatchingAds = true;
  Orvane::Common::GameVersionInfo::BUILD_VERSION = "9.9";
  int calls = 0;
  struct Listener {
  } listener;
  EventSystemServiceStatic::AddListener(&listener, "ON_TEST", "k", [&](const EventArgs&) { ++calls; });

  engine::StaticResets::ResetAll();

  EXPECT_EQ(SaveController::highestLevel, 0);
  EXPECT_EQ(SaveController::coin, 0);
  EXPECT_TRUE(SaveController::boughtPackId.empty());
  EXPECT_FALSE(SaveController::turnBaseSaveData.unlockAllLevel);
  EXPECT_EQ(LevelController::gameMode, GameMode::Normal);
  EXPECT_FALSE(GameController::isBonusTurn || GameController::isBonusSeconds);
  EXPECT_EQ(HintController::hintingLevel, -1);
  EXPECT_TRUE(LaunchOptions::level.empty());
  EXPECT_FALSE(LaunchOptions::autoplay);
  EXPECT_FALSE(AdHelper::isWatchingAds);
  EXPECT_TRUE(Orvane::Common::GameVersionInfo::BUILD_VERSION.empty());
  EventSystemServiceStatic::DispatchAll("ON_TEST");
  EXPECT_EQ(calls, 0);
}

}  // namespace
