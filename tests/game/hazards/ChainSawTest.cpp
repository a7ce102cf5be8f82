/*
 * Tests the rising saw: its wait and speed, the bars that hold it back, its loop, and what it does
 * to things it touches. Each saw comes from one helper, and the expected heights follow from a
 * wait of 0.1 seconds and the saw's speed. Characters, keys and countdown bombs leave the saw
 * whole, while a plain bomb or another saw breaks it.
 */
#include "HazardFixture.h"
#include "hazards/ChainSaw.h"
#include "hazards/TimeBomb.h"
#include "platform/render/ShapeRenderer.h"
#include "props/KeyTurnBase.h"

namespace hazards_test {
namespace {

using engine::Ref;

class ChainSawTest : public HazardTest {
 protected:
  ChainSaw* MakeSaw(engine::Vec2 at, bool isLoop = false, float yDestination = 10) {
    engine::GameObject* go = Make("Saw");
    // Stays inactive until the tag, trigger, settings and blade are in place, so that the saw does
    // not start half built.
    go->SetActive(false);
    go->SetTag("chainsaw");
    go->transform()->SetPosition({at, 0});
    auto* trigger = go->AddComponent<engine::CircleCollider2D>();
    trigger->radius = 0.5f;
    trigger->isTrigger = true;
    auto* saw = go->AddComponent<ChainSaw>();
    saw->isLoop = isLoop;
    saw->yDestination = yDestination;
    Make("Blade", go->transform())->AddComponent<engine::ShapeRenderer>();
    go->SetActive(true);
    return saw;
  }
  float Y(ChainSaw* saw) { return saw->transform()->Position().y; }
};

TEST_F(ChainSawTest, FreeSawRisesAtItsSpeedAfterATenthOfASecond) {
  ChainSaw* saw = MakeSaw({0, 0});
  StepSeconds(0.05f);
  EXPECT_FLOAT_EQ(Y(saw), 0);
  // 1.15 seconds have now passed, of which about 1.05 were spent rising, at roughly 0.5 units a
  // second. The move time of 20 fits this: 10 units at 0.5 a second.
  StepSeconds(1.1f);
  EXPECT_NEAR(Y(saw), 0.5f, 0.03f);
  EXPECT_NEAR(saw->moveTime, 20.f, 1e-4f);
}

TEST_F(ChainSawTest, RisesOnlyWhenBothBarsHaveLeftAndStopsWhenOneReturns) {
  engine::GameObject* left = MakeBar({-0.4f, 0.3f}, {0.3f, 0.3f});
  engine::GameObject* right = MakeBar({0.4f, 0.3f}, {0.3f, 0.3f});
  ChainSaw* saw = MakeSaw({0, 0});
  StepSeconds(0.5f);
  EXPECT_EQ(saw->blockWay.size(), 2u);
  EXPECT_FLOAT_EQ(Y(saw), 0);

  left->transform()->SetPosition({-5, 0.3f, 0});
  // One bar still blocks the way, so the saw must not move yet.
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Y(saw), 0);

  right->transform()->SetPosition({5, 0.3f, 0});
  StepSeconds(1);
  const float risen = Y(saw);
  EXPECT_NEAR(risen, 0.5f, 0.05f);

  // Placed relative to the saw's present height, because the bar's old position is now too low to
  // stand for a new obstacle ahead. In 0.1 seconds the saw can rise only about 0.05, hence the
  // tolerance of 0.06.
  right->transform()->SetPosition({0.4f, risen + 0.2f, 0});
  StepSeconds(0.1f);
  const float stopped = Y(saw);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Y(saw), stopped);
  EXPECT_NEAR(stopped, risen, 0.06f);
}

TEST_F(ChainSawTest, LoopingSawReturnsToItsStartAndRisesAgain) {
  ChainSaw* saw = MakeSaw({0, 0}, true, 0.5f);
  // At speed 1 the 0.5 units take half a second each way. After the wait the saw is at the top at
  // 0.6 seconds, back at 1.1, and halfway up again at 1.35.
  saw->speed = 1;
  StepSeconds(0.6f);
  EXPECT_NEAR(Y(saw), 0.5f, 0.05f);
  StepSeconds(0.5f);
  EXPECT_NEAR(Y(saw), 0.f, 0.05f);
  StepSeconds(0.25f);
  EXPECT_NEAR(Y(saw), 0.25f, 0.05f);
}

TEST_F(ChainSawTest, RisingSawKillsTheCharacterThenBreaksTheKeyAndStaysWhole) {
  Player* player = MakePlayer({0, 1.5f});
  auto* key = MakeBody("Key", "turnBaseKey", {0.6f, 2.5f})->AddComponent<KeyTurnBase>();
  ChainSaw* saw = MakeSaw({0, 0});
  StepSeconds(1.2f);
  EXPECT_TRUE(player->isDead);
  EXPECT_TRUE(game->isOver);
  EXPECT_TRUE(key->gameObject()->ActiveSelf());
  // The saw goes on rising after the game is over, to about y = 2.3 by now, where it reaches the
  // key.
  StepSeconds(3.5f);
  EXPECT_FALSE(key->gameObject()->ActiveSelf()) << "the broken key is hidden";
  EXPECT_FALSE(saw->isBroken);
}

TEST_F(ChainSawTest, BombSetsOffAndBreaksTheSawWhileCountdownBombsOnlyGoOff) {
  ChainSaw* saw = MakeSaw({0, 0});
  engine::GameObject* timeBombObject = Make("TimeBomb");
  timeBombObject->SetTag("bombTime");
  timeBombObject->transform()->SetPosition({0, 0.9f, 0});
  timeBombObject->AddComponent<engine::BoxCollider2D>()->size = {0.4f, 0.4f};
  auto* timeBomb = timeBombObject->AddComponent<TimeBomb>();
  // Far longer than the test runs, so the countdown cannot be what sets the bomb off.
  timeBomb->time = 100;
  StepSeconds(1.2f);
  EXPECT_FALSE(timeBombObject->ActiveSelf());
  EXPECT_FALSE(saw->isBroken);

  Ref<Bomb> bomb(MakeBomb({0, Y(saw) + 0.7f}));
  Ref<ChainSaw> sawRef(saw);
  StepSeconds(0.3f);
  EXPECT_FALSE(bomb.Get());
  ASSERT_TRUE(sawRef.Get());
  EXPECT_TRUE(saw->isBroken);
  EXPECT_FALSE(saw->GetComponent<engine::CircleCollider2D>()->Enabled());
  auto* blade = saw->GetComponentInChildren<engine::ShapeRenderer>();
  // The blade was made without a body, so this one was added when the saw broke.
  EXPECT_EQ(blade->GetComponent<engine::Rigidbody2D>()->bodyType, engine::RigidbodyType2D::Dynamic);
  const float y = Y(saw);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Y(saw), y) << "a broken saw stops rising";
  EXPECT_LT(blade->GetAlpha(), 0.9f);
  StepSeconds(1.6f);
  EXPECT_FALSE(sawRef.Get());
}

TEST_F(ChainSawTest, TwoSawsBreakEachOther) {
  ChainSaw* a = MakeSaw({0, 0});
  // The centres are 0.8 apart and the radii add up to 1, so the triggers overlap from the start.
  ChainSaw* b = MakeSaw({0.8f, 0});
  StepSeconds(0.2f);
  EXPECT_TRUE(a->isBroken);
  EXPECT_TRUE(b->isBroken);
}

}  // namespace
}  // namespace hazards_test
