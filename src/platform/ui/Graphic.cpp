/*
 * Supplies what graphics share: a RectTransform ensured at Awake, the final draw colour, and a
 * shine pass painted over whatever DrawGraphic drew.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Painter.h"
#include "platform/ui/Effects.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::GetRectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

// The strength effect changes only the colour channels, so the incoming group alpha is multiplied
// in last.
Color Graphic::DrawColor(float alpha) const {
  Color c = color * stateTint;
  if (auto* fx = gameObject()->GetComponent<ColorStrengthEffect>(); fx && fx->Enabled()) c = fx->Apply(c);
  c.a *= alpha;
  return c;
}

void Graphic::DrawWithEffects(Painter& painter, const engine::Rect& rect, float alpha) {
  DrawGraphic(painter, rect, alpha);
  auto* shine = gameObject()->GetComponent<ShineEffect>();
  if (!shine || !shine->Enabled()) return;
  float phase = shine->Phase();
  if (phase < 0) return;
  // A slanted band clipped to the rect.
  float bw = rect.width * shine->width;
  // With a rect 100 wide and a band of 25, x runs from 25 left of the rect at phase 0 to 125 past
  // its left edge at phase 1, so the sweep ends fully outside.
  float x = rect.x - bw + (rect.width + 2 * bw) * phase;
  float slant = rect.height * 0.3f;
  Vec2 band[4] = {{x, rect.y},
                  {x + bw, rect.y},
                  {x + bw + slant, rect.y + rect.height},
                  {x + slant, rect.y + rect.height}};
  painter.PushClipRect(rect);
  Color sc = shine->shineColor;
  // Follows the graphic's own and group alpha, so the shine fades with it.
  sc.a *= alpha * color.a;
  painter.FillPolygon(band, Paint::Solid(sc));
  painter.PopClip();
}

static const bool kRegistered = ComponentType<Graphic>("Graphic")
                                    .Field("color", &Graphic::color)
                                    .Field("raycastTarget", &Graphic::raycastTarget)
                                    .Register();

}  // namespace engine
