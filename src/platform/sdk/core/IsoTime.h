#pragma once
// The current UTC time as ISO 8601 text with milliseconds ("2026-12-24T18:30:00.123Z"): the time
// stamp of call records and the device-clock answer of the time service.
#include <string>

namespace sdk {
std::string UtcNowIso();
}
