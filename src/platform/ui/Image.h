#pragma once
// A UI shape: rect, rounded rect, circle, ellipse, capsule or a named icon, with an optional
// gradient, outline and soft shadow, and a bar or radial fill amount (progress bars, timers,
// locked-part masks). `sprite` names an icon from UiIcons drawn over the shape.
#include <string>

#include "platform/engine/TweenTargets.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class ImageShape { Rect = 0, RoundedRect = 1, Circle = 2, Ellipse = 3, Capsule = 4, None = 5 };
enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

class Image : public Graphic, public FillTarget {
 public:
  ImageShape shape = ImageShape::Rect;
  float cornerRadius = 24;  // canvas units
  bool gradient = false;
  Color color2 = Color::White();  // gradient end (top for angle 90)
  float gradientAngle = 90;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;
  bool shadow = false;
  Vec2 shadowOffset{0, -10};
  std::string sprite;  // icon name, drawn in `spriteColor`
  Color spriteColor = Color::White();
  float spriteScale = 0.8f;  // icon size relative to the rect
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top
  bool fillClockwise = true;

  void DrawGraphic(Painter& painter, const engine::Rect& rect, float alpha) override;

  float GetFill() const override { return fillAmount; }
  void SetFill(float amount) override { fillAmount = math::Clamp01(amount); }

 private:
  void DrawShape(Painter& painter, const engine::Rect& rect, float alpha);
};

}  // namespace engine
