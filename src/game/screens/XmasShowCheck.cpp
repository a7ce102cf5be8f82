/*
 * Shows one of two objects and hides the other. The setting is read once, in Start, so a later
 * change has no effect on this object; a missing configuration counts as not Christmas.
 */
#include "screens/XmasShowCheck.h"

#include "config/GameConfig.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace {
const bool kRegistered = engine::ComponentType<XmasShowCheck>("XmasShowCheck")
                             .Field("xmasShow", &XmasShowCheck::xmasShow)
                             .Field("normalShow", &XmasShowCheck::normalShow)
                             .Register();
}  // namespace

void XmasShowCheck::Start() {
  GameConfig* config = GameConfig::Instance();
  const bool xmas = config && config->XmasEnable;
  if (engine::GameObject* g = xmasShow.Get()) g->SetActive(xmas);
  if (engine::GameObject* g = normalShow.Get()) g->SetActive(!xmas);
}
