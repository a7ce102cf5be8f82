/*
 * Runs the home screen from wake-up to the load of the gameplay scene. Awake wires the buttons;
 * Start fills the labels, subscribes to the coin, skin, ad-removal and purchase events, and calls
 * several of those handlers once by hand so that the first display needs no event. What is shown
 * comes from SaveController and GameConfig, read afresh by the handlers instead of being kept in
 * copies. The play button, the tree event, the delayed call and the chase mode all meet in Play(),
 * where the started flag lets a single transition through.
 */
#include "screens/MainMenu.h"

#include <fmt/format.h>

#include "analytics/AnalyticController.h"
#include "city/BuildingModuleTrigger.h"
#include "config/GameConfig.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/GameVersionInfo.h"
#include "framework/ServiceProvider.h"
#include "impact/DotsConstants.h"
#include "monetization/AdsProvider.h"
#include "monetization/NoAdsController.h"
#include "persistence/SaveController.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/Camera.h"
#include "platform/storage/DateTime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ButtonSelectMode.h"
#include "screens/PopupSelectLevelTurnBase.h"
#include "screens/PopupSpecialOffer.h"
#include "screens/TopCanvas.h"
#include "session/LevelController.h"
#include "skins/PopupSkinShop.h"
#include "skins/PreviewSkinUI.h"
#include "skins/ResourceController.h"
#include "skins/SkinHelper.h"
#include "skins/SkinLoader.h"
#include "skins/SkinSelect.h"
#include "widgets/SelfReloadUI.h"

namespace {
const bool kRegistered = engine::ComponentType<MainMenu>("MainMenu")
                             .Field("specialOfferBtn", &MainMenu::specialOfferBtn)
                             .Field("coinText", &MainMenu::coinText)
                             .Field("coinSelfReloadUI", &MainMenu::coinSelfReloadUI)
                             .Field("shopBtnSkinLoader", &MainMenu::shopBtnSkinLoader)
                             .Field("shopBtnSkin", &MainMenu::shopBtnSkin)
                             .Field("blackPanel", &MainMenu::blackPanel)
                             .Field("mainCharacter", &MainMenu::mainCharacter)
                             .Field("skinSelect", &MainMenu::skinSelect)
                             .Field("restorePurchaseButton", &MainMenu::restorePurchaseButton)
                             .Field("noAdsButton", &MainMenu::noAdsButton)
                             .Field("levelText", &MainMenu::levelText)
                             .Field("CreditsText", &MainMenu::CreditsText)
                             .Field("moveLefts", &MainMenu::moveLefts)
                             .Field("moveRights", &MainMenu::moveRights)
                             .Field("moveDowns", &MainMenu::moveDowns)
                             .Field("moveUps", &MainMenu::moveUps)
                             .Field("selectModeTimeChaseButton", &MainMenu::selectModeTimeChaseButton)
                             .Field("selectModeTurnBaseButton", &MainMenu::selectModeTurnBaseButton)
                             .Field("popupSelectLevelTurnBase", &MainMenu::popupSelectLevelTurnBase)
                             .Field("buildingModuleCanvas", &MainMenu::buildingModuleCanvas)
                             .Field("treeButton", &MainMenu::treeButton)
                             .Field("playButton", &MainMenu::playButton)
                             .Field("shopButton", &MainMenu::shopButton)
                             .Field("cheatGoldAndSkin", &MainMenu::cheatGoldAndSkin)
                             .Register();

constexpr const char* kBundle2 = "velquor.bundle.2";
constexpr const char* kBundle3 = "velquor.bundle.3";

bool OwnsPack(const std::string& id) {
  for (const std::string& owned : SaveController::boughtPackId)
    if (owned == id) return true;
  return false;
}

// Canvas units per world unit for an object drawn in a canvas (the canvas spans the visible
// world height), 1 for a world object.
float LayoutUnitsPerWorld(engine::GameObject* go, float worldHeight) {
  // No RectTransform, no canvas, or a canvas without a rect all fall back to 1, as does a height
  // that is not positive, which would otherwise be a bad divisor. A canvas 1920 units high over a
  // world height of 10 gives 192.
  auto* rect = go->GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  auto* canvasRect = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
  if (!canvasRect || worldHeight <= 0) return 1;
  return canvasRect->Size().y / worldHeight;
}

// Moves an object by a world-unit offset over `seconds`, in its own layout units.
void MoveBy(engine::GameObject* go, engine::Vec2 worldOffset, float worldHeight, float seconds,
            bool linear = false) {
  if (!go) return;
  // The scaled offset is added to the local position, so a parent's own scale or rotation is not
  // accounted for. With k = 192, an offset of 5.625 becomes 1080 canvas units.
  const float k = LayoutUnitsPerWorld(go, worldHeight);
  engine::Transform* t = go->transform();
  engine::Vec3 to = t->LocalPosition();
  to.x += worldOffset.x * k;
  to.y += worldOffset.y * k;
  engine::Tween tween = engine::Tweens::MoveLocal(t, to, seconds);
  if (linear) tween.SetEase(engine::Ease::Linear);
}
}  // namespace

