/*
 * Ties a list entry to Localization. A click only stores the language; the marks change through
 * the language event, which makes the listening entries refresh, so the old choice loses its mark
 * as the new one gains it.
 */
#include "widgets/LanguageButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "widgets/Localization.h"

namespace {
const bool kRegistered = engine::ComponentType<LanguageButton>("LanguageButton")
                             .Field("language", &LanguageButton::language)
                             .Field("label", &LanguageButton::label)
                             .Field("selectedMark", &LanguageButton::selectedMark)
                             .Register();
}  // namespace

void LanguageButton::Awake() {
  if (engine::Button* button = GetComponent<engine::Button>())
    button->onClick.Add(this, &LanguageButton::Select);
  Localization::OnLanguageChanged().Add(this, &LanguageButton::Refresh);
}

// Brings label and mark up to date whenever the entry is shown, including the first time.
void LanguageButton::OnEnable() { Refresh(); }

void LanguageButton::Select() { Localization::SetLanguage(static_cast<Languages::Language>(language)); }

void LanguageButton::Refresh() {
  const auto lang = static_cast<Languages::Language>(language);
  if (engine::Text* text = label.Get()) text->SetText(Localization::NativeName(lang));
  // Current() falls back to English, so the English entry is marked when the detected language is
  // not offered.
  if (engine::GameObject* mark = selectedMark.Get()) mark->SetActive(Localization::Current() == lang);
}
