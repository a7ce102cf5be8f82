/*
 * Recolours a wheel segment's label: `selectColor` while selected, white otherwise, and a blink on
 * completion. The methods all write the same text's colour and do nothing when no label is set.
 */
#include "screens/RouletteBoardItem.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace {
const bool kRegistered = engine::ComponentType<RouletteBoardItem>("RouletteBoardItem")
                             .Field("multiText", &RouletteBoardItem::multiText)
                             .Field("multiValue", &RouletteBoardItem::multiValue)
                             .Field("selectColor", &RouletteBoardItem::selectColor)
                             .Register();
}  // namespace

void RouletteBoardItem::Active() {
  if (engine::Text* t = multiText.Get()) t->color = selectColor;
}

void RouletteBoardItem::Deactive() {
  if (engine::Text* t = multiText.Get()) t->color = engine::Color::White();
}

void RouletteBoardItem::RunCompleteAnim() {
  engine::Text* t = multiText.Get();
  if (!t) return;
  // A blink still running is stopped first, so two tweens never compete for one colour, and the
  // blink starts from white.
  completeTween.Kill();
  t->color = engine::Color::White();
  // The six yoyo legs are an even number, so the label ends on white after 6 x 0.15 = 0.9 s.
  completeTween = engine::Tweens::Color(t, selectColor, 0.15f)
                      .SetEase(engine::Ease::InOutQuad)
                      .SetLoops(6, engine::LoopType::Yoyo)
                      .SetUpdate(true);
}
