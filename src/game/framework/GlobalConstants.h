#pragma once
// Remote-configuration keys of the tree-planting feature, and the name of its stored
// "tree panel open" flag (read and written through TreePanelFlag).
#include "framework/TreePanelFlag.h"

namespace Tessel {

struct GlobalConstants {
  // Remote configuration keys of the tree-planting feature.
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
  // Preference: 1 while a tree panel or the in-game tree introduction is on screen.
  static constexpr const char* DE_PanelIsActiveNow = TreePanelFlag::KEY;
};

}  // namespace Tessel
