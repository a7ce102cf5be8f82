/*
 * Exercises spike zones and pipes, and the rule that a finished level spares the character.
 * MakeTrap builds a trigger zone carrying the requested trap component, while the pipe tests
 * assemble their own zone and exit. Victims are placed inside a zone or sent into it, and a few
 * steps later their flags, scale or position are read.
 */
#include "HazardFixture.h"
#include "hazards/ChainSaw.h"
#include "hazards/Laser.h"
#include "hazards/SewerPipes.h"
#include "hazards/Trap.h"
#include "hazards/Trap2.h"

namespace hazards_test {
namespace {

using engine::Ref;

class TrapTest : public HazardTest {
 protected:
  template <class T>
  T* MakeTrap(engine::Vec2 at) {
    engine::GameObject* go = Make("Trap");
    go->transform()->SetPosition({at, 0});
    auto* zone = go->AddComponent<engine::BoxCollider2D>();
    zone->size = {1, 0.4f};
    zone->isTrigger = true;
    return go->AddComponent<T>();
  }
};

TEST_F(TrapTest, BothTrapsKillTheCharacterAndCreatures) {
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "Trap2" : "Trap");
    // Objects of the first pass stay in the scene, so the second trap is placed 10 units away.
    const float x = second ? 10.f : 0.f;
    if (second)
      MakeTrap<Trap2>({x, 0});
    else
      MakeTrap<Trap>({x, 0});
    Bug* bug = MakeBug({x + 0.3f, 0.2f});
    Step(2);
    EXPECT_TRUE(bug->isDie);
  }
  // Stands in the Trap2 left by the second pass: the feet are at -0.1, below the zone's top at
  // 0.2.
  Player* player = MakePlayer({10, 0.5f});
  Step(2);
  EXPECT_TRUE(player->isDead);
  EXPECT_TRUE(game->isOver);
}

TEST_F(TrapTest, BigStoneFlattensTheSpikesOfTrap2Only) {
  Trap2* trap = MakeTrap<Trap2>({0, 0});
  engine::GameObject* spikes[2] = {Make("SpikeA", trap->transform()), Make("SpikeB", trap->transform())};
  for (auto* s : spikes) trap->rosins.emplace_back(s);
  Step();
  // The stone's underside is at 0.05, inside the zone that reaches up to 0.2.
  MakeStone({0, 0.3f});
  StepSeconds(0.6f);
  for (auto* s : spikes) EXPECT_NEAR(s->transform()->LocalScale().x, 0.f, 1e-4f) << s->Name();
}

TEST_F(TrapTest, PipeHidesABugAndLetsItOutAtTheExitTurnedOver) {
  engine::GameObject* pipeObject = Make("Pipe");
  auto* zone = pipeObject->AddComponent<engine::BoxCollider2D>();
  zone->size = {1, 1};
  zone->isTrigger = true;
  auto* pipe = pipeObject->AddComponent<SewerPipes>();
  engine::GameObject* exitPoint = Make("Exit");
  exitPoint->transform()->SetPosition({4, -2, 0});
  pipe->teleportTransform = exitPoint;
  pipe->disableWhenEnter = true;
  pipe->canFlipObject = true;
  pipe->delayTime = 1;
  Bug* bug = MakeBug({3, 0});
  bug->GetComponent<engine::Rigidbody2D>()->velocity = {-4, 0};
  // The bug's front has 2.3 units to go to the zone's edge at 0.5, about 35 frames at speed 4.
  // Stopping on the frame it vanishes lets the delay be timed from there; the cap of 60 ends the
  // loop if it is not taken in.
  for (int frame = 0; frame < 60 && bug->gameObject()->ActiveSelf(); ++frame) Step();
  ASSERT_FALSE(bug->gameObject()->ActiveSelf());
  EXPECT_EQ(bug->GetComponent<engine::Rigidbody2D>()->velocity, engine::Vec2{});

  engine::Time::SetTimeScale(0);  // the pipe's delay runs in real time
  StepSeconds(0.9f);
  EXPECT_FALSE(bug->gameObject()->ActiveSelf());
  StepSeconds(0.2f);
  EXPECT_TRUE(bug->gameObject()->ActiveSelf());
  // Exact equality works because game time stands still, so nothing carries the bug off after it
  // comes out.
  EXPECT_EQ(bug->transform()->Position().xy(), (engine::Vec2{4, -2}));
  EXPECT_FLOAT_EQ(bug->transform()->Rotation(), 180.f);
}

TEST_F(TrapTest, PipeIgnoresObjectsThatDoNotTravel) {
  engine::GameObject* pipeObject = Make("Pipe");
  auto* zone = pipeObject->AddComponent<engine::BoxCollider2D>();
  zone->isTrigger = true;
  auto* pipe = pipeObject->AddComponent<SewerPipes>();
  pipe->teleportTransform = Make("Exit");
  pipe->teleportTransform->transform()->SetPosition({5, 5, 0});
  // Short enough that a stone wrongly taken in would have reached the exit within the 0.3 s
  // stepped below.
  pipe->delayTime = 0.1f;
  engine::GameObject* stone = MakeStone({0, 0})->gameObject();
  Step();
  StepSeconds(0.3f);
  EXPECT_NEAR(stone->transform()->Position().x, 0.f, 1e-3f);
}

// Once the level is won or lost, no device kills the character any more.
TEST_F(TrapTest, NothingKillsAfterTheLevelIsOver) {
  // Set before the devices exist, so no frame runs in which they could still kill.
  game->isOver = true;
  Player* player = MakePlayer({0, 0.3f});
  MakeTrap<Trap>({0, 0});
  engine::GameObject* laser = Make("Laser");
  laser->transform()->SetPosition({-3, 0.3f, 0});
  laser->AddComponent<Laser>();
  engine::GameObject* sawObject = Make("Saw");
  sawObject->transform()->SetPosition({0, 0.3f, 0});
  sawObject->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
  sawObject->AddComponent<ChainSaw>()->isMovingBar = false;
  // With a range of 3 the blast reaches the character 2 units away, just as the trap, the beam and
  // the saw all touch it.
  Bomb* bomb = MakeBomb({2, 0.3f}, false, true, 3);
  Step(3);
  bomb->Explode();
  Step(3);
  EXPECT_FALSE(player->isDead);
}

}  // namespace
}  // namespace hazards_test
