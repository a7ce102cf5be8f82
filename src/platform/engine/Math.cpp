/*
 * Turns hex colour text into float components and steps a value toward a target with a damped
 * spring. Neither function keeps state: the spring's velocity lives with the caller and must be
 * passed back in on each step.
 */
#include "platform/engine/Math.h"

#include <cstring>

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::FromHex(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  int v[8];
  // At most eight digits are read, so v cannot overflow; longer text is turned away by the length
  // check below.
  for (size_t i = 0; i < n && i < 8; ++i)
    if ((v[i] = HexDigit(text[1 + i])) < 0) return false;
  if (n == 3) {
    // Dividing by 15 equals doubling the digit: 8 gives 8/15, the same as 0x88/255.
    out = {v[0] / 15.f, v[1] / 15.f, v[2] / 15.f, 1.f};
    return true;
  }
  if (n != 6 && n != 8) return false;
  auto byte = [&](int i) { return (v[2 * i] * 16 + v[2 * i + 1]) / 255.f; };
  out = {byte(0), byte(1), byte(2), n == 8 ? byte(3) : 1.f};
  return true;
}

float math::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                       float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x without calling exp: x = 1 gives 1/2.715, about 0.368.
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // On reaching or passing the real target, the value lands exactly on it and the velocity becomes
  // 0.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.f;
  }
  return output;
}

}  // namespace engine
