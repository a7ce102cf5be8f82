#pragma once
// Simple particle effects (sparks, smoke, confetti, explosions) simulated in world space on
// scaled time. A run lasts `duration` seconds (repeating when `loop`), emits `burstCount` at its
// start and `rateOverTime` per second; each particle flies with a random speed and direction in
// a cone, falls with `gravity`, slows by `drag`, and blends size and colour from start to end
// over its life. With a `palette`, each particle takes one of its colours and fades it to the
// end colour's alpha (confetti).
#include <vector>

#include "platform/render/Renderer.h"

namespace engine {

enum class ParticleShape { Circle = 0, Rect = 1 };

class ParticleSystem : public Renderer {
 public:
  float duration = 1;
  bool loop = false;
  bool playOnAwake = true;
  float startLifetime = 1;    // seconds
  float lifetimeSpread = 0;   // ± seconds
  float startSpeed = 2;       // world units / second
  float speedSpread = 0;      // ± units / second
  float directionAngle = 90;  // degrees, local frame (90 = up)
  float spreadAngle = 360;    // cone width in degrees (360 = all directions)
  float rateOverTime = 0;     // particles / second
  int burstCount = 10;        // at the start of each run
  Vec2 gravity{0, 0};         // world units / second²
  float startSize = 0.15f;    // world units
  float endSize = 0.15f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  std::vector<Color> palette;                   // per-particle colours; empty: start to end colour
  float drag = 0;                               // share of the velocity lost per second (air resistance)
  float angularSpeed = 0;                       // ± degrees / second, random per particle
  ParticleShape shape = ParticleShape::Circle;  // emission area and particle look
  float shapeRadius = 0;                        // Circle: emit within this radius
  Vec2 shapeSize{0, 0};                         // Rect: emit within this area
  int maxParticles = 1000;

  void Play();
  // Stops emitting; live particles finish unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Spawns n particles now, playing or not.
  void Emit(int n);
  // From Play until Stop, or until a one-shot run has ended and its particles died.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Advances by dt seconds (Update calls it with the scaled delta).
  void Simulate(float dt);

  void Awake() override;
  void Update() override;
  void Draw(Painter& painter) override;
  bool DrawsInWorldSpace() const override { return true; }
  Rect LocalBounds() const override;

 private:
  struct Particle {
    Vec2 p, v;
    float age, life, angle, spin;
    size_t colour;  // index into the palette
  };
  void Spawn();
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float runTime_ = 0;
  float emitDebt_ = 0;
};

}  // namespace engine
