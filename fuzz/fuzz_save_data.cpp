// SaveData::FromJson on an arbitrary profile text: it refuses with one of its documented
// exceptions or gives a profile whose saved text loads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<SaveData> loaded;
  try {
    loaded = SaveData::FromJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (!loaded) return 0;
  const std::string saved = loaded->ToJson();
  const auto again = SaveData::FromJson(saved);  // our own output must never throw
  if (!again || again->ToJson() != saved) std::abort();
  return 0;
}
