#include "skins/PreviewSkinUI.h"

#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

namespace {
const bool kRegistered = engine::ComponentType<PreviewSkinUI>("PreviewSkinUI")
                             .Field("previewSpine", &PreviewSkinUI::previewSpine)
                             .Register();
}  // namespace

void PreviewSkinUI::Load(const std::string& skin, bool /*playAttackAnim*/) {
  engine::SkeletonGraphic* view = previewSpine.Get();
  if (!view) return;
  if (!view->SetSkin(skin)) {
    engine::Log::Warning("PreviewSkinUI: no skin \"{}\" on the preview rig", skin);
    return;
  }
  loadedSkin_ = skin;
  if (engine::AnimationState* state = view->State()) state->SetAnimation(0, "Idle", true);
}
