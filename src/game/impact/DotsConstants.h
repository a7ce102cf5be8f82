#pragma once
// The tree-planting feature's vocabulary: its stored keys, its remote settings (read once per
// process from the remote configuration, with the in-app defaults behind them), the growth per
// full bar and the analytics event names. Read by every impact component and by the win screen.
#include <string>
#include <utility>

namespace ZudeDoz::Scripts {

struct DotsConstants {
  // Preference keys and their defaults.
  static constexpr const char* DotsProgressCheckMark = "dots_progress_points";
  static constexpr int DotsProgressCheckMarkDefault = -25;
  static constexpr const char* DotsProgressPercents = "dots_progress_percents";
  static constexpr const char* DotsFeatureCompleted = "dots_feature_completed";
  static constexpr const char* DotsFirstIntro = "dots_first_intro";
  static constexpr const char* DotsFirstProgressBarIntro = "dots_progressBar_intro";
  static constexpr const char* DotsAllowShowProgressIntro = "dots_allow_progress_intro";
  static constexpr const char* DE_boost_tree_RV_offer_currentTimes = "DE_boost_tree_RV_offer_currentTimes";
  static constexpr const char* DE_saved_sertificate_id = "de_saved_sertificate_id";
  // The UTC date (yyyy-MM-dd) the tree was planted; shown on the certificate page.
  static constexpr const char* DE_planted_date = "de_tree_planted_date";

  // Event-bus name: the tree introduction asks the home screen to start play.
  static constexpr const char* ON_TREE_INTRO_PLAY = "ON_TREE_INTRO_PLAY";

  // Points added to the bar cycle per won level.
  static constexpr int ProgressBarIncrease = 25;

  // The profile's highest level.
  static int CurrentLevel();
  // Stored state, read at each call.
  static int CheckMarkPoints();
  static int Percents();
  static bool FeatureCompleted();
  static bool FirstIntroStarted();
  static bool ProgressBarIntroDone();
  static void SetPanelActive(bool active);

  struct Remote {
    static int DE_feature_level_unlock();
    static int DE_levels_to_tree();
    static int DE_feature_activated();
    static int DE_boost_tree_RV_offer();
    static int DE_boost_percentages();
    static const std::string& DE_10_30_text();
    static const std::string& DE_30_50_text();
    static const std::string& DE_50_70_text();
    static const std::string& DE_70_99_text();
    // (title, subtitle) from the current "de_100_text", split at its first comma; the subtitle
    // keeps the blank after the comma. A text without a comma is all title (logged).
    static std::pair<std::string, std::string> DE_100_text();
    // Growth of the tree per full bar in percent: (100 div levels-to-tree) x 5, 0 for 0 levels.
    static int GetIncreasePercentage();
    // Forgets the values read, so the next use reads the configuration again (tests, new runs).
    static void Reload();
  };

  struct Events {
    static constexpr const char* DE_home_button_before_unlocked = "DE_home_button_before_unlocked";
    static constexpr const char* DE_home_button_after_unlocked = "DE_home_button_after_unlocked";
    static constexpr const char* DE_plant_tree_click = "DE_plant_tree_click";
    static constexpr const char* DE_boost_RV = "DE_boost_RV";
    static constexpr const char* DE_certificate = "DE_certificate";
    static constexpr const char* DE_certificate_X_button = "DE_certificate_X_button";
    static constexpr const char* DE_learn_more_button_click = "DE_learn_more_button_click";
    static constexpr const char* DE_start_explanation_video = "DE_start_explanation_video";
    static constexpr const char* DE_finish_explanation_video = "DE_finish_explanation_video";
    // Named by the feature's event list but never sent.
    static constexpr const char* DE_share_button_first = "DE_share_button_first";
    static constexpr const char* DE_share_button_after = "DE_share_button_after";
  };
};

}  // namespace ZudeDoz::Scripts
