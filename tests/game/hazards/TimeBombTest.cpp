/*
 * Checks a device that counts down on a label and then sets off the bomb it carries. MakeTimeBomb
 * builds the two as parent and child and wakes just the outer one; the tests then step time and
 * watch the label, the inner bomb and the neighbours.
 */
#include "HazardFixture.h"
#include "hazards/TimeBomb.h"
#include "platform/render/TextMesh.h"

namespace hazards_test {
namespace {

using engine::Ref;

class TimeBombTest : public HazardTest {
 protected:
  // A countdown bomb carrying an inactive range bomb, its text, and the fields set before waking.
  TimeBomb* MakeTimeBomb(engine::Vec2 at, int seconds) {
    engine::GameObject* go = Make("TimeBomb");
    go->SetActive(false);
    go->SetTag("bombTime");
    go->transform()->SetPosition({at, 0});
    go->AddComponent<engine::BoxCollider2D>()->size = {0.6f, 0.6f};
    auto* tb = go->AddComponent<TimeBomb>();
    tb->time = seconds;
    tb->timeRemainText = Make("Text", go->transform())->AddComponent<engine::TextMesh>();
    Bomb* inner = MakeBomb(at, false, true, 2, go->transform());
    // MakeBomb ends by activating its object, so it is switched off again here. Otherwise it would
    // wake together with the parent below.
    inner->gameObject()->SetActive(false);
    tb->bomb = inner;
    innerBomb = inner;
    go->SetActive(true);
    return tb;
  }
  std::string Text(TimeBomb* tb) { return tb->timeRemainText->Text(); }
  Ref<Bomb> innerBomb;
};

TEST_F(TimeBombTest, CountsDownEverySecondAndGoesOffAtTheThirdDisplay) {
  TimeBomb* tb = MakeTimeBomb({0, 0}, 3);
  Ref<BigStone> stone(MakeStone({1, 0}));
  // The first frame already shows one less than the start value. From 3 the label reads 2 at once,
  // 1 after one second and 0 after two, when the bomb goes off.
  Step();
  EXPECT_EQ(Text(tb), "2s");
  StepSeconds(0.9f);
  EXPECT_EQ(Text(tb), "2s");
  StepSeconds(0.2f);
  EXPECT_EQ(Text(tb), "1s");
  StepSeconds(0.8f);
  EXPECT_TRUE(stone.Get());
  EXPECT_TRUE(tb->gameObject()->ActiveSelf());
  StepSeconds(0.2f);
  EXPECT_EQ(Text(tb), "0s");
  EXPECT_FALSE(stone.Get()) << "the inner range bomb broke the stone";
  EXPECT_FALSE(innerBomb.Get());
  EXPECT_FALSE(tb->gameObject()->ActiveSelf());
}

TEST_F(TimeBombTest, CountdownRunsOnGameTime) {
  TimeBomb* tb = MakeTimeBomb({0, 0}, 3);
  Step();
  // At double speed 0.9 s of steps count as 1.8 s, just short of the two-second mark, and the next
  // 0.2 s pass it. TearDown restores the scale.
  engine::Time::SetTimeScale(2);
  StepSeconds(0.9f);
  EXPECT_TRUE(tb->gameObject()->ActiveSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(tb->gameObject()->ActiveSelf());
  EXPECT_FALSE(innerBomb.Get());
}

TEST_F(TimeBombTest, NeverHurtsTheCharacterByBlastOrTouch) {
  // At 1.2 the character is inside the inner bomb's range of 2, so distance is not what spares it.
  Player* player = MakePlayer({1.2f, 0});
  TimeBomb* tb = MakeTimeBomb({0, 0}, 1);
  Step();
  EXPECT_FALSE(tb->gameObject()->ActiveSelf());
  EXPECT_FALSE(innerBomb.Get());
  Step();
  EXPECT_FALSE(player->isDead);
  EXPECT_FALSE(game->isOver);
}

}  // namespace
}  // namespace hazards_test
