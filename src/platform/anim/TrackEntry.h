#pragma once
// One animation playing (or queued) on a track of an AnimationState. Returned by SetAnimation and
// AddAnimation so callers can adjust it and listen to it. Owned by the state: valid until it has
// ended (or was dropped from the queue unstarted) and the state's next Update has run.
#include <memory>
#include <string>

#include "platform/anim/RigAnimation.h"
#include "platform/engine/Delegate.h"

namespace engine {

class TrackEntry {
 public:
  const RigAnimation* Animation() const { return animation_; }
  const std::string& AnimationName() const { return animation_->name; }
  int TrackIndex() const { return track_; }
  // Seconds since the entry started (after its delay), in the entry's own time scale.
  float TrackTime() const { return trackTime_; }
  // Time within the animation: wrapped when looping, held at the end otherwise.
  float AnimationTime() const { return animation_->LocalTime(trackTime_, loop); }
  // True once a non-looping entry reached its end (or a looping one finished a loop).
  bool IsComplete() const { return completions_ > 0; }
  int CompletedLoops() const { return completions_; }
  TrackEntry* Next() const { return next_.get(); }

  bool loop = false;
  float timeScale = 1;
  // Seconds (scaled) before this queued entry replaces the previous one, measured from the
  // previous entry's start.
  float delay = 0;
  // Seconds over which this entry blends in over the one it replaces; 0 cuts.
  float mixDuration = 0;

  Delegate<TrackEntry*> Start;
  // Each time a loop finishes, or once when a non-looping entry reaches its end.
  Delegate<TrackEntry*> Complete;
  // When the entry stops being the track's current one (replaced, cleared or the state reset).
  Delegate<TrackEntry*> End;
  Delegate<TrackEntry*, const RigEvent&> Event;

 private:
  friend class AnimationState;
  const RigAnimation* animation_ = nullptr;
  int track_ = 0;
  float trackTime_ = 0;
  float delayLeft_ = 0;  // only for the first entry on an empty track
  bool fresh_ = true;    // events at time 0 have not fired yet
  int completions_ = 0;
  float mixTime_ = 0;
  std::unique_ptr<TrackEntry> mixingFrom_;
  std::unique_ptr<TrackEntry> next_;
};

}  // namespace engine
