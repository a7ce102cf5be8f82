#include "screens/TopCanvas.h"

#include "platform/engine/ComponentRegistry.h"
#include "screens/AdHelper.h"
#include "screens/PopupAdNotify.h"
#include "screens/PopupSpecialOffer.h"
#include "screens/PopupUnlockAllLevelBundle.h"
#include "screens/PopupUnlockNewMode.h"

namespace {
const bool kRegistered = engine::ComponentType<TopCanvas>("TopCanvas")
                             .Field("dontDestroyOnLoad", &TopCanvas::dontDestroyOnLoad)
                             .Field("popupAdNotify", &TopCanvas::popupAdNotify)
                             .Field("popupUnlockAllLevelBundle", &TopCanvas::popupUnlockAllLevelBundle)
                             .Field("popupSpecialOffer", &TopCanvas::popupSpecialOffer)
                             .Field("popupUnlockNewMode", &TopCanvas::popupUnlockNewMode)
                             .Register();
}  // namespace

void TopCanvas::OnApplicationQuit() { AdHelper::OnApplicationQuit(); }
