/*
 * Keeps a volume and a mute per named group and works out the gain for a source routed to one.
 * Setters create a group on first use; readers look it up without adding it.
 */
#include "platform/sound/AudioMixerGroups.h"

#include <algorithm>

namespace engine {

AudioMixerGroups::AudioMixerGroups() { groups_[kMaster] = {}; }

void AudioMixerGroups::SetVolume(const std::string& group, float volume) {
  groups_[group].volume = std::clamp(volume, 0.f, 1.f);
}

float AudioMixerGroups::Volume(const std::string& group) const {
  auto it = groups_.find(group);
  return it == groups_.end() ? 1.f : it->second.volume;
}

void AudioMixerGroups::SetMute(const std::string& group, bool muted) { groups_[group].muted = muted; }

bool AudioMixerGroups::IsMuted(const std::string& group) const {
  auto it = groups_.find(group);
  return it != groups_.end() && it->second.muted;
}

std::vector<std::string> AudioMixerGroups::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, g] : groups_) names.push_back(name);
  return names;
}

// With Master at 0.5 and a group at 0.4 the gain is 0.2. Master itself returns early, or its
// volume would count twice.
float AudioMixerGroups::Gain(const std::string& group) const {
  float gain = IsMuted(kMaster) ? 0.f : Volume(kMaster);
  if (group.empty() || group == kMaster) return gain;
  return IsMuted(group) ? 0.f : gain * Volume(group);
}

}  // namespace engine
