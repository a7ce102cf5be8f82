/*
 * Fills the start-up progress bar and runs the caller's callback once it is full. StartLoading
 * empties the bar and begins a slow fill, or a short one when the configuration is already
 * fetched; the fetch event replaces a running fill with the short one. A fill that reaches the end
 * calls Finish, which clears loading_ so that later fetch events change nothing. Start can be
 * reached from StartLoading as well as from the engine, so flags keep its services and its
 * listener from being set up twice.
 */
#include "screens/PopupLoading.h"

#include "analytics/AnalyticController.h"
#include "config/GameConfig.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/GameConstant.h"
#include "platform/device/Locale.h"
#include "platform/device/ScreenSettings.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/analytics/DesignEvents.h"
#include "platform/sdk/attribution/TokenAttribution.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupLoading>("PopupLoading")
                             .Field("slider", &PopupLoading::slider)
                             .Field("loadingTime", &PopupLoading::loadingTime)
                             .Register();
constexpr const char* ON_FETCH = GameConstant::EVENT_BATCH_NAME::ON_FETCH_REMOTE_CONFIG_COMPLETE;
}  // namespace

void PopupLoading::Start() {
  engine::ScreenSettings::SetTargetFrameRate(60);
  StartAnalyticsSdks();
  if (!subscribed_) {
    EventSystemServiceStatic::AddListener(this, ON_FETCH, &PopupLoading::OnFetchRemoteCompleted);
    subscribed_ = true;
  }
}

void PopupLoading::StartAnalyticsSdks() {
  if (sdksStarted_) return;
  sdksStarted_ = true;
  const std::string region = engine::Locale::Region();
  sdk::TokenAttribution::Instance().Start(sdk::TokenAttributionConfig{
      .appToken = sdk::SdkConfig::Instance().String("token_attribution", "app_token"),
      .urlStrategy = region == "IN"   ? "india"
                     : region == "CN" ? "china"
                                      : ""});
  if (AnalyticController* analytics = AnalyticController::Instance()) analytics->SubscribeAdEvents();
  sdk::DesignEvents::Instance().Initialize();
}

void PopupLoading::OnDestroy() {
  if (subscribed_)
    EventSystemServiceStatic::RemoveListener(this, ON_FETCH, &PopupLoading::OnFetchRemoteCompleted);
  tween_.Kill();
}

void PopupLoading::StartLoading(std::function<void()> done) {
  callback_ = std::move(done);
  // Set before Start adds the listener, because OnFetchRemoteCompleted ignores events while this
  // is false.
  loading_ = true;
  Show();
  // Listening from here on, even when the screen is started before its first frame.
  Start();
  SetProgress(0);
  GameConfig* config = GameConfig::Instance();
  // A fetch that completed before loading began raised no fill, so the configuration is asked here
  // as well.
  FillTo(config && config->IsFetchComplete() ? kFinishSeconds : loadingTime);
}

void PopupLoading::OnFetchRemoteCompleted() {
  if (loading_) FillTo(kFinishSeconds);
}

// Goes on from where the bar stands. On a slider from 0 to 1 with loadingTime 8, a fetch event
// after 2 seconds finds it at 0.25, and the remaining 0.75 is covered in half a second, ending at
// about 2.5 seconds. Killing the old tween keeps two fills from driving the bar at once.
void PopupLoading::FillTo(float seconds) {
  tween_.Kill();
  engine::Ref<PopupLoading> self(this);
  tween_ = engine::Tweens::Number(
               Progress(), 1.f, seconds,
               [self](float v) {
                 if (PopupLoading* p = self.Get()) p->SetProgress(v);
               },
               gameObject())
               .SetUpdate(true)
               .SetEase(engine::Ease::Linear)
               .OnComplete([self] {
                 if (PopupLoading* p = self.Get()) p->Finish();
               });
}

void PopupLoading::SetProgress(float value) {
  if (engine::Slider* bar = slider.Get()) bar->SetValueWithoutNotify(value);
}

float PopupLoading::Progress() const {
  engine::Slider* bar = slider.Get();
  return bar ? bar->NormalizedValue() : 0.f;
}

void PopupLoading::Finish() {
  if (!loading_) return;
  loading_ = false;
  Hide();
  // Moved into a local first, so the callback can start another load and store a new callback
  // without overwriting the one that is running.
  if (auto done = std::move(callback_)) done();
}
