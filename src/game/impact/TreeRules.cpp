/*
 * Combines the remote settings, the current level and the stored flags into the feature's
 * yes-or-no gates, and picks titles and boost offers from the numbers passed in. Nothing is stored
 * here: DecideBoost hands back the next countdown for its caller to keep.
 */
#include "impact/TreeRules.h"

#include "impact/DotsConstants.h"

namespace ZudeDoz::Scripts {
namespace {
using R = DotsConstants::Remote;
int H() { return DotsConstants::CurrentLevel(); }
int U() { return R::DE_feature_level_unlock(); }
bool Active() { return R::DE_feature_activated() == 1; }
}  // namespace

std::optional<TreeTitle> TreeRules::TitleFor(int c, int growth) {
  // Growth counts only towards full: 80 with a growth of 20 gets the 100 title, but 25 with 10
  // keeps the title for below 30.
  if (ReachesFull(c + growth) || c >= 100) {
    auto [title, subtitle] = R::DE_100_text();
    return TreeTitle{title, subtitle, true};
  }
  if (c < 30) return TreeTitle{R::DE_10_30_text(), "", false};
  if (c < 50) return TreeTitle{R::DE_30_50_text(), "", false};
  if (c < 70) return TreeTitle{R::DE_50_70_text(), "", false};
  if (c < 99) return TreeTitle{R::DE_70_99_text(), "", false};
  return std::nullopt;
}

BoostDecision TreeRules::DecideBoost(int storedCountdown, int c, int boostPercentages, int offerSpacing,
                                     bool boostTaken) {
  // A stored 3 becomes 2 without an offer; a stored 1 becomes 0, which offers and restarts at the
  // spacing. If a boost is ruled out, the count stays at 0 or below, so the offer remains due.
  const int n = storedCountdown - 1;
  if (n > 0 || ReachesFull(c + boostPercentages) || boostTaken) return {false, n};
  return {true, offerSpacing};
}

bool TreeRules::TreeButtonVisible() { return Active(); }
bool TreeRules::RibbonShown() { return H() < U(); }

bool TreeRules::BadgeShown(bool* info) {
  const bool complete = DotsConstants::FeatureCompleted();
  if (info) *info = complete;
  return complete || (H() >= U() && !DotsConstants::FirstIntroStarted());
}

bool TreeRules::MainMenuIntroDue() {
  return Active() && !DotsConstants::FeatureCompleted() && H() >= U() && !DotsConstants::FirstIntroStarted();
}

// Strictly above the unlock level, whereas the main menu's introduction is already due on reaching
// it.
bool TreeRules::InGameIntroDue() { return Active() && H() > U() && !DotsConstants::FirstIntroStarted(); }

bool TreeRules::BarsEnabled() {
  return DotsConstants::ProgressBarIntroDone() && !DotsConstants::FeatureCompleted() &&
         R::DE_feature_activated() != 0;
}

bool TreeRules::WinWaitsForBar() {
  return Active() && !DotsConstants::FeatureCompleted() && H() > U() && DotsConstants::ProgressBarIntroDone();
}

}  // namespace ZudeDoz::Scripts
