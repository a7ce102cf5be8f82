#pragma once
// A seeded random player for soak runs: taps, drags and key presses at random points of the
// game area, over whatever screen is up, a few frames apart. The actions depend on the seed and
// the frame count only, so a headless run (fixed step) with the same seed replays the same
// session; Digest() sums up the actions and the screens they met, so two runs can be compared.
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

class Monkey {
 public:
  // Prints the seed, so any session can be replayed.
  Monkey(uint64_t seed, float seconds);

  // Queues this frame's input for a game area of `screen` pixels, after `dt` seconds of play.
  // False once the session's time is up (nothing is queued then).
  bool Feed(float dt, engine::Vec2 screen);

  // After the run: prints the summary and digest and checks that the preferences and profile in
  // dataFolder load; false (each broken file printed) when one does not.
  bool Finish(const std::string& dataFolder) const;

  int Actions() const { return actions_; }
  int Frames() const { return frames_; }
  uint64_t Digest() const { return digest_; }

 private:
  enum class Kind : uint8_t { Down, Move, Up, KeyDown, KeyUp };
  struct Event {
    Kind kind;
    float x = 0, y = 0;  // fractions of the game area (pointer events)
    int key = 0;         // SDL key code (key events)
  };
  using Frame = std::vector<Event>;

  void Plan();
  void Send(const Event& e, engine::Vec2 screen);
  void Mix(uint64_t value);
  uint64_t Below(uint64_t n) { return rng_() % n; }
  float Unit() { return float(rng_() >> 40) / float(1 << 24); }
  void Idle(int frames) { plan_.insert(plan_.end(), frames, Frame{}); }

  std::mt19937_64 rng_;
  float left_;
  std::deque<Frame> plan_;
  int actions_ = 0;
  int frames_ = 0;
  uint64_t digest_ = 1469598103934665603ull;
};
