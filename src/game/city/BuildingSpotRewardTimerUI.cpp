/*
 * Shows a countdown, a ring and an amount, and raises an event when a ready reward is tapped.
 * Initialize and SetNextRewardTime supply the due time; Update then compares it with the trusted
 * clock once per period. _rewardCanBeReceived carries the result to Press, which pays nothing
 * itself: the listener does, and hands back the next time.
 */
#include "city/BuildingSpotRewardTimerUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "city/TrustedClock.h"
#include "framework/InternetChecker.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextMesh.h"

namespace Tessel::CityBuildingModule {
namespace {
const bool kRegistered = engine::ComponentType<BuildingSpotRewardTimerUI>("BuildingSpotRewardTimerUI")
                             .Field("_timerText", &BuildingSpotRewardTimerUI::_timerText)
                             .Field("_rewardText", &BuildingSpotRewardTimerUI::_rewardText)
                             .Field("_fillImage", &BuildingSpotRewardTimerUI::_fillImage)
                             .Field("_attentionBadge", &BuildingSpotRewardTimerUI::_attentionBadge)
                             .Field("period", &BuildingSpotRewardTimerUI::period)
                             .Register();

void SetActive(engine::Ref<engine::GameObject>& ref, bool on) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(on);
}
}  // namespace

std::string BuildingSpotRewardTimerUI::FormatRemaining(engine::TimeSpan span) {
  return fmt::format("{:02}:{:02}:{:02}", span.Hours(), span.Minutes(), span.Seconds());
}

void BuildingSpotRewardTimerUI::Initialize(int minutesInterval, engine::DateTime nextRewardTime,
                                           int rewardValue) {
  // Used as a divisor in RefreshDisplay, so it must not be 0.
  _minutesInterval = std::max(1, minutesInterval);
  _nextRewardTime = nextRewardTime;
  SetRewardAmount(rewardValue);
  engine::DateTime now;
  if (!TrustedClock::TryNow(now)) return;
  // A reward already due at the start is marked without raising the ready event, and Update will
  // not raise it either while the mark is set.
  if (_nextRewardTime <= now) {
    _rewardCanBeReceived = true;
    SetActive(_attentionBadge, true);
  }
  RefreshDisplay(now);
}

void BuildingSpotRewardTimerUI::SetRewardAmount(int newRewardAmount) {
  _rewardAmount = newRewardAmount;
  if (auto* text = _rewardText.Get()) text->SetText(fmt::format("+{}", newRewardAmount));
}

void BuildingSpotRewardTimerUI::SetNextRewardTime(engine::DateTime nextRewardTime) {
  _nextRewardTime = nextRewardTime;
  engine::DateTime now;
  if (TrustedClock::TryNow(now)) {
    RefreshDisplay(now);
    // A reward just paid (also by collect-all) is no longer ready, even before the next refresh.
    if (_nextRewardTime > now && _rewardCanBeReceived) {
      _rewardCanBeReceived = false;
      SetActive(_attentionBadge, false);
    }
  }
  // RefreshDisplay hides the countdown when a reward falls due, so a new time has to bring it
  // back.
  ShowTimerText(true);
}

void BuildingSpotRewardTimerUI::ShowTimerText(bool show) {
  auto* text = _timerText.Get();
  if (!text) return;
  engine::Transform* parent = text->transform()->Parent();
  // The text's parent is switched where there is one, so whatever else hangs under it follows.
  engine::GameObject* holder = parent ? parent->gameObject() : text->gameObject();
  holder->SetActive(show);
}

void BuildingSpotRewardTimerUI::RefreshDisplay(engine::DateTime now) {
  auto* ring = _fillImage.Get();
  if (_nextRewardTime > now) {
    const engine::TimeSpan left = _nextRewardTime - now;
    // With 15 of 60 minutes left the fill is 0.75 and the ring sweeps 270 degrees. More time left
    // than one interval gives a negative fill, clamped to 0.
    const float fill = 1.f - static_cast<float>(left.TotalMinutes() / _minutesInterval);
    if (ring) ring->arcDegrees = 360.f * std::clamp(fill, 0.f, 1.f);
    if (auto* text = _timerText.Get()) text->SetText(FormatRemaining(left));
  } else {
    ShowTimerText(false);
    if (ring) ring->arcDegrees = 360.f;
  }
}

void BuildingSpotRewardTimerUI::Update() {
  time += engine::Time::DeltaTime();
  if (time < period) return;
  time = 0;
  // Offline, the display and the ready mark stay as they were.
  if (!InternetChecker::InternetAvailable()) return;
  engine::DateTime now;
  if (!TrustedClock::TryNow(now)) return;
  RefreshDisplay(now);
  // The due time can lie ahead again after the mark was set, so the mark is withdrawn.
  if (_nextRewardTime > now) {
    if (_rewardCanBeReceived) {
      _rewardCanBeReceived = false;
      SetActive(_attentionBadge, false);
    }
  } else if (!_rewardCanBeReceived) {
    // Raised only on the change from not ready to ready, not on each refresh.
    RewardСanBeReceived.Invoke();
    _rewardCanBeReceived = true;
    SetActive(_attentionBadge, true);
  }
}

void BuildingSpotRewardTimerUI::OnPointerDown() { Press(); }

// Relies on the mark, not on the clock. If the listener pays nothing, a later Update marks the
// reward again while it is still due.
void BuildingSpotRewardTimerUI::Press() {
  if (!_rewardCanBeReceived) return;
  // Unmarked before the payout so a second tap in the same frame cannot pay again.
  _rewardCanBeReceived = false;
  SetActive(_attentionBadge, false);
  RewardReceived.Invoke();
}

}  // namespace Tessel::CityBuildingModule
