#pragma once
// Alpha and interaction switches for a UI subtree: fades everything under it, and can make it
// non-interactable or transparent to the pointer. Nested groups multiply their alphas.
#include "platform/engine/Component.h"
#include "platform/engine/TweenTargets.h"

namespace engine {

class CanvasGroup : public Component, public AlphaTarget {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

}  // namespace engine
