#pragma once
// Guard for a plain rewarded-offer button: interactable while the offer can be paid (a video is
// ready, or the player holds a skip-ad ticket), with the video icon, ticket icon and dark cover
// following availability, and an "Ad not ready" notice when pressed with neither.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace Tessel {
class AdsProvider;
}

class RewardVideoButton : public engine::Component {
 public:
  static constexpr const char* AD_NOT_READY_TEXT = "Ad not ready";

  engine::Ref<engine::GameObject> adIconImage;
  engine::Ref<engine::GameObject> skipAdsImage;
  engine::Ref<engine::GameObject> blackImg;

  // The button on the same object, found on first use.
  engine::Button* GetButton();
  void Check();
  void OnRVReadyChange(bool ready);

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSkipAdTicketChange() { Check(); }
  engine::Ref<engine::Button> button_;
  engine::Ref<Tessel::AdsProvider> ads_;
  uint64_t adsToken_ = 0;
};
