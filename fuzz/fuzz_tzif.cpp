// TimeZoneInfo::FromTzif on arbitrary bytes (a damaged zone database file): refuses or gives a
// zone whose offsets stay within a day of UTC at any instant.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/device/TimeZoneInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto zone =
      engine::TimeZoneInfo::FromTzif("fuzz", std::string_view(reinterpret_cast<const char*>(data), size));
  if (!zone) return 0;
  for (int64_t t :
       {INT64_C(-62135596800), INT64_C(0), INT64_C(1700000000), INT64_C(4102444800), INT64_C(253402300799)}) {
    const double hours = zone->UtcOffsetAt(t).TotalHours();
    if (hours < -26 || hours > 26) std::abort();
  }
  return 0;
}
