#pragma once
// Interfaces through which tweens reach what they animate without knowing the renderer, UI or
// audio types. A component implements the ones that fit (a shape renderer is an AlphaTarget and a
// ColorTarget; an image is also a FillTarget; an audio source is a VolumeTarget).
#include "platform/engine/Math.h"

namespace engine {

class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};

class FillTarget {
 public:
  virtual ~FillTarget() = default;
  virtual float GetFill() const = 0;  // 0..1
  virtual void SetFill(float amount) = 0;
};

class VolumeTarget {
 public:
  virtual ~VolumeTarget() = default;
  virtual float GetVolume() const = 0;  // 0..1
  virtual void SetVolume(float volume) = 0;
};

}  // namespace engine
