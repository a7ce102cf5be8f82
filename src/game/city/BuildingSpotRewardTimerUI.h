#pragma once
// The countdown above a built house: the time left to the spot's next coin reward (hh:mm:ss), a
// ring that fills over the interval, the reward amount, and an attention badge once the reward
// can be collected. Tapping it when ready collects. Drawn in the world above the house; its own
// collider is the tappable area. Reads only the trusted clock, and only while online.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Ref.h"
#include "platform/storage/DateTime.h"

namespace engine {
class TextMesh;
class ShapeRenderer;
}  // namespace engine

namespace Tessel::CityBuildingModule {

class BuildingSpotRewardTimerUI : public engine::Component {
 public:
  static constexpr const char* TimeFormatString = "hh\\:mm\\:ss";

  engine::Delegate<> RewardReceived;
  engine::Delegate<> RewardСanBeReceived;  // the "С" is U+0421, as the event has always been named

  engine::Ref<engine::TextMesh> _timerText;
  engine::Ref<engine::TextMesh> _rewardText;
  // The ring whose sweep is the fill (360 degrees when full).
  engine::Ref<engine::ShapeRenderer> _fillImage;
  engine::Ref<engine::GameObject> _attentionBadge;
  float period = 1;  // seconds between refreshes

  void Initialize(int minutesInterval, engine::DateTime nextRewardTime, int rewardValue);
  void SetRewardAmount(int newRewardAmount);
  void SetNextRewardTime(engine::DateTime nextRewardTime);
  void Update() override;
  void OnPointerDown() override;
  // The pointer-down rule of the tappable area (also the engine hook's body).
  void Press();

  bool RewardCanBeReceived() const { return _rewardCanBeReceived; }
  engine::DateTime NextRewardTime() const { return _nextRewardTime; }
  // "hh:mm:ss" of the span's hours, minutes and seconds (days dropped).
  static std::string FormatRemaining(engine::TimeSpan span);

 private:
  void RefreshDisplay(engine::DateTime now);
  void ShowTimerText(bool show);
  engine::DateTime _nextRewardTime;
  int _minutesInterval = 1;
  int _rewardAmount = 0;
  bool _rewardCanBeReceived = false;
  float time = 0;
};

}  // namespace Tessel::CityBuildingModule
