/*
 * Adds press movement, sounds, dimming and rewarded-video state to the engine's button. Awake
 * records rest positions, colours and scale, then sets recorded_, which opens DoStateTransition
 * for dimming. Later changes start from those records, so repeated disabling does not add up. In
 * rewarded mode the ads service's event drives OnAvailabilityChanged, which updates the
 * interactable flag, markers, pulse and shine. The pointer handlers run the engine's own handling
 * first and then add their effects.
 */
#include "widgets/ButtonTessel.h"

#include "audio/AudioController.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Effects.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
const bool kRegistered = engine::ComponentType<ButtonTessel>("ButtonTessel")
                             .Base<engine::Button>()
                             .Field("IsRewarded", &ButtonTessel::IsRewarded)
                             .Field("UseTargetImgAsDisabled", &ButtonTessel::UseTargetImgAsDisabled)
                             .Field("UseChildrenForTransition", &ButtonTessel::UseChildrenForTransition)
                             .Field("TransitionAffectedObjects", &ButtonTessel::TransitionAffectedObjects)
                             .Field("OffsetObjects", &ButtonTessel::OffsetObjects)
                             .Field("ClickSound", &ButtonTessel::ClickSound)
                             .Field("ClickOutsideSound", &ButtonTessel::ClickOutsideSound)
                             .Field("ClickInsideSound", &ButtonTessel::ClickInsideSound)
                             .Field("EnableShine", &ButtonTessel::EnableShine)
                             .Field("EnableScale", &ButtonTessel::EnableScale)
                             .Field("ScaleOffset", &ButtonTessel::ScaleOffset)
                             .Field("ScaleIterations", &ButtonTessel::ScaleIterations)
                             .Field("ScaleDuration", &ButtonTessel::ScaleDuration)
                             .Field("DelayBetweenScaleIterations", &ButtonTessel::DelayBetweenScaleIterations)
                             .Field("RVAvailableGameObject", &ButtonTessel::RVAvailableGameObject)
                             .Field("RVNotAvailableGameObject", &ButtonTessel::RVNotAvailableGameObject)
                             .Register();

constexpr float kDisabledAlpha = 0.5f;

engine::Color WithAlpha(engine::Color c, float a) {
  c.a = a;
  return c;
}
}  // namespace

void ButtonTessel::Awake() {
  engine::Selectable::Awake();
  GetStartPositionsForOffsetObjects();
  if (UseChildrenForTransition) {
    // Order matters: the colour lists are filled by walking the component lists built here, so
    // both share the same indices.
    SortChildComponents();
    InitChildrenStartColor();
  }
  startScale_ = transform()->LocalScale();
  if (auto* img = dynamic_cast<engine::Image*>(targetGraphic.Get())) startImageColor_ = img->color;
  shine_ = GetComponent<engine::ShineEffect>();
  // From here on state transitions may write colours, as their start values are now known.
  recorded_ = true;
  if (IsRewarded) {
    Tessel::AdsProvider* ads = Tessel::ServiceProvider::Ads();
    if (ads) {
      ads_ = ads;
      // The handler holds a Ref and checks it, so an event that arrives after the button is gone
      // does nothing.
      adsToken_ = ads->RVAvailabilityChanged.Add([self = engine::Ref<ButtonTessel>(this)](bool ready) {
        if (ButtonTessel* b = self.Get()) b->OnAvailabilityChanged(ready);
      });
    }
    // The event only reports changes, so the present state is applied once by hand. With no ads
    // service the button starts as not available.
    OnAvailabilityChanged(ads && ads->RVAvailable());
  }
}

void ButtonTessel::OnDestroy() {
  pulse_.Kill();
  // ads_ is set only in rewarded mode with a service present; otherwise there is no subscription
  // to remove.
  if (Tessel::AdsProvider* ads = ads_.Get()) ads->RVAvailabilityChanged.Remove(adsToken_);
}

void ButtonTessel::GetStartPositionsForOffsetObjects() {
  for (auto& o : OffsetObjects)
    if (engine::RectTransform* r = o.Object.Get()) o.SetStartPos(r->AnchoredPosition());
}

void ButtonTessel::SortChildComponents() {
  childImages_.clear();
  childTexts_.clear();
  for (auto& ref : TransitionAffectedObjects) {
    engine::GameObject* go = ref.Get();
    if (!go) continue;
    // An object carrying both a text and an image lands in both lists, and both get dimmed.
    if (auto* t = go->GetComponent<engine::Text>()) childTexts_.push_back(t);
    if (auto* i = go->GetComponent<engine::Image>()) childImages_.push_back(i);
  }
}

void ButtonTessel::InitChildrenStartColor() {
  childImageColors_.clear();
  childTextColors_.clear();
  // White stands in for a dead reference, so the colour list keeps the same length and order as
  // the component list.
  for (auto& i : childImages_) childImageColors_.push_back(i.Get() ? i.Get()->color : engine::Color::White());
  for (auto& t : childTexts_) childTextColors_.push_back(t.Get() ? t.Get()->color : engine::Color::White());
}