void MainMenu::Awake() {
  // The lambda picks the overload without arguments; the bare name Play would stand for two
  // methods.
  if (engine::Button* b = playButton.Get()) b->onClick.Add([this] { Play(); });
  if (engine::Button* b = shopButton.Get()) b->onClick.Add(this, &MainMenu::ShowPopupShop);
  auto wire = [this](const engine::Ref<engine::GameObject>& object, void (MainMenu::*handler)()) {
    if (engine::GameObject* go = object.Get())
      if (auto* button = go->GetComponent<engine::Button>()) button->onClick.Add(this, handler);
  };
  wire(specialOfferBtn, &MainMenu::OpenSpecialOffers);
  wire(noAdsButton, &MainMenu::BuyNoAds);
  wire(restorePurchaseButton, &MainMenu::RestorePurchase);
}

void MainMenu::Start() {
  // Clears a mode left over from an earlier chase run, since Play() does not set one itself.
  LevelController::gameMode = GameMode::Normal;
  // Has to come before the labels are filled: the listeners are not added yet, and the direct
  // OnCoinChange() call below picks up the new total.
  if (cheatGoldAndSkin) {
    SaveController::SetCoin(53200);
    SkinHelper::UnlockAllSkin();
  }
  CheckConsecutiveDays();
  if (engine::GameObject* go = restorePurchaseButton.Get()) go->SetActive(false);
  if (engine::GameObject* go = noAdsButton.Get()) go->SetActive(false);
  if (engine::Text* text = levelText.Get())
    text->SetText(fmt::format("LEVEL {0}", SaveController::highestLevel));
  if (engine::Text* text = CreditsText.Get()) {
    // The template is label text known only at run time, so a malformed placeholder surfaces as an
    // exception. Catching it leaves the label unchanged and lets the rest of Start, including the
    // subscriptions, go on.
    try {
      text->SetText(fmt::format(fmt::runtime(text->text), Orvane::Common::GameVersionInfo::BUILD_VERSION,
                                Orvane::Common::GameVersionInfo::BUILD_TIME));
    } catch (const fmt::format_error& e) {
      engine::Log::Warning("MainMenu: credits template \"{}\" is not a format: {}", text->text, e.what());
    }
  }

  OnCoinChange();
  // Each listener added here needs its counterpart in OnDestroy with the same event and handler.
  // The tree listener is a lambda, which cannot be named again later, so the key "play" identifies
  // it for removal.
  EventSystemServiceStatic::AddListener(this, "ON_COIN_CHANGE", &MainMenu::OnCoinChange);
  EventSystemServiceStatic::AddListener(this, "ON_ACTIVE_NO_ADS", &MainMenu::OnActiveNoAds);
  EventSystemServiceStatic::AddListener(this, "ON_CHANGE_SKIN", &MainMenu::OnChangeSkin);
  EventSystemServiceStatic::AddListener(this, "OnBuyIap", &MainMenu::CheckStatusButtonSpecialOffer);
  // The tree introduction ends by starting play (it waits its own 0.2 s first).
  EventSystemServiceStatic::AddListener(this, ZudeDoz::Scripts::DotsConstants::ON_TREE_INTRO_PLAY, "play",
                                        [this](const EventArgs&) { Play(); });
  subscribed_ = true;
  CheckStatusButtonSpecialOffer();
  OnChangeSkin();

  GameConfig* config = GameConfig::Instance();
  if (!NoAdsController::IsNoAds() && config && config->allow_bannerinter == 1)
    if (Tessel::AdsProvider* ads = Tessel::ServiceProvider::Ads()) ads->ShowBanner();
  LoadModeButtons();
}

