/*
 * Draws one challenge box from its data and handles its buttons. SetData stores the data and shows
 * the panel matching its status; the buttons hooked up in Awake then act on that stored data. A
 * purchase takes the coins, records the unlock, redraws the box through SetData and goes straight
 * on to Play, which sets the mode and level before starting the main menu's game.
 */
#include "screens/SelectLevelBox.h"

#include <fmt/format.h>

#include "config/GameConfig.h"
#include "framework/SceneObjectSearch.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/MainMenu.h"
#include "screens/PopupSelectLevelTurnBase.h"
#include "screens/TopCanvas.h"
#include "session/LevelController.h"

namespace {
const bool kRegistered = engine::ComponentType<SelectLevelBox>("SelectLevelBox")
                             .Field("container", &SelectLevelBox::container)
                             .Field("lockedPanel", &SelectLevelBox::lockedPanel)
                             .Field("availablePanel", &SelectLevelBox::availablePanel)
                             .Field("unlockedPanel", &SelectLevelBox::unlockedPanel)
                             .Field("failedPanel", &SelectLevelBox::failedPanel)
                             .Field("completedPanel", &SelectLevelBox::completedPanel)
                             .Field("pricePanel", &SelectLevelBox::pricePanel)
                             .Field("freePanel", &SelectLevelBox::freePanel)
                             .Field("levelText", &SelectLevelBox::levelText)
                             .Field("unlockAtLevelText", &SelectLevelBox::unlockAtLevelText)
                             .Field("rewardCoinText", &SelectLevelBox::rewardCoinText)
                             .Field("unlockCostText", &SelectLevelBox::unlockCostText)
                             .Field("unlockButton", &SelectLevelBox::unlockButton)
                             .Field("playButtons", &SelectLevelBox::playButtons)
                             .Register();

void Show(const engine::Ref<engine::GameObject>& ref, bool show) {
  if (engine::GameObject* g = ref.Get()) g->SetActive(show);
}
void Write(const engine::Ref<engine::Text>& ref, const std::string& text) {
  if (engine::Text* t = ref.Get()) t->SetText(text);
}
}  // namespace

void SelectLevelBox::Awake() {
  if (engine::Button* b = unlockButton.Get()) b->onClick.Add(this, &SelectLevelBox::UnlockByCoin);
  // The play buttons share one handler, since the level comes from `_data` and not from the button
  // clicked.
  for (const auto& ref : playButtons)
    if (engine::Button* b = ref.Get()) b->onClick.Add(this, &SelectLevelBox::Play);
}

void SelectLevelBox::SetData(const std::optional<LevelBoxData>& data) {
  // Stored before the early return, so an emptied box also forgets its old challenge and both
  // button handlers return at once.
  _data = data;
  Show(container, data.has_value());
  if (!data) return;
  const GameConfig* config = GameConfig::Instance();
  const int level = data->level;
  for (const auto& text : rewardCoinText)
    Write(text, fmt::format("{0}", config ? config->GetRewardTurnBaseLevel(level) : 0));
  // The same box can be drawn again, as after a purchase, so the panels of the previous status are
  // cleared before one is shown. A status without a case below leaves them all hidden.
  for (const auto* panel : {&lockedPanel, &availablePanel, &unlockedPanel, &failedPanel, &completedPanel})
    Show(*panel, false);
  Write(levelText, fmt::format("Challenge {0}", level));
  switch (data->levelStatus) {
    case LevelStatus::Locked:
      Show(lockedPanel, true);
      Write(unlockAtLevelText,
            fmt::format("{0}", config ? config->GetLevelUnlockTurnBaseAtLevel(level) : -1));
      break;
    case LevelStatus::Available: {
      Show(availablePanel, true);
      // Either the price or the free panel is shown, never both: a cost of 50 shows the price, a
      // cost of 0 the free panel.
      const int cost = config ? config->GetCostUnlockTurnBaseLevel(level) : 0;
      Write(unlockCostText, fmt::format("{0}", cost));
      Show(pricePanel, cost != 0);
      Show(freePanel, cost == 0);
      break;
    }
    case LevelStatus::Unlocked:
      Show(unlockedPanel, true);
      break;
    case LevelStatus::Failed:
      Show(failedPanel, true);
      break;
    case LevelStatus::Completed:
      Show(completedPanel, true);
      break;
    default:
      break;
  }
}

void SelectLevelBox::UnlockByCoin() {
  if (!_data) return;
  const GameConfig* config = GameConfig::Instance();
  const int cost = config ? config->GetCostUnlockTurnBaseLevel(_data->level) : 0;
  // Having exactly the price is enough: 100 coins buy a challenge costing 100, while 99 only bring
  // up the toast.
  if (SaveController::coin < cost) {
    if (TopCanvas* canvas = TopCanvas::Instance()) canvas->ShowToast("Not enough coin");
    return;
  }
  SaveController::MinusCoin(cost);
  SaveController::turnBaseSaveData.UnlockLevel(_data->level);
  // The status is changed on a copy and handed to SetData, so the stored data and the visible
  // panels change together. This comes before Play, which reads `_data`.
  LevelBoxData unlocked = *_data;
  unlocked.levelStatus = LevelStatus::Unlocked;
  SetData(unlocked);
  Play();
}

void SelectLevelBox::Play() {
  if (!_data) return;
  // The menu is looked up before anything is written, so without one the game mode and selected
  // level stay as they were.
  std::vector<MainMenu*> menus = SceneObjectSearch::FindObjectsOfType<MainMenu>();
  if (menus.empty()) return;
  MainMenu* menu = menus.front();
  // Mode and level are shared static state and have to be set before `menu->Play()`, so that the
  // game starts with this challenge.
  LevelController::gameMode = GameMode::TurnBase;
  SaveController::selectedTurnBaseLevel = _data->level;
  if (PopupSelectLevelTurnBase* popup = menu->popupSelectLevelTurnBase.Get()) popup->Hide();
  menu->Play();
}
