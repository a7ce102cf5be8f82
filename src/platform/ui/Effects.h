#pragma once
// Visual effects a Graphic on the same object picks up when it draws: a colour strength that
// greys the graphic out (locked items), and a shine band that sweeps across it while playing.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class ColorStrengthEffect : public Component {
 public:
  float strength = 0;  // 0: the graphic's own colours, 1: fully grey and darkened
  Color Apply(Color c) const;
};

class ShineEffect : public Component {
 public:
  bool playOnAwake = false;
  float duration = 1.2f;  // seconds, unscaled, for one sweep
  float interval = 1.5f;  // pause between sweeps
  float width = 0.25f;    // band width as a fraction of the rect width
  Color shineColor{1, 1, 1, 0.55f};

  void Awake() override;
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Band position 0..1 across the rect, or < 0 when nothing shows now.
  float Phase() const;
  void Update() override;

 private:
  bool playing_ = false;
  float t_ = 0;
};

}  // namespace engine
