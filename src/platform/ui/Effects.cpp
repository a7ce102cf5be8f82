/*
 * Computes the state of two effects that Graphic reads while drawing: a colour mix towards dark
 * grey and the timing of a shine sweep. Update advances the shine clock, and Phase turns it into a
 * position.
 */
#include "platform/ui/Effects.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"

namespace engine {

// At strength 1 white becomes 0.8 grey, since the weights sum to 1 before the darkening; alpha is
// kept.
Color ColorStrengthEffect::Apply(Color c) const {
  float s = math::Clamp01(strength);
  float grey = (c.r * 0.3f + c.g * 0.59f + c.b * 0.11f) * 0.8f;
  return {math::Lerp(c.r, grey, s), math::Lerp(c.g, grey, s), math::Lerp(c.b, grey, s), c.a};
}

void ShineEffect::Awake() {
  if (playOnAwake) Play();
}

void ShineEffect::Play() {
  playing_ = true;
  t_ = 0;
}

void ShineEffect::Stop() {
  playing_ = false;
  t_ = 0;
}

// With a duration of 1.2, time 0.6 gives 0.5; during the pause, from 1.2 to 2.7 by default, it
// gives -1.
float ShineEffect::Phase() const {
  if (!playing_ || t_ > duration) return -1;
  return t_ / duration;
}

void ShineEffect::Update() {
  if (!playing_) return;
  t_ += Time::UnscaledDeltaTime();
  if (t_ > duration + interval) t_ = 0;
}

static const bool kStrength = ComponentType<ColorStrengthEffect>("ColorStrengthEffect")
                                  .Field("strength", &ColorStrengthEffect::strength)
                                  .Register();
static const bool kShine = ComponentType<ShineEffect>("ShineEffect")
                               .Field("playOnAwake", &ShineEffect::playOnAwake)
                               .Field("duration", &ShineEffect::duration)
                               .Field("interval", &ShineEffect::interval)
                               .Field("width", &ShineEffect::width)
                               .Field("shineColor", &ShineEffect::shineColor)
                               .Register();

}  // namespace engine
