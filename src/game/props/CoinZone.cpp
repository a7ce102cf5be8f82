/*
 * Paints the coin total held by SaveController, once in Start() and again on each coin event. The
 * handler takes no amount and reads the current total, so the first display can use it too.
 */
#include "props/CoinZone.h"

#include "framework/EventSystemServiceStatic.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "session/Utilities.h"
#include "widgets/SelfReloadUI.h"

namespace {
constexpr const char* ON_COIN_CHANGE = "ON_COIN_CHANGE";
const bool kRegistered = engine::ComponentType<CoinZone>("CoinZone")
                             .Field("selfReloadUI", &CoinZone::selfReloadUI)
                             .Field("coinText", &CoinZone::coinText)
                             .Register();
}  // namespace

void CoinZone::Start() {
  OnCoinChange();
  EventSystemServiceStatic::AddListener(this, ON_COIN_CHANGE, &CoinZone::OnCoinChange);
}

void CoinZone::OnDestroy() {
  // Must name the same object, event and method as Start() did, or the listener would outlive this
  // component.
  EventSystemServiceStatic::RemoveListener(this, ON_COIN_CHANGE, &CoinZone::OnCoinChange);
}

void CoinZone::OnCoinChange() {
  if (engine::Text* text = coinText.Get()) text->SetText(Utilities::FormatNumber(SaveController::coin));
  // Comes after the text, so that the layout is refreshed for the new number.
  if (SelfReloadUI* reload = selfReloadUI.Get()) reload->Refresh();
}
