#pragma once
// Plays rig animations on numbered tracks: each track has a current entry and a queue; higher
// tracks are applied over lower ones. Callbacks (Start, Complete, End, Event) are queued while
// time advances and dispatched after, so a handler may set or clear animations safely.
// SkeletonAnimation owns one and calls Update then Apply every frame.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/SkeletonData.h"
#include "platform/anim/TrackEntry.h"

namespace engine {

class Skeleton;

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  // Replaces the track's current entry and its queue at once; null (and a warning) for an
  // unknown animation, leaving the track as it was.
  TrackEntry* SetAnimation(int track, const std::string& animationName, bool loop);
  // Queues after the track's last entry. `delay` > 0: seconds after that entry's start; <= 0:
  // that entry's duration plus `delay`. On an empty track it starts after `delay` seconds.
  TrackEntry* AddAnimation(int track, const std::string& animationName, bool loop, float delay);
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntry* GetCurrent(int track) const;

  // Advances every track by `deltaSeconds` x timeScale and dispatches the callbacks due.
  void Update(float deltaSeconds);
  // Poses the skeleton: bones from the setup pose, then each track in order (blending mixes).
  void Apply(Skeleton& skeleton);

  // Mix used when `to` replaces `from`; otherwise defaultMix.
  void SetMix(const std::string& from, const std::string& to, float seconds);
  float timeScale = 1;
  float defaultMix = 0;

  // Fired for every entry, after the entry's own delegates.
  Delegate<TrackEntry*> Start;
  Delegate<TrackEntry*> Complete;
  Delegate<TrackEntry*> End;
  Delegate<TrackEntry*, const RigEvent&> Event;

 private:
  std::unique_ptr<TrackEntry> NewEntry(int track, const RigAnimation* animation, bool loop,
                                       const TrackEntry* replacing);
  void EnsureTrack(int track);
  // Makes `entry` the track's current, ending the previous one (kept for mixing if asked).
  void SetCurrent(int track, std::unique_ptr<TrackEntry> entry);
  void Retire(std::unique_ptr<TrackEntry> entry);
  void RecycleRetired();
  void Advance(TrackEntry& entry, float delta, bool withCallbacks);
  void Queue(std::function<void()> call);
  void Dispatch();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::unique_ptr<TrackEntry>> tracks_;
  std::map<std::pair<std::string, std::string>, float> mixes_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> batch_;  // the calls being made
  bool dispatching_ = false;
  // Ended entries stay alive until the next Update, so handles held by handlers stay valid.
  std::vector<std::unique_ptr<TrackEntry>> retired_;
  std::vector<std::unique_ptr<TrackEntry>> spare_;  // reset, for the next entries
  std::set<int> slotsToReset_;  // keyed by an ended entry; back to setup on the next Apply
};

}  // namespace engine
