/*
 * Points an emitter at characters, bars, creatures and bombs and checks where the beam ends, what
 * it kills and how it pulses. MakeLaser assembles the emitter with a trigger zone, a hidden line
 * and a separate end marker, and activates it last. The tests place targets on the beam's line,
 * step a few frames and compare the end point with the near face of the box that was hit.
 */
#include "HazardFixture.h"
#include "hazards/Laser.h"
#include "platform/render/LineRenderer.h"

namespace hazards_test {
namespace {

using engine::Ref;

class LaserTest : public HazardTest {
 protected:
  // An emitter at `at` firing along +x, with its own trigger, beam and end marker.
  Laser* MakeLaser(engine::Vec2 at, float rotation = 0) {
    engine::GameObject* go = Make("Laser");
    // Inactive until the beam and marker are assigned, so Laser wakes with both references set.
    go->SetActive(false);
    go->SetTag("laser_head");
    go->transform()->SetPosition({at, 0});
    go->transform()->SetRotation(rotation);
    auto* trigger = go->AddComponent<engine::CircleCollider2D>();
    trigger->radius = 0.3f;
    trigger->isTrigger = true;
    auto* laser = go->AddComponent<Laser>();
    engine::GameObject* beam = Make("Beam", go->transform());
    beam->SetActive(false);
    laser->laserTrail = beam->AddComponent<engine::LineRenderer>();
    engine::GameObject* marker = Make("End");
    marker->SetActive(false);
    laser->maskParent = marker;
    go->SetActive(true);
    return laser;
  }
};

TEST_F(LaserTest, BeamKillsTheCharacterAndEndsOnIt) {
  Player* player = MakePlayer({3, 0});
  Laser* laser = MakeLaser({0, 0});
  Step(2);
  EXPECT_TRUE(player->isDead);
  EXPECT_TRUE(game->isOver);
  // The character is 0.6 wide and centred at 3, which puts its near face at 2.7.
  EXPECT_NEAR(laser->EndPoint().x, 2.7f, 1e-3f);
  EXPECT_NEAR(laser->maskParent->transform()->Position().x, 2.7f, 1e-3f);
  ASSERT_EQ(laser->laserTrail->PositionCount(), 2);
  EXPECT_NEAR(laser->laserTrail->points[1].x, 2.7f, 1e-3f);
  EXPECT_TRUE(laser->laserTrail->gameObject()->ActiveSelf());
  EXPECT_TRUE(laser->maskParent->ActiveSelf());
}

TEST_F(LaserTest, BarBlocksTheBeamUntilItIsPulledAway) {
  Player* player = MakePlayer({3, 0});
  engine::GameObject* bar = MakeBar({1.5f, 0});
  Laser* laser = MakeLaser({0, 0});
  Step(5);
  EXPECT_FALSE(player->isDead);
  EXPECT_NEAR(laser->EndPoint().x, 1.35f, 1e-3f);
  EXPECT_EQ(laser->lastCollider.Get(), bar->GetComponent<engine::BoxCollider2D>());

  // At y 4 the bar spans 3 to 5 and leaves the beam's line at y 0 open.
  bar->transform()->SetPosition({1.5f, 4, 0});
  Step(2);
  EXPECT_TRUE(player->isDead);
}

TEST_F(LaserTest, MissPutsTheEndAThousandUnitsAlongTheBeam) {
  Laser* laser = MakeLaser({1, 1}, 90);
  Step();
  EXPECT_NEAR(laser->EndPoint().x, 1.f, 1e-2f);
  EXPECT_NEAR(laser->EndPoint().y, 1001.f, 1e-2f);
}

TEST_F(LaserTest, BeamKillsCreaturesAndSetsOffBombs) {
  Bug* bug = MakeBug({2, 0});
  Ref<Bomb> bomb(MakeBomb({2, 3}));
  MakeLaser({0, 0});
  MakeLaser({0, 3});
  Step(2);
  EXPECT_TRUE(bug->isDie);
  EXPECT_FALSE(bomb.Get());
}

TEST_F(LaserTest, BombEnteringTheEmitterDestroysIt) {
  // The bomb's underside is at 0.1, above the beam's line, so the beam misses it. Contact comes
  // from the circles, whose radii of 0.3 each add up to more than the distance of 0.4.
  Laser* laser = MakeLaser({0, 0}, 180);
  Ref<Laser> emitter(laser);
  Ref<Bomb> bomb(MakeBomb({0, 0.4f}));
  Step(2);
  EXPECT_FALSE(bomb.Get());
  EXPECT_FALSE(emitter.Get());
}

TEST_F(LaserTest, BeamPulsesAfterSevenTenths) {
  Laser* laser = MakeLaser({0, 0});
  // The samples at 0.6, 0.9 and 1.1 s fit a dip that begins at 0.7 s and takes 0.2 s each way.
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(laser->laserTrail->GetAlpha(), 1.f);
  StepSeconds(0.3f);
  EXPECT_NEAR(laser->laserTrail->GetAlpha(), 0.7f, 0.05f);
  StepSeconds(0.2f);
  EXPECT_NEAR(laser->laserTrail->GetAlpha(), 1.f, 0.05f);
}

}  // namespace
}  // namespace hazards_test
