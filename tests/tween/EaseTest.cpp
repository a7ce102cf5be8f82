/*
 * Checks the easing function on its own, without an engine: sample points for the curves, the two
 * ends that tweens rely on, and time outside 0 to 1.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Values may leave the range 0 to 1, as the Back and Elastic rows show. InOutQuad at 0.75 is 1 - 2
// * 0.25 * 0.25 = 0.875.
TEST(EaseTest, MatchesKnownValues) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.75f, 0.984375f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.25f, 0.0119694f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::Flash, 0.5f, 1.f},
      {Ease::Flash, 1.f, 0.f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << int(c.ease) << " at " << c.t;
}

// Walks the enum by number, so Count must stay last and the values contiguous from 0. The tight
// tolerance matters for InExpo: a plain 2^(10(t - 1)) gives about 0.001 at 0 and would fail. Flash
// is left out at 1 because it returns to 0.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExceptFlash) {
  for (int i = 0; i < int(Ease::Count); ++i) {
    Ease e = Ease(i);
    EXPECT_NEAR(Evaluate(e, 0.f), 0.f, 1e-6f) << "ease " << i;
    if (e != Ease::Flash) {
      EXPECT_NEAR(Evaluate(e, 1.f), 1.f, 1e-6f) << "ease " << i;
    }
  }
}

// Without clamping, OutQuad at 2 would fall back to 0 and InQuad at -1 would rise to 1.
TEST(EaseTest, ClampsTimeOutsideTheLeg) {
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 2.f), 1.f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, -1.f), 0.f);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
