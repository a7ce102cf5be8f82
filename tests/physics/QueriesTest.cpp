/*
 * Checks what Physics2D raycasts and overlap queries report, and how layers, triggers and the two
 * static query switches filter the result. Most tests place colliders without a Rigidbody2D and
 * query at once, with no step in between, so a query has to see the current transforms and shapes
 * by itself. The few that step the engine look at falling bodies or at a collider moved after
 * physics has run. RayRuleTest casts through one fixed scene once per table row.
 */
#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PolygonCollider2D.h"

namespace physics_test {
namespace {

class QueriesTest : public PhysicsFixture {
 protected:
  // The box is centred on `at`, so its faces lie half a unit to either side: a wall at x = 2 is
  // met at x = 1.5 by a ray from the origin.
  GameObject* Wall(const std::string& name, Vec2 at, const char* layer, bool trigger = false) {
    GameObject* g = Object(name, at);
    g->SetLayer(LayerMask::NameToLayer(layer));
    Box(g, {1, 1}, trigger);
    return g;
  }
};

TEST_F(QueriesTest, LayersAndMatrixComeFromContent) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Bar"), 8);
  // An unknown name gives -1, which is no usable layer or shift count, so callers must test for
  // it.
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(LayerMask::LayerToName(13), "BarMoving");
  EXPECT_EQ(LayerMask::GetMask({"Bar", "Wall"}), (1 << 8) | (1 << 9));
  int moving = LayerMask::NameToLayer("BarMoving"), wall = LayerMask::NameToLayer("Wall");
  // Asked in both orders, because ignoring a pair has to be symmetric.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(moving, wall));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(wall, moving));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, wall));
}

TEST_F(QueriesTest, IgnoredLayersNeitherCollideNorTrigger) {
  GameObject* ground = Wall("ground", {0, 0}, "Wall");
  // The ground now spans x from -2 to 2, while its top stays at y = 0.5.
  ground->transform()->SetLocalScale({4, 1, 1});
  GameObject* zone = Wall("zone", {0, 1.5f}, "Hazard", true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* ball = Object("ball", {0, 3}, Body::Dynamic);
  ball->SetLayer(LayerMask::NameToLayer("Player"));
  Circle(ball, 0.2f);
  Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Wall"));
  Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Hazard"));
  Steps(60);
  // The ground's underside is at -0.5, so below -1 the ball has passed right through it.
  EXPECT_LT(ball->transform()->Position().y, -1.f);  // fell through the ground
  EXPECT_EQ(zoneLog->triggerEnter, 0);

  // Collisions come back when the pair is allowed again.
  Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Wall"), false);
  // The ball goes back above the ground and loses its speed, so this second fall starts from rest.
  ball->transform()->SetPosition({0, 1, 0});
  ball->GetComponent<Rigidbody2D>()->velocity = {};
  Steps(60);
  // At rest the centre is one radius above the ground's top: 0.5 + 0.2 = 0.7.
  EXPECT_NEAR(ball->transform()->Position().y, 0.7f, 0.03);
}

TEST_F(QueriesTest, RaycastHonoursLayerMaskAndDistance) {
  Wall("bar", {2, 0}, "Bar");
  Wall("wall", {4, 0}, "Wall");
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject()->Name(), "bar");
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-4);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4);
  // The fraction is the distance over the cast length: 1.5 / 10 = 0.15.
  EXPECT_NEAR(hit.fraction, 0.15f, 1e-4);

  hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask({"Wall"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject()->Name(), "wall");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4);

  // The mask is inverted, so both walls are filtered out and nothing is left to hit.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, ~LayerMask::GetMask({"Bar", "Wall"})));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));

  // The direction is not unit length and no distance is given; the hits are expected nearest
  // first.
  auto all = Physics2D::RaycastAll({0, 0}, {2, 0});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject()->Name(), "bar");
  EXPECT_EQ(all[1].gameObject()->Name(), "wall");

  // The list-filling form gives the same hits, replaces what the list held, and keeps its
  // storage from one cast to the next (a beam cast every frame allocates nothing).
  std::vector<RaycastHit2D> hits(5);
  EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {2, 0}, Physics2D::kInfinity, hits), 2u);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, all[0].collider);
  EXPECT_EQ(hits[1].collider, all[1].collider);
  const RaycastHit2D* storage = hits.data();
  // A length of 1.6 reaches the bar's face at 1.5 but not the wall's at 3.5.
  EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {2, 0}, 1.6f, hits), 1u);
  EXPECT_EQ(hits.data(), storage);
  EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {-1, 0}, 10, hits), 0u);
  EXPECT_TRUE(hits.empty());
}

