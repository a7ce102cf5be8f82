#pragma once
// Named output groups with a volume and a mute that scale the sources routed to them. "Master"
// scales every source and exists from the start; the others appear when first set.
// The AudioSystem owns one set; sources name theirs in AudioSource::outputGroup.
#include <map>
#include <string>
#include <vector>

namespace engine {

class AudioMixerGroups {
 public:
  static constexpr const char* kMaster = "Master";

  AudioMixerGroups();

  void SetVolume(const std::string& group, float volume);  // clamped to 0..1
  float Volume(const std::string& group) const;            // 1 for a group never set
  void SetMute(const std::string& group, bool muted);
  bool IsMuted(const std::string& group) const;
  bool Has(const std::string& group) const { return groups_.count(group) != 0; }
  std::vector<std::string> Names() const;

  // The gain a source routed to `group` gets: its volume times Master's, 0 when either is muted.
  // "" routes to Master alone.
  float Gain(const std::string& group) const;

 private:
  struct Group {
    float volume = 1;
    bool muted = false;
  };
  std::map<std::string, Group> groups_;
};

}  // namespace engine
