#pragma once
// The home screen ("Main Menu"): next level, coins, the shop button's skin teaser, the banner,
// the two extra play modes, the shop and the special offer, and the Play transition that slides
// the menu away, runs the character off screen and loads the gameplay screen. Level selection,
// the tree intro and the debug cheats start play through Play() too.
#include <string>
#include <vector>

#include "framework/GameMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine
class BuildingModuleTrigger;
class ButtonSelectMode;
class PopupSelectLevelTurnBase;
class PreviewSkinUI;
class SelfReloadUI;
class SkinLoader;
class SkinSelect;

class MainMenu : public engine::Component {
 public:
  static constexpr const char* kGameplayScene = "GUI";

  engine::Ref<engine::GameObject> specialOfferBtn;
  engine::Ref<engine::Text> coinText;
  engine::Ref<SelfReloadUI> coinSelfReloadUI;
  engine::Ref<SkinLoader> shopBtnSkinLoader;
  engine::Ref<PreviewSkinUI> shopBtnSkin;
  engine::Ref<engine::Image> blackPanel;
  engine::Ref<engine::SkeletonGraphic> mainCharacter;
  engine::Ref<SkinSelect> skinSelect;
  engine::Ref<engine::GameObject> restorePurchaseButton;
  engine::Ref<engine::GameObject> noAdsButton;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> CreditsText;  // its content text is the template: {0} version, {1} build time
  std::vector<engine::Ref<engine::GameObject>> moveLefts;
  std::vector<engine::Ref<engine::GameObject>> moveRights;
  std::vector<engine::Ref<engine::GameObject>> moveDowns;
  std::vector<engine::Ref<engine::GameObject>> moveUps;
  engine::Ref<ButtonSelectMode> selectModeTimeChaseButton;
  engine::Ref<ButtonSelectMode> selectModeTurnBaseButton;
  engine::Ref<PopupSelectLevelTurnBase> popupSelectLevelTurnBase;
  engine::Ref<BuildingModuleTrigger> buildingModuleCanvas;
  engine::Ref<engine::GameObject> treeButton;
  // Buttons wired when the menu wakes (the special-offer, no-ads and restore objects carry theirs).
  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::Button> shopButton;

  bool cheatGoldAndSkin = false;  // development switch: rich profile with every skin

  void Play();
  // Waits `delay` seconds (game time), then Play().
  void Play(float delay);
  void OnClickButtonMode(GameMode mode);
  void ShowPopupShop();
  void OpenSpecialOffers();
  void BuyNoAds();
  void RestorePurchase();
  void OnCoinChange();
  void OnActiveNoAds();
  void OnChangeSkin();
  void CheckStatusButtonSpecialOffer();

  bool Started() const { return started; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CheckConsecutiveDays();
  void LoadModeButtons();
  static void Toast(const std::string& message);
  static void LogEvent(const std::string& name);

  bool started = false;
  bool subscribed_ = false;
};
