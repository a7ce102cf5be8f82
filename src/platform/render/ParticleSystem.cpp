/*
 * Spawns, moves and draws short-lived particles. Play starts a run with a burst, Update feeds
 * frame time to Simulate, which ages particles and emits new ones, and Draw paints them through
 * Painter. Particles keep their own position and velocity after Spawn reads the transform, so
 * moving the emitter leaves existing ones on their paths. Two flags track a run: `emitting_` ends
 * with the duration, `playing_` only once the last particle is gone.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Painter.h"

namespace engine {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

// Does nothing during a run. Once emission has ended it starts a new run, even while older
// particles are still fading, and keeps them.
void ParticleSystem::Play() {
  if (playing_ && emitting_) return;
  playing_ = emitting_ = true;
  runTime_ = 0;
  emitDebt_ = 0;
  Emit(burstCount);
}

// Without `clear`, particles already out live on, because Simulate moves them regardless of the
// flags.
void ParticleSystem::Stop(bool clear) {
  playing_ = emitting_ = false;
  if (clear) particles_.clear();
}

// Particles beyond maxParticles are dropped, not postponed.
void ParticleSystem::Emit(int n) {
  for (int i = 0; i < n && ParticleCount() < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  const Transform* t = transform();
  float rot = t->Rotation();
  Vec2 local{};
  if (shape == ParticleShape::Circle && shapeRadius > 0) {
    // The square root spreads points evenly over the disc; a plain random radius would crowd the
    // centre. A value of 0.25 lands at half the radius, which encloses a quarter of the area.
    float a = Random::Range(0.f, 2 * kPi), r = shapeRadius * std::sqrt(Random::Value());
    local = {std::cos(a) * r, std::sin(a) * r};
  } else if (shape == ParticleShape::Rect) {
    local = {Random::Range(-0.5f, 0.5f) * shapeSize.x, Random::Range(-0.5f, 0.5f) * shapeSize.y};
  }
  // The spread is the full cone in degrees: 30 gives up to 15 either side.
  float dir = directionAngle + rot + Random::Range(-0.5f, 0.5f) * spreadAngle;
  float speed = startSpeed + Random::Range(-speedSpread, speedSpread);
  Particle p;
  p.p = t->Position().xy() + local.Rotated(rot);
  p.v = Vec2{std::cos(dir * kDeg2Rad), std::sin(dir * kDeg2Rad)} * speed;
  p.age = 0;
  // The minimum keeps a large spread from producing a zero or negative life, by which Draw
  // divides.
  p.life = std::max(0.01f, startLifetime + Random::Range(-lifetimeSpread, lifetimeSpread));
  p.spin = angularSpeed != 0 ? Random::Range(-angularSpeed, angularSpeed) : 0.f;
  p.angle = angularSpeed != 0 ? Random::Range(0.f, 360.f) : 0.f;
  // The min covers a random value of exactly 1: with 3 colours that gives index 3, reduced to 2.
  p.colour =
      palette.empty() ? 0 : std::min(palette.size() - 1, size_t(Random::Value() * float(palette.size())));
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Limited at 0 so a long step stops a particle instead of reversing it: drag 4 over 0.5 s would
  // give -1.
  const float keep = drag > 0 ? std::max(0.f, 1.f - drag * dt) : 1.f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.v = (p.v + gravity * dt) * keep;
    p.p += p.v * dt;
    p.angle += p.spin * dt;
  }
  // Runs before emission, so expired particles free room under maxParticles, and new ones are not
  // aged in the step that creates them.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (emitting_) {
    float step = dt;
    // One step can cross the end of a cycle. With duration 1, runTime_ 0.8 and dt 0.5, it uses
    // 0.2, restarts with a burst, then emits for the other 0.3.
    while (step > 0 && emitting_) {
      float left = std::max(0.f, duration - runTime_);
      float used = std::min(step, left);
      runTime_ += used;
      // Carries fractions between steps: a rate of 10 at 0.016 s adds 0.16, so the seventh step
      // reaches 1.12, emits one and keeps 0.12.
      emitDebt_ += rateOverTime * used;
      int n = int(emitDebt_);
      emitDebt_ -= float(n);
      Emit(n);
      step -= used;
      if (runTime_ >= duration) {
        // A looping system with zero duration must stop here, since `step` would never shrink and
        // the loop would not end.
        if (loop && duration > 0) {
          runTime_ = 0;
          Emit(burstCount);
        } else {
          emitting_ = false;
        }
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Draw(Painter& painter) {
  for (const Particle& p : particles_) {
    float t = math::Clamp01(p.age / p.life);
    float s = math::Lerp(startSize, endSize, t);
    if (s <= 0) continue;
    Color colour = Color::Lerp(startColor, endColor, t);
    if (!palette.empty()) {
      // Palette particles keep their own colour and only fade toward endColor's alpha. The min
      // guards against a palette shortened after the particle was spawned.
      const Color& own = palette[std::min(p.colour, palette.size() - 1)];
      colour = Color::Lerp(own, own.WithAlpha(endColor.a), t);
    }
    Paint paint = Paint::Solid(Tint(colour));
    // The emitter shape also picks the particle's look: spinning squares for Rect, circles
    // otherwise.
    if (shape == ParticleShape::Rect) {
      painter.PushTransform(Affine2::TRS(p.p, p.angle, {1, 1}));
      painter.FillRect({-s / 2, -s / 2, s, s}, paint);
      painter.PopTransform();
    } else {
      painter.FillCircle(p.p, s / 2, paint);
    }
  }
}

// Bounds the particle centres, widened by half the larger of the two sizes so it holds at any age.
// The result is in the same space as the stored positions.
Rect ParticleSystem::LocalBounds() const {
  if (particles_.empty()) return {};
  Vec2 lo = particles_[0].p, hi = lo;
  for (auto& p : particles_) {
    lo = {std::min(lo.x, p.p.x), std::min(lo.y, p.p.y)};
    hi = {std::max(hi.x, p.p.x), std::max(hi.y, p.p.y)};
  }
  float h = std::max(startSize, endSize) / 2;
  return {lo.x - h, lo.y - h, hi.x - lo.x + 2 * h, hi.y - lo.y + 2 * h};
}

// Registration happens as this constant is initialised. A new setting needs its own Field entry
// here; run state such as runTime_ is not listed.
static const bool kRegistered = ComponentType<ParticleSystem>("ParticleSystem")
                                    .Base<Renderer>()
                                    .Field("duration", &ParticleSystem::duration)
                                    .Field("loop", &ParticleSystem::loop)
                                    .Field("playOnAwake", &ParticleSystem::playOnAwake)
                                    .Field("startLifetime", &ParticleSystem::startLifetime)
                                    .Field("lifetimeSpread", &ParticleSystem::lifetimeSpread)
                                    .Field("startSpeed", &ParticleSystem::startSpeed)
                                    .Field("speedSpread", &ParticleSystem::speedSpread)
                                    .Field("directionAngle", &ParticleSystem::directionAngle)
                                    .Field("spreadAngle", &ParticleSystem::spreadAngle)
                                    .Field("rateOverTime", &ParticleSystem::rateOverTime)
                                    .Field("burstCount", &ParticleSystem::burstCount)
                                    .Field("gravity", &ParticleSystem::gravity)
                                    .Field("startSize", &ParticleSystem::startSize)
                                    .Field("endSize", &ParticleSystem::endSize)
                                    .Field("startColor", &ParticleSystem::startColor)
                                    .Field("endColor", &ParticleSystem::endColor)
                                    .Field("palette", &ParticleSystem::palette)
                                    .Field("drag", &ParticleSystem::drag)
                                    .Field("angularSpeed", &ParticleSystem::angularSpeed)
                                    .Field("shape", &ParticleSystem::shape)
                                    .Field("shapeRadius", &ParticleSystem::shapeRadius)
                                    .Field("shapeSize", &ParticleSystem::shapeSize)
                                    .Field("maxParticles", &ParticleSystem::maxParticles)
                                    .Register();

}  // namespace engine
