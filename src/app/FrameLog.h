#pragma once
// Frame timing for developers: `--frame-log FILE` writes one line per frame, and debug builds
// show frames per second and frame times over the game (toggled with F3).
#include <cstdio>
#include <string>

namespace engine {
class Engine;
class RenderSystem;
}  // namespace engine

// One frame's figures in microseconds, as written to the log.
struct FrameRecord {
  long frame = 0;
  int fixedSteps = 0;
  long updateUs = 0;   // the engine's frame outside physics and rendering
  long physicsUs = 0;  // physics steps and contacts
  long drawUs = 0;
  long presentUs = 0;  // handing the frame to the display (waits for vsync where it is on)
};

class FrameLog {
 public:
  // The first line names the columns; then one line per frame, tab-separated integers.
  static constexpr const char* kHeader = "frame\tfixed_steps\tupdate_us\tphysics_us\tdraw_us\tpresent_us";
  static std::string Format(const FrameRecord& r);
  // Fills a record from the engine's and the renderer's figures of the frame just run.
  static FrameRecord Measure(long frame, engine::Engine& engine, const engine::RenderSystem& render);

  FrameLog() = default;
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;
  // False (logged) when the file cannot be written.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  void Write(const FrameRecord& r);

 private:
  std::FILE* file_ = nullptr;
};
