/*
 * Implements the non-template helpers; the reward gate is a file-local pointer that must be set
 * before offers can run.
 */
#include "session/Utilities.h"

#include <cctype>
#include <chrono>

#include "platform/device/NumberFormat.h"
#include "platform/engine/Log.h"

// Empty text counts as blank. The unsigned char parameter matters, because isspace is undefined
// for negative char values.
bool Utilities::IsNullOrWhitespace(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

int64_t Utilities::GetLocalTimeStamp() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

namespace {
Utilities::RewardGate rewardGate = nullptr;
}  // namespace

bool Utilities::SetRewardGate(RewardGate gate) {
  rewardGate = gate;
  return true;
}

void Utilities::ShowRewardAds(std::function<void()> onSuccess) {
  if (rewardGate)
    rewardGate(std::move(onSuccess));
  else
    engine::Log::Warning("Utilities: no rewarded-offer gate; the offer is not shown");
}

std::string Utilities::FormatNumber(int number) { return engine::NumberFormat::FormatN0(number); }
