#pragma once
// A piece of the platform that takes part in the frame loop (physics, input, tweens, rendering,
// audio, HTTP polling). Systems are owned by the Engine and created on first use with
// Engine::System<T>(); each overrides only the phases it needs.
namespace engine {

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // Lower runs first within a phase.
  virtual int Order() const { return 0; }
  // Start of the frame, after time update: platform events (window, pointer) are read here.
  virtual void BeginFrame() {}
  // After components' FixedUpdate: advance the simulation by `dt` and dispatch contacts.
  virtual void FixedStep(float /*dt*/) {}
  // Pointer events on colliders and UI.
  virtual void PointerPhase() {}
  // After routines resumed: tweens and other time-driven state (scaled and unscaled deltas).
  virtual void Advance(float /*dt*/, float /*unscaledDt*/) {}
  virtual void Render() {}
  // Last thing of a frame, after deferred destroys.
  virtual void EndFrame() {}
};

}  // namespace engine
