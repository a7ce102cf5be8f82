#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ControlFixture.h"
#include "mechanisms/Bar.h"
#include "mechanisms/Lock.h"

namespace control_test {
namespace {

// Where a pin is pressed: its own collider (a pin without the wider touch area), the wider touch
// area beside the shaft, or the lock it carries. Each has its own press handler.
enum class Part { OwnCollider, TouchArea, Lock };

struct PressCase {
  const char* name;
  Part part;
  bool covered;  // a popup lies over the whole screen
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PressOverUiTest : public ControlFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressOverUiTest, APressOverTheInterfaceNeverPullsThePin) {
  const PressCase& k = GetParam();
  Bar* bar = Spawn("Level/Bar", {0, 0})->GetComponent<Bar>();
  bar->rangeX = bar->rangeMinusX = bar->rangeY = bar->rangeMinusY = 4;
  Vec2 at = Pos(bar) + bar->Right() * 1.5f;
  if (k.part == Part::OwnCollider) bar->transform()->Find("Touch")->gameObject()->SetActive(false);
  if (k.part == Part::Lock) {
    engine::GameObject* lock = Spawn("Level/Lock", {2, 0});
    lock->transform()->SetParent(bar->transform(), true);
    at = {2, 0};
  }
  if (k.covered) CoverWithPopup();
  Step();
  Press(at);
  Release(at);
  Step(5);
  if (k.covered) {
    EXPECT_FALSE(bar->IsStartedMove()) << "a press over the interface started a pull";
    EXPECT_NEAR(Pos(bar).x, 0, 1e-5f);
    EXPECT_EQ(Uses(), 0);
  } else {
    EXPECT_TRUE(bar->IsStartedMove()) << "the press did not reach the pin";
    EXPECT_EQ(Uses(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Parts, PressOverUiTest,
                         ::testing::Values(PressCase{"OwnCollider", Part::OwnCollider, false},
                                           PressCase{"OwnColliderCovered", Part::OwnCollider, true},
                                           PressCase{"TouchArea", Part::TouchArea, false},
                                           PressCase{"TouchAreaCovered", Part::TouchArea, true},
                                           PressCase{"Lock", Part::Lock, false},
                                           PressCase{"LockCovered", Part::Lock, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace control_test
