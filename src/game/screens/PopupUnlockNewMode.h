#pragma once
// The announcement that a play mode has opened (a challenge level, the timed chase), on the top
// canvas; the win screen opens it on the way to the next level. Shows the popup and keeps the
// mode and level it announces.
#include "level/GameMode.h"
#include "screens/BasePopup.h"

class PopupUnlockNewMode : public BasePopup {
 public:
  static PopupUnlockNewMode* Instance();

  void Show(GameMode mode, int level);
  GameMode Mode() const { return mode_; }
  int Level() const { return level_; }

 private:
  GameMode mode_ = GameMode::None;
  int level_ = 0;
};
