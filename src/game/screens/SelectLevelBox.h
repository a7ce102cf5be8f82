#pragma once
// One box of the challenge grid: the challenge's number, reward and state (locked until a
// campaign level, available for a coin price, unlocked, failed, completed). Its buttons buy an
// available challenge with coins and start it; a row (LevelBoxCellView) holds three.
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "screens/LevelBoxData.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class SelectLevelBox : public engine::Component {
 public:
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::GameObject> lockedPanel;
  engine::Ref<engine::GameObject> availablePanel;
  engine::Ref<engine::GameObject> unlockedPanel;
  engine::Ref<engine::GameObject> failedPanel;
  engine::Ref<engine::GameObject> completedPanel;
  engine::Ref<engine::GameObject> pricePanel;
  engine::Ref<engine::GameObject> freePanel;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> unlockAtLevelText;
  std::vector<engine::Ref<engine::Text>> rewardCoinText;
  engine::Ref<engine::Text> unlockCostText;
  // Wired when the box wakes: buying (available) and playing (unlocked, failed, completed).
  engine::Ref<engine::Button> unlockButton;
  std::vector<engine::Ref<engine::Button>> playButtons;

  // Shows `data`, or hides the box's content when there is none (past the end of the list).
  void SetData(const std::optional<LevelBoxData>& data);
  // Spends exactly the challenge's price, unlocks it and starts it; refused with a toast when
  // the coins fall short.
  void UnlockByCoin();
  // Starts this challenge from the home screen; nothing without one.
  void Play();
  const std::optional<LevelBoxData>& Data() const { return _data; }

  void Awake() override;

 private:
  std::optional<LevelBoxData> _data;
};
