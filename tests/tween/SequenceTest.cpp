/*
 * Checks how a sequence places tweens, gaps, callbacks and other sequences on one timeline and
 * plays them as a single unit. Each test builds a sequence, steps the fixture's engine by fixed
 * frames and compares positions, call counts or call order with times worked out by hand. Frame
 * lengths are often chosen to straddle a boundary, since that is where time or callbacks could be
 * lost.
 */
#include "platform/tween/Sequence.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "tween/TweenFixture.h"

namespace engine {
namespace {

using SequenceTest = TweenFixture;

// Frames of 0.07 s never land on the 0.1 s boundaries, so the excess must carry into the next
// tween. At 0.14 s the second move is 0.04 s in, giving 1 + 0.4 = 1.4; dropping the excess would
// leave X at 1. That move also has to start from where the first one ended. At 0.28 s the third
// gives 2.8, and 0.35 s is past the end.
TEST_F(SequenceTest, AppendedTweensLoseNoTimeAtBoundaries) {
  int completes = 0;
  Sequence seq = Tweens::NewSequence()
                     .Append(Tweens::MoveX(box->transform(), 1, 0.1f).SetEase(Ease::Linear))
                     .Append(Tweens::MoveX(box->transform(), 2, 0.1f).SetEase(Ease::Linear))
                     .Append(Tweens::MoveX(box->transform(), 3, 0.1f).SetEase(Ease::Linear))
                     .OnComplete([&] { ++completes; });
  EXPECT_NEAR(seq.Duration(), 0.3f, 1e-6f);
  Frames(2, 0.07f);
  EXPECT_NEAR(X(), 1.4f, 1e-4f);
  Frames(2, 0.07f);
  EXPECT_NEAR(X(), 2.8f, 1e-4f);
  EXPECT_EQ(completes, 0);
  Frames(1, 0.07f);
  EXPECT_FLOAT_EQ(X(), 3.f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, JoinInsertIntervalAndCallbacksRunInTimelineOrder) {
  std::vector<std::string> log;
  auto note = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
  Sequence seq = Tweens::NewSequence()
                     .Append(Tweens::Number(0, 1, 0.2f, [](float) {}).OnComplete(note("a")))
                     .Join(Tweens::Number(0, 1, 0.1f, [](float) {}).OnComplete(note("joined")))
                     .AppendInterval(0.1f)
                     .AppendCallback(note("callback"))
                     .Append(Tweens::Number(0, 1, 0.1f, [](float) {}).OnComplete(note("b")))
                     .InsertCallback(0.05f, note("inserted"))
                     .PrependInterval(0.1f)
                     .PrependCallback(note("first"))
                     .OnComplete(note("done"));
  // The appended parts take 0.2 + 0.1 + 0.1 s and the prepended gap 0.1 s; the joined tween runs
  // beside "a" and adds nothing. Prepending moves what is already there, so "inserted" goes from
  // 0.05 to 0.15. One long frame must then fire several callbacks by timeline position, not by the
  // order they were added.
  EXPECT_NEAR(seq.Duration(), 0.5f, 1e-6f);
  Frames(1, 0.25f);  // 0 .. 0.25: first (0), inserted (0.15), joined (0.2)
  EXPECT_EQ(log, (std::vector<std::string>{"first", "inserted", "joined"}));
  Frames(1, 0.25f);  // 0.25 .. 0.5: a (0.3), callback (0.4), b (0.5)
  EXPECT_EQ(log, (std::vector<std::string>{"first", "inserted", "joined", "a", "callback", "b", "done"}));
}

// A leg here is one pass through the whole sequence, 0.2 s, so three legs take 0.6 s and the step
// callback does not fire for each nested tween.
TEST_F(SequenceTest, RestartLoopsReplayFromTheStartAndCountLegs) {
  int legs = 0;
  Sequence seq = Tweens::NewSequence()
                     .Append(Tweens::ScaleY(box->transform(), 2, 0.1f).SetEase(Ease::Linear))
                     .Append(Tweens::ScaleY(box->transform(), 1.5f, 0.1f).SetEase(Ease::Linear))
                     .SetLoops(3, LoopType::Restart)
                     .OnStepComplete([&] { ++legs; });
  Frames(3, 0.1f);  // into the second leg by 0.1 s
  EXPECT_EQ(legs, 1);
  EXPECT_NEAR(box->transform()->LocalScale().y, 2.f, 1e-4f);
  Frames(3, 0.1f);
  EXPECT_EQ(legs, 3);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FLOAT_EQ(box->transform()->LocalScale().y, 1.5f);
}

TEST_F(SequenceTest, EndlessSequenceStopsWhenKilledAndRestartRewinds) {
  Sequence seq = Tweens::NewSequence()
                     .Append(Tweens::MoveX(box->transform(), 4, 0.2f))
                     .AppendInterval(0.1f)
                     .SetLoops(-1)
                     .SetAutoKill(false);
  // One pass lasts 0.3 s, so after 1 s the sequence is in its fourth pass and still playing.
  Frames(10, 0.1f);
  EXPECT_TRUE(seq.IsPlaying());
  seq.Restart();
  // The rewind writes the start position at once, with no frame in between.
  EXPECT_FLOAT_EQ(X(), 0.f);
  // An explicit kill removes the sequence even though auto-kill is off, and leaves X where it was.
  seq.Kill();
  Frames(3, 0.1f);
  EXPECT_FLOAT_EQ(X(), 0.f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, DestroyedNestedTargetEndsTheSequenceSilently) {
  int calls = 0;
  GameObject* coin = GameObject::Create("Coin", nullptr, scene);
  Sequence seq = Tweens::NewSequence()
                     .Append(Tweens::MoveX(box->transform(), 1, 0.3f))
                     .Append(Tweens::MoveX(coin->transform(), 1, 0.3f))
                     .AppendCallback([&] { ++calls; })
                     .OnComplete([&] { ++calls; });
  Frames(1, 0.1f);
  // The coin goes at about 0.1 s, before its own move would begin at 0.3 s. That still ends the
  // whole sequence, and neither the callback nor completion runs.
  Destroy(coin);
  Frames(10, 0.1f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(seq.IsActive());
}

// Both callbacks sit at 0.1 s, so the throw in the first must keep the second from running in that
// same frame. The separate delayed call at 0.3 s still fires within the 0.4 s played.
TEST_F(SequenceTest, ThrowingNestedCallbackEndsOnlyThatSequence) {
  int after = 0, elsewhere = 0;
  Sequence seq = Tweens::NewSequence()
                     .AppendInterval(0.1f)
                     .AppendCallback([] { throw std::runtime_error("sequence boom"); })
                     .AppendCallback([&] { ++after; });
  Tweens::DelayedCall(0.3f, [&] { ++elsewhere; });
  Frames(4, 0.1f);
  EXPECT_TRUE(Log::Contains("sequence boom", LogLevel::Error));
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(after, 0);
  EXPECT_EQ(elsewhere, 1);
}

TEST_F(SequenceTest, NestedSequencesAndDelaysShareOneTimeline) {
  Sequence inner = Tweens::NewSequence()
                       .Append(Tweens::MoveX(box->transform(), 1, 0.2f).SetEase(Ease::Linear))
                       .Append(Tweens::MoveX(box->transform(), 2, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f));
  // Once appended, the inner sequence follows the outer clock. Its length is 0.2 + 0.1 delay + 0.2
  // = 0.5 s, and the outer one is 0.1 + 0.5 + 0.1 = 0.7 s. Were it also running by itself, X would
  // already be 2 after five frames.
  Sequence outer = Tweens::NewSequence().AppendInterval(0.1f).Append(inner).Append(
      Tweens::MoveX(box->transform(), 0, 0.1f).SetEase(Ease::Linear));
  EXPECT_NEAR(outer.Duration(), 0.7f, 1e-6f);
  Frames(5, 0.1f);  // 0.1 s in the second move (after the 0.1 s delay)
  EXPECT_NEAR(X(), 1.5f, 1e-4f);
  Frames(2, 0.1f);
  EXPECT_FLOAT_EQ(X(), 0.f);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

}  // namespace
}  // namespace engine
