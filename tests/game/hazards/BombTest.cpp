/*
 * Tests how bombs go off, by contact and by a blast with a range, and what each destroys. The tags
 * a bomb holds decide what it can destroy, and rosin adds other bombs to them. Objects expected to
 * vanish are held in a Ref, which reads as null once they are destroyed, and the results are read
 * after at least one more frame.
 */
#include "HazardFixture.h"
#include "hazards/HazardEffects.h"
#include "hazards/Rosin.h"
#include "hazards/RosinHolder.h"
#include "props/CameraShake.h"

namespace hazards_test {
namespace {

using engine::Ref;

class BombTest : public HazardTest {};

TEST_F(BombTest, ContactKillsPlayerShakesCameraAndLeavesTheBurstBehind) {
  engine::GameObject* rig = Make("CameraRig");
  auto* shake = rig->AddComponent<CameraShake>();
  shake->ShakeAxis = Make("Axis", rig->transform());
  Player* player = MakePlayer({0, 0});
  Bomb* bomb = MakeBomb({0, 2});
  bomb->GetComponent<engine::Rigidbody2D>()->velocity = {0, -5};
  Ref<engine::GameObject> bombObject(bomb->gameObject());
  // Taken before the impact, since the burst has to be checked after the bomb that refers to it is
  // gone.
  Ref<engine::ParticleSystem> burst = bomb->bombPS;

  // Stops as soon as the bomb is gone. The 60 frames are just an upper limit, so a bomb that fails
  // to go off ends in a failed check and not in an endless loop.
  for (int frame = 0; frame < 60 && bombObject.Get(); ++frame) Step();

  EXPECT_FALSE(bombObject.Get());
  EXPECT_TRUE(player->isDead);
  EXPECT_TRUE(game->isOver);
  EXPECT_TRUE(shake->IsShaking());
  ASSERT_TRUE(burst.Get());
  EXPECT_TRUE(burst->gameObject()->ActiveInHierarchy());
  // Without a parent the burst outlives the bomb's object, and it is gone 2.1 seconds later.
  EXPECT_EQ(burst->transform()->Parent(), nullptr);
  StepSeconds(2.1f);
  EXPECT_FALSE(burst.Get());
}

TEST_F(BombTest, OnlyRosinBombsSetOffTheBombTheyHit) {
  for (bool hasRosin : {false, true}) {
    SCOPED_TRACE(hasRosin ? "with rosin" : "without rosin");
    // The pairs stand 10 units apart, because the pair without rosin survives its pass and must
    // not touch the next one.
    const float x = hasRosin ? 20.f : 10.f;
    Ref<Bomb> falling(MakeBomb({x, 2}, hasRosin));
    Ref<Bomb> resting(MakeBomb({x, 0}));
    falling->GetComponent<engine::Rigidbody2D>()->velocity = {0, -5};
    StepSeconds(0.5f);
    EXPECT_EQ(resting.Get() == nullptr, hasRosin);
    EXPECT_EQ(falling.Get() == nullptr, hasRosin) << "a bomb goes off only on what it can destroy";
  }
}

TEST_F(BombTest, RangeBlastReachesWhatItCanDestroyWithinRange) {
  // With a range of 2, the player at 1.5, the near stone at 1.8 and the laser head at about 1.41
  // are reached, while the far stone at 2.6 is not. The bar is closest at 1.2 and still stays, so
  // distance alone does not decide.
  Player* player = MakePlayer({1.5f, 0});
  Ref<BigStone> nearStone(MakeStone({0, 1.8f}));
  Ref<BigStone> farStone(MakeStone({0, -2.6f}));
  Ref<engine::GameObject> bar(MakeBar({-1.2f, 0}));
  engine::GameObject* head = MakeBody("LaserHead", "laser_head", {-1, 1});
  Ref<engine::GameObject> laserHead(head);
  Bomb* bomb = MakeBomb({0, 0}, false, true, 2);
  Step(2);

  bomb->Explode();
  Step();

  EXPECT_TRUE(player->isDead);
  EXPECT_FALSE(nearStone.Get());
  EXPECT_FALSE(laserHead.Get());
  EXPECT_TRUE(farStone.Get());
  EXPECT_TRUE(bar.Get()) << "bars are not something a bomb destroys";
}

TEST_F(BombTest, RangeBlastChainsToBombsInRangeOnlyWithRosin) {
  for (bool hasRosin : {false, true}) {
    SCOPED_TRACE(hasRosin ? "with rosin" : "without rosin");
    Bomb* first = MakeBomb({20, 0}, hasRosin, true, 2);
    Ref<Bomb> second(MakeBomb({21.5f, 0}, hasRosin, true, 2));
    // It lies 3 units from the first bomb, beyond its range of 2, but 1.5 from the second. It can
    // thus go off only as the second link of the chain.
    Ref<Bomb> third(MakeBomb({23, 0}));  // only in reach of the second
    Ref<Bomb> far(MakeBomb({27, 0}));
    Step(2);
    first->Explode();
    Step();
    EXPECT_EQ(second.Get() == nullptr, hasRosin);
    EXPECT_EQ(third.Get() == nullptr, hasRosin);
    EXPECT_TRUE(far.Get());
    // Both passes use the same positions, so the survivors of the pass without rosin have to be
    // cleared before the next bombs are made.
    for (auto* b : {second.Get(), third.Get(), far.Get()})
      if (b) engine::Destroy(b->gameObject());
    Step();
  }
}

TEST_F(BombTest, RosinBombReleasesEveryRosinHolder) {
  engine::GameObject* holder = Make("Holder");
  holder->AddComponent<RosinHolder>();
  engine::GameObject* drop = MakeBody("Drop", "rosin", {3, 3});
  drop->transform()->SetParent(holder->transform());
  auto* body = drop->GetComponent<engine::Rigidbody2D>();
  // Starts as kinematic so that the change to dynamic at the end proves the release.
  body->bodyType = engine::RigidbodyType2D::Kinematic;
  auto* rosin = drop->AddComponent<Rosin>();
  Bomb* plain = MakeBomb({-5, 0});
  Bomb* sticky = MakeBomb({5, 0}, true);
  Step(2);

  plain->Explode();
  Step();
  EXPECT_FALSE(rosin->isActive);
  sticky->Explode();
  Step();
  EXPECT_TRUE(rosin->isActive);
  EXPECT_EQ(body->bodyType, engine::RigidbodyType2D::Dynamic);
}

TEST_F(BombTest, InitTagKeepsRemovedTagsAndOnlyRosinAddsBombs) {
  Bomb* plain = MakeBomb({0, 0});
  Bomb* sticky = MakeBomb({3, 0}, true);
  Step();
  EXPECT_FALSE(HazardEffects::HasTag(plain->canDestroyTag, "bomb"));
  EXPECT_TRUE(HazardEffects::HasTag(sticky->canDestroyTag, "bomb"));
  for (const char* tag : {"player", "bug", "big stone", "laser_head", "hedgehog", "rosin", "mushroom"})
    EXPECT_TRUE(HazardEffects::HasTag(plain->canDestroyTag, tag)) << tag;
  plain->RemoveTag("player");
  // Building the list again must not bring back a tag that was taken out by hand.
  plain->InitTag();
  EXPECT_FALSE(HazardEffects::HasTag(plain->canDestroyTag, "player"));
}

}  // namespace
}  // namespace hazards_test