void MainMenu::OnDestroy() {
  // Start sets this flag, so a menu destroyed before Start ran has nothing to remove.
  if (!subscribed_) return;
  EventSystemServiceStatic::RemoveListener(this, "ON_COIN_CHANGE", &MainMenu::OnCoinChange);
  EventSystemServiceStatic::RemoveListener(this, "ON_ACTIVE_NO_ADS", &MainMenu::OnActiveNoAds);
  EventSystemServiceStatic::RemoveListener(this, "ON_CHANGE_SKIN", &MainMenu::OnChangeSkin);
  EventSystemServiceStatic::RemoveListener(this, "OnBuyIap", &MainMenu::CheckStatusButtonSpecialOffer);
  EventSystemServiceStatic::RemoveListener(this, ZudeDoz::Scripts::DotsConstants::ON_TREE_INTRO_PLAY, "play");
}

// Reports a visit on the day right after the last one, then stores today's date; the comparison
// must come before the overwrite. With 3 March stored, a visit on 4 March logs the event, one on 5
// March only stores the new date, and a second visit on the same day neither logs nor saves.
// MinValue is treated as no earlier visit.
void MainMenu::CheckConsecutiveDays() {
  SaveData& data = SaveController::LoadedSaveData();
  const engine::DateTime today = engine::DateTime::Today();
  // Calendar days: the stored value is a local midnight, so one day later is the next date.
  if (data.lastLoginDate != engine::DateTime::MinValue() && data.lastLoginDate.Date().AddDays(1) == today)
    LogEvent("played_consecutive_days");
  if (data.lastLoginDate != today) {
    data.lastLoginDate = today;
    SaveController::Save();
  }
}

void MainMenu::LoadModeButtons() {
  GameConfig* config = GameConfig::Instance();
  const int highest = SaveController::highestLevel;
  auto callback = [this](GameMode mode) { OnClickButtonMode(mode); };
  if (ButtonSelectMode* chase = selectModeTimeChaseButton.Get()) {
    const int unlockAt = config ? config->timeChaseConfig.levelUnlockTimeChaseMode : 0;
    // The stored number is the level to play next, so one less is the count completed: 1 means
    // none done yet.
    chase->Load(GameMode::TimeChase, SaveController::highestTimeChaseLevel - 1,
                LevelController::GetTotalLevel(GameMode::TimeChase), callback, !config || highest < unlockAt,
                unlockAt);
  }
  if (ButtonSelectMode* turn = selectModeTurnBaseButton.Get()) {
    const TurnBaseSaveData& record = SaveController::turnBaseSaveData;
    const int total = LevelController::GetTotalLevel(GameMode::TurnBase);
    // An empty unlock order gives 0. OnClickButtonMode derives the same number, so the two have to
    // change together.
    const int unlockAt =
        config && !config->turnBaseConfig.orderUnlock.empty() ? config->turnBaseConfig.orderUnlock[0] : 0;
    turn->Load(GameMode::TurnBase, static_cast<int>(record.completedLevels.size()), total, callback,
               !config || !config->IsTurnBaseLevelAvailable(1), unlockAt);
    // The badge starts off and goes on at the first available level that is either not completed
    // or marked failed, even if it is recorded as both completed and failed. With levels 1 and 2
    // completed cleanly and 3 available but unplayed, the loop stops at 3.
    turn->ShowNotify(false);
    for (int level = 1; config && level <= total; ++level) {
      if (config->IsTurnBaseLevelAvailable(level) &&
          (!record.IsLevelCompleted(level) || record.IsLevelFailed(level))) {
        turn->ShowNotify(true);
        break;
      }
    }
  }
}

void MainMenu::OnCoinChange() {
  if (engine::Text* text = coinText.Get()) text->SetText(std::to_string(SaveController::coin));
  if (SelfReloadUI* reload = coinSelfReloadUI.Get()) reload->Refresh();
}

void MainMenu::OnActiveNoAds() {
  if (engine::GameObject* go = restorePurchaseButton.Get()) go->SetActive(false);
  if (engine::GameObject* go = noAdsButton.Get()) go->SetActive(false);
}

