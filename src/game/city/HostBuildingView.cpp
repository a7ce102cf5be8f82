/*
 * Wires the popup's two buttons to entering the city or dismissing the offer, and reports which
 * was chosen. Play hands a callback to the city entry code and closes only when that callback
 * runs, whereas Later closes at once.
 */
#include "city/HostBuildingView.h"

#include "city/BuildingModuleIntro.h"
#include "city/CityAnalytics.h"
#include "city/TestBuildingModule.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace {
const bool kRegistered = engine::ComponentType<HostBuildingView>("HostBuildingView")
                             .Field("play", &HostBuildingView::play)
                             .Field("later", &HostBuildingView::later)
                             .Register();
using Tessel::CityBuildingModule::CityAnalytics;
}  // namespace

void HostBuildingView::Awake() {
  if (auto* b = play.Get()) b->onClick.Add(this, &HostBuildingView::OpenCityBuildingModule);
  if (auto* b = later.Get()) b->onClick.Add(this, &HostBuildingView::Later);
}

// Without an intro among its parents, the view hides just its own object.
void HostBuildingView::Close() {
  // The popup is the intro's window: hiding the intro takes both off the screen.
  if (auto* intro = GetComponentInParent<Tessel::CityBuildingModule::BuildingModuleIntro>(true))
    intro->Hide();
  else
    gameObject()->SetActive(false);
}

void HostBuildingView::OpenCityBuildingModule() {
  // The view may be destroyed before the callback runs; the play event is sent even then, and only
  // the closing is skipped.
  engine::Ref<HostBuildingView> self(this);
  TestBuildingModule::EnterCity(false, [self] {
    CityAnalytics::Send("BC_popup_play");
    if (HostBuildingView* view = self.Get()) view->Close();
  });
}

void HostBuildingView::Later() {
  Close();
  CityAnalytics::Send("BC_popup_later");
}
