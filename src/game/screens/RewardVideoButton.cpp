/*
 * Keeps one rewarded-offer button in step with the ad service and the saved skip-ad ticket.
 * Enabling, Start, a ready change and a ticket change all end in Check, which reads both sources
 * afresh, so repeated calls in any order are harmless. Start subscribes and OnDestroy
 * unsubscribes, so updates still arrive while the component is disabled.
 */
#include "screens/RewardVideoButton.h"

#include "framework/EventSystemServiceStatic.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsProvider.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "screens/PopupAdNotify.h"

namespace {
const bool kRegistered = engine::ComponentType<RewardVideoButton>("RewardVideoButton")
                             .Field("adIconImage", &RewardVideoButton::adIconImage)
                             .Field("skipAdsImage", &RewardVideoButton::skipAdsImage)
                             .Field("blackImg", &RewardVideoButton::blackImg)
                             .Register();
constexpr const char* kTicketEvent = "OnSkipAdTicketChange";

void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(on);
}
}  // namespace

engine::Button* RewardVideoButton::GetButton() {
  if (!button_) button_ = GetComponent<engine::Button>();
  return button_.Get();
}

void RewardVideoButton::Check() {
  engine::Button* button = GetButton();
  Tessel::AdsProvider* ads = Tessel::ServiceProvider::Ads();
  // With no button or no ad service the previous look stays, even if a ticket is held.
  if (!button || !ads) return;
  bool videoReady = ads->RVAvailable();
  bool ticket = SaveController::HasSkipAdTicket();
  // A held ticket pays without a video, so it keeps the offer usable offline.
  button->SetInteractable(videoReady || ticket);
  // The cover needs both to be missing: with a ticket and no video, the button works, the cover is
  // off and the ticket icon replaces the video icon.
  SetActive(blackImg, !videoReady && !ticket);
  SetActive(adIconImage, !ticket);
  SetActive(skipAdsImage, ticket);
}

// The passed flag is ignored because it says nothing about the ticket.
void RewardVideoButton::OnRVReadyChange(bool) { Check(); }

void RewardVideoButton::OnEnable() { Check(); }

void RewardVideoButton::Start() {
  if (Tessel::AdsProvider* ads = Tessel::ServiceProvider::Ads()) {
    // Remembered so that OnDestroy removes the token from the same provider that issued it.
    ads_ = ads;
    adsToken_ = ads->RVAvailabilityChanged.Add([self = engine::Ref<RewardVideoButton>(this)](bool ready) {
      if (RewardVideoButton* b = self.Get()) b->OnRVReadyChange(ready);
    });
  }
  EventSystemServiceStatic::AddListener(this, kTicketEvent, &RewardVideoButton::OnSkipAdTicketChange);
  if (engine::Button* button = GetButton()) {
    auto* trigger = button->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = button->gameObject()->AddComponent<engine::EventTrigger>();
    // Availability is read again at the press, so the notice appears only if neither a ticket nor
    // a video is there at that moment.
    trigger->AddListener(engine::EventTriggerType::PointerDown, [](engine::PointerEventData&) {
      Tessel::AdsProvider* ads = Tessel::ServiceProvider::Ads();
      if (SaveController::HasSkipAdTicket() || (ads && ads->RVAvailable())) return;
      if (PopupAdNotify* notify = PopupAdNotify::Instance()) notify->Show(AD_NOT_READY_TEXT);
    });
  }
  Check();
}

void RewardVideoButton::OnDestroy() {
  if (Tessel::AdsProvider* ads = ads_.Get()) ads->RVAvailabilityChanged.Remove(adsToken_);
  EventSystemServiceStatic::RemoveListener(this, kTicketEvent, &RewardVideoButton::OnSkipAdTicketChange);
}
