#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "EngineTest.h"
#include "platform/engine/Component.h"

using namespace engine;

namespace {

// What a component sees of the clock on its Update, and how many fixed steps ran.
class ClockProbe : public Component {
 public:
  float delta = -1, unscaled = -1;
  double now = 0;
  int fixedSteps = 0;
  void Update() override {
    delta = Time::DeltaTime();
    unscaled = Time::UnscaledDeltaTime();
    now = Time::Now();
  }
  void FixedUpdate() override { ++fixedSteps; }
};

struct DeltaCase {
  const char* name;
  float realDelta;
  float timeScale;
  float expectedUnscaled;
};
void PrintTo(const DeltaCase& c, std::ostream* os) { *os << c.name; }

class FrameTimeTest : public testing_support::EngineTest, public ::testing::WithParamInterface<DeltaCase> {};

// A stalled frame counts as at most a third of a second, so a hitch cannot launch bodies
// through walls or skip timers; a negative delta (clock stepped back) counts as nothing.
TEST_P(FrameTimeTest, FrameDeltaIsCappedAndNeverNegative) {
  const DeltaCase& k = GetParam();
  auto* probe = Make("Probe")->AddComponent<ClockProbe>();
  Step(1, 0.f);  // Start
  Time::SetTimeScale(k.timeScale);
  const double before = Time::Now();
  probe->fixedSteps = 0;
  Step(1, k.realDelta);
  EXPECT_FLOAT_EQ(probe->unscaled, k.expectedUnscaled) << "unscaled delta of a " << k.realDelta << " s frame";
  EXPECT_FLOAT_EQ(probe->delta, k.expectedUnscaled * k.timeScale) << "scaled delta";
  EXPECT_NEAR(probe->now - before, k.expectedUnscaled * k.timeScale, 1e-6) << "game clock advance";
  const int steps = static_cast<int>(k.expectedUnscaled * k.timeScale / Time::kFixedDeltaTime + 1e-4);
  EXPECT_EQ(probe->fixedSteps, steps) << "fixed steps in the frame";
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameTimeTest,
                         ::testing::Values(DeltaCase{"NormalFrame", 0.1f, 1, 0.1f},
                                           DeltaCase{"StalledFrame", 5.f, 1, 1.f / 3.f},
                                           DeltaCase{"JustOverTheCap", 0.34f, 1, 1.f / 3.f},
                                           DeltaCase{"StalledFrameFastForward", 2.f, 2, 1.f / 3.f},
                                           DeltaCase{"ClockSteppedBack", -1.f, 1, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
