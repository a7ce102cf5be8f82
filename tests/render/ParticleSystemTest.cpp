#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/engine/Time.h"
#include "platform/render/TrailRenderer.h"

namespace engine::test {

class ParticleSystemTest : public RenderFixture {
 protected:
  ParticleSystem* Make(bool playOnAwake) {
    GameObject* g = GameObject::Create("PS", nullptr, scene);
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    return ps;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.1f);
  }
};

TEST_F(ParticleSystemTest, BurstThenRateThenExpiryEndsAOneShotRun) {
  auto* ps = Make(true);
  ps->burstCount = 5;
  ps->rateOverTime = 10;
  ps->duration = 1;
  ps->startLifetime = 0.55f;
  ps->gameObject()->SetActive(true);  // wakes: plays on awake
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 5);
  Steps(5);  // 0.5 s: burst alive, 5 emitted by rate
  EXPECT_EQ(ps->ParticleCount(), 10);
  Steps(5);  // 1.0 s: burst gone, the last 0.55 s of rate alive
  EXPECT_NEAR(ps->ParticleCount(), 5, 1);
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());
  Steps(6);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, LoopRepeatsBurstsAndStopEndsEmission) {
  auto* ps = Make(false);
  ps->gameObject()->SetActive(true);
  ps->burstCount = 4;
  ps->duration = 0.5f;
  ps->loop = true;
  ps->startLifetime = 10;
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  Steps(11);  // 1.1 s: bursts at 0, 0.5, 1.0
  EXPECT_EQ(ps->ParticleCount(), 12);
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  Steps(10);
  EXPECT_EQ(ps->ParticleCount(), 12);  // live particles finish their life
  ps->Stop(true);
  EXPECT_EQ(ps->ParticleCount(), 0);
  ps->Emit(3);
  EXPECT_EQ(ps->ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, FrozenTimeFreezesParticlesAndGravityPullsThem) {
  auto* ps = Make(false);
  ps->gameObject()->SetActive(true);
  ps->startSpeed = 0;
  ps->gravity = {0, -10};
  ps->startLifetime = 5;
  ps->burstCount = 1;
  ps->Play();
  Time::SetTimeScale(0);
  Steps(5);
  Time::SetTimeScale(1);
  Steps(5);
  Rect b = ps->Bounds();
  // Five 0.1 s steps of semi-implicit Euler under g = 10: -0.1 * (1+2+3+4+5). Ten steps would
  // reach -5.5, so the frozen ones did not count.
  EXPECT_NEAR(b.Center().y, -1.5f, 0.01f);
  EXPECT_EQ(ps->ParticleCount(), 1);
}

TEST_F(ParticleSystemTest, ParticlesAreDrawn) {
  auto* ps = Make(false);
  ps->gameObject()->SetActive(true);
  ps->startSpeed = 0;
  ps->startSize = 1;
  ps->endSize = 1;
  ps->startColor = Color{1, 0, 0, 1};
  ps->endColor = Color{1, 0, 0, 1};
  ps->Emit(1);
  Frame();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), Color{1, 0, 0, 1}));
}

// Confetti: each particle wears one palette colour (not the start colour), and drag holds the
// burst back: the same kick travels less far.
TEST_F(ParticleSystemTest, PaletteColoursEachParticleAndDragSlowsIt) {
  auto* ps = Make(false);
  ps->gameObject()->SetActive(true);
  ps->startSpeed = 0;
  ps->startSize = ps->endSize = 1;
  ps->startColor = ps->endColor = Color{1, 0, 0, 1};
  ps->palette = {Color{0, 0, 1, 1}};
  ps->Emit(1);
  Frame();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), Color{0, 0, 1, 1}));

  float travelled[2];
  for (int i = 0; i < 2; ++i) {
    ps->Stop(true);
    ps->startSpeed = 4;
    ps->spreadAngle = 0;
    ps->startSize = ps->endSize = 0;
    ps->drag = i == 0 ? 0.f : 2.f;
    ps->Emit(1);
    Steps(3);
    travelled[i] = ps->Bounds().Center().y;
  }
  EXPECT_NEAR(travelled[0], 1.2f, 0.01f);
  EXPECT_LT(travelled[1], travelled[0] * 0.8f);
  EXPECT_GT(travelled[1], 0.f);
}

TEST_F(ParticleSystemTest, TrailKeepsPointsForItsTimeAndNoneWithoutTime) {
  GameObject* g = GameObject::Create("Finger", nullptr, scene);
  auto* trail = g->AddComponent<TrailRenderer>();
  trail->time = 0.3f;
  trail->minVertexDistance = 0.01f;
  for (int i = 0; i < 10; ++i) {
    g->transform()->SetPosition({0.5f * i, 0, 0});
    engine.Step(0.05f);
  }
  // Points from the last 0.3 s (about 7 frames) remain.
  EXPECT_GE(trail->PointCount(), 6);
  EXPECT_LE(trail->PointCount(), 8);
  EXPECT_GT(trail->Bounds().width, 2.5f);
  trail->time = -1;
  engine.Step(0.05f);
  EXPECT_EQ(trail->PointCount(), 0);
}

}  // namespace engine::test
