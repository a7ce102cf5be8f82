// The challenge mode's move counter, its laser and the key.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayFixture.h"
#include "autoplay/SolutionPlayer.h"
#include "character/Player.h"
#include "config/GameConfig.h"
#include "framework/EventSystemServiceStatic.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TextMesh.h"
#include "props/KeyTurnBase.h"
#include "props/TurnBaseCounter.h"
#include "session/LaunchOptions.h"

namespace {

using engine::GameObject;

// Builds the challenge mode's parts by hand: laser and overlay hidden, a door with a padlock, and
// a key with one fragment. Tests add the counter through MakeCounter when they need it.
class TurnBaseTest : public level_test::LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    LevelController::gameMode = GameMode::TurnBase;
    // Static, so it outlives a test; it is cleared here and in TearDown to keep bonus moves from
    // leaking into other tests.
    GameController::isBonusTurn = false;
    config_ = Make("Config")->AddComponent<GameConfig>();
    laser_ = Make("Laser");
    laser_->SetActive(false);
    overlay_ = Make("Overlay");
    overlay_->SetActive(false);
    door_ = Make("Door");
    padlock_ = Make("Padlock", door_->transform());
    padlock_->transform()->SetPosition({2, 1, 0});
    keyObject_ = Make("Key");
    keyObject_->SetTag("turnBaseKey");
    keyObject_->transform()->SetPosition({0, 0, 0});
    auto* rb = keyObject_->AddComponent<engine::Rigidbody2D>();
    rb->gravityScale = 0;
    keyObject_->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.3f};
    fragment_ = Make("Fragment", keyObject_->transform());
    fragment_->SetActive(false);
    fragment_->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
    fragment_->AddComponent<engine::BoxCollider2D>()->size = {0.2f, 0.1f};
    key_ = keyObject_->AddComponent<KeyTurnBase>();
    key_->locker = padlock_;
    key_->keyParts = {fragment_};
    // Opening the door means deactivating it: the key's completion event calls SetActive(false) on
    // it.
    key_->onComplete.calls.push_back({door_, "SetActive", false});
  }
  void TearDown() override {
    GameController::isBonusTurn = false;
    LevelPlayFixture::TearDown();
  }
  // Creates the counter with all references set before the first frame runs. A test that wants
  // bonus moves has to set isBonusTurn before calling this.
  TurnBaseCounter* MakeCounter(int turn) {
    GameObject* g = Make("Counter");
    text_ = Make("Value", g->transform())->AddComponent<engine::TextMesh>();
    auto* counter = g->AddComponent<TurnBaseCounter>();
    counter->turn = turn;
    counter->turnText = text_;
    counter->laser = laser_;
    counter->overlay = overlay_;
    counter->keyTurnBase = key_;
    Step(1);
    return counter;
  }
  // Raises the event that a used control sends, so moves can be spent without building pins.
  static void UseControl() { EventSystemServiceStatic::DispatchAll("ON_USE_CONTROL"); }

  GameConfig* config_ = nullptr;
  GameObject* laser_ = nullptr;
  GameObject* overlay_ = nullptr;
  GameObject* door_ = nullptr;
  GameObject* padlock_ = nullptr;
  GameObject* keyObject_ = nullptr;
  GameObject* fragment_ = nullptr;
  KeyTurnBase* key_ = nullptr;
  engine::TextMesh* text_ = nullptr;
};

// One run of the counter: starting moves, bonus flag and number of uses, then the moves left and
// whether the warning overlay must show.
struct MovesCase {
  const char* name;
  int turn;
  bool bonus;
  int uses;
  int left;
  bool outOfMoves;
};

class TurnBaseMovesTest : public TurnBaseTest, public ::testing::WithParamInterface<MovesCase> {};

TEST_P(TurnBaseMovesTest, EveryControlUseCostsAMoveDownToZero) {
  const MovesCase& c = GetParam();
  // Has to come before MakeCounter, whose first frame starts the counter.
  GameController::isBonusTurn = c.bonus;
  TurnBaseCounter* counter = MakeCounter(c.turn);
  for (int i = 0; i < c.uses; ++i) UseControl();
  EXPECT_EQ(counter->turn, c.left);
  EXPECT_EQ(text_->text,
            "<color=#5B6B7F>Turn</color>\n<color=#585065>" + std::to_string(c.left) + "</color>");
  EXPECT_EQ(overlay_->ActiveSelf(), c.outOfMoves);
}

