// JsonReader::Parse on arbitrary bytes with a small size limit: never throws, never crashes, and
// what it accepts dumps and parses back to the same value.
#include <cstdint>
#include <cstdlib>

#include "platform/engine/JsonReader.h"
#include "platform/storage/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = engine::JsonReader::Parse(text, "fuzz", 4096);
  if (!value) return 0;
  const std::string dumped = engine::JsonText::Dump(*value);
  const auto again = engine::JsonReader::Parse(dumped, "fuzz");
  if (!again || *again != *value) std::abort();
  return 0;
}
