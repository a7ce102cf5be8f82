/*
 * Paints the ticket count held by SaveController, once in Start() and again on each ticket event.
 * The event serves only as a signal: the handler reads the current count itself, which lets
 * Start() share it.
 */
#include "props/SkipAdTicketZone.h"

#include "framework/EventSystemServiceStatic.h"
#include "framework/GameConstant.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "session/Utilities.h"
#include "widgets/SelfReloadUI.h"

namespace {
const bool kRegistered = engine::ComponentType<SkipAdTicketZone>("SkipAdTicketZone")
                             .Field("selfReloadUI", &SkipAdTicketZone::selfReloadUI)
                             .Field("quantityText", &SkipAdTicketZone::quantityText)
                             .Register();
}  // namespace

void SkipAdTicketZone::Start() {
  OnTicketChange();
  EventSystemServiceStatic::AddListener(this, GameConstant::EVENT_BATCH_NAME::OnSkipAdTicketChange,
                                        &SkipAdTicketZone::OnTicketChange);
}

void SkipAdTicketZone::OnDestroy() {
  // Takes the same object, event and method as the registration in Start(), so that no later
  // ticket change calls a destroyed counter.
  EventSystemServiceStatic::RemoveListener(this, GameConstant::EVENT_BATCH_NAME::OnSkipAdTicketChange,
                                           &SkipAdTicketZone::OnTicketChange);
}

void SkipAdTicketZone::OnTicketChange() {
  if (engine::Text* text = quantityText.Get())
    text->SetText(Utilities::FormatNumber(SaveController::skipAdRemain));
  // The text is set before this, so the refresh works with the new count's width.
  if (SelfReloadUI* reload = selfReloadUI.Get()) reload->Refresh();
}
