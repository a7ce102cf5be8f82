#pragma once
// The offer that ends the special-skin progress route: the completed skin, free for one rewarded
// video. Whatever the player chooses, the skin is never offered by progress again, and the popup
// leaves for the home screen.
#include <string>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
class SkeletonGraphic;
}  // namespace engine
class SkinLoader;

class PopupUnlockSpecialSkin : public BasePopup {
 public:
  engine::Ref<engine::SkeletonGraphic> skinDisplay;
  engine::Ref<engine::Button> unlockButton;
  engine::Ref<engine::Button> closeButton;
  bool closeShowsInterstitial = true;  // what the closing button passes to Hide

  void Show(const std::string& skinName);
  // A rewarded video; once it pays, the skin is owned, worn, and the popup leaves.
  void Unlock();
  // Back to the home screen, with an interstitial request when asked for.
  void Hide(bool showInterstitial);
  // Also the back key's way out.
  void Hide() override { Hide(closeShowsInterstitial); }
  const std::string& CurrentSkinName() const { return currentSkinName; }

  void Awake() override;

 private:
  engine::Coroutine LoadSkinRoutine();

  engine::Ref<SkinLoader> skinLoader;
  std::string currentSkinName;
  engine::CoroutineHandle loadSkinCoroutine;
  engine::Vec3 originScale{1, 1, 1};
};
