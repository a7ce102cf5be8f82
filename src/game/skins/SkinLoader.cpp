/*
 * Puts the right character rig on a skeleton, either a UI view or one in the world.
 * CurrentSkinData picks the rig name, LoadSkin rebuilds the skeleton with it, and ShowWornSkin
 * then sets the skin from the profile. The skin comes last because it is chosen on the rebuilt
 * skeleton.
 */
#include "skins/SkinLoader.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "skins/ResourceController.h"
#include "skins/SkinHelper.h"
#include "skins/SkinHost.h"

namespace {
const bool kRegistered = engine::ComponentType<SkinLoader>("SkinLoader")
                             .Field("skeletonGraphic", &SkinLoader::skeletonGraphic)
                             .Field("skeletonAnimation", &SkinLoader::skeletonAnimation)
                             .Field("defaultSkinData", &SkinLoader::defaultSkinData)
                             .Field("noelSkinData", &SkinLoader::noelSkinData)
                             .Register();
}  // namespace

// A catalogue name replaces the loader's own only when it is not empty. With "Character" as
// default and both Christmas names empty, the result is "Character" even while Christmas is on.
std::string SkinLoader::CurrentSkinData() const {
  std::string normal = defaultSkinData, noel = noelSkinData;
  if (ResourceController* catalogue = ResourceController::Instance()) {
    if (!catalogue->defaultSkinData.empty()) normal = catalogue->defaultSkinData;
    if (!catalogue->noelSkinData.empty()) noel = catalogue->noelSkinData;
  }
  if (SkinHost::Current().XmasEnable() && !noel.empty()) return noel;
  return normal;
}

void SkinLoader::LoadSkin() {
  // A loader placed on the view itself needs no reference.
  engine::SkeletonGraphic* view = skeletonGraphic.Get();
  // When both references are set, the world skeleton is the one loaded. The loader's own object is
  // searched only when neither is set.
  engine::SkeletonAnimation* world = skeletonAnimation.Get();
  if (!view && !world) {
    view = GetComponent<engine::SkeletonGraphic>();
    if (!view) world = GetComponent<engine::SkeletonAnimation>();
  }
  if (engine::SkeletonAnimation* skeleton = world) {
    skeleton->skeletonDataName = CurrentSkinData();
    skeleton->Initialize(true);
    if (engine::Skeleton* pose = skeleton->Skeleton()) pose->SetSlotsToSetupPose();
    return;
  }
  if (!view) return;
  engine::SkeletonAnimation* driver = view->Animation();
  if (!driver) return;
  // The name must be in place before Initialize, which builds the skeleton from it.
  driver->skeletonDataName = CurrentSkinData();
  view->Initialize(true);
  if (engine::Skeleton* pose = view->Skeleton()) pose->SetSlotsToSetupPose();
  driver->Refresh();
}

void SkinLoader::ShowWornSkin(engine::GameObject* view) {
  if (!view) return;
  if (SkinLoader* loader = view->GetComponent<SkinLoader>()) loader->LoadSkin();
  const std::string worn = SkinHelper::GetLastSkin();
  const std::string skin = worn.empty() ? std::string(SkinHelper::defaultSkinName) : worn;
  engine::SkeletonAnimation* driver = nullptr;
  // A UI view is driven by the animation it holds, so that one is used; otherwise the animation on
  // the object itself. An object with neither is left alone.
  if (auto* graphic = view->GetComponent<engine::SkeletonGraphic>()) {
    graphic->Initialize(false);
    driver = graphic->Animation();
  } else {
    driver = view->GetComponent<engine::SkeletonAnimation>();
    if (driver) driver->Initialize(false);
  }
  if (!driver) return;
  driver->SetSkin(skin);
  driver->Refresh();
}
