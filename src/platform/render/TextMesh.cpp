/*
 * Draws a block of text anchored at the object's origin. Style packs the fields into one
 * TextStyle, which Draw uses for both measuring and drawing so that the two agree. The measured
 * size is kept for LocalBounds, which therefore describes the last draw and has no extent before
 * the first.
 */
#include "platform/render/TextMesh.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Painter.h"

namespace engine {

TextStyle TextMesh::Style() const {
  return {.fontSize = fontSize,
          .color = textColor * color,
          .bold = bold,
          .align = alignment,
          .vAlign = verticalAlignment,
          .lineSpacing = lineSpacing,
          .outlineWidth = outlineWidth,
          .outlineColor = outlineColor,
          .richText = richText};
}

void TextMesh::Draw(Painter& p) {
  TextStyle s = Style();
  measured_ = p.MeasureText(text, s);
  p.DrawText(text, {0, 0}, s);
}

Rect TextMesh::LocalBounds() const {
  Vec2 m = measured_;
  // Shifts the box so that the anchor sits at the origin: a block 2 wide starts at 0, -1 or -2 for
  // left, centre or right. With y up, a bottom anchor puts the block above the origin.
  float x = alignment == TextAlign::Left ? 0 : alignment == TextAlign::Center ? -m.x / 2 : -m.x;
  float y = verticalAlignment == TextVAlign::Bottom   ? 0
            : verticalAlignment == TextVAlign::Middle ? -m.y / 2
                                                      : -m.y;
  return {x, y, m.x, m.y};
}

// measured_ is left out because Draw recomputes it.
static const bool kRegistered = ComponentType<TextMesh>("TextMesh")
                                    .Base<Renderer>()
                                    .Field("text", &TextMesh::text)
                                    .Field("fontSize", &TextMesh::fontSize)
                                    .Field("textColor", &TextMesh::textColor)
                                    .Field("bold", &TextMesh::bold)
                                    .Field("alignment", &TextMesh::alignment)
                                    .Field("verticalAlignment", &TextMesh::verticalAlignment)
                                    .Field("lineSpacing", &TextMesh::lineSpacing)
                                    .Field("outlineWidth", &TextMesh::outlineWidth)
                                    .Field("outlineColor", &TextMesh::outlineColor)
                                    .Field("richText", &TextMesh::richText)
                                    .Register();

}  // namespace engine
