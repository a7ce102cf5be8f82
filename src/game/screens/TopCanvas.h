#pragma once
// The canvas that holds the shared popups above every scene; screens reach the notice popup (and
// the other shared popups as they are added) through TopCanvas::Instance(). The newest wins.
#include <string>

#include "framework/Singleton.h"
#include "platform/engine/Ref.h"

class PopupAdNotify;
class PopupAsk;
class PopupAskBuyNoAds;
class PopupUnlockAllLevelBundle;
class PopupSpecialOffer;
class PopupUnlockNewMode;
class Toast;

class TopCanvas : public Singleton<TopCanvas> {
 public:
  engine::Ref<PopupAdNotify> popupAdNotify;
  engine::Ref<PopupAsk> popupAsk;
  engine::Ref<PopupAskBuyNoAds> popupAskBuyNoAds;
  engine::Ref<PopupUnlockAllLevelBundle> popupUnlockAllLevelBundle;
  engine::Ref<PopupSpecialOffer> popupSpecialOffer;
  engine::Ref<PopupUnlockNewMode> popupUnlockNewMode;
  engine::Ref<Toast> toast;

  // The message strip shows `message`; without a strip the message only reaches the log.
  void ShowToast(const std::string& message);

  // A rewarded video still on screen at quit is reported as closed without reward.
  void OnApplicationQuit() override;
};
