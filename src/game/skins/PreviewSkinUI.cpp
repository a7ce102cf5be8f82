/*
 * Dresses a skeleton view in a named skin and loops its idle animation. Load waits in a coroutine
 * until the view has its driving skeleton, LoadIdle goes straight ahead, and both end in Apply.
 * One coroutine handle is shared, so a newer request replaces one still waiting.
 */
#include "skins/PreviewSkinUI.h"

#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {
const bool kRegistered = engine::ComponentType<PreviewSkinUI>("PreviewSkinUI")
                             .Field("previewSpine", &PreviewSkinUI::previewSpine)
                             .Register();
}  // namespace

void PreviewSkinUI::Load(const std::string& skin, bool /*playAttackAnim*/) {
  if (!gameObject()->ActiveInHierarchy()) return;
  if (loadSkinCoroutine) StopCoroutine(loadSkinCoroutine);
  loadSkinCoroutine = StartCoroutine(LoadRoutine(skin));
}

void PreviewSkinUI::LoadIdle(const std::string& skin, int /*level*/) {
  // A load still waiting would otherwise finish later and put its older skin over this one.
  if (loadSkinCoroutine) {
    StopCoroutine(loadSkinCoroutine);
    loadSkinCoroutine = {};
  }
  Apply(skin);
}

void PreviewSkinUI::SetColor(engine::Color colour) {
  if (engine::SkeletonGraphic* view = previewSpine.Get()) view->SetColor(colour);
}

// The name is taken by value because the coroutine outlives the call, and a reference could dangle
// across the wait.
engine::Coroutine PreviewSkinUI::LoadRoutine(std::string skin) {
  // A view created in this frame gets its driving skeleton when it wakes.
  engine::Ref<engine::SkeletonGraphic> view = previewSpine;
  // A view that has gone also ends the wait; Apply then returns without doing anything.
  co_await engine::WaitUntil([view] { return !view.Get() || view.Get()->Animation() != nullptr; });
  Apply(skin);
  loadSkinCoroutine = {};
}

void PreviewSkinUI::Apply(const std::string& skin) {
  engine::SkeletonGraphic* view = previewSpine.Get();
  if (!view) return;
  view->Initialize(true);
  if (!view->SetSkin(skin)) {
    engine::Log::Warning("PreviewSkinUI: no skin \"{}\" on the preview rig", skin);
    // loadedSkin_ keeps its previous name when the rig refuses the skin.
    return;
  }
  loadedSkin_ = skin;
  // Slots keep attachments of the former skin until they are reset to the setup pose.
  if (engine::Skeleton* pose = view->Skeleton()) pose->SetSlotsToSetupPose();
  engine::SkeletonAnimation* driver = view->Animation();
  if (!driver) return;
  driver->timeScale = 1;
  if (engine::AnimationState* state = driver->State()) {
    state->timeScale = 1;
    state->SetAnimation(0, "Idle", true);
  }
  driver->Refresh();
}
