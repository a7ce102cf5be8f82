#pragma once
// A UI text in a rect: DejaVu Sans (bold by default), size in canvas units, alignment, colour
// tags "<color=#RRGGBB>…</color>" and "\n" line breaks, an optional dark outline. Text does not
// shrink to fit; long texts overflow the rect.
#include <string>

#include "platform/render/PaintStyle.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 60;
  bool bold = true;
  TextAlign alignment = TextAlign::Center;
  TextVAlign verticalAlignment = TextVAlign::Middle;
  float lineSpacing = 1;
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 0.6f};
  bool richText = true;

  Text() { raycastTarget = false; }
  void SetText(std::string value) { text = std::move(value); }
  const std::string& GetText() const { return text; }
  void DrawGraphic(Painter& painter, const engine::Rect& rect, float alpha) override;
};

}  // namespace engine
