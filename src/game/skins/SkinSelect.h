#pragma once
// The home screen's skin carousel: one large character view with previous and next buttons over
// the catalogue. An owned skin is worn the moment it is shown; a locked one shows its unlock
// button (coins or a video). The Play transition makes the worn skin show and hides the buttons;
// the shop and the home button's badge read prices through GetSkinPrice.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "skins/SkinData.h"

namespace engine {
class Button;
class GameObject;
class SkeletonGraphic;
class Text;
}  // namespace engine
class SkinLoader;

class SkinSelect : public engine::Component {
 public:
  engine::Ref<SkinLoader> skinLoader;
  engine::Ref<engine::SkeletonGraphic> skinDisplay;
  engine::Ref<engine::Button> nextBtn;
  engine::Ref<engine::Button> prevBtn;
  engine::Ref<engine::Button> unlockByAdsButton;
  engine::Ref<engine::Button> unlockByIAPButton;
  engine::Ref<engine::Text> priceIAPText;
  engine::Ref<engine::Button> unlockByCoinButton;
  engine::Ref<engine::Text> priceGoldText;
  engine::Ref<engine::GameObject> blockUnlockCoinButton;  // cover while the player cannot pay
  engine::Ref<engine::GameObject> unlockedImage;          // owned mark
  engine::Ref<engine::GameObject> parent;                 // optional, hidden after a purchase
  engine::Ref<engine::GameObject> noThankButton;
  engine::Ref<engine::GameObject> closeButton;

  int currentIndex = 0;

  // The catalogue's `num` of that skin: its price for coin skins; 0 when it is not listed.
  static int GetSkinPrice(const std::string& skinName);
  // Call after changing a view's skin: slots back to the setup pose, animations applied again.
  static void RefreshSpineAfterSetSkin(engine::SkeletonGraphic* view);

  const std::vector<SkinData>& allSkin() const;
  // The skin at currentIndex; an empty record when the catalogue is empty.
  SkinData currentSkin() const;

  void Init();
  void NextSkin();
  void PrevSkin();
  void UpdateSkinByIndex();
  void CheckToDisableNavigateButton();
  void CheckUnlockButtonStatus();
  void UnlockByCoin();
  void UnlockByAds();
  void UnlockByIAP() {}  // purchases of single skins do not exist in this game
  void OnUnlockSkinSuccess(const std::string& skin);
  void SetLastSelectedSkin();
  void HideButtons();
  void ShowNormal();
  void ShowNotEnoughCoin();
  void TrackShopButton();
  void OnCoinChange();
  void OnChangeSkin();

  void Start() override;
  void OnDestroy() override;

 private:
  void ShowSkin(const std::string& skin);

  bool isInited = false;
  bool subscribed_ = false;
};
