/*
 * Blends three inputs into one progress value and pushes it to listeners through ProgressChanged.
 * Service steps add their shares from outside, while the coroutine started by LoadMainScene polls
 * the scene load each frame; both go through UpdateProgress, which recomputes the whole sum.
 * Setting the unlock flag only records permission: LoadLoop passes it on to the scene operation.
 */
#include "services/Preloader.h"

#include <algorithm>

#include "analytics/AnalyticsProvider.h"
#include "framework/BaseRemoteConfigProvider.h"
#include "framework/ServiceProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Slider.h"

namespace Tessel {
namespace {
const bool kPreloader = engine::ComponentType<Preloader>("Preloader").Register();
const bool kSlider = engine::ComponentType<PreloaderSlider>("PreloaderSlider").Register();
}  // namespace

Preloader* ServiceProvider::Preloader() { return FindService<Tessel::Preloader>(); }

void Preloader::UpdateProgress() {
  if (!IsActiveAndEnabled()) return;
  const float s = _servicesLoadingProgress;
  // The service sum is capped at 1 before scaling, so a sum of 0.5 gives 0.225 and 1.2 still gives
  // 0.45.
  const float servicePart = s < 0 ? 0 : std::min(s, 1.f) * 0.45f;
  float scenePart = 0;
  if (_asyncOperation) {
    const float a = _asyncOperation->Progress();
    // A load of 0.9 counts as complete here, since activation is held at that point: 0.45 gives
    // 0.25, and 0.9 gives the full 0.5.
    if (a >= 0) scenePart = std::min(a, 0.9f) / 0.9f * 0.5f;
  }
  const float unlockPart = _sceneActivationUnlocked ? 0.05f : 0;
  _progress = std::min(servicePart + scenePart + unlockPart, 1.f);
  ProgressChanged.Invoke(_progress);
}

void Preloader::UnblockSceneActivation() {
  _sceneActivationUnlocked = true;
  UpdateProgress();
}

void Preloader::AddServicesLoadingProgress(float value) {
  _servicesLoadingProgress += value;
  UpdateProgress();
}

void Preloader::LoadMainScene() {
  auto& scenes = engine::Engine::Current().Scenes();
  // With fewer than two scenes there is no operation and no loop, so nothing here hides the
  // preloader.
  if (scenes.SceneCountInBuildSettings() < 2) return;
  _asyncOperation = scenes.LoadSceneAsync(scenes.BuildList()[1], engine::LoadSceneMode::Single);
  if (!_asyncOperation) return;
  // The hold is set before the loop starts, because LoadLoop is what lifts it.
  _asyncOperation->allowSceneActivation = false;
  StartCoroutine(LoadLoop());
}

engine::Coroutine Preloader::LoadLoop() {
  while (_asyncOperation && !_asyncOperation->IsDone()) {
    UpdateProgress();
    if (_sceneActivationUnlocked && _asyncOperation->Progress() >= 0.9f)
      _asyncOperation->allowSceneActivation = true;
    co_await engine::NextFrame();
  }
  AnalyticsProvider::Payload payload = AnalyticsProvider::Payload::object();
  payload["seconds"] = static_cast<float>(engine::Time::RealtimeSinceStartup());
  const BaseRemoteConfigProvider* rc = ServiceProvider::RemoteConfig();
  payload["remote_config_fetch_completed"] = rc && rc->FetchCompleted();
  if (AnalyticsProvider* analytics = ServiceProvider::Analytics())
    analytics->SendEvent("loading_finished", payload);
  Hide();
}

void Preloader::Hide() { gameObject()->SetActive(false); }

void Preloader::Show() {
  UpdateProgress();
  gameObject()->SetActive(true);
}

void PreloaderSlider::Start() {
  if (Preloader* preloader = ServiceProvider::Preloader()) {
    preloader->ProgressChanged.Add(this, &PreloaderSlider::UpdateProgress);
    subscribed_ = true;
  }
}

void PreloaderSlider::OnDestroy() {
  if (!subscribed_) return;
  // Looked up again rather than kept from Start, as the preloader may be gone by now.
  if (Preloader* preloader = ServiceProvider::Preloader())
    preloader->ProgressChanged.Remove(this, &PreloaderSlider::UpdateProgress);
}

void PreloaderSlider::UpdateProgress(float value) {
  if (auto* slider = gameObject()->GetComponent<engine::Slider>()) slider->SetValue(value);
}

}  // namespace Tessel
