/*
 * Builds and clears the tiles of one shop row. Add makes a tile from the template and remembers it
 * in skinBoxes, which is the list Reload walks. ResetUI works on the child objects instead, so it
 * reaches tiles that Add did not make.
 */
#include "skins/SkinShopRow.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {
const bool kRegistered = engine::ComponentType<SkinShopRow>("SkinShopRow")
                             .Field("skinBoxPrefab", &SkinShopRow::skinBoxPrefab)
                             .Register();
}  // namespace

SkinBox* SkinShopRow::Add(const SkinData& skin, SkinBox::BuyCallback onBuyCallback) {
  engine::GameObject* go = engine::Resources::Instantiate(skinBoxPrefab, transform());
  SkinBox* box = go ? go->GetComponent<SkinBox>() : nullptr;
  // A template that was made but has no SinkBox is destroyed again, so no stray object stays in
  // the row.
  if (!box) {
    engine::Log::Error("SkinShopRow: template \"{}\" has no SkinBox", skinBoxPrefab);
    if (go) engine::Destroy(go);
    return nullptr;
  }
  engine::Transform* t = go->transform();
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(0);
  t->SetLocalScale({1, 1, 1});
  box->Load(skin, std::move(onBuyCallback), true);
  skinBoxes.push_back(box);
  return box;
}

void SkinShopRow::ResetUI() {
  skinBoxes.clear();
  // Destroying waits for the frame's end; hidden at once, the old tiles leave the layout now.
  const std::vector<engine::Transform*> children = transform()->Children();
  // The walk uses its own list of children, so changes to the row meanwhile do not disturb it.
  for (engine::Transform* child : children) {
    child->gameObject()->SetActive(false);
    engine::Destroy(child->gameObject());
  }
}

// References whose tile is gone are skipped.
void SkinShopRow::Reload() {
  for (const auto& ref : skinBoxes)
    if (SkinBox* box = ref.Get()) box->Reload();
}
