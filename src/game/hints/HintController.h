#pragma once
// The level scene's hint sequence: a marker on the control to use next, moved on once the player
// used that control and lifted the finger. The hinted level number is a static that survives
// restarts, so a reloaded level shows its hints again from the first step. One per level scene,
// reached through Instance(); the gameplay screen and the lose screen buy hints through it.
#include <vector>

#include "framework/SingletonComponent.h"
#include "hints/HintData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class BaseControl;

class HintController : public SingletonComponent<HintController, SingletonRule::NewestWins, false> {
 public:
  static constexpr const char* ON_ACTIVE_HINT = "ON_ACTIVE_HINT";
  // Announced by the session when the player has paid for a hint; the instance shows it.
  static constexpr const char* ON_HINT_EARNED = "ON_HINT_EARNED";

  // Level number whose hints are on; -1 while none was bought. Never saved.
  static int hintingLevel;
  // The current level is the hinted one.
  static bool IsHinting();

  // Older form of the sequence: the controls in solution order.
  std::vector<engine::Ref<BaseControl>> controls;
  // The sequence in solution order; its front is the step shown now.
  std::vector<HintData> hintDatas;
  // Tutorial levels: hints are on from the start.
  bool hintAtAwake = false;

  // Shows the next step, records the current level as hinted, broadcasts "ON_ACTIVE_HINT".
  void ActiveHint();
  // Shows the front step, if any.
  void ShowNextHint();
  // Listens to every sequenced control; only a use of the front step's control counts.
  void OnUseControl(BaseControl* control);
  // ON_HINT_EARNED: the instance shows the hint.
  void OnHintEarned();
  // Builds hintDatas from controls (one step per control, no helper).
  void ConvertToNewData();
  // Setup aid: an empty controls list takes every control found in the loaded scenes.
  void FindControl();
  // False between the use of the hinted control and the release of the pointer.
  bool CanNextHint() const { return canNextHint; }

  void OnSingletonAwake() override;
  void Start() override;
  void LateUpdate() override;
  void OnSingletonDestroy() override;

 private:
  bool canNextHint = true;
  std::vector<engine::Ref<BaseControl>> subscribed_;
};
