#pragma once
// Puts a skin on a UI skeleton view and plays its idle animation; the home screen's shop button
// teaser and the skin screens use it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class SkeletonGraphic;
}

class PreviewSkinUI : public engine::Component {
 public:
  engine::Ref<engine::SkeletonGraphic> previewSpine;

  // Shows `skin` idling; the rig has no attack animation, so `playAttackAnim` plays the idle too.
  void Load(const std::string& skin, bool playAttackAnim = false);
  // The skin name the view wears now (empty before the first Load).
  const std::string& LoadedSkin() const { return loadedSkin_; }

 private:
  std::string loadedSkin_;
};
