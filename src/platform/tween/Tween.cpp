/*
 * Forwards calls on a handle to the shared TweenCore, which holds all the state, so copies of a
 * handle act on the same tween. Setters and controls first check IsActive, which covers both an
 * empty handle and a killed tween. Controls that can fire callbacks go through Guarded.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/Assert.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/tween/detail/TweenCore.h"

namespace engine {

Tween::Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

Tween& Tween::SetEase(Ease ease) {
  if (IsActive()) core_->SetEase(ease);
  return *this;
}

Tween& Tween::SetLoops(int n, LoopType type) {
  if (IsActive()) core_->SetLoops(n, type);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (IsActive()) core_->SetDelay(seconds);
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (IsActive()) core_->SetUnscaled(unscaled);
  return *this;
}

Tween& Tween::SetRelative() {
  // Relative and speed-based modes belong to the tween's body, not to the core's timing.
  if (IsActive()) core_->Body().SetRelative();
  return *this;
}

Tween& Tween::SetSpeedBased() {
  if (IsActive()) {
    PP_ASSERT(!core_->IsNested(), "speed-based tweens cannot be nested in a sequence");
    core_->Body().SetSpeedBased();
  }
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (IsActive()) core_->SetAutoKill(autoKill);
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  if (IsActive()) core_->SetTimeScale(scale);
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  // Keeps the object's id rather than its pointer, so the tween holds no pointer that could
  // dangle; null resets it to a default id.
  if (IsActive()) core_->SetTarget(target ? target->Id() : ObjectId{});
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  // Holds one function per event: a second call replaces the first.
  if (IsActive()) core_->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (IsActive()) core_->onStepComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (IsActive()) core_->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  if (IsActive()) core_->onKill = std::move(fn);
  return *this;
}

void Tween::Guarded(const std::function<void()>& fn) {
  // A failure kills the tween that Root() returns, which for a nested tween need not be core_
  // itself.
  if (!Engine::Guard("tween callback", fn)) core_->Root().KillSilently();
}

// Nested tweens follow their sequence; only killing them is allowed.
void Tween::Play() {
  if (IsActive() && !core_->IsNested()) core_->Play();
}

void Tween::Pause() {
  if (IsActive() && !core_->IsNested()) core_->Pause();
}

void Tween::Restart() {
  if (IsActive() && !core_->IsNested()) Guarded([this] { core_->Restart(); });
}

void Tween::Complete() {
  if (IsActive() && !core_->IsNested()) Guarded([this] { core_->Complete(); });
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  // A nested tween is killed without completing, even for Kill(true), because its sequence decides
  // its timing.
  Guarded([this, complete] { core_->Kill(complete && !core_->IsNested()); });
}

// The queries below test only for an empty handle, so a killed tween still reports what its core
// holds.
bool Tween::IsActive() const { return core_ && !core_->IsKilled(); }
bool Tween::IsPlaying() const { return core_ && core_->IsPlaying(); }
bool Tween::IsComplete() const { return core_ && core_->IsComplete(); }
float Tween::Elapsed() const { return core_ ? static_cast<float>(core_->Elapsed()) : 0.f; }
// The endless case survives the narrowing, as a double infinity converts to a float infinity.
float Tween::Duration() const { return core_ ? static_cast<float>(core_->Duration()) : 0.f; }
// An empty handle reads as normal speed, 1, not 0.
float Tween::TimeScale() const { return core_ ? core_->TimeScale() : 1.f; }

}  // namespace engine
