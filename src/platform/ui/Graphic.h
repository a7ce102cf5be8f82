#pragma once
// Base of every UI element that draws in a rect: colour (tweenable), a pointer-hit switch and the
// state tint that buttons apply on press/disable. Image, Text and the skeleton UI view derive.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/TweenTargets.h"

namespace engine {

class Painter;
class RectTransform;

class Graphic : public Component, public AlphaTarget, public ColorTarget {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Set by Selectable transitions; multiplies `color` when drawing.
  Color stateTint = Color::White();

  void Awake() override;
  // Draws in the object's local canvas units inside `rect`, faded by `alpha`.
  virtual void DrawGraphic(Painter& painter, const Rect& rect, float alpha) = 0;
  // Draws with the object's effects (colour strength, shine).
  void DrawWithEffects(Painter& painter, const Rect& rect, float alpha);
  RectTransform* GetRectTransform() const;
  // The colour to paint with: color × stateTint × effects, alpha multiplied.
  Color DrawColor(float alpha) const;

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

}  // namespace engine
