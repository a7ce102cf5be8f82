/*
 * Keeps the panel switch in the preferences; a missing key reads as closed.
 */
#include "framework/TreePanelFlag.h"

#include "platform/storage/Prefs.h"

bool TreePanelFlag::IsOpen() { return engine::Prefs::GetInt(KEY, 0) == 1; }

void TreePanelFlag::SetOpen(bool open) { engine::Prefs::SetInt(KEY, open ? 1 : 0); }
