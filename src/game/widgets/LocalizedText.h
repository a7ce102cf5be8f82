#pragma once
// Puts the localized text of `key` into the Text on its object, whenever it is shown and when the
// player picks another language.
#include <string>

#include "platform/engine/Component.h"

class LocalizedText : public engine::Component {
 public:
  std::string key;

  void Refresh();

  void Awake() override;
  void OnEnable() override;
};
