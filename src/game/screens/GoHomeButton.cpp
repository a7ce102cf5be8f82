/*
 * Takes the player from gameplay to the home screen and keeps the badge for affordable skins up to
 * date. OnClick goes through the win popup's leaving step when one is set, and otherwise straight
 * to GoToMM. Check runs on every enable and, between Start and OnDestroy, on coin change events.
 */
#include "screens/GoHomeButton.h"

#include "config/GameConfig.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsProvider.h"
#include "monetization/NoAdsController.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "screens/PopupWin.h"
#include "session/GameController.h"
#include "skins/ResourceController.h"
#include "skins/SkinHelper.h"
#include "skins/SkinSelect.h"

namespace {
const bool kRegistered = engine::ComponentType<GoHomeButton>("GoHomeButton")
                             .Field("notify", &GoHomeButton::notify)
                             .Field("popupWin", &GoHomeButton::popupWin)
                             .Register();
}  // namespace

void GoHomeButton::Awake() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &GoHomeButton::OnClick);
}

void GoHomeButton::OnEnable() { Check(); }

void GoHomeButton::Start() {
  EventSystemServiceStatic::AddListener(this, "ON_COIN_CHANGE", &GoHomeButton::Check);
  subscribed_ = true;
}

void GoHomeButton::OnDestroy() {
  // An object destroyed before its Start ran has no listener to remove.
  if (subscribed_) EventSystemServiceStatic::RemoveListener(this, "ON_COIN_CHANGE", &GoHomeButton::Check);
}

void GoHomeButton::OnClick() {
  if (PopupWin* win = popupWin.Get()) {
    // The callback may run after this button is gone; it re-resolves through a handle.
    engine::Ref<GoHomeButton> self(this);
    // If the button is gone by then, the game still goes home, but without the interstitial
    // request.
    win->LeavePopupWin([self] {
      if (GoHomeButton* button = self.Get())
        button->GoToMM();
      else if (GameController* game = GameController::Find())
        game->GoToMainMenu();
    });
    return;
  }
  GoToMM();
}

void GoHomeButton::GoToMM() {
  GameConfig* config = GameConfig::Instance();
  // A missing config means no ad. GoToMainMenu is called below whether or not one was requested.
  if (!NoAdsController::IsNoAds() && config && config->allow_bannerinter == 1)
    if (Tessel::AdsProvider* ads = Tessel::ServiceProvider::Ads()) ads->ShowInter();
  if (GameController* game = GameController::Instance()) game->GoToMainMenu();
}

void GoHomeButton::Check() {
  // Stays false when there is no ResourceController, so the badge is switched off instead of
  // keeping an old state.
  bool affordable = false;
  if (ResourceController* resources = ResourceController::Instance()) {
    for (const SkinData& skin : resources->skinDatas) {
      if (skin.unlockType != UnlockType::COIN || SkinHelper::HasUnlockSkin(skin.skinName)) continue;
      // An exact match counts: 100 coins light the badge for an unowned skin priced at 100. One
      // such skin is enough, so the scan stops there.
      if (SkinSelect::GetSkinPrice(skin.skinName) <= SaveController::coin) {
        affordable = true;
        break;
      }
    }
  }
  if (engine::GameObject* badge = notify.Get()) badge->SetActive(affordable);
}