// The bonus adds three moves, so 5 becomes 8 and 1 becomes 4, which four uses bring down to 0.
// Without a bonus, four uses of a single move must stop at 0 and not turn negative.
INSTANTIATE_TEST_SUITE_P(Moves, TurnBaseMovesTest,
                         ::testing::Values(MovesCase{"TwoOfThree", 3, false, 2, 1, false},
                                           MovesCase{"LastMoveWarns", 2, false, 2, 0, true},
                                           MovesCase{"UsesAtZeroChangeNothing", 1, false, 4, 0, true},
                                           MovesCase{"BonusVideoAddsThree", 5, true, 0, 8, false},
                                           MovesCase{"BonusMovesAreSpentToo", 1, true, 4, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The checks at 1.9 s and 2.1 s enclose the two-second delay.
TEST_F(TurnBaseTest, OutOfMovesSwitchesTheLaserOnTwoSecondsLater) {
  MakeCounter(1);
  UseControl();
  Play(1.9f);
  EXPECT_FALSE(laser_->ActiveSelf());
  Play(0.2f);
  EXPECT_TRUE(laser_->ActiveSelf());
}

TEST_F(TurnBaseTest, KeyCollectedBeforeTheLaserKeepsItOffAndOpensTheDoor) {
  MakeCounter(1);
  UseControl();
  Play(1.0f);
  key_->Complete();
  EXPECT_TRUE(key_->completed);
  Play(0.5f);
  EXPECT_TRUE(door_->ActiveSelf());  // still flying to the lock
  // This brings the total to 2.1 s after the last move, past the moment the laser would have come
  // on, so its staying off is due to the key.
  Play(0.6f);
  EXPECT_FALSE(laser_->ActiveSelf());
  EXPECT_FALSE(keyObject_->ActiveSelf());
  EXPECT_FALSE(padlock_->ActiveSelf());
  EXPECT_FALSE(door_->ActiveSelf());
  // A collected key can no longer break.
  key_->Broke();
  EXPECT_FALSE(game_->isOver);
}

TEST_F(TurnBaseTest, CharacterTouchingTheKeyCollectsIt) {
  GameObject* hero = Box("Hero", {3, 0}, {0.5f, 1}, "player");
  hero->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
  Step(1);
  EXPECT_FALSE(key_->completed);
  // Key and hero are both 0.5 wide, so they touch when their centres are less than 0.5 apart: at 3
  // they are clear, at 0.3 they overlap.
  hero->transform()->SetPosition({0.3f, 0, 0});
  Step(3);
  EXPECT_TRUE(key_->completed);
}

TEST_F(TurnBaseTest, BrokenKeyLosesTheLevelAndBurstsIntoFragments) {
  key_->Broke();
  EXPECT_TRUE(game_->isOver);
  EXPECT_FALSE(keyObject_->ActiveSelf());
  EXPECT_TRUE(fragment_->ActiveSelf());
  // The fragment has to leave the key, because a child of the deactivated key would not be active
  // in the scene.
  EXPECT_EQ(fragment_->transform()->Parent(), nullptr);
}

TEST_F(TurnBaseTest, KeyPushedOffTheScreenBreaksWithinHalfASecond) {
  Step(1);
  // Longer than half a second on screen without harm, which shows that the position and not the
  // elapsed time breaks the key.
  Play(0.6f);
  EXPECT_FALSE(game_->isOver);
  keyObject_->transform()->SetPosition({40, 0, 0});
  Play(0.55f);
  EXPECT_TRUE(game_->isOver);
  EXPECT_FALSE(keyObject_->ActiveSelf());
}

// "Level Turn Base 4" as shipped: two moves, a decoy pin, the key on its pin under the laser.
class ChallengeLevelTest : public level_test::LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    level_ = LaunchOptions::LoadLevelAlone("Level Turn Base 4");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use level_
    // without checking it.
    ASSERT_NE(level_, nullptr);
    Step(1);
  }
  // Returns the first object with this name, or null. Inactive objects are found too, which the
  // checks on the opened door and the unlit laser depend on.
  engine::GameObject* Find(const std::string& name) const {
    for (const auto& object : level_->AllObjects())
      if (object->Name() == name) return object.get();
    return nullptr;
  }
  template <class T>
  T* FindComponent() const {
    for (const auto& object : level_->AllObjects())
      if (T* c = object->GetComponent<T>()) return c;
    return nullptr;
  }
  // Taps the named control at its press point and lets 0.6 s pass, so that its effect is under way
  // before the next tap. The name must exist in the level.
  void Press(const std::string& name) {
    engine::Input::InjectTap(SolutionPlayer::PressPoint(Find(name)));
    Play(0.6f);
  }
  engine::Scene* level_ = nullptr;
};

TEST_F(ChallengeLevelTest, AWastedMoveLetsTheLaserBreakTheKey) {
  EXPECT_EQ(LevelController::gameMode, GameMode::TurnBase);
  EXPECT_EQ(FindComponent<TurnBaseCounter>()->turn, 2);
  Press("Decoy Pin");
  Press("Gate Pin 1");
  EXPECT_EQ(FindComponent<TurnBaseCounter>()->turn, 0);
  // Fetched before the laser fires, so the same key can be examined after it has broken.
  KeyTurnBase* key = FindComponent<KeyTurnBase>();
  // Together with the 0.6 s inside Press this exceeds the laser's two-second delay and leaves time
  // for it to reach the key.
  Play(2.5f);
  EXPECT_TRUE(game_->isOver);
  EXPECT_FALSE(key->completed);
  EXPECT_FALSE(key->gameObject()->ActiveSelf());  // broken into its fragments
}

TEST_F(ChallengeLevelTest, TheKeyDroppedToTheHeroOpensTheDoorWithinTheBudget) {
  Press("Key Pin");
  Press("Gate Pin 1");
  // Both moves are spent, so the laser is due after 2 s. Waiting 4 s shows that collecting the key
  // in time held it off.
  Play(4.0f);
  EXPECT_TRUE(FindComponent<KeyTurnBase>()->completed);
  EXPECT_FALSE(Find("Door")->ActiveSelf());
  EXPECT_FALSE(Find("Laser")->ActiveSelf());
  Player* hero = FindComponent<Player>();
  EXPECT_TRUE(SolutionPlayer::HasWon(hero));
}

}  // namespace
