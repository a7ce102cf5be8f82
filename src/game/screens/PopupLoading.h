#pragma once
// The loading screen of the start-up scene: a progress bar that fills over `loadingTime` seconds
// (real time), or finishes within half a second once the configuration has been read; then the
// screen hides and the start-up keeper's callback opens the home screen.
// When it starts it also starts the token-based attribution and the design-event services.
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "session/LoadingScreen.h"
#include "widgets/BasePopup.h"

namespace engine {
class Slider;
}

class PopupLoading : public BasePopup, public LoadingScreen {
 public:
  static constexpr float kFinishSeconds = 0.5f;

  engine::Ref<engine::Slider> slider;
  float loadingTime = 8;

  void StartLoading(std::function<void()> done) override;
  void OnFetchRemoteCompleted();

  void Start() override;
  void OnDestroy() override;

 private:
  // Starts the token-based attribution and the design-event services (first start only).
  void StartAnalyticsSdks();
  void FillTo(float seconds);
  void SetProgress(float value);
  float Progress() const;
  void Finish();

  std::function<void()> callback_;
  engine::Tween tween_;
  bool loading_ = false;
  bool subscribed_ = false;
  bool sdksStarted_ = false;
};
