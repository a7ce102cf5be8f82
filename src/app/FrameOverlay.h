#pragma once
// Frames per second and frame times over the game, for developers (debug builds bind F3).
// Keeps the last second of frames; the text is drawn as a screen overlay while shown.
#include <array>
#include <string>

namespace engine {
class RenderSystem;
}

class FrameOverlay {
 public:
  explicit FrameOverlay(engine::RenderSystem& render) : render_(render) {}
  ~FrameOverlay();
  FrameOverlay(const FrameOverlay&) = delete;
  FrameOverlay& operator=(const FrameOverlay&) = delete;

  void Toggle();
  bool IsShown() const { return token_ >= 0; }
  // Seconds from one frame's start to the next one's.
  void AddFrame(double seconds);
  // "60 fps  16.7 ms  max 18.0 ms" over the frames kept.
  std::string Text() const;

 private:
  engine::RenderSystem& render_;
  int token_ = -1;
  std::array<double, 60> frames_{};
  size_t count_ = 0;
  size_t next_ = 0;
  std::string text_;
};
