/*
 * Exposes the shared popups and the toast strip as fields to be filled in from scene data. Its own
 * methods do two small jobs: putting a message on the strip, with the log as fallback, and passing
 * the application's quit on to AdHelper. The popups are not opened from here.
 */
#include "screens/TopCanvas.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "screens/AdHelper.h"
#include "screens/PopupAdNotify.h"
#include "screens/PopupAsk.h"
#include "screens/PopupAskBuyNoAds.h"
#include "screens/PopupSpecialOffer.h"
#include "screens/PopupUnlockAllLevelBundle.h"
#include "screens/PopupUnlockNewMode.h"
#include "widgets/Toast.h"

namespace {
// `dontDestroyOnLoad` is inherited from the Singleton base and not declared in this class; it is
// registered here so that it can be set like the other fields.
const bool kRegistered = engine::ComponentType<TopCanvas>("TopCanvas")
                             .Field("dontDestroyOnLoad", &TopCanvas::dontDestroyOnLoad)
                             .Field("popupAdNotify", &TopCanvas::popupAdNotify)
                             .Field("popupAsk", &TopCanvas::popupAsk)
                             .Field("popupAskBuyNoAds", &TopCanvas::popupAskBuyNoAds)
                             .Field("popupUnlockAllLevelBundle", &TopCanvas::popupUnlockAllLevelBundle)
                             .Field("popupSpecialOffer", &TopCanvas::popupSpecialOffer)
                             .Field("popupUnlockNewMode", &TopCanvas::popupUnlockNewMode)
                             .Field("toast", &TopCanvas::toast)
                             .Register();
}  // namespace

void TopCanvas::OnApplicationQuit() { AdHelper::OnApplicationQuit(); }

void TopCanvas::ShowToast(const std::string& message) {
  if (Toast* strip = toast.Get())
    strip->ShowToast(message);
  else
    engine::Log::Info("Toast: {}", message);
}
