/*
 * Asks the shared rules once at start and, if the introduction is due, has the panel show it; the
 * two queries only report state and take no part in that decision.
 */
#include "impact/DotsMainMenuTrigger.h"

#include "impact/DotsConstants.h"
#include "impact/TreeResultPanel.h"
#include "impact/TreeRules.h"
#include "platform/engine/ComponentRegistry.h"

namespace ZudeDoz::Scripts::Controllers {
namespace {
const bool kRegistered = engine::ComponentType<DotsMainMenuTrigger>("DotsMainMenuTrigger")
                             .Field("panel", &DotsMainMenuTrigger::panel)
                             .Register();
}  // namespace

bool DotsMainMenuTrigger::LetShowBar() const {
  // The unlock level itself counts: with unlock at 10, level 10 passes and level 9 does not.
  return DotsConstants::Remote::DE_feature_activated() == 1 && !DotsConstants::FeatureCompleted() &&
         DotsConstants::CurrentLevel() >= DotsConstants::Remote::DE_feature_level_unlock();
}
bool DotsMainMenuTrigger::IsFirstOpen() const { return !DotsConstants::FirstIntroStarted(); }

void DotsMainMenuTrigger::Start() {
  if (!TreeRules::MainMenuIntroDue()) return;
  if (TreeResultPanel* p = panel.Get()) p->ShowIntro();
}

}  // namespace ZudeDoz::Scripts::Controllers
