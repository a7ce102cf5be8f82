#pragma once
// Device-model checks the layouts once used for notch-safe margins; this platform has no notch
// models, so the answer is always false.
class DeviceChecker {
 public:
  static bool IphoneXorNewer() { return false; }
};
