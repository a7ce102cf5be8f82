/*
 * Keeps a chest shut until the character has arrived, then opens it once. Start sets the closed
 * look and finds the Player in the scene, Update polls that player each frame, and Open swaps the
 * lids and starts the gold and confetti. The isOpen flag ends the polling and makes the opening
 * one-way.
 */
#include "character/TreasureChest.h"

#include "character/Player.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<TreasureChest>("TreasureChest")
                             .Field("closedLid", &TreasureChest::closedLid)
                             .Field("openLid", &TreasureChest::openLid)
                             .Field("gold", &TreasureChest::gold)
                             .Field("confetti", &TreasureChest::confetti)
                             .Register();
constexpr float kGoldRiseSeconds = 0.45f;
}  // namespace

void TreasureChest::Start() {
  if (engine::GameObject* lid = openLid.Get()) lid->SetActive(false);
  if (engine::GameObject* pile = gold.Get()) pile->transform()->SetLocalScale({0, 0, 1});
  // If the scene holds several Player components, the last one visited is kept.
  if (engine::Scene* scene = gameObject()->GetScene())
    for (const auto& object : scene->AllObjects())
      if (Player* p = object->GetComponent<Player>()) player_ = p;
}

void TreasureChest::Update() {
  // The character hides itself when it passes its last waypoint alive: that is the arrival.
  Player* p = player_.Get();
  // A dead character that is hidden must not count as an arrival, hence the isDead test. Without a
  // player the chest stays shut unless Open is called directly.
  if (!isOpen && p && !p->isDead && !p->gameObject()->ActiveInHierarchy()) Open();
}

void TreasureChest::Open() {
  if (isOpen) return;
  isOpen = true;
  if (engine::GameObject* lid = closedLid.Get()) lid->SetActive(false);
  if (engine::GameObject* lid = openLid.Get()) lid->SetActive(true);
  if (engine::GameObject* pile = gold.Get())
    engine::Tweens::Scale(pile->transform(), 1.f, kGoldRiseSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
  if (engine::ParticleSystem* burst = confetti.Get()) {
    burst->gameObject()->SetActive(true);
    burst->Play();
  }
}
