#pragma once
// Gives a skeleton the character's rig: the Christmas rig while XmasEnable is on, else the
// default one, re-initialised with its slots at the setup pose. Callers then choose the skin by
// name (the level character, the win, lose and shop screens, the home screen's previews).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class SkeletonGraphic;
}  // namespace engine

class SkinLoader : public engine::Component {
 public:
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic;      // a UI view, or
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // a skeleton in the world
  // Rig names (content/rigs/<name>.json) used when the scene holds no skin catalogue.
  std::string defaultSkinData = "Character";
  std::string noelSkinData;  // empty: the default rig also at Christmas

  // The rig name LoadSkin gives the skeleton now: the catalogue's when one is loaded.
  std::string CurrentSkinData() const;
  void LoadSkin();

  // The result screens' character view: its loader (on the same object) loads the art, then the
  // view wears the worn skin ("Basic" when the profile has none) and is refreshed.
  static void ShowWornSkin(engine::GameObject* view);
};
