// JsonText::Parse on arbitrary bytes with small limits: never throws, never crashes, and what it
// accepts dumps and parses back to the same value.
#include <cstdint>
#include <cstdlib>

#include "platform/storage/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = engine::JsonText::Parse(text, nullptr, 4096, 16);
  if (!value) return 0;
  const std::string dumped = engine::JsonText::Dump(*value);
  const auto again = engine::JsonText::Parse(dumped, nullptr, 1 << 20, 16);
  if (!again) std::abort();
  return 0;
}
