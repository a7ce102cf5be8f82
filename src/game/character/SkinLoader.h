#pragma once
// Gives a skeleton the character's rig: the Christmas rig while the configuration's XmasEnable is
// on, else the default one, re-initialised with its slots at the setup pose. Callers then choose
// the skin by name (the level character, the win, lose and shop screens).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class SkeletonAnimation;
}

class SkinLoader : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  std::string defaultSkinData = "Character";  // content/rigs/<name>.json
  std::string noelSkinData;                   // empty: the default rig also at Christmas

  // The rig name LoadSkin gives the skeleton now.
  std::string CurrentSkinData() const;
  void LoadSkin();
};