TEST_F(QueriesTest, RaycastSeesTransformMovesBeforeAnyStep) {
  GameObject* bar = Wall("bar", {2, 0}, "Bar");
  Steps(1);
  // The step above has already given physics the old position, so a query that relied on it would
  // still hit the bar at x = 1.5.
  bar->transform()->SetPosition({0, 3, 0});
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
  RaycastHit2D up = Physics2D::Raycast({0, 0}, {0, 1}, 10);
  ASSERT_TRUE(up);
  EXPECT_NEAR(up.point.y, 2.5f, 1e-4);
}

struct RuleCase {
  // Also becomes the test's name suffix, so it must be unique and hold only characters GoogleTest
  // accepts in a name.
  const char* name;
  bool hitTriggers;
  bool startInColliders;
  Vec2 origin;
  const char* expected;  // object name, or "" for no hit
  float distance;
};

class RayRuleTest : public QueriesTest, public ::testing::WithParamInterface<RuleCase> {};

// A trigger at x = 2, a solid wall at x = 4; rays go along +x.
TEST_P(RayRuleTest, TriggerAndStartInsideRules) {
  const RuleCase& k = GetParam();
  Wall("sensor", {2, 0}, "Default", true);
  Wall("wall", {4, 0}, "Default");
  Physics2D::queriesHitTriggers = k.hitTriggers;
  Physics2D::queriesStartInColliders = k.startInColliders;
  RaycastHit2D hit = Physics2D::Raycast(k.origin, {1, 0}, 10);
  if (!*k.expected) {
    EXPECT_FALSE(hit);
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject()->Name(), k.expected);
  EXPECT_NEAR(hit.distance, k.distance, 1e-4);
  // A distance of 0 means the ray began inside the collider: the hit point is then the origin
  // itself and the normal points back against the ray.
  if (k.distance == 0) {
    EXPECT_EQ(hit.point, k.origin);
    EXPECT_EQ(hit.normal, Vec2(-1, 0));
  }
}

// With starts inside colliders switched off, a ray from x = 2 skips the sensor around it and meets
// the wall's face at 3.5, which is 1.5 away. From x = 4 it skips the wall too and finds nothing
// further on.
INSTANTIATE_TEST_SUITE_P(
    Table, RayRuleTest,
    ::testing::Values(RuleCase{"TriggersHitByDefault", true, true, {0, 0}, "sensor", 1.5f},
                      RuleCase{"TriggersSkipped", false, true, {0, 0}, "wall", 3.5f},
                      RuleCase{"StartInsideHitsAtOrigin", true, true, {4, 0}, "wall", 0},
                      RuleCase{"StartInsideTriggerHitsAtOrigin", true, true, {2, 0}, "sensor", 0},
                      RuleCase{"StartInsidePassedThrough", true, false, {2, 0}, "wall", 1.5f},
                      RuleCase{"StartInsideLastPassedThrough", true, false, {4, 0}, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueriesTest, OverlapCircleFindsCollidersWithinRange) {
  // A circle counts when any part of it is in range: c2's centre lies right on the rim of the
  // radius 2 query, while c3 comes no nearer than 2.75.
  for (int i = 1; i <= 3; ++i) Circle(Object("c" + std::to_string(i), {float(i), 0}), 0.25f);
  GameObject* masked = Object("masked", {0, 1});
  masked->SetLayer(LayerMask::NameToLayer("Bar"));
  Circle(masked, 0.25f, true);

  auto all = Physics2D::OverlapCircleAll({0, 0}, 2, Physics2D::AllLayers);
  std::vector<std::string> names;
  for (Collider2D* c : all) names.push_back(c->Name());
  // Sorted so that the test does not depend on the order in which the query returns colliders.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"c1", "c2", "masked"}));

  all = Physics2D::OverlapCircleAll({0, 0}, 2, ~LayerMask::GetMask({"Bar"}));
  EXPECT_EQ(all.size(), 2u);
  // The masked circle is the one trigger here, so c1 and c2 remain although all layers are asked
  // for.
  Physics2D::queriesHitTriggers = false;
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 2, Physics2D::AllLayers).size(), 2u);
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0.1f)->Name(), "c3");
  EXPECT_EQ(Physics2D::OverlapCircle({10, 0}, 1), nullptr);
}

TEST_F(QueriesTest, OverlapPointUsesTheRealShape) {
  // An L: the notch at the top right is outside.
  GameObject* l = Object("L", {0, 0});
  auto* poly = l->AddComponent<PolygonCollider2D>();
  poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f}), poly);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.5f}), poly);
  // This point is inside the 2×2 bounding box but in the notch, so a test against the bounds alone
  // would wrongly report a hit.
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
  EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
  Rect b = poly->bounds();
  EXPECT_NEAR(b.width, 2, 1e-5);
  EXPECT_NEAR(b.height, 2, 1e-5);
}

}  // namespace
}  // namespace physics_test
