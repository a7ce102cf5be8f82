#include "skins/SkinSelect.h"

#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "skins/ResourceController.h"
#include "skins/SkinHelper.h"

namespace {
const bool kRegistered = engine::ComponentType<SkinSelect>("SkinSelect")
                             .Field("view", &SkinSelect::view)
                             .Field("buttons", &SkinSelect::buttons)
                             .Register();
}  // namespace

int SkinSelect::GetSkinPrice(const std::string& skinName) {
  ResourceController* resources = ResourceController::Instance();
  const SkinData* data = resources ? resources->GetSkinData(skinName) : nullptr;
  return data ? data->num : 0;
}

void SkinSelect::SetLastSelectedSkin() {
  engine::SkeletonGraphic* graphic = view.Get();
  if (!graphic) return;
  std::string skin = SkinHelper::GetLastSkin();
  graphic->SetSkin(skin.empty() ? SkinHelper::defaultSkinName : skin);
}

void SkinSelect::HideButtons() {
  for (const auto& button : buttons)
    if (engine::GameObject* go = button.Get()) go->SetActive(false);
}
