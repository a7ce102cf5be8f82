/*
 * Keeps recent frame times in a ring and shows their summary over the game. AddFrame records a
 * time and, while the overlay is shown, rebuilds the text that the draw callback paints. A token
 * of -1 means hidden.
 */
#include "app/FrameOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/render/Painter.h"
#include "platform/render/RenderSystem.h"

using namespace engine;

// The callback holds this object's address, so it must not outlive it.
FrameOverlay::~FrameOverlay() {
  if (token_ >= 0) render_.RemoveOverlay(token_);
}

void FrameOverlay::Toggle() {
  if (token_ >= 0) {
    render_.RemoveOverlay(token_);
    token_ = -1;
    return;
  }
  // Over everything the game draws; screen pixels, origin bottom-left.
  token_ = render_.AddOverlay(
      [this](Painter& p) {
        const Vec2 size = render_.ScreenSize();
        // On a screen 1920 high the box spans 1880 to 1912, 8 pixels below the top edge.
        const Rect box{8, size.y - 40, 330, 32};
        p.FillRect(box, Paint::Solid(Color{0, 0, 0, 0.6f}));
        TextStyle style;
        style.fontSize = 18;
        style.bold = false;
        style.richText = false;
        style.align = TextAlign::Left;
        p.DrawTextInRect(text_, {box.x + 8, box.y, box.width - 16, box.height}, style);
      },
      1000000);
}

void FrameOverlay::AddFrame(double seconds) {
  frames_[next_] = seconds;
  // After slot 59 the oldest time is overwritten. Until the ring is full, the used slots are the
  // first count_ ones.
  next_ = (next_ + 1) % frames_.size();
  count_ = std::min(count_ + 1, frames_.size());
  if (token_ >= 0) text_ = Text();
}

std::string FrameOverlay::Text() const {
  if (count_ == 0) return "-- fps";
  double sum = 0, most = 0;
  for (size_t i = 0; i < count_; ++i) {
    sum += frames_[i];
    most = std::max(most, frames_[i]);
  }
  // The rate comes from the mean time: frames of 10 and 30 ms give 50 fps, not the 67 that
  // averaging their rates would.
  const double mean = sum / static_cast<double>(count_);
  char line[96];
  std::snprintf(line, sizeof line, "%.0f fps  %.1f ms  max %.1f ms", mean > 0 ? 1.0 / mean : 0.0, mean * 1e3,
                most * 1e3);
  return line;
}
