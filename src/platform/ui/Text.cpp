/*
 * Draws a string inside a rect by copying the component's fields into a TextStyle and passing it
 * to the painter. The style is rebuilt on each draw, so a changed field shows the next time the
 * text is drawn.
 */
#include "platform/ui/Text.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Painter.h"

namespace engine {

void Text::DrawGraphic(Painter& painter, const engine::Rect& rect, float alpha) {
  if (text.empty()) return;
  TextStyle style;
  style.fontSize = fontSize;
  style.color = DrawColor(alpha);
  style.bold = bold;
  style.align = alignment;
  style.vAlign = verticalAlignment;
  style.lineSpacing = lineSpacing;
  style.outlineWidth = outlineWidth;
  style.outlineColor = outlineColor;
  // The outline has its own colour, so it must be faded by hand along with the text: 0.6 with
  // alpha 0.5 and color.a 0.5 becomes 0.15.
  style.outlineColor.a *= alpha * color.a;
  style.richText = richText;
  painter.DrawTextInRect(text, rect, style);
}

static const bool kRegistered = ComponentType<Text>("Text")
                                    .Base<Graphic>()
                                    .Field("text", &Text::text)
                                    .Field("fontSize", &Text::fontSize)
                                    .Field("bold", &Text::bold)
                                    .Field("alignment", &Text::alignment)
                                    .Field("verticalAlignment", &Text::verticalAlignment)
                                    .Field("lineSpacing", &Text::lineSpacing)
                                    .Field("outlineWidth", &Text::outlineWidth)
                                    .Field("outlineColor", &Text::outlineColor)
                                    .Field("richText", &Text::richText)
                                    .Register();

}  // namespace engine