void ButtonTessel::SetChildStartColor(int index, float alpha) {
  if (index < 0) return;
  size_t i = static_cast<size_t>(index);
  if (i < childImages_.size()) {
    if (auto* img = childImages_[i].Get()) img->color = WithAlpha(childImageColors_[i], alpha);
    return;
  }
  // Indices past the images continue into the texts: with 2 images and 3 texts, index 3 becomes
  // text 1. An index of 5 or more matches nothing and is ignored.
  i -= childImages_.size();
  if (i < childTexts_.size())
    if (auto* txt = childTexts_[i].Get()) txt->color = WithAlpha(childTextColors_[i], alpha);
}

void ButtonTessel::DoStateTransition(engine::SelectionState state, bool instant) {
  engine::Selectable::DoStateTransition(state, instant);
  // A transition that comes before Awake has finished would paint the default white over the real
  // colours or index colour lists not yet filled. InteractableChanged is not raised in that case
  // either.
  if (!recorded_) return;
  bool on = IsInteractable();
  // Dimming the target image applies only to sprite-swap buttons; with other transition types the
  // flag has no effect here.
  if (UseTargetImgAsDisabled && transition == engine::Transition::SpriteSwap) {
    if (auto* img = dynamic_cast<engine::Image*>(targetGraphic.Get()))
      img->color = WithAlpha(startImageColor_, on ? startImageColor_.a : kDisabledAlpha);
  }
  if (UseChildrenForTransition) {
    int n = static_cast<int>(childImages_.size() + childTexts_.size());
    for (int k = 0; k < n; ++k) {
      size_t i = static_cast<size_t>(k);
      // Enabled children return to their own recorded alpha, not to 1: a label authored at 0.8
      // goes to 0.5 when disabled and back to 0.8.
      float own =
          i < childImages_.size() ? childImageColors_[i].a : childTextColors_[i - childImages_.size()].a;
      SetChildStartColor(k, on ? own : kDisabledAlpha);
    }
  }
  InteractableChanged.Invoke(on);
}

void ButtonTessel::OnAvailabilityChanged(bool isReady) {
  // The interactable flag changes before the delegates fire, so listeners of OnRVAvailable and
  // OnRVNotAvailable already see the new state.
  SetInteractable(isReady);
  if (isReady)
    OnRVAvailable.Invoke();
  else
    OnRVNotAvailable.Invoke();
  if (auto* go = RVAvailableGameObject.Get()) go->SetActive(isReady);
  if (auto* go = RVNotAvailableGameObject.Get()) go->SetActive(!isReady);

  if (EnableScale) {
    pulse_.Kill();
    // The old pulse may have stopped halfway. Restoring the recorded scale first keeps a
    // half-grown size from becoming the base of the next pulse.
    transform()->SetLocalScale(startScale_);
    if (isReady) {
      float x = transform()->LocalScale().x;
      pulse_ = engine::Tweens::NewSequence();
      // The delay is part of the loop and so comes before each group of pulses. With the defaults
      // and a start scale of 1, it waits 1 s, grows to 1.5 in 0.5 s and shrinks back in 0.5 s, a
      // cycle of 2 s.
      pulse_.AppendInterval(DelayBetweenScaleIterations);
      for (int i = 0; i < ScaleIterations; ++i) {
        pulse_.Append(engine::Tweens::Scale(transform(), x + ScaleOffset, ScaleDuration));
        pulse_.Append(engine::Tweens::Scale(transform(), x, ScaleDuration));
      }
      pulse_.SetLoops(-1).SetTarget(this);
    }
  }
  if (EnableShine) {
    if (auto* shine = shine_.Get()) {
      // Stopped in both cases, so a repeated ready event restarts the shine.
      shine->Stop();
      if (isReady) shine->Play();
    }
  }
}

void ButtonTessel::PlaySound(const engine::AudioClip& clip) const {
  if (clip.IsValid())
    Lumaroo::Audio::AudioController::PlaySound(clip, Lumaroo::Audio::StreamGroup::FX, 1, false);
}

void ButtonTessel::MoveObjects(bool pressed) {
  for (auto& o : OffsetObjects) {
    engine::RectTransform* r = o.Object.Get();
    if (!r) continue;
    // A press adds to the current position, while a release goes to the recorded one, so releasing
    // twice does no harm.
    r->SetAnchoredPosition(pressed ? r->AnchoredPosition() + o.Offset : o.StartPos());
  }
}

void ButtonTessel::OnUIPointerDown(engine::PointerEventData& data) {
  engine::Selectable::OnUIPointerDown(data);
  // A disabled button neither moves nor sounds, and OnPressed stays quiet.
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  OnPressed.Invoke();
  PlaySound(ClickSound);
  MoveObjects(true);
}

void ButtonTessel::OnUIPointerUp(engine::PointerEventData& data) {
  engine::Selectable::OnUIPointerUp(data);
  // Not guarded by the interactable flag, so rects still return if the button was disabled while
  // held down.
  MoveObjects(false);
}

void ButtonTessel::OnUIPointerExit(engine::PointerEventData& data) {
  engine::Selectable::OnUIPointerExit(data);
  // Sounds only when the press began on this object; a pointer merely passing over stays silent.
  if (IsActiveAndEnabled() && IsInteractable() && data.pointerPress == gameObject())
    PlaySound(ClickOutsideSound);
}

void ButtonTessel::OnUIPointerClick(engine::PointerEventData& data) {
  engine::Button::OnUIPointerClick(data);
  if (IsActiveAndEnabled() && IsInteractable()) PlaySound(ClickInsideSound);
}
