#pragma once
// One row of the skin shop's grid: up to three SkinBox tiles made from its tile template.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "skins/SkinBox.h"

class SkinShopRow : public engine::Component {
 public:
  std::string skinBoxPrefab = "Skins/SkinBox";  // content/prefabs/<path>.json
  std::vector<engine::Ref<SkinBox>> skinBoxes;

  // A new tile under this row, loaded with `skin` and its preview idling; null when the template
  // cannot be made.
  SkinBox* Add(const SkinData& skin, SkinBox::BuyCallback onBuyCallback);
  // Destroys every tile of the row (also those the template came with).
  void ResetUI();
  // Every tile loaded again, animations left running.
  void Reload();
};