// Hides the offer below the configured level. From that level on the button stays visible until
// ads are off and bundles 2 and 3 are both owned. Without a configuration the threshold is 0.
void MainMenu::CheckStatusButtonSpecialOffer() {
  engine::GameObject* button = specialOfferBtn.Get();
  if (!button) return;
  GameConfig* config = GameConfig::Instance();
  const int showFrom = config ? config->level_show_special_offer : 0;
  bool show = true;
  if (SaveController::highestLevel < showFrom)
    show = false;
  else if (NoAdsController::IsNoAds() && OwnsPack(kBundle2))
    show = !OwnsPack(kBundle3);
  button->SetActive(show);
}

// Reloads the shop button's skin and gives its preview a random skin the player does not own yet,
// or any skin once none is locked. Each call picks again. An empty skin list returns early because
// there would be nothing to index.
void MainMenu::OnChangeSkin() {
  ResourceController* resources = ResourceController::Instance();
  if (!resources || resources->skinDatas.empty()) return;
  std::vector<const SkinData*> locked;
  for (const SkinData& skin : resources->skinDatas)
    if (!SkinHelper::HasUnlockSkin(skin.skinName)) locked.push_back(&skin);
  // Range has to exclude its upper bound: with 4 locked skins the index must be 0 to 3.
  const std::string name =
      locked.empty()
          ? resources->skinDatas[engine::Random::Range(0, static_cast<int>(resources->skinDatas.size()))]
                .skinName
          : locked[engine::Random::Range(0, static_cast<int>(locked.size()))]->skinName;
  if (SkinLoader* loader = shopBtnSkinLoader.Get()) loader->LoadSkin();
  if (PreviewSkinUI* preview = shopBtnSkin.Get()) preview->Load(name, false);
}

// Checks the unlock level again at the tap, so a locked mode ends in a toast. TurnBase only opens
// its level popup, while TimeChase sets the mode and goes straight to Play().
void MainMenu::OnClickButtonMode(GameMode mode) {
  GameConfig* config = GameConfig::Instance();
  const int highest = SaveController::highestLevel;
  if (mode == GameMode::TurnBase) {
    LogEvent("challenges_homescreen_button_click");
    const int unlockAt =
        config && !config->turnBaseConfig.orderUnlock.empty() ? config->turnBaseConfig.orderUnlock[0] : 0;
    if (config && highest >= unlockAt) {
      if (PopupSelectLevelTurnBase* popup = popupSelectLevelTurnBase.Get()) popup->Show();
    } else {
      Toast(fmt::format("Unlock at level {0}", unlockAt));
    }
  } else if (mode == GameMode::TimeChase) {
    LogEvent("chase_homescreen_button_click");
    const int unlockAt = config ? config->timeChaseConfig.levelUnlockTimeChaseMode : 0;
    // Tested before the unlock level so that a finished chase gets its own message. With 20
    // levels, a stored 21 gives 20 >= 20 and stops here; a stored 20 still lets the last level be
    // played.
    if (SaveController::highestTimeChaseLevel - 1 >= LevelController::GetTotalLevel(GameMode::TimeChase)) {
      Toast("You have completed all the levels");
    } else if (config && highest >= unlockAt) {
      LevelController::gameMode = GameMode::TimeChase;
      SaveController::SetHighestGameModeLevel(GameMode::TimeChase, SaveController::highestTimeChaseLevel);
      Play();
    } else {
      Toast(fmt::format("Unlock at level {0}", unlockAt));
    }
  }
}

void MainMenu::Play(float delay) {
  engine::Ref<MainMenu> self(this);
  engine::Tweens::DelayedCall(
      delay,
      [self] {
        if (MainMenu* menu = self.Get()) menu->Play();
      },
      this)
      .SetUpdate(false);
}

