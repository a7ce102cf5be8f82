#pragma once
// The start-up's progress: the service steps (0.45 of the bar), the first game scene's load
// (0.5) and the activation unlock (0.05). LoadMainScene() loads the scene at build index 1 with
// activation held until the unlock (remote values arrived, or the 5-second time-out) and the
// load has reached 0.9; then it reports "loading_finished" and hides itself.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/SceneManager.h"

namespace Tessel {

class Preloader : public engine::Component {
 public:
  engine::Delegate<float> ProgressChanged;

  float Progress() const { return _progress; }
  void UnblockSceneActivation();
  void AddServicesLoadingProgress(float value);
  void LoadMainScene();
  void UpdateProgress();
  void Hide();
  void Show();

  bool SceneActivationUnlocked() const { return _sceneActivationUnlocked; }
  float ServicesLoadingProgress() const { return _servicesLoadingProgress; }

 private:
  engine::Coroutine LoadLoop();

  float _progress = 0;
  float _servicesLoadingProgress = 0;
  std::shared_ptr<engine::AsyncOperation> _asyncOperation;
  bool _sceneActivationUnlocked = false;
};

// Shows the preloader's progress on the slider of its object.
class PreloaderSlider : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  void UpdateProgress(float value);

 private:
  bool subscribed_ = false;
};

}  // namespace Tessel
