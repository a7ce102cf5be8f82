#pragma once
// World-space text: move counters, countdowns, signs. Rich colour tags and line breaks are
// honoured; the object's position is the anchor chosen by the alignments.
#include <string>

#include "platform/render/PaintStyle.h"
#include "platform/render/Renderer.h"

namespace engine {

class TextMesh : public Renderer {
 public:
  std::string text;
  float fontSize = 0.5f;  // world units
  Color textColor = Color::White();
  bool bold = true;
  TextAlign alignment = TextAlign::Center;
  TextVAlign verticalAlignment = TextVAlign::Middle;
  float lineSpacing = 1.f;
  float outlineWidth = 0;  // world units; 0: none
  Color outlineColor = Color::Black();
  bool richText = true;

  void SetText(std::string value) { text = std::move(value); }
  const std::string& Text() const { return text; }

  void Draw(Painter& painter) override;
  Rect LocalBounds() const override;
  TextStyle Style() const;

 private:
  Vec2 measured_{};  // last drawn block size, for bounds
};

}  // namespace engine
