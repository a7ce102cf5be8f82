/*
 * Passes one on/off flag to both parts of a hint step.
 */
#include "hints/HintData.h"

void HintData::ShowHint(bool show) {
  if (BaseControl* c = control.Get()) c->ShowHint(show);
  if (engine::GameObject* h = helper.Get()) h->SetActive(show);
}
