#pragma once
// The framework's button used on every screen: moves chosen rects while pressed, plays press,
// release-outside and click sounds, dims its image and chosen children when disabled, and in
// rewarded mode follows rewarded-video availability (interactable, pulse, shine and ready
// markers only while a video is ready).
#include <functional>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/engine/Ref.h"
#include "platform/sound/AudioClip.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "widgets/RectOffsetObject.h"

namespace engine {
class Image;
class Text;
class ShineEffect;
}  // namespace engine
namespace Tessel {
class AdsProvider;
}

class ButtonTessel : public engine::Button {
 public:
  bool IsRewarded = false;
  bool UseTargetImgAsDisabled = false;
  bool UseChildrenForTransition = false;
  std::vector<engine::Ref<engine::GameObject>> TransitionAffectedObjects;
  std::vector<RectOffsetObject> OffsetObjects;
  engine::AudioClip ClickSound, ClickOutsideSound, ClickInsideSound;
  bool EnableShine = false;
  bool EnableScale = true;
  float ScaleOffset = 0.5f;
  int ScaleIterations = 1;
  float ScaleDuration = 0.5f;             // seconds per half pulse
  float DelayBetweenScaleIterations = 1;  // seconds
  engine::Ref<engine::GameObject> RVAvailableGameObject;
  engine::Ref<engine::GameObject> RVNotAvailableGameObject;
  engine::Delegate<> OnRVAvailable;
  engine::Delegate<> OnRVNotAvailable;

  // Raised after every visual state change with the interactable flag.
  engine::Delegate<bool> InteractableChanged;
  // Raised when an interactable press starts.
  engine::Delegate<> OnPressed;

  void Awake() override;
  void OnDestroy() override;
  void OnUIPointerDown(engine::PointerEventData& data) override;
  void OnUIPointerUp(engine::PointerEventData& data) override;
  void OnUIPointerExit(engine::PointerEventData& data) override;
  void OnUIPointerClick(engine::PointerEventData& data) override;

  // Pressed: every offset rect moves by its offset; released: back to its start position.
  void MoveObjects(bool pressed);
  void SortChildComponents();
  void InitChildrenStartColor();
  // Recorded colour of child graphic `index` (images first, then texts) with alpha `alpha`.
  void SetChildStartColor(int index, float alpha);
  void GetStartPositionsForOffsetObjects();
  void OnAvailabilityChanged(bool isReady);
  bool IsPulsing() const { return pulse_.IsActive(); }

 protected:
  void DoStateTransition(engine::SelectionState state, bool instant) override;

 private:
  void PlaySound(const engine::AudioClip& clip) const;

  bool recorded_ = false;
  engine::Color startImageColor_ = engine::Color::White();
  engine::Vec3 startScale_{1, 1, 1};
  engine::Sequence pulse_;
  std::vector<engine::Ref<engine::Image>> childImages_;
  std::vector<engine::Ref<engine::Text>> childTexts_;
  std::vector<engine::Color> childImageColors_;
  std::vector<engine::Color> childTextColors_;
  engine::Ref<engine::ShineEffect> shine_;
  engine::Ref<Tessel::AdsProvider> ads_;
  uint64_t adsToken_ = 0;
};
