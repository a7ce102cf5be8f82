/*
 * Treats hintDatas as a queue whose front is the step on show. An earned hint arrives as an event
 * and leads to ActiveHint, which shows the front step and marks the level as hinted. From then on
 * a step ends in two stages: OnUseControl clears canNextHint when the front control is used, and
 * LateUpdate waits for the pointer's release before it moves the queue on.
 */
#include "hints/HintController.h"

#include <algorithm>

#include "framework/EventSystemServiceStatic.h"
#include "mechanisms/BaseControl.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/engine/StaticResets.h"
#include "platform/input/Input.h"
#include "session/LevelController.h"

int HintController::hintingLevel = -1;
const bool kHintStaticsReset =
    engine::StaticResets::Add("HintController", [] { HintController::hintingLevel = -1; });

namespace {

const bool kRegistered = engine::ComponentType<HintController>("HintController")
                             .Field("controls", &HintController::controls)
                             .Field("hintDatas", &HintController::hintDatas)
                             .Field("hintAtAwake", &HintController::hintAtAwake)
                             .Register();

// Outside the gameplay screen (tools, sandbox) the saved progress names the level.
int CurrentLevel() {
  LevelController* levels = LevelController::Instance();
  return levels ? levels->CurrentLevel() : SaveController::highestLevel;
}

}  // namespace

bool HintController::IsHinting() { return CurrentLevel() == hintingLevel; }

// Newest wins: on a restart the fresh level scene loads before the old one is gone.
void HintController::OnSingletonAwake() {
  EventSystemServiceStatic::AddListener(this, ON_HINT_EARNED, &HintController::OnHintEarned);
  // The older controls list is converted just when no steps were given, so hintDatas wins if both
  // are filled.
  if (hintDatas.empty()) ConvertToNewData();
  for (HintData& step : hintDatas) {
    BaseControl* control = step.control.Get();
    if (!control) continue;
    // A control may appear in several steps but is subscribed once: the sequence A, B, A gives two
    // subscriptions, and one use gives one call.
    const bool known =
        std::any_of(subscribed_.begin(), subscribed_.end(),
                    [control](const engine::Ref<BaseControl>& r) { return r.Get() == control; });
    if (known) continue;
    control->onUse.Add(this, &HintController::OnUseControl);
    subscribed_.emplace_back(control);
  }
}

void HintController::Start() {
  canNextHint = true;
  // Set before the IsHinting test below, which then passes and shows the first step without a
  // purchase.
  if (hintAtAwake) hintingLevel = CurrentLevel();
  if (IsHinting()) ActiveHint();
}

void HintController::OnHintEarned() {
  // During a restart the old and the new controller can both be listening, and only the current
  // instance may answer.
  if (Instance() == this) ActiveHint();
}

void HintController::OnSingletonDestroy() {
  EventSystemServiceStatic::RemoveListener(this, ON_HINT_EARNED, &HintController::OnHintEarned);
  for (engine::Ref<BaseControl>& ref : subscribed_)
    if (BaseControl* control = ref.Get()) control->onUse.Remove(this, &HintController::OnUseControl);
  subscribed_.clear();
}

void HintController::ActiveHint() {
  ShowNextHint();
  // Recorded before the broadcast, so a listener that asks IsHinting already gets true.
  hintingLevel = CurrentLevel();
  EventSystemServiceStatic::DispatchAll(ON_ACTIVE_HINT);
}

void HintController::ShowNextHint() {
  if (!hintDatas.empty()) hintDatas.front().ShowHint(true);
}

void HintController::OnUseControl(BaseControl* control) {
  if (!IsHinting() || !canNextHint || hintDatas.empty()) return;
  // Using a later step's control changes nothing, and the canNextHint test above ignores further
  // uses until the release, so one release moves the sequence on by one step.
  if (hintDatas.front().control.Get() == control) canNextHint = false;
}

// Runs after every other per-frame hook, so the release of the finger that used the control has
// been seen by the control itself first.
void HintController::LateUpdate() {
  if (!IsHinting() || canNextHint || !engine::Input::GetMouseButtonUp()) return;
  canNextHint = true;
  if (hintDatas.empty()) return;
  // The old step is hidden before the next is shown. If both name the same control, its marker
  // therefore ends up on.
  hintDatas.front().ShowHint(false);
  hintDatas.erase(hintDatas.begin());
  ShowNextHint();
}

void HintController::ConvertToNewData() {
  hintDatas.clear();
  for (const engine::Ref<BaseControl>& control : controls) hintDatas.push_back(HintData{control, {}});
}

void HintController::FindControl() {
  // A list that is already filled stays as it is, so an order set by hand is not mixed with search
  // results.
  if (!controls.empty()) return;
  for (BaseControl* control : engine::FindObjectsOfType<BaseControl>(true)) controls.emplace_back(control);
}
