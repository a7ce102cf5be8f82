/*
 * Loads device templates from the project's own content folder and checks that their tags,
 * components and references are wired and that some of them work in play. ContentRoot points the
 * engine at that folder, and Spawn instantiates a template by name and places it. A failure can
 * thus come from edited content as well as from code.
 */
#include "BuildInfo.h"
#include "HazardFixture.h"
#include "hazards/ChainSaw.h"
#include "hazards/Laser.h"
#include "hazards/SewerPipes.h"
#include "hazards/TimeBomb.h"
#include "hazards/Trap.h"
#include "hazards/Trap2.h"
#include "platform/engine/Resources.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextMesh.h"

namespace hazards_test {
namespace {

using engine::Ref;

// The shipped device templates, instantiated from the real content folder.
class HazardPrefabsTest : public HazardTest {
 protected:
  std::string ContentRoot() const override { return std::string(PINPATH_SOURCE_DIR) + "/content"; }
  engine::GameObject* Spawn(const std::string& path, engine::Vec2 at) {
    engine::GameObject* go = engine::Resources::Instantiate("Hazards/" + path);
    // Records a failure without ending the test, so the guard below is needed and a caller can
    // receive null.
    EXPECT_NE(go, nullptr) << path;
    if (go) go->transform()->SetPosition({at, 0});
    return go;
  }
};

TEST_F(HazardPrefabsTest, EveryTemplateLoadsWithItsDeviceWired) {
  engine::GameObject* bomb = Spawn("Bomb", {0, 3});
  engine::GameObject* timeBomb = Spawn("TimeBomb", {-2, 3});
  engine::GameObject* saw = Spawn("ChainSaw", {2, -3});
  engine::GameObject* laser = Spawn("Laser", {-2, -3});
  engine::GameObject* spikes = Spawn("Spikes", {4, 0});
  engine::GameObject* trap2 = Spawn("Trap2", {-4, 0});
  engine::GameObject* pipe = Spawn("SewerPipe", {6, 0});
  ASSERT_TRUE(bomb && timeBomb && saw && laser && spikes && trap2 && pipe);
  // Gives the components time to start before their state is read.
  Step(2);

  EXPECT_EQ(bomb->Tag(), "bomb");
  EXPECT_TRUE(bomb->GetComponent<Bomb>()->bombPS.Get());
  auto* tb = timeBomb->GetComponent<TimeBomb>();
  EXPECT_EQ(timeBomb->Tag(), "bombTime");
  ASSERT_TRUE(tb->bomb.Get() && tb->timeRemainText.Get());
  EXPECT_FALSE(tb->bomb->gameObject()->ActiveSelf());
  // The countdown lowers time itself, so the label is compared with the current value and not with
  // the one stored in the template.
  EXPECT_EQ(tb->timeRemainText->Text(), std::to_string(tb->time) + "s");
  EXPECT_EQ(saw->Tag(), "chainsaw");
  EXPECT_NE(saw->GetComponent<ChainSaw>(), nullptr);
  auto* beam = laser->GetComponent<Laser>();
  EXPECT_EQ(laser->Tag(), "laser_head");
  ASSERT_TRUE(beam->laserTrail.Get() && beam->maskParent.Get());
  EXPECT_TRUE(beam->laserTrail->gameObject()->ActiveInHierarchy());
  EXPECT_NE(spikes->GetComponent<Trap>(), nullptr);
  EXPECT_EQ(trap2->GetComponent<Trap2>()->rosins.size(), 2u);
  EXPECT_TRUE(pipe->GetComponent<SewerPipes>()->teleportTransform.Get());
  EXPECT_FALSE(engine::Log::Contains("error", engine::LogLevel::Error));
}

TEST_F(HazardPrefabsTest, TemplateLaserAndSpikesKillTheCharacter) {
  Player* runner = MakePlayer({2, 0});
  Spawn("Laser", {0, 0});
  Step(2);
  EXPECT_TRUE(runner->isDead);

  // The first kill ended the level, and devices spare the character once it is over. Without this
  // reset the spikes could not kill.
  game->isOver = false;
  // Half of the 1.2 height puts the character's feet at y 0, level with the spikes' origin.
  Player* walker = MakePlayer({10, 0.6f});
  Spawn("Spikes", {10, 0});
  Step(2);
  EXPECT_TRUE(walker->isDead);
}

TEST_F(HazardPrefabsTest, TemplateSawBreaksIntoFallingPieces) {
  engine::GameObject* saw = Spawn("ChainSaw", {0, 0});
  Step();
  saw->GetComponent<ChainSaw>()->Broke();
  Step();
  for (auto* piece : saw->GetComponentsInChildren<engine::ShapeRenderer>())
    EXPECT_NE(piece->GetComponent<engine::Rigidbody2D>(), nullptr) << piece->Name();
  Ref<engine::GameObject> ref(saw);
  // The broken pieces stay under the saw for a while, then the whole object must be gone after
  // about two seconds.
  StepSeconds(2.1f);
  EXPECT_FALSE(ref.Get());
}

}  // namespace
}  // namespace hazards_test
