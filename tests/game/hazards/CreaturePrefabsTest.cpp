#include "BuildInfo.h"
#include "HazardFixture.h"
#include "character/MoveByPart.h"
#include "hazards/Bat.h"
#include "hazards/BugPatrol.h"
#include "hazards/Elevator.h"
#include "hazards/FallSmoke.h"
#include "hazards/Hedgehog.h"
#include "hazards/HedgehogHorn.h"
#include "hazards/Mushroom.h"
#include "hazards/Rosin.h"
#include "hazards/RosinHolder.h"
#include "hazards/Springs2.h"
#include "hazards/Stone.h"
#include "hazards/StoneGenerator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

#include <set>

namespace hazards_test {
namespace {

using engine::Ref;

// The shipped creature and prop templates, and what they do with the real layer rules.
class CreaturePrefabsTest : public HazardTest {
 protected:
  // Makes the fixture load from the content folder of the source tree, where the template paths
  // used below are looked up.
  std::string ContentRoot() const override { return std::string(PINPATH_SOURCE_DIR) + "/content"; }
  engine::GameObject* Spawn(const std::string& path, engine::Vec2 at) {
    engine::GameObject* go = engine::Resources::Instantiate(path);
    // An ASSERT cannot be used in a function that returns a value, so a missing template is
    // recorded as a failure and null is returned. Callers have to check the result before they use
    // it.
    EXPECT_NE(go, nullptr) << path;
    if (go) go->transform()->SetPosition({at, 0});
    return go;
  }
};

TEST_F(CreaturePrefabsTest, EveryTemplateLoadsWithItsPartsWired) {
  // The templates stand 3 units apart, to keep them from acting on one another during the two
  // frames.
  engine::GameObject* bug = Spawn("Creatures/Bug", {0, 0});
  engine::GameObject* patrol = Spawn("Creatures/BugPatrol", {3, 0});
  engine::GameObject* bat = Spawn("Creatures/Bat", {6, 0});
  engine::GameObject* hedgehog = Spawn("Creatures/Hedgehog", {9, 0});
  engine::GameObject* mushroom = Spawn("Creatures/Mushroom", {12, 0});
  engine::GameObject* holder = Spawn("Creatures/RosinHolder", {15, 0});
  engine::GameObject* spring = Spawn("Props/Spring", {18, 0});
  engine::GameObject* lift = Spawn("Props/Lift", {21, 0});
  engine::GameObject* smoke = Spawn("Props/FallSmoke", {24, 0});
  engine::GameObject* generator = Spawn("Props/StoneGenerator", {27, 0});
  ASSERT_TRUE(bug && patrol && bat && hedgehog && mushroom && holder && spring && lift && smoke && generator);
  Step(2);
  // All three carry the same tag, so whatever reacts to "bug" treats the patrol and the bat alike.
  for (engine::GameObject* creature : {bug, patrol, bat}) {
    EXPECT_EQ(creature->Tag(), "bug");
    auto* rig = creature->GetComponentInChildren<engine::SkeletonAnimation>();
    ASSERT_TRUE(rig && rig->IsValid()) << creature->Name();
  }
  EXPECT_TRUE(bat->GetComponent<Bat>()->moveByPart.Get());
  auto* h = hedgehog->GetComponent<Hedgehog>();
  EXPECT_EQ(h->horns.size(), 8u);
  EXPECT_TRUE(h->diePs.Get());
  for (const auto& horn : h->horns) EXPECT_TRUE(horn->GetComponent<engine::Collider2D>()->isTrigger);
  EXPECT_TRUE(mushroom->GetComponent<Mushroom>()->explodePs.Get());
  EXPECT_EQ(holder->GetComponent<RosinHolder>()->rosins.size(), 3u);
  EXPECT_NE(spring->GetComponent<Springs2>(), nullptr);
  EXPECT_NE(lift->GetComponent<Elevator>(), nullptr);
  EXPECT_TRUE(smoke->GetComponent<FallSmoke>()->smokePs.Get());
  EXPECT_GE(generator->transform()->ChildCount(), 3) << "the first stone poured at once";
  EXPECT_FALSE(engine::Log::Contains("error", engine::LogLevel::Error));
}

// Stones that fell away come back to their generator and are poured again, each time as new.
TEST_F(CreaturePrefabsTest, GeneratorPoursFinishedStonesAgainAsNew) {
  engine::GameObject* go = Spawn("Props/StoneGenerator", {0, 0});
  ASSERT_NE(go, nullptr);
  auto* generator = go->GetComponent<StoneGenerator>();
  // Identities of the stones met so far. The generation is stored with the slot so that a new
  // stone in a reused slot is not taken for the old one.
  std::set<std::pair<uint32_t, uint32_t>> seen;
  int poured = 0, reusedActive = 0;
  engine::ObjectId last;
  // 480 frames. The check for more than 15 pours needs one every 30 frames on average, which
  // leaves time for early stones to finish and come back.
  for (int frame = 0; frame < 60 * 8; ++frame) {
    Step(1);
    for (engine::Transform* child : go->transform()->Children()) {
      engine::GameObject* stone = child->gameObject();
      auto* piece = stone->GetComponent<Stone>();
      if (!piece || !stone->ActiveSelf()) continue;
      // Entered before the pour is counted, so a new stone raises both numbers. With five new
      // stones both are 5; when one of them returns, the set stays at 5 while the count goes to 6.
      seen.insert({stone->Id().slot, stone->Id().generation});
      // A stone just poured (again): full size, its clock started now, not on its way out.
      if (engine::Time::Now() - piece->startTime < 1e-6 && !piece->isDestroy) {
        // Keeps a stone from being counted twice in a row if its clock still reads as just started
        // in the next frame.
        if (stone->Id() != last) ++poured;
        last = stone->Id();
        EXPECT_FLOAT_EQ(stone->transform()->LocalScale().x, 1.f) << "poured shrunk";
        // Once the set has fallen behind the count, later pours of new stones are counted here as
        // well. The number therefore proves that reuse took place, not how often.
        if (seen.size() < static_cast<size_t>(poured)) ++reusedActive;
      }
    }
  }
  EXPECT_GT(poured, 15);
  EXPECT_LT(seen.size(), static_cast<size_t>(poured)) << "every stone was built anew";
  EXPECT_GT(reusedActive, 0);
  EXPECT_LE(generator->SpareCount(), StoneGenerator::kMaxSpare);
  EXPECT_FALSE(engine::Log::Contains("error", engine::LogLevel::Error));
}

// Touching the mushroom moves the character to the invisible layer, where creatures pass it by.
TEST_F(CreaturePrefabsTest, MushroomMakesTheCharacterInvisibleToCreatures) {
  Player* player = MakePlayer({0, 0});
  player->gameObject()->SetLayer(10);
  Ref<engine::GameObject> mushroom(Spawn("Creatures/Mushroom", {0.7f, -0.3f}));
  // Without gravity the mushroom drifts straight at the character. At 2 units a second it can
  // cover 1 unit in the half second, more than the 0.7 between them.
  mushroom->GetComponent<engine::Rigidbody2D>()->gravityScale = 0;
  mushroom->GetComponent<engine::Rigidbody2D>()->velocity = {-2, 0};
  StepSeconds(0.5f);
  EXPECT_FALSE(mushroom.Get());
  EXPECT_EQ(player->gameObject()->Layer(), Player::kInvisibleLayer);

  engine::GameObject* bug = Spawn("Creatures/Bug", {2.5f, -0.4f});
  bug->GetComponent<engine::Rigidbody2D>()->gravityScale = 0;
  // The speed is given to the Bug component here, not to the body as with the mushroom.
  // Unhindered, 2 seconds take it from 2.5 to about -1.5, past the character at 0, so the limit of
  // -1 fails if it is stopped on the way.
  bug->GetComponent<Bug>()->velocity = {-2, 0};
  StepSeconds(2.f);
  EXPECT_LT(bug->transform()->Position().x, -1.f) << "walked straight through";
  EXPECT_FALSE(player->isDead);
}

}  // namespace
}  // namespace hazards_test
