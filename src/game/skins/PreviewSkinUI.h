#pragma once
// Puts a skin on a UI skeleton view and plays its idle animation: the home screen's shop-button
// teaser, the shop's large preview and its tiles.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class SkeletonGraphic;
}

class PreviewSkinUI : public engine::Component {
 public:
  engine::Ref<engine::SkeletonGraphic> previewSpine;

  // Shows `skin` idling, only while the preview is on screen; a load still waiting for its view
  // is replaced. The rig has no attack animation, so `playAttackAnim` changes nothing.
  void Load(const std::string& skin, bool playAttackAnim = false);
  // The same at once, whether shown or not; `level` is not used.
  void LoadIdle(const std::string& skin, int level = 0);
  void SetColor(engine::Color colour);
  // The skin name the view wears now (empty before the first load).
  const std::string& LoadedSkin() const { return loadedSkin_; }

 private:
  engine::Coroutine LoadRoutine(std::string skin);
  void Apply(const std::string& skin);

  engine::CoroutineHandle loadSkinCoroutine;
  std::string loadedSkin_;
};
