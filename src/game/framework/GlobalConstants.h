#pragma once
// Constants shared by the services and the tree feature: the purchases that switch ads off, the
// remote keys of the tree feature and the preference key set while a tree panel shows.
#include <string>
#include <vector>

namespace Tessel {

struct GlobalConstants {
  // The remove-ads product (its id is store configuration) and bundles 1 to 3; the
  // unlock-all-levels bundle leaves ads on.
  static std::vector<std::string> NoAdsProducts();

  static constexpr const char* DE_feature_level_unlock = "de_feature_level_unlock";
  static constexpr const char* DE_levels_to_tree = "de_levels_to_tree";
  static constexpr const char* DE_feature_activated = "de_feature_activated_ab_test";
  static constexpr const char* DE_boost_tree_RV_offer = "de_boost_tree_RV_offer";
  static constexpr const char* DE_boost_percentages = "de_boost_percentages";
  static constexpr const char* DE_10_30_text = "de_10_30_text";
  static constexpr const char* DE_30_50_text = "de_30_50_text";
  static constexpr const char* DE_50_70_text = "de_50_70_text";
  static constexpr const char* DE_70_99_text = "de_70_99_text";
  static constexpr const char* DE_100_text = "de_100_text";
  // Preference key (0/1): a tree panel is showing; the rating prompt waits while it is 1.
  static constexpr const char* DE_PanelIsActiveNow = "tree_panel_is_active_now";
};

}  // namespace Tessel
