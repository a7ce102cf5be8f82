/*
 * Turns the timings of a finished frame into one line of text. Measure gathers the engine's and
 * renderer's seconds as whole microseconds, and Write puts the line made by Format into the file
 * that Open created.
 */
#include "app/FrameLog.h"

#include <cerrno>
#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"

using namespace engine;

namespace {
// Adding a half before the cut rounds to nearest, for values of zero or more: 1.6 us becomes 2.1,
// then 2.
long Micros(double seconds) { return static_cast<long>(seconds * 1e6 + 0.5); }
}  // namespace

// The order of fields must match the columns in kHeader.
std::string FrameLog::Format(const FrameRecord& r) {
  char line[160];
  std::snprintf(line, sizeof line, "%ld\t%d\t%ld\t%ld\t%ld\t%ld", r.frame, r.fixedSteps, r.updateUs,
                r.physicsUs, r.drawUs, r.presentUs);
  return line;
}

FrameRecord FrameLog::Measure(long frame, Engine& engine, const RenderSystem& render) {
  const FrameTimes& t = engine.LastFrameTimes();
  FrameRecord r;
  r.frame = frame;
  r.fixedSteps = t.fixedSteps;
  r.physicsUs = Micros(t.physicsSeconds);
  r.drawUs = Micros(render.LastDrawSeconds());
  r.presentUs = Micros(render.LastPresentSeconds());
  // What is left of the step: 10 ms with 3 of physics and 5 of rendering gives 2000 us. A negative
  // rest is written as 0.
  const double rest = t.stepSeconds - t.physicsSeconds - t.renderSeconds;
  r.updateUs = Micros(rest > 0 ? rest : 0);
  return r;
}

FrameLog::~FrameLog() {
  if (file_) std::fclose(file_);
}

bool FrameLog::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    Log::Error("Cannot write the frame log '{}': {}", path, std::strerror(errno));
    return false;
  }
  std::fprintf(file_, "%s\n", kHeader);
  return true;
}

void FrameLog::Write(const FrameRecord& r) {
  if (!file_) return;
  std::fprintf(file_, "%s\n", Format(r).c_str());
}
