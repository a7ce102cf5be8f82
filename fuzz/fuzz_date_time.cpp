// DateTime::ParseIso on arbitrary text: accepted values write an ISO text that parses back to the
// same ticks and kind.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/storage/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = engine::DateTime::ParseIso(text);
  if (!parsed) return 0;
  const auto again = engine::DateTime::ParseIso(parsed->ToIso());
  if (!again || again->Ticks() != parsed->Ticks() || again->Kind() != parsed->Kind()) std::abort();
  return 0;
}