// Slides the menu parts away, runs the character to the right and then loads the gameplay scene.
// Only the first call has an effect, as nothing here sets started back to false.
void MainMenu::Play() {
  if (started) return;
  started = true;

  // Visible world size, taken from opposite corners of the main camera's viewport. The defaults
  // describe a 9:16 portrait view (5.625 / 10) and serve when there is no main camera.
  float width = 5.625f, height = 10;
  if (engine::Camera* camera = engine::Camera::Main()) {
    const engine::Vec3 low = camera->ViewportToWorldPoint({0, 0});
    const engine::Vec3 high = camera->ViewportToWorldPoint({1, 1});
    width = high.x - low.x;
    height = high.y - low.y;
  }

  if (engine::GameObject* go = treeButton.Get()) go->SetActive(false);
  if (BuildingModuleTrigger* trigger = buildingModuleCanvas.Get()) trigger->Hide();
  if (engine::GameObject* go = restorePurchaseButton.Get(); go && go->ActiveInHierarchy())
    MoveBy(go, {width / 2, 0}, height, 0.5f, true);
  for (const auto& ref : moveUps) MoveBy(ref.Get(), {0, height}, height, 0.5f);
  for (const auto& ref : moveDowns) MoveBy(ref.Get(), {0, -height}, height, 0.5f);
  for (const auto& ref : moveLefts) MoveBy(ref.Get(), {-width, 0}, height, 0.5f);
  for (const auto& ref : moveRights) MoveBy(ref.Get(), {width, 0}, height, 0.5f);

  if (SkinSelect* select = skinSelect.Get()) {
    select->SetLastSelectedSkin();
    select->HideButtons();
  }

  if (engine::Image* shade = blackPanel.Get()) engine::Tweens::Fade(shade, 0, 1);

  auto loadGameplay = [] { engine::Engine::Current().Scenes().LoadScene(kGameplayScene); };
  engine::SkeletonGraphic* character = mainCharacter.Get();
  // Without a character the load keeps the timing of the normal path: 1.2 s of running plus 1 s of
  // waiting make 2.2 s.
  if (!character) {
    engine::Tweens::DelayedCall(2.2f, loadGameplay, this).SetUpdate(false);
    return;
  }
  if (engine::AnimationState* state = character->State()) state->SetAnimation(0, "Run", true);
  // The character runs to world x = W: for a canvas view that is W in canvas units from the
  // centre, reached by moving its layout position by the difference.
  engine::GameObject* go = character->gameObject();
  const float k = LayoutUnitsPerWorld(go, height);
  // Outside a canvas this stays the world x. For a canvas view it is replaced by the canvas x of
  // the rect's own origin, so that it is in the same units as width * k.
  float currentX = go->transform()->Position().x;
  if (auto* rect = go->GetComponent<engine::RectTransform>(); rect && rect->GetCanvas())
    currentX = rect->LocalToCanvas().Apply({0, 0}).x;
  engine::Vec3 to = go->transform()->LocalPosition();
  // With width 5.625 and k = 192 the target is 1080: starting from a currentX of -200, the local x
  // grows by 1280.
  to.x += width * k - currentX;
  engine::Ref<MainMenu> self(this);
  engine::Tweens::MoveLocal(go->transform(), to, 1.2f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, loadGameplay] {
        // The last wait is started only if the menu still exists when the run ends; otherwise this
        // callback loads no scene.
        if (MainMenu* menu = self.Get()) engine::Tweens::DelayedCall(1, loadGameplay, menu).SetUpdate(false);
      });
}

void MainMenu::ShowPopupShop() {
  if (PopupSkinShop* shop = PopupSkinShop::Find()) shop->Show();
  LogEvent("shop_button_tap");
}

void MainMenu::OpenSpecialOffers() {
  if (PopupSpecialOffer* offer = PopupSpecialOffer::Instance()) offer->Show();
  // Calls the controller directly because this event carries a parameter, which LogEvent() of this
  // class cannot pass.
  if (AnalyticController* analytics = AnalyticController::Instance())
    analytics->LogEvent("special_offers_tap", "current_level", SaveController::highestLevel);
}

void MainMenu::BuyNoAds() {
  LogEvent("No_Ads_purchase_tap ");
  if (NoAdsController* controller = NoAdsController::Instance()) controller->OpenAskPanel();
}

void MainMenu::RestorePurchase() {
  if (NoAdsController* controller = NoAdsController::Instance()) controller->RestorePurchase();
}

void MainMenu::Toast(const std::string& message) {
  if (TopCanvas* top = TopCanvas::Instance())
    top->ShowToast(message);
  else
    engine::Log::Info("Toast: {}", message);
}

void MainMenu::LogEvent(const std::string& name) {
  if (AnalyticController* analytics = AnalyticController::Instance()) analytics->LogEvent(name);
}
