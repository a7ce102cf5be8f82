/*
 * Looks up screen texts in per-language tables that are loaded from JSON on first use and kept
 * until the cache is cleared. Text() asks Current() on each call, so a stored choice takes effect
 * at the next lookup. SetLanguage() saves first and then raises the event that makes the widgets
 * fetch their texts again.
 */
#include "widgets/Localization.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/StaticResets.h"

namespace {
using L = Languages::Language;
using Table = std::map<std::string, std::string>;

// Our own names of the offered languages, as a player looks for them in the list.
constexpr std::pair<L, const char*> kOffered[] = {
    {L::English, "English"}, {L::French, "Français"},      {L::German, "Deutsch"},
    {L::Spanish, "Español"}, {L::Portuguese, "Português"},
};

std::map<L, Table>& Tables() {
  static std::map<L, Table> tables;
  return tables;
}

const Table& TableOf(L lang) {
  auto& tables = Tables();
  auto it = tables.find(lang);
  if (it != tables.end()) return it->second;
  // The empty table is stored before loading, so a missing or broken file is reported once and not
  // read again until the cache is cleared. Adding other languages leaves the returned reference
  // valid, as std::map keeps its elements in place; clearing the cache ends it.
  Table& table = tables[lang];
  const std::string path = std::string(Localization::FOLDER) + Languages::Name(lang);
  const std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Error("Localization: no text table {}", path);
    return table;
  }
  engine::JsonResult json = engine::JsonReader::Parse(*text, path);
  if (!json || !json->is_object()) {
    engine::Log::Error("Localization: {} is not an object of texts: {}", path, json.error.Text());
    return table;
  }
  // Values that are not strings are skipped, so their keys count as missing.
  for (const auto& [key, value] : json->items())
    if (value.is_string()) table[key] = value.get<std::string>();
  return table;
}

const bool kReset = engine::StaticResets::Add("Localization", [] { Tables().clear(); });
}  // namespace

const std::vector<Languages::Language>& Localization::Offered() {
  static const std::vector<L> offered = [] {
    std::vector<L> out;
    for (const auto& [lang, name] : kOffered) out.push_back(lang);
    return out;
  }();
  return offered;
}

bool Localization::IsOffered(Languages::Language lang) {
  const auto& offered = Offered();
  return std::find(offered.begin(), offered.end(), lang) != offered.end();
}

Languages::Language Localization::Current() {
  const L detected = Languages::GetOverrideLanguage(Languages::DetectLanguage(true));
  return IsOffered(detected) ? detected : L::English;
}

bool Localization::SetLanguage(Languages::Language lang) {
  if (!IsOffered(lang)) {
    engine::Log::Warning("Localization: {} is not offered", Languages::Name(lang));
    return false;
  }
  Languages::SaveSetting(lang);
  // Must follow the save, because listeners read the language back through Current(). It fires
  // even when the same language is chosen again.
  OnLanguageChanged().Invoke();
  return true;
}

std::string Localization::Text(const std::string& key) {
  const L lang = Current();
  // With French active, a key found only in the English table gives the English text. With English
  // active the same table is searched twice, with the same result.
  for (L from : {lang, L::English}) {
    const Table& table = TableOf(from);
    auto it = table.find(key);
    if (it != table.end()) return it->second;
  }
  return key;
}

std::string Localization::NativeName(Languages::Language lang) {
  for (const auto& [l, name] : kOffered)
    if (l == lang) return name;
  // A language outside the offered list gets its name from Languages.
  return Languages::Name(lang);
}

engine::Delegate<>& Localization::OnLanguageChanged() {
  static engine::Delegate<> changed;
  return changed;
}

void Localization::ClearCache() { Tables().clear(); }
