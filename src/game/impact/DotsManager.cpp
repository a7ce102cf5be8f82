/*
 * Wires the feature's parts together at wake-up: it makes sure a panel exists, passes it to the
 * home screen trigger and connects the tree button to it.
 */
#include "impact/DotsManager.h"

#include "impact/DotsMainMenuTrigger.h"
#include "impact/DotsTreeButton.h"
#include "impact/TreeProgressBar.h"
#include "impact/TreeResultPanel.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace ZudeDoz::Scripts {
namespace {
const bool kRegistered = engine::ComponentType<DotsManager>("DotsManager")
                             .Field("progressBar", &DotsManager::progressBar)
                             .Field("treeButton", &DotsManager::treeButton)
                             .Field("panel", &DotsManager::panel)
                             .Field("panelPrefab", &DotsManager::panelPrefab)
                             .Register();
}  // namespace

void DotsManager::Awake() {
  // A panel set in the scene wins; the template is instantiated only without one.
  if (!panel.Get() && !panelPrefab.empty()) {
    if (engine::GameObject* go = engine::Resources::Instantiate(panelPrefab))
      panel = go->GetComponentInChildren<TreeResultPanel>(true);
    if (!panel.Get()) engine::Log::Error("DotsManager: no tree panel in template \"{}\"", panelPrefab);
  }
  // Must follow the panel's creation and happen in Awake, since the trigger uses its panel in
  // Start. A panel the trigger already has is kept.
  if (auto* trigger = GetComponent<Controllers::DotsMainMenuTrigger>(); trigger && !trigger->panel.Get())
    trigger->panel = panel;
  if (DotsTreeButton* button = treeButton.Get()) button->OnClick.Add(this, &DotsManager::OpenIntro);
}

void DotsManager::OpenIntro() {
  // Looked up at each tap, so without a panel the button does nothing.
  if (TreeResultPanel* p = panel.Get()) p->ShowIntro();
}

}  // namespace ZudeDoz::Scripts
