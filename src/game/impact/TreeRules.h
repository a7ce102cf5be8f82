#pragma once
// The tree feature's decisions as plain functions: which title a growth shows, whether a boost
// is offered, and the gates that decide where the feature appears (button, badge, intros, bars,
// the win screen's wait). Each reads the stored state and settings at the moment of the call.
#include <optional>
#include <string>

namespace ZudeDoz::Scripts {

struct TreeTitle {
  std::string title;
  std::string subtitle;
  bool showSubtitle = false;
};

struct BoostDecision {
  bool offer = false;  // offer the boost video, else only tap-to-continue
  int countdown = 0;   // the countdown to store
};

class TreeRules {
 public:
  // Title for a panel prepared at stored percent c with growth g; nothing at exactly 99 below
  // full, where the title stays as it was.
  static std::optional<TreeTitle> TitleFor(int c, int growth);
  // At the end of a growth animation: the stored countdown, the percent the panel was prepared
  // at, the boost size, the offer spacing and whether a boost was taken in this opening.
  static BoostDecision DecideBoost(int storedCountdown, int c, int boostPercentages, int offerSpacing,
                                   bool boostTaken);
  static bool ReachesFull(int percent) { return percent >= 100; }

  static bool TreeButtonVisible();
  static bool RibbonShown();
  // The attention badge; `info` tells it is the completed feature's info badge.
  static bool BadgeShown(bool* info = nullptr);
  static bool MainMenuIntroDue();
  static bool InGameIntroDue();
  static bool BarsEnabled();
  static bool WinWaitsForBar();
};

}  // namespace ZudeDoz::Scripts
