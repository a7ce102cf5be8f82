/*
 * Checks single tweens from creation to their end: easing, loops, callbacks, delays, pausing,
 * restarting and killing. The fixture's engine advances them in fixed frames, so expected values
 * follow from elapsed time divided by duration. A tween can end by completing, by an explicit
 * kill, through the destruction of its target or owner, or by a throwing callback, and the tests
 * pin down which callbacks run and what value remains in each case. Handles are kept past the end
 * to show that they can still be queried.
 */
#include "platform/tween/Tween.h"

#include <stdexcept>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/TweenTargets.h"
#include "tween/TweenFixture.h"

namespace engine {
namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
  int completed = 0;
  Tween t = Tweens::Move(box->transform(), {10, 4, 0}, 1.f).OnComplete([&] { ++completed; });
  Frames(5, 0.1f);
  // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, so X is 7.5 where a linear tween would be at 5.
  EXPECT_NEAR(X(), 7.5f, 1e-4f);
  Frames(5, 0.1f);
  // Compared exactly, without a tolerance: the last step must land on the target itself, whatever
  // rounding the summed frame times carry.
  EXPECT_EQ(box->transform()->Position(), Vec3(10, 4, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

struct LoopCase {
  LoopType type;
  int frames;  // of 0.25 s, on a linear 0 -> 1 one-second tween looped 3 times
  float expected;
};

// Five frames are 1.25 s, a quarter into the second leg: Restart gives 0.25, Yoyo runs backwards
// to 0.75, and Incremental adds the finished leg for 1.25. Ten frames are halfway through the
// third leg, where Yoyo runs forwards again. Three legs are an odd number, so Yoyo ends at 1.
TEST_F(TweenTest, LoopTypesPlaceEachLeg) {
  const LoopCase cases[] = {
      {LoopType::Restart, 5, 0.25f},     {LoopType::Restart, 10, 0.5f},     {LoopType::Restart, 12, 1.f},
      {LoopType::Yoyo, 5, 0.75f},        {LoopType::Yoyo, 10, 0.5f},        {LoopType::Yoyo, 12, 1.f},
      {LoopType::Incremental, 5, 1.25f}, {LoopType::Incremental, 10, 2.5f}, {LoopType::Incremental, 12, 3.f},
  };
  for (const auto& c : cases) {
    float value = -1;
    Tweens::Number(0, 1, 1.f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(3, c.type);
    Frames(c.frames, 0.25f);
    EXPECT_NEAR(value, c.expected, 1e-4f) << "loop type " << int(c.type) << " after " << c.frames;
    // Cases with 5 or 10 frames leave their tween running. It writes to a local of this loop body,
    // so it must be gone before the next round.
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, CallbacksCountStepsLegsAndCompletion) {
  int updates = 0, legs = 0, completes = 0, kills = 0;
  float value = -1;
  Tweens::Number(0, 1, 0.5f, [&](float v) { value = v; })
      .SetLoops(2, LoopType::Yoyo)
      .OnUpdate([&] { ++updates; })
      .OnStepComplete([&] { ++legs; })
      .OnComplete([&] { ++completes; })
      .OnKill([&] { ++kills; });
  Frames(10, 0.1f);  // the last 0.1 s frame completes it
  // The completing frame counts as an update too. Two legs of 0.5 s fill ten frames, and the three
  // frames after that add nothing.
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(legs, 2);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);          // auto-kill
  EXPECT_FLOAT_EQ(value, 0.f);  // an even yoyo ends where it began
  Frames(3, 0.1f);
  EXPECT_EQ(updates, 10);
}

TEST_F(TweenTest, InfiniteLoopRunsUntilKilled) {
  int legs = 0, kills = 0;
  float value = 0;
  Tween t = Tweens::Number(0, 1, 0.5f, [&](float v) { value = v; })
                .SetEase(Ease::Linear)
                .SetLoops(-1)
                .OnStepComplete([&] { ++legs; })
                .OnKill([&] { ++kills; });
  Frames(50, 0.1f);
  EXPECT_TRUE(t.IsPlaying());
  // 50 frames are 5 s, or ten legs of 0.5 s.
  EXPECT_EQ(legs, 10);
  EXPECT_TRUE(std::isinf(t.Duration()));
  // A plain kill runs OnKill but does not move the value to an end, so it stays frozen from here
  // on.
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(kills, 1);
  float frozen = value;
  Frames(5, 0.1f);
  EXPECT_EQ(value, frozen);
  EXPECT_EQ(legs, 10);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  t.Kill();  // a killed handle is inert
  t.Restart();
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLeg) {
  int completes = 0;
  float value = 0;
  Tween t =
      Tweens::Number(0, 1, 1.f, [&](float v) { value = v; }).SetLoops(-1).OnComplete([&] { ++completes; });
  Frames(3, 0.1f);
  // An endless tween has no final end to jump to, so killing with completion goes to the end of
  // the leg in progress, here from 0.3 s to value 1, and still reports completion.
  t.Kill(true);
  EXPECT_FLOAT_EQ(value, 1.f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PausedThenPlayed) {
  Tween t = Tweens::MoveX(box->transform(), 10, 1.f).SetEase(Ease::Linear);
  t.Pause();
  Frames(5, 0.1f);
  EXPECT_FLOAT_EQ(X(), 0.f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Frames(5, 0.1f);
  EXPECT_NEAR(X(), 5.f, 1e-4f);
  // Paused frames do not count: ten frames have passed, but only the five after Play are in the
  // elapsed time.
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5f);
}

TEST_F(TweenTest, DelayedCallScaledWaitsUnderTimeScaleZeroUnscaledDoesNot) {
  int scaled = 0, unscaled = 0;
  Time::SetTimeScale(0);
  Tweens::DelayedCall(0.5f, [&] { ++scaled; });
  // SetUpdate(true) puts this call on unscaled time, so it fires after 0.5 s of frames although
  // the game clock stands still.
  Tweens::DelayedCall(0.5f, [&] { ++unscaled; }).SetUpdate(true);
  Frames(10, 0.1f);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  // The scaled call has gathered no time so far and needs a full 0.5 s from here: four frames are
  // too few, the fifth fires it. This also puts the static scale back to 1 for later tests.
  Time::SetTimeScale(1);
  Frames(4, 0.1f);
  EXPECT_EQ(scaled, 0);
  Frames(1, 0.1f);
  EXPECT_EQ(scaled, 1);
}

// Both objects reach 5 after 1 s by different routes: one waits 0.5 s and then moves for 0.5 s,
// the other runs the whole second at half speed. During the delay OnUpdate stays silent as well.
TEST_F(TweenTest, DelayHoldsTheStartAndOwnTimeScaleStretches) {
  int updates = 0;
  Tweens::MoveX(box->transform(), 10, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] { ++updates; });
  GameObject* other = GameObject::Create("Other", nullptr, scene);
  Tweens::MoveX(other->transform(), 10, 1.f).SetEase(Ease::Linear).SetTimeScale(0.5f);
  Frames(4, 0.1f);
  EXPECT_FLOAT_EQ(X(), 0.f);
  EXPECT_EQ(updates, 0);
  Frames(6, 0.1f);
  EXPECT_NEAR(X(), 5.f, 1e-4f);
  EXPECT_NEAR(other->transform()->Position().x, 5.f, 1e-4f);
}

TEST_F(TweenTest, RelativeAndSpeedBased) {
  box->transform()->SetPosition({2, 0, 0});
  Tweens::MoveX(box->transform(), 3, 1.f).SetRelative().SetEase(Ease::Linear);
  // With SetSpeedBased the third argument is degrees per second, not seconds: 90 degrees at 45 per
  // second take 2 s.
  Tween turn = Tweens::Rotate(box->transform(), 90, 45.f).SetRelative().SetSpeedBased().SetEase(Ease::Linear);
  // Turned after the tween was made, to show that a relative tween reads its start late: 30 + 45 =
  // 75 after 1 s and 120 at the end. A start taken at creation would give 45 and 90.
  box->transform()->SetRotation(30);
  EXPECT_NEAR(turn.Duration(), 2.f, 1e-5f);
  Frames(10, 0.1f);
  EXPECT_NEAR(X(), 5.f, 1e-5f);
  EXPECT_NEAR(box->transform()->Rotation(), 75.f, 1e-3f);
  Frames(10, 0.1f);
  EXPECT_NEAR(box->transform()->Rotation(), 120.f, 1e-3f);
  EXPECT_FALSE(turn.IsActive());
}

// From 350 to 10 the short way is 20 degrees forwards, through 360 at the halfway point; going
// backwards would pass 180. FastBeyond360 keeps the full two turns, so the wheel is at 360
// halfway. Rotation is compared unwrapped, as 360 and not 0.
TEST_F(TweenTest, AbsoluteRotationTurnsTheShortWayUnlessAskedNotTo) {
  box->transform()->SetRotation(350);
  Tweens::Rotate(box->transform(), 10, 1.f).SetEase(Ease::Linear);
  GameObject* wheel = GameObject::Create("Wheel", nullptr, scene);
  Tweens::Rotate(wheel->transform(), 720, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Frames(5, 0.1f);
  EXPECT_NEAR(box->transform()->Rotation(), 360.f, 1e-3f);
  EXPECT_NEAR(wheel->transform()->Rotation(), 360.f, 1e-3f);
}

TEST_F(TweenTest, RestartReplaysAKeptTweenFromItsStart) {
  int completes = 0;
  // With auto-kill off the finished tween stays active, which is what lets Restart bring it back
  // below. The second run reports completion again.
  Tween t = Tweens::Scale(box->transform(), 2.f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
  Frames(5, 0.1f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(box->transform()->LocalScale(), Vec3(2, 2, 2));
  t.Restart();
  // Checked before any frame is stepped, so Restart itself must put the start scale back.
  EXPECT_EQ(box->transform()->LocalScale(), Vec3(1, 1, 1));
  Frames(5, 0.1f);
  EXPECT_EQ(box->transform()->LocalScale(), Vec3(2, 2, 2));
  EXPECT_EQ(completes, 2);
}

// Deactivating an object does not pause its tweens; the move still finishes in its 0.5 s.
TEST_F(TweenTest, TweensRunOnInactiveObjects) {
  box->SetActive(false);
  Tweens::MoveX(box->transform(), 4, 0.5f);
  Frames(5, 0.1f);
  EXPECT_FLOAT_EQ(X(), 4.f);
}

TEST_F(TweenTest, KillOneAndKillByTarget) {
  GameObject* other = GameObject::Create("Other", nullptr, scene);
  Tween move = Tweens::MoveX(box->transform(), 10, 1.f);
  Tween scale = Tweens::Scale(box->transform(), 3.f, 1.f);
  Tween spin = Tweens::Rotate(box->transform(), 90, 1.f);
  Tween away = Tweens::MoveX(other->transform(), 10, 1.f);
  Sequence seq = Tweens::NewSequence().AppendInterval(0.2f).Append(Tweens::MoveY(box->transform(), 5, 1.f));
  spin.Kill();
  EXPECT_FALSE(spin.IsActive());
  EXPECT_TRUE(move.IsActive());
  Frames(2, 0.1f);
  // The tweens were made on the transform, yet asking about the object finds them.
  EXPECT_TRUE(Tweens::IsTweening(box));
  // The spin is already dead and is not counted, and the sequence counts once, found through its
  // nested move. Completing sends that move to 5 although its 0.2 s gap has only just passed.
  EXPECT_EQ(Tweens::Kill(box->transform(), true), 3);  // move, scale and the sequence
  EXPECT_FLOAT_EQ(X(), 10.f);
  EXPECT_FLOAT_EQ(box->transform()->Position().y, 5.f);
  EXPECT_FALSE(Tweens::IsTweening(box));
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(away.IsPlaying());
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  EXPECT_TRUE(Tweens::IsTweening(other));
}

// A sprite-like component that counts how often it is faded.
class FadeCounter : public Component, public AlphaTarget {
 public:
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override {
    alpha = a;
    ++sets;
  }
  float alpha = 1;
  int sets = 0;
};

// Covers two kinds of target: a component destroyed while its object lives on, and a whole object.
// Neither OnKill nor OnComplete may run, since their captures could refer to what was destroyed.
TEST_F(TweenTest, DestroyedTargetKillsItsTweensWithoutCallbacks) {
  int callbacks = 0;
  auto* sprite = box->AddComponent<FadeCounter>();
  Tweens::Fade(sprite, 0, 1.f).OnUpdate([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
  GameObject* other = GameObject::Create("Other", nullptr, scene);
  Tween move = Tweens::MoveX(other->transform(), 5, 1.f).OnUpdate([&] { ++callbacks; }).OnComplete([&] {
    ++callbacks;
  });
  Frames(3, 0.1f);
  Destroy(sprite);
  Destroy(other);
  Frames(1, 0.1f);  // destroyed at the end of this frame
  // Counted only after the destroying frame, because updates may still run in it. From here the
  // count must not change.
  int before = callbacks;
  Frames(10, 0.1f);
  EXPECT_EQ(callbacks, before);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The callback throws on its first update. The error is logged and that tween ends, while the
// other still completes at 0.5 s.
TEST_F(TweenTest, ThrowingCallbackIsLoggedAndKillsOnlyItsTween) {
  Tween bad =
      Tweens::MoveX(box->transform(), 10, 1.f).OnUpdate([] { throw std::runtime_error("tween boom"); });
  int completes = 0;
  GameObject* other = GameObject::Create("Other", nullptr, scene);
  Tweens::MoveX(other->transform(), 10, 0.5f).OnComplete([&] { ++completes; });
  Frames(6, 0.1f);
  EXPECT_TRUE(Log::Contains("tween boom", LogLevel::Error));
  EXPECT_FALSE(bad.IsActive());
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(other->transform()->Position().x, 10.f);
}

TEST_F(TweenTest, GenericPropertyAndNumberOwnedByAnObject) {
  Vec3 value{};
  auto* owner = box->AddComponent<FadeCounter>();
  // The getter and setter name no engine object, so the owner passed last is what ties the tween's
  // life to the component and lets IsTweening find it.
  Tween t = Tweens::To<Vec3>([&] { return value; }, [&](Vec3 v) { value = v; }, Vec3(2, 4, 0), 1.f, owner)
                .SetEase(Ease::Linear);
  float counted = 0;
  Tweens::Number(
      10, 20, 1.f, [&](float v) { counted = v; }, owner)
      .SetEase(Ease::Linear);
  Frames(5, 0.1f);
  EXPECT_NEAR(value.y, 2.f, 1e-4f);
  EXPECT_NEAR(counted, 15.f, 1e-4f);
  EXPECT_TRUE(Tweens::IsTweening(owner));
  Destroy(owner);
  Frames(1, 0.1f);
  Frames(5, 0.1f);
  // Six frames of movement count, not five: 0.6 * 4 = 2.4. The later frames change nothing.
  EXPECT_NEAR(value.y, 2.4f, 1e-4f);  // the frame that destroyed it still ran
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ShakeRotationSwingsAndComesBack) {
  // Starts at 5 rather than 0, so a shake that swung around zero or came back to zero would be
  // noticed.
  box->transform()->SetLocalRotation(5);
  float widest = 0;
  Tweens::ShakeRotation(box->transform(), 1.f, 12, 6).OnUpdate([&] {
    widest = std::max(widest, std::fabs(box->transform()->LocalRotation() - 5));
  });
  Frames(10, 0.1f);
  EXPECT_GT(widest, 1.f);
  // The strength of 12 bounds the swing to either side of the starting angle.
  EXPECT_LE(widest, 12.f);
  EXPECT_FLOAT_EQ(box->transform()->LocalRotation(), 5.f);
}

}  // namespace
}  // namespace engine
