#pragma once
// Small helpers shared by the game: blank-text test, Unix time stamps, the rewarded-offer call,
// "{0:n0}" number text, and random picks and shuffles from the engine's seedable generator.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

class Utilities {
 public:
  static bool IsNullOrWhitespace(const std::string& text);
  // Seconds since 1970-01-01 of the current UTC time.
  static int64_t GetLocalTimeStamp();
  // Forwards to the rewarded-offer gate; `onSuccess` runs only once the reward is earned.
  static void ShowRewardAds(std::function<void()> onSuccess);
  // The gate lives with the screens, above this folder; it registers itself at start-up.
  using RewardGate = void (*)(std::function<void()> onSuccess);
  static bool SetRewardGate(RewardGate gate);
  // Group separators of the current culture, no decimals ("1,234,567").
  static std::string FormatNumber(int number);

  // One element; `source` must not be empty.
  template <class T>
  static const T& PickRandom(const std::vector<T>& source) {
    return source[engine::Random::Range(0, static_cast<int>(source.size()))];
  }
  // `count` distinct positions of `source` (all of them when it has fewer), in random order.
  template <class T>
  static std::vector<T> PickRandom(const std::vector<T>& source, int count) {
    std::vector<T> shuffled = Shuffle(source);
    if (count < static_cast<int>(shuffled.size())) shuffled.resize(std::max(count, 0));
    return shuffled;
  }
  // The elements ordered by a fresh random key each.
  template <class T>
  static std::vector<T> Shuffle(const std::vector<T>& source) {
    std::vector<std::pair<uint64_t, size_t>> keys;
    keys.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) keys.emplace_back(engine::Random::Generator()(), i);
    std::sort(keys.begin(), keys.end());
    std::vector<T> out;
    out.reserve(source.size());
    for (const auto& key : keys) out.push_back(source[key.second]);
    return out;
  }
};
