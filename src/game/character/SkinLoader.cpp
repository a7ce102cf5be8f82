/*
 * Picks the skeleton data by the XmasEnable setting and rebuilds the skeleton from it.
 */
#include "character/SkinLoader.h"

#include "config/GameConfig.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"

namespace {

const bool kRegistered = engine::ComponentType<SkinLoader>("SkinLoader")
                             .Field("skeletonAnimation", &SkinLoader::skeletonAnimation)
                             .Field("defaultSkinData", &SkinLoader::defaultSkinData)
                             .Field("noelSkinData", &SkinLoader::noelSkinData)
                             .Register();

}  // namespace

std::string SkinLoader::CurrentSkinData() const {
  GameConfig* config = GameConfig::Instance();
  // Without a GameConfig, or with no noelSkinData filled in, the default data is used.
  if (config && config->XmasEnable && !noelSkinData.empty()) return noelSkinData;
  return defaultSkinData;
}

void SkinLoader::LoadSkin() {
  engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  // The name must be set before Initialize(true), which forces a rebuild from it; the slots are
  // then put in their setup pose.
  skeleton->skeletonDataName = CurrentSkinData();
  skeleton->Initialize(true);
  if (engine::Skeleton* pose = skeleton->Skeleton()) pose->SetSlotsToSetupPose();
}
