/*
 * Checks that BezierPath measures by distance along the curve and not by curve parameter, and that
 * it handles ends, transforms and edits. Points are listed as anchor, two controls, anchor, with
 * neighbouring cubics sharing an anchor. A closed path uses its last two points as the controls of
 * a cubic back to the first point.
 */
#include <cmath>

#include "EngineTest.h"
#include "platform/anim/BezierPath.h"

using namespace engine;

namespace {

class BezierPathTest : public testing_support::EngineTest {
 protected:
  // The fields can be set after the component is added because the path is rebuilt when next
  // queried.
  BezierPath* MakePath(std::vector<Vec2> points, bool closed = false) {
    auto* path = Make("Path")->AddComponent<BezierPath>();
    path->points = std::move(points);
    path->closed = closed;
    return path;
  }
};

TEST_F(BezierPathTest, StraightCubicHasItsChordLengthAndPointsAlongIt) {
  // The uneven controls separate distance from parameter: at parameter 0.4 this curve is at x
  // 1.243, while 1.2 units along it must give x 1.2.
  BezierPath* path = MakePath({{0, 0}, {0.5f, 0}, {2.9f, 0}, {3, 0}});
  EXPECT_NEAR(path->Length(), 3, 1e-3f);
  Vec2 p = path->GetPointAtDistance(1.2f, PathEndMode::Stop);
  EXPECT_NEAR(p.x, 1.2f, 2e-3f);
  EXPECT_NEAR(p.y, 0, 1e-5f);
  EXPECT_NEAR(path->GetRotationAtDistance(1.2f), 0, 1e-3f);
}

TEST_F(BezierPathTest, SamplesAreEvenlySpacedOnACurve) {
  // A quarter-turn-like arc whose parameter speed varies a lot.
  BezierPath* path = MakePath({{0, 0}, {0, 2}, {0.2f, 2}, {2, 2}, {3, 2}, {3, 1}, {3, 0}});
  const auto& pts = path->EvenPoints();
  // Stops the test before the division below if there are too few samples; with many, the straight
  // gap between neighbours is close to the arc between them.
  ASSERT_GT(pts.size(), 100u);
  float step = path->Length() / (pts.size() - 1);
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    ASSERT_NEAR(Vec2::Distance(pts[i], pts[i + 1]), step, step * 0.05f) << "sample " << i;
  EXPECT_NEAR(Vec2::Distance(pts.back(), {3, 0}), 0, 1e-4f);
  // Heading at the start is straight up, at the end straight down.
  EXPECT_NEAR(path->GetRotationAtDistance(0, PathEndMode::Stop), 90, 1);
  EXPECT_NEAR(path->GetRotationAtDistance(path->Length(), PathEndMode::Stop), -90, 1);
}

TEST_F(BezierPathTest, ClosestDistanceFollowsTheObjectTransform) {
  BezierPath* path = MakePath({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  // The query point (12, 6.5) lies (2, 1.5) from the path's start. With the path turned to run up,
  // the 1.5 counts as distance and the 2 is sideways.
  path->transform()->SetPosition({10, 5, 0});
  path->transform()->SetLocalRotation(90);
  // Local x now runs along world +y.
  EXPECT_NEAR(path->GetClosestDistanceAlongPath({12, 6.5f}), 1.5f, 2e-3f);
  // Points before the start or beyond the end map to the nearest end, here 0 and the full length
  // 3.
  EXPECT_NEAR(path->GetClosestDistanceAlongPath({0, 0}), 0, 1e-4f);
  EXPECT_NEAR(path->GetClosestDistanceAlongPath({10, 40}), 3, 1e-4f);
  Vec2 dir = path->GetDirectionAtDistance(1);
  EXPECT_NEAR(dir.x, 0, 1e-4f);
  EXPECT_NEAR(dir.y, 1, 1e-4f);
}

// Expected values are for a straight path of length 3. Loop wraps, so 4 becomes 1 and -1 becomes
// 2; Reverse runs back, so 4 becomes 2 and 7, one past a full return trip of 6, becomes 1; Stop
// clamps to 0 or 3.
struct EndCase {
  PathEndMode mode;
  float distance;
  float expectedX;
};

class BezierEndModeTest : public BezierPathTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BezierEndModeTest, DistancePastTheEndsIsMapped) {
  BezierPath* path = MakePath({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  EXPECT_NEAR(path->GetPointAtDistance(GetParam().distance, GetParam().mode).x, GetParam().expectedX, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BezierEndModeTest,
    ::testing::Values(EndCase{PathEndMode::Loop, 4, 1}, EndCase{PathEndMode::Loop, -1, 2},
                      EndCase{PathEndMode::Reverse, 4, 2}, EndCase{PathEndMode::Reverse, 7, 1},
                      EndCase{PathEndMode::Reverse, -1, 1}, EndCase{PathEndMode::Stop, 4, 3},
                      EndCase{PathEndMode::Stop, -1, 0}, EndCase{PathEndMode::Stop, 2, 2}));

TEST_F(BezierPathTest, ClosedPathReturnsToItsStartAndRebuildsOnEdit) {
  BezierPath* path =
      MakePath({{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}, {-1, 1}, {0, 0}}, false);
  float open = path->Length();
  path->points = {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 1}, {2, 2}};
  path->closed = true;
  int rebuilt = 0;
  // Subscribed after the edits, so the single count belongs to the rebuild that Length sets off.
  path->PathUpdated.Add([&] { ++rebuilt; });
  float closed = path->Length();
  EXPECT_EQ(rebuilt, 1);
  EXPECT_NE(open, closed);
  // The full length of the closed path must lead back to the first point.
  Vec2 end = path->GetPointAtDistance(closed, PathEndMode::Stop);
  EXPECT_NEAR(Vec2::Distance(end, {0, 0}), 0, 1e-3f);
}

}  // namespace
