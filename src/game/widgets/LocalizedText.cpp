#include "widgets/LocalizedText.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "widgets/Localization.h"

namespace {
const bool kRegistered =
    engine::ComponentType<LocalizedText>("LocalizedText").Field("key", &LocalizedText::key).Register();
}  // namespace

// Listening from creation on, so a hidden screen is already right when it opens; the delegate
// drops the handler once this component is gone.
void LocalizedText::Awake() { Localization::OnLanguageChanged().Add(this, &LocalizedText::Refresh); }

void LocalizedText::OnEnable() { Refresh(); }

void LocalizedText::Refresh() {
  if (key.empty()) return;
  if (engine::Text* text = GetComponent<engine::Text>()) text->SetText(Localization::Text(key));
}
